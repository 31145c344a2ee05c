#pragma once

#include <cstdint>

#include <box2d/box2d.h>

#include "Body.h"
#include "modules/physics/Shape.h"

namespace jarn {
namespace physics {
namespace box2d {

// What every new shape starts with. Lengths are pixels here.
struct ShapeDef {
    float friction = 0.5f;
    float restitution = 0.1f;
    float density = 1.0f;
    bool sensor = false;
    uint16_t categoryBits = 1;
    uint16_t maskBits = 0xFFFF;
    int16_t groupIndex = 0;
};

struct CircleDef : ShapeDef {
    b2Vec2 position{0.0f, 0.0f}; // body coordinates
    float radius = 0.0f;
};

struct PolygonDef : ShapeDef {
    b2Vec2 vertices[b2_maxPolygonVertices]; // body coordinates
    int32_t count = 0;
};

// Refusal of outlines beyond the engine's reach.
extern const char* const tooLarge;

// The block an engine shape's user data points at: the shape's serial, by
// which contact events name it, and its density. The engine's own fixture
// keeps a density of 0, so that the engine never works out a body's mass by
// itself: the Body does (setMassFromShapes), with checks the engine's own
// arithmetic lacks.
struct ShapeUserData {
    Serial serial = 0;
    float density = 0.0f;
    uint32_t dataOwner = 0; // see Shape::setDataOwner
};

// A shape on a Body: its collision outline (an engine fixture), its surface
// values and its collision filter. A shape keeps its Body alive.
//
// The script value that goes with a shape is kept by the bindings; the
// shape only records which script state set it last (a tag of the
// bindings' choosing, 0 for none), since one shape may be used from
// several.
//
// Collision categories are numbered 1 to 16; category n is bit n-1. The
// members that change the filter or the sensor flag hold the World's lock.
class Shape : public physics::Shape {
public:
    ~Shape() override;

    Type getType() const override;
    // Throws jarn::Exception for a negative friction (the engine mixes two
    // by the square root of their product).
    void setFriction(float f);
    void setRestitution(float r) { fixture_->SetRestitution(r); }
    // The body's mass follows at its next setMassFromShapes.
    void setDensity(float d) { data_->density = d; }
    // Only the flag changes: a body asleep stays asleep.
    void setSensor(bool sensor);
    float getFriction() const { return fixture_->GetFriction(); }
    float getRestitution() const { return fixture_->GetRestitution(); }
    float getDensity() const { return data_->density; }
    bool isSensor() const { return fixture_->IsSensor(); }
    Body* getBody() const { return body_; }

    // A world point in pixels.
    bool testPoint(float x, float y) const;
    // The segment from p1 to p2 in pixels; on a hit, the fraction along it
    // and the surface normal scaled like a position (its length is the
    // meter).
    bool testSegment(b2Vec2 p1, b2Vec2 p2, float& fraction, b2Vec2& normal) const;

    // Category and mask keep their low 16 bits, the group its low 16 bits
    // as a signed number.
    void setFilterData(int32_t category, int32_t mask, int32_t group);
    void getFilterData(int32_t& category, int32_t& mask, int32_t& group) const;
    void setCategoryBits(uint16_t bits);
    uint16_t getCategoryBits() const { return fixture_->GetFilterData().categoryBits; }
    void setMaskBits(uint16_t bits);
    uint16_t getMaskBits() const { return fixture_->GetFilterData().maskBits; }
    void setGroupIndex(int32_t group);
    int32_t getGroupIndex() const { return fixture_->GetFilterData().groupIndex; }

    Serial serial() const { return data_->serial; }
    void setDataOwner(uint32_t owner) { data_->dataOwner = owner; }
    uint32_t getDataOwner() const { return data_->dataOwner; }

    // Mass, centre (body coordinates) and inertia about the body origin of
    // an engine fixture made by a Shape, from the Shape's density; worked
    // out in double precision.
    static b2MassData massOf(b2Fixture* fixture);

    // The tight box around the shape as it lies now, pixels.
    void getBoundingBox(b2Vec2& lower, b2Vec2& upper) const;
    // The tight box around an engine fixture's outline (without the
    // engine's collision skin) at a transform, meters.
    static b2AABB boxOf(const b2Fixture* fixture, const b2Transform& xf);

protected:
    explicit Shape(Body* body);
    // Makes the engine fixture from the definition and an outline in meters.
    void attach(const ShapeDef& def, const b2Shape& outline);

    Body* body_;
    b2Fixture* fixture_;
    ShapeUserData* data_;
};

} // namespace box2d
} // namespace physics
} // namespace jarn

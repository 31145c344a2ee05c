#pragma once

#include "Shape.h"

namespace jarn {
namespace physics {
namespace box2d {

// A circle on a Body, at a centre in body coordinates.
class CircleShape : public Shape {
public:
    static constexpr TypeId typeId = CIRCLE_SHAPE_ID;

    // The definition is in pixels; check must have accepted it.
    CircleShape(Body* body, const CircleDef& def);

    // Null when the engine can take the circle, else why not.
    static const char* check(const World* world, const CircleDef& def);

    float getRadius() const;       // pixels
    b2Vec2 getLocalCenter() const; // pixels, body coordinates
    b2Vec2 getWorldCenter() const; // pixels

private:
    float radius_;  // meters
    b2Vec2 local_;  // meters
};

} // namespace box2d
} // namespace physics
} // namespace jarn

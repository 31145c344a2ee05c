#pragma once

#include <memory>

struct lua_State;

#include <box2d/box2d.h>

#include "World.h"
#include "runtime/Object.h"

namespace jarn {
namespace physics {
namespace box2d {

// Refusal of a mass, centre or inertia that overflows.
extern const char* const tooHeavy;

// A rigid body: one engine body in its World's engine world. Positions,
// points, vectors and linear velocities are in pixels (converted with the
// World's meter); angles, masses, inertias, damping, forces, impulses and
// torques pass unchanged.
//
// The body's mass, local centre of mass and rotational inertia (about the
// centre of mass) are the ones last set, by the constructor, setMass,
// setInertia or setMassFromShapes: adding or removing shapes does not change
// them. A body with no mass is static; a body with mass is dynamic.
//
// A Body keeps its World alive; its shapes and joints keep it alive. Every
// member that changes the engine body holds the World's lock, since another
// thread may step the World or let go of its objects meanwhile.
class Body : public Object {
public:
    static constexpr TypeId typeId = BODY_ID;

    Body(World* world, float x, float y, float mass, float inertia);
    ~Body() override;

    World* getWorld() const { return world_; }
    b2Body* engine() const { return body_; }
    // Expires when the Body goes: lets one that holds no reference to it
    // learn whether it is still there.
    std::weak_ptr<const void> watch() const { return life_; }

    float getX() const;
    float getY() const;
    b2Vec2 getPosition() const;
    float getAngle() const { return body_->GetAngle(); }
    b2Vec2 getLinearVelocity() const;
    b2Vec2 getWorldCenter() const;
    b2Vec2 getLocalCenter() const;
    float getAngularVelocity() const { return body_->GetAngularVelocity(); }
    float getMass() const { return mass_; }
    float getInertia() const { return inertia_; }
    float getAngularDamping() const { return angularDamping_; }
    float getLinearDamping() const { return linearDamping_; }
    bool isBullet() const { return body_->IsBullet(); }
    bool isStatic() const { return body_->GetType() == b2_staticBody; }
    bool isDynamic() const { return body_->GetType() == b2_dynamicBody; }
    // Frozen: it left the world box and is out of the simulation for good.
    bool isFrozen() const { return !body_->IsEnabled(); }
    bool isSleeping() const;
    bool getAllowSleeping() const { return body_->IsSleepingAllowed(); }
    bool getFixedRotation() const { return fixedRotation_; }

    b2Vec2 getWorldPoint(b2Vec2 local) const;
    b2Vec2 getWorldVector(b2Vec2 local) const;
    b2Vec2 getLocalPoint(b2Vec2 world) const;
    b2Vec2 getLocalVector(b2Vec2 world) const;
    b2Vec2 getLinearVelocityFromWorldPoint(b2Vec2 world) const;
    b2Vec2 getLinearVelocityFromLocalPoint(b2Vec2 local) const;

    // Moving a frozen body does nothing; moving a body out of the world box
    // freezes it.
    void setX(float x);
    void setY(float y);
    void setPosition(float x, float y);
    void setAngle(float angle);
    void setLinearVelocity(float x, float y);
    void setAngularVelocity(float w);
    // Mass, centre and inertia from the shapes' densities. Throws
    // jarn::Exception (tooHeavy) when they overflow.
    void setMassFromShapes();
    // Centre of mass (x, y) in body coordinates.
    void setMass(float x, float y, float mass, float inertia);
    void setInertia(float inertia);
    // Each step of dt seconds scales the velocity by 1 - dt x damping, held
    // between 0 and 1: a negative damping does nothing.
    void setAngularDamping(float d);
    void setLinearDamping(float d);
    // Hands the damping to the engine for steps of dt seconds (the engine's
    // own rule is another: v / (1 + dt x damping)).
    void applyDamping(float dt);
    // Forces and impulses at the centre of mass, or at a world point; they
    // wake the body.
    void applyForce(float fx, float fy);
    void applyForce(float fx, float fy, float x, float y);
    void applyImpulse(float jx, float jy);
    void applyImpulse(float jx, float jy, float x, float y);
    void applyTorque(float t);
    void setBullet(bool bullet);
    // False also wakes the body.
    void setAllowSleeping(bool allow);
    void putToSleep();
    void wakeUp();
    // Only the flag changes: the spin and the inertia stay until the next
    // mass computation (setMassFromShapes, setMass, setInertia), which
    // gives a body with the flag set no rotational inertia, so that it
    // does not turn.
    void setFixedRotation(bool fixed) { fixedRotation_ = fixed; }

    // Shapes attach and detach here, so the body's mass stays as set.
    b2Fixture* createFixture(const b2FixtureDef& def);
    void destroyFixture(b2Fixture* fixture);

private:
    // Hands mass_, center_ and inertia_ to the engine body.
    void applyMass();
    void moveTo(b2Vec2 meters, float angle);
    // An engine conversion of a point or vector, pixels in and out.
    b2Vec2 convert(b2Vec2 (b2Body::*engine)(const b2Vec2&) const, b2Vec2 pixels) const;

    World* world_;
    b2Body* body_;
    float mass_;
    b2Vec2 center_; // body coordinates, meters
    float inertia_; // about the centre of mass
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.0f;
    bool fixedRotation_ = false;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

} // namespace box2d
} // namespace physics

// A Body argument is read by the physics bindings' check_body, which also
// refuses a destroyed proxy whose Body is gone; the plain check would read
// a freed Body, so it does not compile.
template <typename T>
T* bind_check(lua_State* L, int idx);
template <>
physics::box2d::Body* bind_check<physics::box2d::Body>(lua_State* L, int idx) = delete;

} // namespace jarn

#pragma once

#include "World.h"
#include "runtime/Object.h"

namespace jarn {
namespace physics {
namespace box2d {

// One contact point handed to a contact callback: a snapshot taken when the
// engine reported it, which never changes and stays readable for as long as
// a script keeps it.
class Contact : public Object {
public:
    // Retains the world until the Contact goes.
    Contact(World* world, const ContactPoint& point);
    ~Contact() override;

    b2Vec2 getPosition() const; // pixels
    b2Vec2 getVelocity() const; // pixels per second
    // The unit normal from shape 1 to shape 2 scaled like a position: its
    // length is the meter.
    b2Vec2 getNormal() const;
    float getSeparation() const; // pixels
    float getFriction() const { return point_.friction; }
    float getRestitution() const { return point_.restitution; }

private:
    ContactPoint point_;
    World* world_;
};

} // namespace box2d
} // namespace physics
} // namespace jarn

#pragma once

#include "Joint.h"

namespace jarn {
namespace physics {
namespace box2d {

// Pulls a point of a body towards a target, like a spring held by the
// mouse: 5 Hz, damping ratio 0.7, at most 1000 times the body's mass.
class MouseJoint : public Joint {
public:
    static constexpr TypeId typeId = MOUSE_JOINT_ID;

    // The target in world coordinates, pixels; the body must have mass.
    MouseJoint(Body* body, float x, float y);

    void setTarget(float x, float y); // pixels; wakes the body
    b2Vec2 getTarget() const;
    void setMaxForce(float force) { mouseJoint_->SetMaxForce(force); }
    float getMaxForce() const { return mouseJoint_->GetMaxForce(); }

private:
    b2MouseJoint* mouseJoint_;
};

} // namespace box2d
} // namespace physics
} // namespace jarn

/*
 * Builds the engine's hinge at an anchor given in pixels and replaces its angle limits as a pair.
 */
#include "RevoluteJoint.h"

namespace jarn {
namespace physics {
namespace box2d {

RevoluteJoint::RevoluteJoint(Body* body1, Body* body2, float x, float y) : Joint(body1, body2) {
    b2RevoluteJointDef def;
    def.Initialize(body1->engine(), body2->engine(), world_->toMeters(b2Vec2(x, y)));
    def.collideConnected = false;
    def.enableLimit = false;
    def.lowerAngle = 0.0f;
    def.upperAngle = 0.0f;
    def.enableMotor = false;
    def.motorSpeed = 0.0f;
    def.maxMotorTorque = 0.0f;
    revoluteJoint_ = static_cast<b2RevoluteJoint*>(createJoint(def));
}

bool RevoluteJoint::setLimits(float lower, float upper) {
    // Written as a negated <= so that NaN on either side is refused too; equal limits pass and
    // hold the angle fixed.
    if (!(lower <= upper))
        return false;
    keepAsleep([&] { revoluteJoint_->SetLimits(lower, upper); });
    return true;
}

} // namespace box2d
} // namespace physics
} // namespace jarn

/*
 * Lets one body slide along an axis of another, with a limit and an optional motor, in units of
 * the axis as given. The engine normalizes the axis, so axisLength_ scales values on their way in
 * and out. The limits are also kept here unscaled, in meters, so that one can be changed while the
 * other is passed on as it was.
 */
#include "PrismaticJoint.h"

namespace jarn {
namespace physics {
namespace box2d {

// Along the axis as given, a translation is axisLength_ times the engine's
// (along the unit axis), and so is a speed; a force along it is the
// engine's divided by axisLength_.
PrismaticJoint::PrismaticJoint(Body* body1, Body* body2, float x, float y, float ax, float ay)
    : Joint(body1, body2), axisLength_(b2Vec2(ax, ay).Length()), lower_(0.0f), upper_(100.0f) {
    b2PrismaticJointDef def;
    def.Initialize(body1->engine(), body2->engine(), world_->toMeters(b2Vec2(x, y)), b2Vec2(ax, ay));
    def.collideConnected = false;
    def.enableMotor = false;
    def.maxMotorForce = 0.0f;
    def.motorSpeed = 0.0f;
    def.enableLimit = true;
    // With axis (3, 4) the length is 5, so the starting upper limit of 100 reaches the engine as
    // 20.
    def.lowerTranslation = lower_ / axisLength_;
    def.upperTranslation = upper_ / axisLength_;
    prismaticJoint_ = static_cast<b2PrismaticJoint*>(createJoint(def));
}

float PrismaticJoint::getJointTranslation() const {
    return world_->toPixels(prismaticJoint_->GetJointTranslation() * axisLength_);
}
float PrismaticJoint::getJointSpeed() const {
    return world_->toPixels(prismaticJoint_->GetJointSpeed() * axisLength_);
}

void PrismaticJoint::setMaxMotorForce(float force) {
    maxMotorForce_ = force;
    // Force scales opposite to speed, which keeps their product the same: with length 5, a force
    // of 10 becomes 50 while a speed of 10 becomes 2.
    keepAsleep([&] { prismaticJoint_->SetMaxMotorForce(force * axisLength_); });
}

void PrismaticJoint::setMotorSpeed(float speed) {
    motorSpeed_ = speed;
    keepAsleep([&] { prismaticJoint_->SetMotorSpeed(speed / axisLength_); });
}

bool PrismaticJoint::setLimitsInMeters(float lower, float upper) {
    // Refuses NaN as well as crossed limits and leaves the old ones in force; equal limits are
    // accepted.
    if (!(lower <= upper))
        return false;
    lower_ = lower;
    upper_ = upper;
    keepAsleep([&] { prismaticJoint_->SetLimits(lower / axisLength_, upper / axisLength_); });
    return true;
}

// The new value is tested against the other stored limit, so moving from 0..100 m to 200..300 m
// fails if the lower is set first; setLimits changes both at once.
bool PrismaticJoint::setLowerLimit(float lower) { return setLimitsInMeters(world_->toMeters(lower), upper_); }
bool PrismaticJoint::setUpperLimit(float upper) { return setLimitsInMeters(lower_, world_->toMeters(upper)); }
bool PrismaticJoint::setLimits(float lower, float upper) {
    return setLimitsInMeters(world_->toMeters(lower), world_->toMeters(upper));
}

} // namespace box2d
} // namespace physics
} // namespace jarn

#pragma once

#include <cmath>

#include "Joint.h"

namespace jarn {
namespace physics {
namespace box2d {

// Lets body 2 slide against body 1 along an axis, with a motor and limits.
// Translations, their speed and the limits are pixels; the motor's force
// and speed pass unchanged. A new joint has its limits on, from 0 to 100
// engine meters, and its motor off.
//
// The axis is used as given, not made a unit vector: translations, their
// speed, the limits and the motor speed are measured along it, so with an
// axis of length 2 a body moved 1 meter has a translation of 2. The engine
// works along the unit axis; the joint converts by the axis length.
class PrismaticJoint : public Joint {
public:
    static constexpr TypeId typeId = PRISMATIC_JOINT_ID;

    // Anchor in world coordinates, pixels; the axis (longer than the
    // engine's epsilon, which the factory checks) is a direction in world
    // coordinates.
    PrismaticJoint(Body* body1, Body* body2, float x, float y, float ax, float ay);

    // Axes the joint accepts.
    static bool isValidAxis(float ax, float ay) { return b2Vec2(ax, ay).Length() >= b2_epsilon; }
    // The engine works out the axis's length in single precision.
    static bool isShortAxis(float ax, float ay) { return std::isfinite(b2Vec2(ax, ay).Length()); }

    float getJointTranslation() const;
    float getJointSpeed() const;
    void setMotorEnabled(bool enabled) { keepAsleep([&] { prismaticJoint_->EnableMotor(enabled); }); }
    bool isMotorEnabled() const { return prismaticJoint_->IsMotorEnabled(); }
    void setMaxMotorForce(float force);
    float getMaxMotorForce() const { return maxMotorForce_; }
    void setMotorSpeed(float speed);
    float getMotorSpeed() const { return motorSpeed_; }
    float getMotorForce() const { return prismaticJoint_->GetMotorForce(world_->invDt()) / axisLength_; }
    void setLimitsEnabled(bool enabled) { keepAsleep([&] { prismaticJoint_->EnableLimit(enabled); }); }
    bool isLimitsEnabled() const { return prismaticJoint_->IsLimitEnabled(); }
    // False (nothing changed) when the lower limit would exceed the upper.
    bool setLowerLimit(float lower);
    bool setUpperLimit(float upper);
    bool setLimits(float lower, float upper);
    float getLowerLimit() const { return world_->toPixels(lower_); }
    float getUpperLimit() const { return world_->toPixels(upper_); }

private:
    bool setLimitsInMeters(float lower, float upper);

    b2PrismaticJoint* prismaticJoint_;
    float axisLength_;
    float lower_, upper_; // meters along the axis as given
    float motorSpeed_ = 0.0f;
    float maxMotorForce_ = 0.0f;
};

} // namespace box2d
} // namespace physics
} // namespace jarn

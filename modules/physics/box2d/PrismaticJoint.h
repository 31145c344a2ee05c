#pragma once

#include "Joint.h"

namespace jarn {
namespace physics {
namespace box2d {

// Lets body 2 slide against body 1 along an axis, with a motor and limits.
// Translations, their speed and the limits are pixels; the motor's force
// and speed pass unchanged. A new joint has its limits on, from 0 to 100
// engine meters, and its motor off.
class PrismaticJoint : public Joint {
public:
    // Anchor in world coordinates, pixels; the axis (not zero) is a
    // direction in world coordinates.
    PrismaticJoint(Body* body1, Body* body2, float x, float y, float ax, float ay);

    float getJointTranslation() const;
    float getJointSpeed() const;
    void setMotorEnabled(bool enabled) { keepAsleep([&] { prismaticJoint_->EnableMotor(enabled); }); }
    bool isMotorEnabled() const { return prismaticJoint_->IsMotorEnabled(); }
    void setMaxMotorForce(float force) { keepAsleep([&] { prismaticJoint_->SetMaxMotorForce(force); }); }
    float getMaxMotorForce() const { return prismaticJoint_->GetMaxMotorForce(); }
    void setMotorSpeed(float speed) { keepAsleep([&] { prismaticJoint_->SetMotorSpeed(speed); }); }
    float getMotorSpeed() const { return prismaticJoint_->GetMotorSpeed(); }
    float getMotorForce() const { return prismaticJoint_->GetMotorForce(world_->invDt()); }
    void setLimitsEnabled(bool enabled) { keepAsleep([&] { prismaticJoint_->EnableLimit(enabled); }); }
    bool isLimitsEnabled() const { return prismaticJoint_->IsLimitEnabled(); }
    // False (nothing changed) when the lower limit would exceed the upper.
    bool setLowerLimit(float lower);
    bool setUpperLimit(float upper);
    bool setLimits(float lower, float upper);
    float getLowerLimit() const;
    float getUpperLimit() const;

private:
    bool setLimitsInMeters(float lower, float upper);

    b2PrismaticJoint* prismaticJoint_;
};

} // namespace box2d
} // namespace physics
} // namespace jarn

#pragma once

#include "Joint.h"

namespace jarn {
namespace physics {
namespace box2d {

// Lets two bodies turn about a common anchor, with a motor and limits;
// every value is the engine's own (radians). A new joint has its limits
// and motor off.
class RevoluteJoint : public Joint {
public:
    static constexpr TypeId typeId = REVOLUTE_JOINT_ID;

    // Anchor in world coordinates, pixels.
    RevoluteJoint(Body* body1, Body* body2, float x, float y);

    float getJointAngle() const { return revoluteJoint_->GetJointAngle(); }
    float getJointSpeed() const { return revoluteJoint_->GetJointSpeed(); }
    void setMotorEnabled(bool enabled) { keepAsleep([&] { revoluteJoint_->EnableMotor(enabled); }); }
    bool isMotorEnabled() const { return revoluteJoint_->IsMotorEnabled(); }
    void setMaxMotorTorque(float torque) { keepAsleep([&] { revoluteJoint_->SetMaxMotorTorque(torque); }); }
    float getMaxMotorTorque() const { return revoluteJoint_->GetMaxMotorTorque(); }
    void setMotorSpeed(float speed) { keepAsleep([&] { revoluteJoint_->SetMotorSpeed(speed); }); }
    float getMotorSpeed() const { return revoluteJoint_->GetMotorSpeed(); }
    float getMotorTorque() const { return revoluteJoint_->GetMotorTorque(world_->invDt()); }
    void setLimitsEnabled(bool enabled) { keepAsleep([&] { revoluteJoint_->EnableLimit(enabled); }); }
    bool isLimitsEnabled() const { return revoluteJoint_->IsLimitEnabled(); }
    // False (nothing changed) when the lower limit would exceed the upper.
    bool setLowerLimit(float lower) { return setLimits(lower, revoluteJoint_->GetUpperLimit()); }
    bool setUpperLimit(float upper) { return setLimits(revoluteJoint_->GetLowerLimit(), upper); }
    bool setLimits(float lower, float upper);
    float getLowerLimit() const { return revoluteJoint_->GetLowerLimit(); }
    float getUpperLimit() const { return revoluteJoint_->GetUpperLimit(); }

private:
    b2RevoluteJoint* revoluteJoint_;
};

} // namespace box2d
} // namespace physics
} // namespace jarn

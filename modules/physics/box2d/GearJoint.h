#pragma once

#include "Joint.h"

namespace jarn {
namespace physics {
namespace box2d {

// Couples two revolute or prismatic joints: coordinate 1 + ratio x
// coordinate 2 stays constant. It holds the second bodies of both joints,
// and the two joints themselves, which it reads on every step.
class GearJoint : public Joint {
public:
    static constexpr TypeId typeId = GEAR_JOINT_ID;

    // The factory checks the kinds and that the second bodies differ.
    GearJoint(Joint* joint1, Joint* joint2, float ratio);
    ~GearJoint() override;

    void setRatio(float ratio) { gearJoint_->SetRatio(ratio); }
    float getRatio() const { return gearJoint_->GetRatio(); }

private:
    b2GearJoint* gearJoint_;
    Joint* joint1_;
    Joint* joint2_;
};

} // namespace box2d
} // namespace physics
} // namespace jarn

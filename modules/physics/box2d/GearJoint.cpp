#include "GearJoint.h"

namespace jarn {
namespace physics {
namespace box2d {

GearJoint::GearJoint(Joint* joint1, Joint* joint2, float ratio)
    : Joint(joint1->getBody2(), joint2->getBody2()), joint1_(joint1), joint2_(joint2) {
    b2GearJointDef def;
    def.bodyA = body1_->engine();
    def.bodyB = body2_->engine();
    def.joint1 = joint1->engine();
    def.joint2 = joint2->engine();
    def.ratio = ratio;
    gearJoint_ = static_cast<b2GearJoint*>(createJoint(def));
    joint1_->retain();
    joint2_->retain();
}

// The gear goes from the engine before the joints it reads.
GearJoint::~GearJoint() {
    destroyJoint();
    joint1_->release();
    joint2_->release();
}

} // namespace box2d
} // namespace physics
} // namespace jarn

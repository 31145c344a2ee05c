#include "PulleyJoint.h"

namespace jarn {
namespace physics {
namespace box2d {

namespace {

// The shortest either side of the rope may become, meters.
const float minPulleyLength = 2.0f;

} // namespace

PulleyJoint::PulleyJoint(Body* body1, Body* body2, b2Vec2 ground1, b2Vec2 ground2, b2Vec2 anchor1, b2Vec2 anchor2,
                         float ratio)
    : Joint(body1, body2), ratio_(ratio) {
    def_.Initialize(body1->engine(), body2->engine(), world_->toMeters(ground1), world_->toMeters(ground2),
                    world_->toMeters(anchor1), world_->toMeters(anchor2), ratio);
    constant_ = def_.lengthA + ratio * def_.lengthB;
    max1_ = bound1();
    max2_ = bound2();
    pulleyJoint_ = static_cast<b2PulleyJoint*>(createJoint(def_));
}

float PulleyJoint::bound1() const { return constant_ - (ratio_ + ratio_); }
float PulleyJoint::bound2() const { return (constant_ - minPulleyLength) / ratio_; }

void PulleyJoint::rebuild() {
    def_.collideConnected = pulleyJoint_->GetCollideConnected();
    def_.ratio = ratio_;
    def_.lengthB = (constant_ - def_.lengthA) / ratio_;
    destroyJoint();
    pulleyJoint_ = static_cast<b2PulleyJoint*>(createJoint(def_));
}

void PulleyJoint::getGroundAnchors(b2Vec2& ground1, b2Vec2& ground2) const {
    ground1 = world_->toPixels(pulleyJoint_->GetGroundAnchorA());
    ground2 = world_->toPixels(pulleyJoint_->GetGroundAnchorB());
}

void PulleyJoint::setMaxLengths(float max1, float max2) {
    if (max1 > 0.0f) {
        float v = world_->toMeters(max1);
        float bound = bound1();
        max1_ = v < bound ? v : bound;
    }
    if (max2 > 0.0f) {
        float v = world_->toMeters(max2);
        float bound = bound2();
        max2_ = v < bound ? v : bound;
    }
}

void PulleyJoint::getMaxLengths(float& max1, float& max2) const {
    max1 = world_->toPixels(max1_);
    max2 = world_->toPixels(max2_);
}

void PulleyJoint::setConstant(float length) {
    constant_ = world_->toMeters(length);
    max1_ = bound1();
    max2_ = bound2();
    rebuild();
}

float PulleyJoint::getConstant() const { return world_->toPixels(constant_); }
float PulleyJoint::getLength1() const { return world_->toPixels(pulleyJoint_->GetCurrentLengthA()); }
float PulleyJoint::getLength2() const { return world_->toPixels(pulleyJoint_->GetCurrentLengthB()); }

void PulleyJoint::setRatio(float ratio) {
    ratio_ = ratio;
    rebuild();
}

} // namespace box2d
} // namespace physics
} // namespace jarn

#include "PulleyJoint.h"

#include <utility>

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
    limit1_ = makeLimit(def_.bodyA, def_.groundAnchorA, def_.localAnchorA);
    limit2_ = makeLimit(def_.bodyB, def_.groundAnchorB, def_.localAnchorB);
    applyLimits();
}

// The limits go first, while the bodies are still held.
PulleyJoint::~PulleyJoint() {
    auto hold = world_->lock();
    if (!world_->isHalted()) {
        world_->engine()->DestroyJoint(limit1_);
        world_->engine()->DestroyJoint(limit2_);
    }
    world_->countHiddenJoints(-2);
}

// A rope from the ground anchor to the body's anchor that is slack up to
// its maximum length and taut beyond.
b2DistanceJoint* PulleyJoint::makeLimit(b2Body* body, b2Vec2 ground, b2Vec2 local) {
    b2DistanceJointDef def;
    def.bodyA = world_->ground();
    def.bodyB = body;
    def.localAnchorA = ground; // the ground body lies at the origin, unturned
    def.localAnchorB = local;
    def.minLength = 0.0f;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    auto hold = world_->change();
    b2Joint* limit = world_->engine()->CreateJoint(&def);
    world_->countHiddenJoints(1);
    return static_cast<b2DistanceJoint*>(limit);
}

void PulleyJoint::applyLimits() {
    auto hold = world_->lock();
    for (auto side : {std::make_pair(limit1_, max1_), std::make_pair(limit2_, max2_)}) {
        b2DistanceJoint* limit = side.first;
        limit->SetMinLength(0.0f);
        // A maximum of 0 or less (a constant too short for the side) would
        // pin the body at its ground anchor: that side has none instead.
        limit->SetMaxLength(side.second > 0.0f ? side.second : b2_maxFloat);
        // Should the maximum be as short as the minimum, the rope is rigid
        // at its rest length: make that the maximum too.
        limit->SetLength(limit->GetMaxLength());
    }
}

float PulleyJoint::bound1() const { return constant_ - (ratio_ + ratio_); }
float PulleyJoint::bound2() const { return (constant_ - minPulleyLength) / ratio_; }

// A new engine joint in place of the old one; the engine wakes the bodies
// when a joint goes, but only the settings change here.
void PulleyJoint::rebuild() {
    def_.collideConnected = pulleyJoint_->GetCollideConnected();
    def_.ratio = ratio_;
    def_.lengthB = (constant_ - def_.lengthA) / ratio_;
    auto hold = world_->change();
    keepAsleep([&] {
        destroyJoint();
        pulleyJoint_ = static_cast<b2PulleyJoint*>(createJoint(def_));
    });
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
    applyLimits();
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
    applyLimits();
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

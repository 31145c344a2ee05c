/*
 * Builds an engine distance joint from two pixel anchors and switches it between a rigid rod and a
 * spring. Length, frequency and damping ratio are kept here, and a change to one of them runs
 * through applySpring, which sets the engine's length limits and ends in applyStrength. spring_
 * records whether the World's spring count includes this joint, so the count moves by one when
 * that state changes and drops again on destruction.
 */
#include "DistanceJoint.h"

namespace jarn {
namespace physics {
namespace box2d {

DistanceJoint::DistanceJoint(Body* body1, Body* body2, float x1, float y1, float x2, float y2)
    : Joint(body1, body2), frequency_(0.0f), damping_(0.0f) {
    b2Vec2 anchor1 = world_->toMeters(b2Vec2(x1, y1));
    b2Vec2 anchor2 = world_->toMeters(b2Vec2(x2, y2));
    b2DistanceJointDef def;
    def.Initialize(body1->engine(), body2->engine(), anchor1, anchor2);
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    length_ = (anchor2 - anchor1).Length();
    distanceJoint_ = static_cast<b2DistanceJoint*>(createJoint(def));
    applySpring();
}

// The World's steps no longer reach this joint, whose engine joint the
// base destructor destroys.
DistanceJoint::~DistanceJoint() {
    auto hold = world_->lock();
    distanceJoint_->GetUserData().pointer = 0;
    if (spring_)
        world_->countSprings(-1);
}

// The engine keeps the rest length at least its tolerance long; the length
// the script gave is the one reported.
void DistanceJoint::applySpring() {
    auto hold = world_->lock();
    distanceJoint_->SetLength(length_);
    float length = distanceJoint_->GetLength();
    // The engine keeps the minimum no greater than the maximum, so the old minimum has to drop
    // first. Going from a rigid 5 m to 2 m, SetMaxLength(2) would otherwise stay at 5.
    distanceJoint_->SetMinLength(0.0f);
    bool spring = frequency_ > 0.0f;
    if (spring) {
        distanceJoint_->SetMaxLength(b2_maxFloat);
    } else {
        distanceJoint_->SetMaxLength(length);
        distanceJoint_->SetMinLength(length);
    }
    if (spring != spring_)
        world_->countSprings(spring ? 1 : -1);
    spring_ = spring;
    applyStrength();
}

void DistanceJoint::applyStrength() {
    float stiffness = 0.0f, damping = 0.0f;
    // Without a spring both values stay 0, and the equal limits set in applySpring hold the length
    // rigid.
    if (spring_)
        b2LinearStiffness(stiffness, damping, frequency_, damping_, body1_->engine(), body2_->engine());
    distanceJoint_->SetStiffness(stiffness);
    distanceJoint_->SetDamping(damping);
}

void DistanceJoint::respring(float& field, float value) {
    field = value;
    applySpring();
}

void DistanceJoint::setLength(float length) { respring(length_, world_->toMeters(length)); }
float DistanceJoint::getLength() const { return world_->toPixels(length_); }
void DistanceJoint::setFrequency(float hz) { respring(frequency_, hz); }
void DistanceJoint::setDamping(float ratio) { respring(damping_, ratio); }

} // namespace box2d
} // namespace physics
} // namespace jarn

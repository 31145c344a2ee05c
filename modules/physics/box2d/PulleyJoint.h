#pragma once

#include "Joint.h"

namespace jarn {
namespace physics {
namespace box2d {

// Two bodies hung from two ground anchors by one rope over a pulley: length
// 1 + ratio x length 2 is the constant, and neither side grows beyond its
// maximum length (each side's limit is a rope of its own from the ground
// anchor, which the World does not count as a joint).
class PulleyJoint : public Joint {
public:
    static constexpr TypeId typeId = PULLEY_JOINT_ID;

    // Points in world coordinates, pixels; the ratio must be positive (the
    // factory checks it).
    PulleyJoint(Body* body1, Body* body2, b2Vec2 ground1, b2Vec2 ground2, b2Vec2 anchor1, b2Vec2 anchor2,
                float ratio);
    ~PulleyJoint() override;

    void getGroundAnchors(b2Vec2& ground1, b2Vec2& ground2) const; // pixels
    // A value of 0 or less leaves its side alone; each side is capped at
    // what the constant allows. A side whose maximum comes to 0 or less has
    // no maximum.
    void setMaxLengths(float max1, float max2);
    void getMaxLengths(float& max1, float& max2) const;
    // A new constant also resets both maximum lengths.
    void setConstant(float length);
    float getConstant() const;
    float getLength1() const; // the rope on side 1 now, pixels
    float getLength2() const;
    // Keeps the constant and the maximum lengths; must be positive.
    void setRatio(float ratio);
    float getRatio() const { return ratio_; }

    // Ratios the engine accepts.
    static bool isValidRatio(float ratio) { return ratio > b2_epsilon; }

private:
    float bound1() const;
    float bound2() const;
    // Makes the engine joint anew from the constant and the ratio.
    void rebuild();
    b2DistanceJoint* makeLimit(b2Body* body, b2Vec2 ground, b2Vec2 local);
    // Hands the maximum lengths to the two limits.
    void applyLimits();

    b2PulleyJoint* pulleyJoint_;
    b2PulleyJointDef def_;
    float constant_; // meters
    float ratio_;
    float max1_, max2_; // meters
    b2DistanceJoint* limit1_;
    b2DistanceJoint* limit2_;
};

} // namespace box2d
} // namespace physics
} // namespace jarn

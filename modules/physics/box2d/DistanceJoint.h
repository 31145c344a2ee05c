#pragma once

#include "Joint.h"

namespace jarn {
namespace physics {
namespace box2d {

// Keeps two anchor points at a rest length; with a frequency above 0 the
// length is a spring of that frequency and damping ratio. The spring's
// strength follows the bodies' masses: the World works it out anew before
// every step (applyStrength).
class DistanceJoint : public Joint {
public:
    static constexpr TypeId typeId = DISTANCE_JOINT_ID;

    // Anchors in world coordinates, pixels; the rest length is their
    // distance.
    DistanceJoint(Body* body1, Body* body2, float x1, float y1, float x2, float y2);
    ~DistanceJoint() override;

    void setLength(float length); // pixels
    float getLength() const;
    void setFrequency(float hz);
    float getFrequency() const { return frequency_; }
    void setDamping(float ratio);
    float getDamping() const { return damping_; }

    // The engine's stiffness and damping from the frequency, the damping
    // ratio and the bodies' masses now.
    void applyStrength();

private:
    void applySpring();
    // Sets one of length_, frequency_ and damping_, then applies the spring.
    void respring(float& field, float value);

    b2DistanceJoint* distanceJoint_;
    float length_; // meters
    float frequency_;
    float damping_;
    bool spring_ = false; // counted by the World as a spring
};

} // namespace box2d
} // namespace physics
} // namespace jarn

#pragma once

#include "Shape.h"

namespace jarn {
namespace physics {
namespace box2d {

// A circle on a Body, at a centre in body coordinates.
class CircleShape : public Shape {
public:
    // The definition is in pixels; its radius must be positive (checked by
    // isValid before construction).
    CircleShape(Body* body, const CircleDef& def);

    static bool isValid(const World* world, const CircleDef& def);

    float getRadius() const;       // pixels
    b2Vec2 getLocalCenter() const; // pixels, body coordinates
    b2Vec2 getWorldCenter() const; // pixels

private:
    float radius_;  // meters
    b2Vec2 local_;  // meters
};

} // namespace box2d
} // namespace physics
} // namespace jarn

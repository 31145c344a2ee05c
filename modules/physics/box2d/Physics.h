#pragma once

#include <vector>

#include "Body.h"
#include "CircleShape.h"
#include "ConvexHull.h"
#include "DistanceJoint.h"
#include "GearJoint.h"
#include "MouseJoint.h"
#include "PolygonShape.h"
#include "PrismaticJoint.h"
#include "PulleyJoint.h"
#include "RevoluteJoint.h"
#include "World.h"
#include "runtime/Module.h"

namespace jarn {
namespace physics {
namespace box2d {

// The physics module: the factories of every physics object. Each checks
// what the engine demands of its values, throwing jarn::Exception with the
// reason when they cannot make a sound object, and returns the new object
// with its one reference for the caller. Lengths and points are pixels.
class Physics : public Module {
public:
    ~Physics() override;
    const char* moduleName() const override { return "jarn.physics.box2d"; }

    World* newWorld(float lx, float ly, float ux, float uy, float gx, float gy, bool sleep, int32_t meter);
    Body* newBody(World* world, float x, float y, float mass, float inertia);
    CircleShape* newCircleShape(Body* body, float x, float y, float radius);
    PolygonShape* newRectangleShape(Body* body, float x, float y, float w, float h, float angle);
    // Over the convex hull of the points; more than three are ordered by the
    // hull, exactly three are taken in the order given.
    PolygonShape* newPolygonShape(Body* body, const std::vector<HullPoint>& points);
    DistanceJoint* newDistanceJoint(Body* body1, Body* body2, float x1, float y1, float x2, float y2);
    MouseJoint* newMouseJoint(Body* body, float x, float y);
    RevoluteJoint* newRevoluteJoint(Body* body1, Body* body2, float x, float y);
    PrismaticJoint* newPrismaticJoint(Body* body1, Body* body2, float x, float y, float ax, float ay);
    PulleyJoint* newPulleyJoint(Body* body1, Body* body2, float gx1, float gy1, float gx2, float gy2, float x1,
                                float y1, float x2, float y2, float ratio);
    GearJoint* newGearJoint(Joint* joint1, Joint* joint2, float ratio);
};

} // namespace box2d
} // namespace physics
} // namespace jarn

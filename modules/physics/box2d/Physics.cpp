/*
 * Checks the arguments for new physics objects and then constructs them. The joint and shape
 * checks run before the object is allocated, because the constructors hand their definitions
 * straight to the engine; a refusal therefore throws with nothing to undo. Polygons from points
 * and rectangles both end in makePolygon, which applies PolygonShape's own check to the finished
 * definition.
 */
#include "Physics.h"

#include "GrahamScanConvexHull.h"
#include "runtime/Exception.h"

namespace jarn {
namespace physics {
namespace box2d {

namespace {

// Joint takes its World from the first body alone, so a second body from elsewhere would end up in
// an engine world it does not belong to. Both pointers must be non-null.
void checkPair(Body* body1, Body* body2) {
    if (body1 == body2 || body1->getWorld() != body2->getWorld())
        throw Exception("Joint bodies must be two different bodies of one world.");
}

PolygonShape* makePolygon(Body* body, const PolygonDef& def) {
    if (const char* refusal = PolygonShape::check(body->getWorld(), def))
        throw Exception("%s", refusal);
    return new PolygonShape(body, def);
}

} // namespace

Physics::~Physics() {}

World* Physics::newWorld(float lx, float ly, float ux, float uy, float gx, float gy, bool sleep, int32_t meter) {
    return new World(lx, ly, ux, uy, gx, gy, sleep, meter);
}

Body* Physics::newBody(World* world, float x, float y, float mass, float inertia) {
    return new Body(world, x, y, mass, inertia);
}

CircleShape* Physics::newCircleShape(Body* body, float x, float y, float radius) {
    CircleDef def;
    def.position.Set(x, y);
    def.radius = radius;
    if (const char* refusal = CircleShape::check(body->getWorld(), def))
        throw Exception("%s", refusal);
    return new CircleShape(body, def);
}

PolygonShape* Physics::newRectangleShape(Body* body, float x, float y, float w, float h, float angle) {
    // Written as a negated test so that NaN is refused as well.
    if (!(w > 0.0f && h > 0.0f))
        throw Exception("Rectangle width and height must be positive.");
    float hx = w * 0.5f, hy = h * 0.5f;
    PolygonDef def;
    def.count = 4;
    def.vertices[0].Set(-hx, -hy);
    def.vertices[1].Set(hx, -hy);
    def.vertices[2].Set(hx, hy);
    def.vertices[3].Set(-hx, hy);
    // The corners run counter-clockwise (y up) round the origin, then are turned by angle, in
    // radians, and moved to (x, y). A 4 by 2 rectangle at (10, 5) with angle 0 has its first
    // corner at (8, 4).
    b2Transform xf(b2Vec2(x, y), b2Rot(angle));
    for (int32_t i = 0; i < def.count; ++i)
        def.vertices[i] = b2Mul(xf, def.vertices[i]);
    return makePolygon(body, def);
}

PolygonShape* Physics::newPolygonShape(Body* body, const std::vector<HullPoint>& points) {
    std::vector<HullPoint> hull;
    GrahamScanConvexHull().compute(points, hull);
    // Catches too few points as well as longer lists that lie on one line, which the scan reduces
    // to two.
    if (hull.size() <= 2)
        throw Exception("%s", PolygonShape::degenerate);
    if (hull.size() > b2_maxPolygonVertices)
        throw Exception("Polygon has more than %d vertices.", b2_maxPolygonVertices);
    PolygonDef def;
    def.count = static_cast<int32_t>(hull.size());
    // A scanned hull runs clockwise and ends at its anchor, so it is written backwards to give the
    // counter-clockwise order PolygonShape needs, anchor first. Three points skip the scan and may
    // come out clockwise here; PolygonShape turns such a triangle round.
    for (int32_t i = 0; i < def.count; ++i)
        def.vertices[def.count - 1 - i].Set(static_cast<float>(hull[i].x), static_cast<float>(hull[i].y));
    return makePolygon(body, def);
}

DistanceJoint* Physics::newDistanceJoint(Body* body1, Body* body2, float x1, float y1, float x2, float y2) {
    checkPair(body1, body2);
    return new DistanceJoint(body1, body2, x1, y1, x2, y2);
}

MouseJoint* Physics::newMouseJoint(Body* body, float x, float y) {
    // The joint's force limit and stiffness scale with the body's mass, so without mass it could
    // not pull.
    if (!body->isDynamic())
        throw Exception("Mouse joint needs a body with mass.");
    return new MouseJoint(body, x, y);
}

RevoluteJoint* Physics::newRevoluteJoint(Body* body1, Body* body2, float x, float y) {
    checkPair(body1, body2);
    return new RevoluteJoint(body1, body2, x, y);
}

PrismaticJoint* Physics::newPrismaticJoint(Body* body1, Body* body2, float x, float y, float ax, float ay) {
    checkPair(body1, body2);
    // The constructor divides the limits by the axis length, so a zero axis has to be refused
    // first.
    if (!PrismaticJoint::isValidAxis(ax, ay))
        throw Exception("Prismatic axis must not be zero.");
    if (!PrismaticJoint::isShortAxis(ax, ay))
        throw Exception("Prismatic axis is too long.");
    return new PrismaticJoint(body1, body2, x, y, ax, ay);
}

PulleyJoint* Physics::newPulleyJoint(Body* body1, Body* body2, float gx1, float gy1, float gx2, float gy2, float x1,
                                     float y1, float x2, float y2, float ratio) {
    checkPair(body1, body2);
    if (!PulleyJoint::isValidRatio(ratio))
        throw Exception("Pulley ratio must be positive.");
    return new PulleyJoint(body1, body2, b2Vec2(gx1, gy1), b2Vec2(gx2, gy2), b2Vec2(x1, y1), b2Vec2(x2, y2), ratio);
}

GearJoint* Physics::newGearJoint(Joint* joint1, Joint* joint2, float ratio) {
    // The kinds are tested before the second bodies are used, since a mouse joint has none and
    // checkPair would follow a null pointer. Passing one joint twice is refused by checkPair, as
    // both second bodies are then the same.
    for (Joint* j : {joint1, joint2}) {
        Joint::Type type = j->getType();
        if (type != Joint::JOINT_REVOLUTE && type != Joint::JOINT_PRISMATIC)
            throw Exception("Gear joints couple revolute and prismatic joints only.");
    }
    checkPair(joint1->getBody2(), joint2->getBody2());
    // The engine couples the second bodies and demands that they move.
    if (!joint1->getBody2()->isDynamic() || !joint2->getBody2()->isDynamic())
        throw Exception("Gear joints need joints whose second bodies have mass.");
    return new GearJoint(joint1, joint2, ratio);
}

} // namespace box2d
} // namespace physics
} // namespace jarn

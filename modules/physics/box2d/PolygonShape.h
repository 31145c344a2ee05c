#pragma once

#include "Shape.h"

namespace jarn {
namespace physics {
namespace box2d {

// A convex polygon of 3 to 8 vertices on a Body.
class PolygonShape : public Shape {
public:
    static constexpr TypeId typeId = POLYGON_SHAPE_ID;

    // The definition is in pixels, its vertices counter-clockwise (y up),
    // or any three; check must have accepted it.
    PolygonShape(Body* body, const PolygonDef& def);

    // Null for 3 to 8 vertices that, in meters, form a convex outline with
    // no two closer than the engine's tolerance and a positive area, within
    // reach; else why not.
    static const char* check(const World* world, const PolygonDef& def);

    // Refusal of outlines with less than three usable corners.
    static const char* const degenerate;

    // The vertices in world coordinates, pixels, in the outline's order.
    int32_t getPoints(b2Vec2* out) const;
};

} // namespace box2d
} // namespace physics
} // namespace jarn

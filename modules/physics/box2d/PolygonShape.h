#pragma once

#include "Shape.h"

namespace jarn {
namespace physics {
namespace box2d {

// A convex polygon of 3 to 8 vertices on a Body.
class PolygonShape : public Shape {
public:
    // The definition is in pixels, its vertices counter-clockwise (y up);
    // isValid must have accepted it.
    PolygonShape(Body* body, const PolygonDef& def);

    // True for 3 to 8 vertices, in meters no two closer than the engine
    // merges and enclosing a positive area.
    static bool isValid(const World* world, const PolygonDef& def);

    // The vertices in world coordinates, pixels, in the outline's order.
    int32_t getPoints(b2Vec2* out) const;
};

} // namespace box2d
} // namespace physics
} // namespace jarn

#pragma once

#include <vector>

namespace jarn {
namespace physics {
namespace box2d {

struct HullPoint {
    double x, y;
};

// Turns a set of points into the corners of their convex hull.
class ConvexHull {
public:
    virtual ~ConvexHull() {}
    // Empties out and fills it with the hull of in; always true.
    virtual bool compute(const std::vector<HullPoint>& in, std::vector<HullPoint>& out) = 0;
};

} // namespace box2d
} // namespace physics
} // namespace jarn

#pragma once

#include <vector>

#include "ConvexHull.h"

namespace jarn {
namespace physics {
namespace box2d {

// A Graham scan in double precision, made for one computation.
//
// Three points or fewer come back as they are. For more, the anchor is the
// point of lowest y (then lowest x, then first in input order); the others
// are sorted by their angle seen from it, and a turn test drops every point
// that is not a corner (duplicates, points inside, points on an edge within
// 1e-12). The result runs clockwise with y upwards and ends at the anchor:
// read backwards it starts at the anchor and runs counter-clockwise. Points
// all on one line give two: the farthest, then the anchor.
class GrahamScanConvexHull : public ConvexHull {
public:
    bool compute(const std::vector<HullPoint>& in, std::vector<HullPoint>& out) override;

private:
    struct ScanPoint {
        double x, y, angle; // angle from the anchor, degrees in [0, 180]
    };

    void scan(std::vector<HullPoint>& out);

    std::vector<ScanPoint> points_;
    ScanPoint anchor_;
};

} // namespace box2d
} // namespace physics
} // namespace jarn

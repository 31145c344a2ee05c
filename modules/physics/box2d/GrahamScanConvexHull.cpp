/*
 * Finds hull corners by sorting the points round an anchor and walking them with a stack. compute
 * copies the input into points_, puts the anchor in slot 0 and sorts the rest, and scan relies on
 * that order. As points_ is filled without being emptied first, an object serves one compute call.
 */
#include "GrahamScanConvexHull.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace jarn {
namespace physics {
namespace box2d {

namespace {

const double degreesPerRadian = 57.29577951308232;
const double tolerance = 1e-12;

// Degrees counter-clockwise from the positive x axis: (-1, 1) gives 90 + 45 = 135. compute passes
// dy >= 0, since the anchor is lowest, and a duplicate of the anchor falls through to 0.
double angleFrom(double dx, double dy) {
    if (dx > 0 && dy > 0)
        return std::atan(dy / dx) * degreesPerRadian;
    if (dx < 0 && dy > 0)
        return 90 + std::atan(-dx / dy) * degreesPerRadian;
    if (dx < 0 && dy < 0)
        return 180 + std::atan(dy / dx) * degreesPerRadian;
    if (dx > 0 && dy < 0)
        return 270 + std::atan(-dx / dy) * degreesPerRadian;
    if (dx == 0 && dy > 0)
        return 90;
    if (dx < 0 && dy == 0)
        return 180;
    if (dx == 0 && dy < 0)
        return 270;
    return 0;
}

} // namespace

bool GrahamScanConvexHull::compute(const std::vector<HullPoint>& in, std::vector<HullPoint>& out) {
    // out is emptied before in is read, so the two must be different vectors.
    out.clear();
    if (in.size() <= 3) {
        out = in;
        return true;
    }
    size_t anchor = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        points_.push_back(ScanPoint{in[i].x, in[i].y, 0});
        const HullPoint& a = in[anchor];
        if (in[i].y < a.y || (in[i].y == a.y && in[i].x < a.x))
            anchor = i;
    }
    std::swap(points_[0], points_[anchor]);
    anchor_ = points_[0];
    for (size_t i = 1; i < points_.size(); ++i)
        points_[i].angle = angleFrom(points_[i].x - anchor_.x, points_[i].y - anchor_.y);

    const ScanPoint& a = anchor_;
    std::sort(points_.begin() + 1, points_.end(), [&a](const ScanPoint& p, const ScanPoint& q) {
        if (p.angle < q.angle)
            return true;
        bool equivalent = std::fabs(p.x - q.x) <= tolerance && std::fabs(p.y - q.y) <= tolerance;
        // On one ray the nearer point comes first, so that scan can drop it when the farther one
        // arrives.
        if (p.angle == q.angle && !equivalent) {
            double dp = (a.x - p.x) * (a.x - p.x) + (a.y - p.y) * (a.y - p.y);
            double dq = (a.x - q.x) * (a.x - q.x) + (a.y - q.y) * (a.y - q.y);
            return dp < dq;
        }
        return false;
    });
    scan(out);
    return true;
}

void GrahamScanConvexHull::scan(std::vector<HullPoint>& out) {
    std::vector<ScanPoint> stack;
    stack.push_back(points_[0]);
    stack.push_back(points_[1]);
    size_t i = 2;
    while (i < points_.size()) {
        const ScanPoint& p = points_[i];
        // Popping stops at one point, so the anchor stays at the bottom of the stack.
        if (stack.size() < 2) {
            stack.push_back(p);
            ++i;
            continue;
        }
        const ScanPoint& top = stack[stack.size() - 1];
        const ScanPoint& second = stack[stack.size() - 2];
        double c = (top.x - second.x) * (p.y - second.y) - (p.x - second.x) * (top.y - second.y);
        // Without a left turn, top is no corner; i stays put and p is tried against the next pair.
        // With (0,0), (2,0), (1,1) stacked, p = (2,2) gives c = -2 and pops (1,1), then gives c =
        // 4 and is pushed.
        if (c <= tolerance) {
            stack.pop_back();
        } else {
            stack.push_back(p);
            ++i;
        }
    }
    for (size_t k = stack.size(); k-- > 0;)
        out.push_back(HullPoint{stack[k].x, stack[k].y});
}

} // namespace box2d
} // namespace physics
} // namespace jarn

/*
 * Checks the convex hull built for polygon shapes and the name tables of joints and shapes. The
 * hull tests pass point lists through one helper and compare the result point by point, so the
 * order of the output counts as much as its contents. No physics world is needed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "modules/physics/Joint.h"
#include "modules/physics/Shape.h"
#include "modules/physics/box2d/GrahamScanConvexHull.h"

using namespace jarn::physics;
using jarn::physics::box2d::GrahamScanConvexHull;
using jarn::physics::box2d::HullPoint;

namespace {

// Computes the hull with a new scanner for each call, and expects success even for inputs that
// span no area.
std::vector<HullPoint> hullOf(const std::vector<HullPoint>& in) {
    std::vector<HullPoint> out = {{99, 99}}; // emptied first
    EXPECT_TRUE(GrahamScanConvexHull().compute(in, out));
    return out;
}

} // namespace

// Three points come back unchanged, even on a line. From four points on, the hull runs clockwise
// with y up and ends with the anchor, the point of lowest y and then lowest x: the pentagon's last
// point is (3, -1). Points inside or along an edge are dropped, so four on a line leave just the
// far end and the anchor.
TEST(GrahamScanConvexHull, PointSets) {
    const std::vector<HullPoint> square = {{0, 2}, {2, 2}, {2, 0}, {0, 0}};
    struct Case {
        const char* what;
        std::vector<HullPoint> in, out;
    } cases[] = {
        {"three points as given", {{5, 5}, {0, 0}, {9, 1}}, {{5, 5}, {0, 0}, {9, 1}}},
        {"three collinear points as given", {{0, 0}, {2, 0}, {1, 0}}, {{0, 0}, {2, 0}, {1, 0}}},
        {"square in order", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, square},
        {"square shuffled", {{2, 2}, {0, 2}, {0, 0}, {2, 0}}, square},
        {"square reversed", {{0, 2}, {2, 2}, {2, 0}, {0, 0}}, square},
        {"point inside", {{1, 1}, {2, 2}, {0, 0}, {2, 0}, {0, 2}}, square},
        {"point on the lower edge", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, square},
        {"point on a side edge", {{0, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}}, square},
        {"duplicate anchor", {{0, 0}, {2, 0}, {0, 0}, {2, 2}, {0, 2}}, square},
        {"duplicate corner", {{2, 2}, {0, 0}, {2, 0}, {2, 2}, {0, 2}}, square},
        {"four on a line", {{3, 0}, {1, 0}, {0, 0}, {2, 0}}, {{3, 0}, {0, 0}}},
        {"four on a slanted line", {{1, 1}, {3, 3}, {0, 0}, {2, 2}}, {{3, 3}, {0, 0}}},
        {"four equal points", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{1, 1}, {1, 1}}},
        {"lowest y, then lowest x anchors", {{4, 0}, {1, 0}, {2, 3}, {0, 1}}, {{0, 1}, {2, 3}, {4, 0}, {1, 0}}},
        {"triangle with collinear extra", {{0, 0}, {4, 0}, {0, 4}, {2, 2}}, {{0, 4}, {4, 0}, {0, 0}}},
        {"pentagon", {{0, 0}, {3, -1}, {5, 2}, {2, 4}, {-1, 2}}, {{0, 0}, {-1, 2}, {2, 4}, {5, 2}, {3, -1}}},
    };
    for (const Case& c : cases) {
        std::vector<HullPoint> out = hullOf(c.in);
        // Stops the test on a size mismatch, as the loop below indexes the expected points by the
        // size of the result.
        ASSERT_EQ(out.size(), c.out.size()) << c.what;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].x, c.out[i].x) << c.what << " point " << i;
            EXPECT_EQ(out[i].y, c.out[i].y) << c.what << " point " << i;
        }
    }
}

TEST(GrahamScanConvexHull, EqualLowestPointsKeepTheFirst) {
    // Two identical lowest points: the first stays, the other is dropped.
    std::vector<HullPoint> out = hullOf({{5, 5}, {0, 0}, {0, 0}, {4, 1}});
    ASSERT_EQ(out.size(), 3u);
    // The anchor is the last point of the hull, so the surviving copy of (0, 0) is found at the
    // back.
    EXPECT_EQ(out.back().x, 0);
    EXPECT_EQ(out.back().y, 0);
}

TEST(PhysicsNames, JointAndShapeKinds) {
    const char* name = nullptr;
    const char* jointNames[] = {"distance", "revolute", "prismatic", "mouse", "pulley", "gear"};
    // Joint types are numbered from 1, in the order of the names, so type i has the name at i - 1.
    // Value 0 is not looked up here.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_TRUE(Joint::getConstant(static_cast<Joint::Type>(i), name));
        EXPECT_STREQ(name, jointNames[i - 1]);
        // Starts as the invalid type, so the lookup has to write the answer for the check below to
        // pass.
        Joint::Type type = Joint::JOINT_INVALID;
        EXPECT_TRUE(Joint::getConstant(jointNames[i - 1], type));
        EXPECT_EQ(type, i);
    }
    // A failed lookup must leave the caller's variable as it was; this text shows whether it was
    // touched.
    name = "kept";
    EXPECT_FALSE(Joint::getConstant(Joint::JOINT_INVALID, name));
    EXPECT_STREQ(name, "kept");
    Shape::Type shape = Shape::SHAPE_INVALID;
    EXPECT_TRUE(Shape::getConstant("polygon", shape));
    EXPECT_EQ(shape, Shape::SHAPE_POLYGON);
    EXPECT_TRUE(Shape::getConstant(Shape::SHAPE_CIRCLE, name));
    EXPECT_STREQ(name, "circle");
    EXPECT_FALSE(Shape::getConstant("box", shape));
}

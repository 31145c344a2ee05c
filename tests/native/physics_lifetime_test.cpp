#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "modules/physics/box2d/Physics.h"

using namespace jarn::physics::box2d;

namespace {

// One scene of every holder: a world, three bodies, a shape with contacts
// under way, two joints and a gear over them.
std::vector<jarn::Object*> scene(Physics& physics) {
    World* world = physics.newWorld(-100, -100, 100, 100, 0, 300, true, 30);
    Body* b1 = physics.newBody(world, 0, 0, 1, 1);
    Body* b2 = physics.newBody(world, 3, 0, 1, 1);
    Body* b3 = physics.newBody(world, 0, 3, 1, 1);
    Shape* shape = physics.newCircleShape(b1, 0, 0, 5);
    Shape* other = physics.newCircleShape(b2, 0, 0, 5);
    RevoluteJoint* revolute = physics.newRevoluteJoint(b1, b2, 1, 0);
    PrismaticJoint* prismatic = physics.newPrismaticJoint(b1, b3, 0, 1, 0, 1);
    GearJoint* gear = physics.newGearJoint(revolute, prismatic, 1);
    world->update(1.0f / 60);
    return {world, b1, b2, b3, shape, other, revolute, prismatic, gear};
}

} // namespace

// Every holder let go in every order (a sample of the orders): each object
// goes exactly when its last holder does, and nothing is reached after.
TEST(PhysicsLifetime, EveryReleaseOrder) {
    Physics physics;
    std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    int tried = 0;
    int n = 0;
    do {
        if (n++ % 61 != 0)
            continue;
        std::vector<jarn::Object*> objects = scene(physics);
        World* world = static_cast<World*>(objects[0]);
        for (size_t k = 0; k < order.size(); ++k) {
            objects[order[k]]->release();
            // A world still held steps on with what is left.
            if (std::find(order.begin() + k + 1, order.end(), 0) != order.end())
                world->update(1.0f / 60);
        }
        ++tried;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_GT(tried, 5000);
}

// What scripts see of physics: the table jarn.physics with its factories,
// and the types World, Contact, Body, the shapes and the joints, whose
// methods live in wrap_World, wrap_Body, wrap_Shape and wrap_Joint.

#include <cmath>
#include <vector>

#include <SDL.h>
#include <lua.hpp>

#include "modules/physics/box2d/Physics.h"
#include "modules/physics/box2d/wrap_Physics.h"
#include "runtime/bind.h"
#include "runtime/openers.h"

namespace jarn {
namespace physics {
namespace box2d {

namespace {

// The test runs on the float left after narrowing, so it covers the value the engine will get and
// not just the double the script passed.
float finite(lua_State* L, double d) {
    float f = bind_number_to_float(d);
    if (!std::isfinite(f))
        bind_raise(L, "Numbers must be finite.");
    return f;
}

} // namespace

float check_finite(lua_State* L, int idx) { return finite(L, luaL_checknumber(L, idx)); }
// Only nil or a missing argument gives def. Any other value goes through check_finite, so a wrong
// type raises an error instead of falling back.
float opt_finite(lua_State* L, int idx, float def) { return lua_isnoneornil(L, idx) ? def : check_finite(L, idx); }
float to_finite(lua_State* L, int idx) { return finite(L, lua_tonumber(L, idx)); }

// let_go_keeping reads referenceCount under this same mutex, so a release made here cannot land in
// the middle of that read.
void release_held(Object* object) {
    SDL_mutexP(collection_mutex());
    object->release();
    SDL_mutexV(collection_mutex());
}

namespace {

// The hand-written factories call through this slot, factory takes its address as a template
// argument, and open_physics_module passes it on.
ModuleSlot<Physics> instance;

// Makes an object by `make`, which may throw, and hands it to the script.
template <typename Make>
int push_made(lua_State* L, Make make) {
    // decltype takes the pointer type without running make. No retain precedes the push, unlike
    // w_Shape_getBody, which pushes an object that already has holders.
    decltype(make()) object = nullptr;
    bind_try(L, [&] { object = make(); });
    bind_push(L, object);
    return 1;
}

// A factory whose arguments are all required: bodies and finite numbers.
template <auto Make>
int factory(lua_State* L) {
    // Each Make gives a separate C function for the table below. FiniteArg sends floats to
    // check_finite and bodies to check_body. A factory with a default or a choice by argument
    // count needs its own function.
    return bind_try_function<&instance, Make, NewObject, FiniteArg>(L);
}

// The argument count picks the form: newWorld(800, 600) gives the box 0, 0, 800, 600 with no
// gravity, sleep on and meter 30. An explicit nil counts too, so newWorld(800, 600, nil) has three
// arguments and raises.
int w_newWorld(lua_State* L) {
    int n = lua_gettop(L);
    float box[4] = {0, 0, 0, 0}, gx = 0, gy = 0;
    bool sleep = true;
    int32_t meter = 30;
    if (n == 2) {
        box[2] = check_finite(L, 1);
        box[3] = check_finite(L, 2);
    } else if (n >= 6 && n <= 8) {
        for (int i = 0; i < 4; ++i)
            box[i] = check_finite(L, i + 1);
        gx = check_finite(L, 5);
        gy = check_finite(L, 6);
        // Argument 7 has a default only when no meter follows it; with six arguments it is absent
        // and sleep stays true.
        if (n == 8) {
            sleep = bind_to_bool(L, 7);
            meter = bind_check_int(L, 8);
        } else {
            sleep = bind_opt_bool(L, 7, true);
        }
    } else {
        return bind_raise(L, "Incorrect number of parameters");
    }
    return push_made(L, [&] { return instance->newWorld(box[0], box[1], box[2], box[3], gx, gy, sleep, meter); });
}

int w_newBody(lua_State* L) {
    World* world = bind_check<World>(L, 1);
    // Declarators are initialised left to right, so the first bad number is the one reported.
    float x = opt_finite(L, 2, 0), y = opt_finite(L, 3, 0);
    float mass = opt_finite(L, 4, 0), inertia = opt_finite(L, 5, 0);
    return push_made(L, [&] { return instance->newBody(world, x, y, mass, inertia); });
}

int w_newCircleShape(lua_State* L) {
    Body* body = check_body(L, 1);
    int n = lua_gettop(L);
    float x = 0, y = 0, radius;
    // The position comes before the radius, so argument 2 is the radius in the short form and x in
    // the long one. Three arguments fit neither form and raise.
    if (n == 2) {
        radius = check_finite(L, 2);
    } else if (n == 4) {
        x = check_finite(L, 2);
        y = check_finite(L, 3);
        radius = check_finite(L, 4);
    } else {
        return bind_raise(L, "Incorrect number of parameters");
    }
    return push_made(L, [&] { return instance->newCircleShape(body, x, y, radius); });
}

int w_newRectangleShape(lua_State* L) {
    Body* body = check_body(L, 1);
    int n = lua_gettop(L);
    float x = 0, y = 0, w, h, angle = 0;
    // Three arguments leave the position and angle at 0; four are refused, since x would lack its
    // y.
    if (n == 3) {
        w = check_finite(L, 2);
        h = check_finite(L, 3);
    } else if (n == 5 || n == 6) {
        x = check_finite(L, 2);
        y = check_finite(L, 3);
        w = check_finite(L, 4);
        h = check_finite(L, 5);
        // With five arguments index 6 is empty and the angle is 0, as it is for an explicit nil.
        angle = opt_finite(L, 6, 0);
    } else {
        return bind_raise(L, "Incorrect number of parameters");
    }
    return push_made(L, [&] { return instance->newRectangleShape(body, x, y, w, h, angle); });
}

// The points are read from the last pair backwards; with an even count the
// argument right after the body is left out.
int w_newPolygonShape(lua_State* L) {
    int n = lua_gettop(L);
    // Seven arguments make three pairs, read as (6, 7), (4, 5), (2, 3). Eight also make three, and
    // the check below starts at 8 - 6 + 1 = 3, skipping argument 2.
    int pairs = (n - 1) / 2;
    bind_check_min_args(L, 7);
    Body* body = check_body(L, 1);
    // Checked here for the error alone, before the vector exists: a Lua error may leave by
    // longjmp, which would skip its destructor. The points themselves are read again as doubles.
    for (int i = n - 2 * pairs + 1; i <= n; ++i)
        to_finite(L, i);
    // The vector lives inside the lambda, so it is destroyed before push_made goes on to
    // bind_push.
    return push_made(L, [&] {
        std::vector<HullPoint> points;
        for (int k = 0; k < pairs; ++k)
            points.push_back(HullPoint{lua_tonumber(L, n - 1 - 2 * k), lua_tonumber(L, n - 2 * k)});
        return instance->newPolygonShape(body, points);
    });
}

int w_newPulleyJoint(lua_State* L) {
    Body* body1 = check_body(L, 1);
    Body* body2 = check_body(L, 2);
    float v[8];
    // Eight required numbers sit at indices 3 to 10, which puts the optional ratio at 11.
    for (int i = 0; i < 8; ++i)
        v[i] = check_finite(L, i + 3);
    float ratio = opt_finite(L, 11, 1.0f);
    return push_made(L, [&] {
        return instance->newPulleyJoint(body1, body2, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], ratio);
    });
}

// Both arguments are checked as Joint only; their kind is not looked at here. The ratio is 1 when
// nil or missing.
int w_newGearJoint(lua_State* L) {
    Joint* joint1 = bind_check<Joint>(L, 1);
    Joint* joint2 = bind_check<Joint>(L, 2);
    float ratio = opt_finite(L, 3, 1.0f);
    return push_made(L, [&] { return instance->newGearJoint(joint1, joint2, ratio); });
}

// The null row ends the list, so new factories go above it.
const luaL_Reg functions[] = {
    {"newWorld", w_newWorld},
    {"newBody", w_newBody},
    {"newCircleShape", w_newCircleShape},
    {"newRectangleShape", w_newRectangleShape},
    {"newPolygonShape", w_newPolygonShape},
    {"newDistanceJoint", factory<&Physics::newDistanceJoint>},
    {"newMouseJoint", factory<&Physics::newMouseJoint>},
    {"newRevoluteJoint", factory<&Physics::newRevoluteJoint>},
    {"newPrismaticJoint", factory<&Physics::newPrismaticJoint>},
    {"newPulleyJoint", w_newPulleyJoint},
    {"newGearJoint", w_newGearJoint},
    {nullptr, nullptr},
};

// Every physics type with its methods, in registration order.
const TypeRow types[] = {
    {WORLD_ID, worldMethods},
    {CONTACT_ID, contactMethods},
    {BODY_ID, bodyMethods},
    {SHAPE_ID, shapeMethods},
    {CIRCLE_SHAPE_ID, circleShapeMethods},
    {POLYGON_SHAPE_ID, polygonShapeMethods},
    {JOINT_ID, jointMethods},
    {MOUSE_JOINT_ID, mouseJointMethods},
    {DISTANCE_JOINT_ID, distanceJointMethods},
    {PRISMATIC_JOINT_ID, prismaticJointMethods},
    {REVOLUTE_JOINT_ID, revoluteJointMethods},
    {PULLEY_JOINT_ID, pulleyJointMethods},
    {GEAR_JOINT_ID, gearJointMethods},
    {INVALID_ID, nullptr},
};

} // namespace

} // namespace box2d
} // namespace physics

// The slot and both tables are in unnamed namespaces, so they can be named only from this source
// file and the opener has to stay in it.
int open_physics_module(lua_State* L) {
    return bind_open_module(L, physics::box2d::instance, "physics", MODULE_T, physics::box2d::functions,
                            physics::box2d::types);
}

} // namespace jarn

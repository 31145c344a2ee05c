// The Joint methods: what every joint has, and the motor, limits, pulley
// and gear methods of each kind.

#include <lua.hpp>

#include "modules/physics/box2d/DistanceJoint.h"
#include "modules/physics/box2d/GearJoint.h"
#include "modules/physics/box2d/Joint.h"
#include "modules/physics/box2d/MouseJoint.h"
#include "modules/physics/box2d/PrismaticJoint.h"
#include "modules/physics/box2d/PulleyJoint.h"
#include "modules/physics/box2d/RevoluteJoint.h"
#include "modules/physics/box2d/wrap_Physics.h"
#include "runtime/bind.h"

namespace jarn {
namespace physics {
namespace box2d {

namespace {

// The 2 in the returned count stands for the first push, whose own result is dropped, so this
// relies on Vector::push leaving two values per vector. The script then gets four results: x and y
// of the first anchor, then x and y of the second.
int w_Joint_getAnchors(lua_State* L) {
    b2Vec2 anchor1, anchor2;
    bind_check<Joint>(L, 1)->getAnchors(anchor1, anchor2);
    Vector::push(L, anchor1);
    return 2 + Vector::push(L, anchor2);
}

// Lets the proxy give up its joint: the reference it owns is released once,
// and the proxy refers to nothing from then on, so no later call reaches a
// joint that may be gone. A proxy already let go is left alone.
int w_Joint_destroy(lua_State* L) {
    ObjectProxy* p = bind_to_proxy(L, 1);
    // This test has to come before the type check below: a second destroy ends here with no
    // results and never reaches bind_check with an empty proxy.
    if (p && !p->object)
        return 0;
    // Called for its check alone. p may still be null here, and bind_let_go takes it untested, so
    // an argument that is no joint must be stopped on this line.
    bind_check<Joint>(L, 1);
    // Unlike w_Body_destroy, this does not look at the reference count: the proxy is emptied even
    // when something else still holds the joint.
    bind_let_go(p);
    return 0;
}

// Refusals of the engine's limits, after the C++ call has returned.
int refuse_crossed_limits(lua_State* L, bool accepted) {
    // The limit setters report a refusal as a bool, so the script error is raised from this frame,
    // which holds nothing that needs a destructor.
    if (!accepted)
        return bind_raise(L, "Lower limit must not exceed upper limit.");
    return 0;
}

// The limits of the prismatic and revolute joints; each kind's functions
// test that kind.
template <typename J>
struct Limits {
    static int setUpperLimit(lua_State* L) {
        J* joint = bind_check<J>(L, 1);
        // The argument is evaluated before the call, so a value check_finite rejects leaves the
        // joint's limits as they were.
        return refuse_crossed_limits(L, joint->setUpperLimit(check_finite(L, 2)));
    }
    static int setLowerLimit(lua_State* L) {
        J* joint = bind_check<J>(L, 1);
        return refuse_crossed_limits(L, joint->setLowerLimit(check_finite(L, 2)));
    }
    static int setLimits(lua_State* L) {
        J* joint = bind_check<J>(L, 1);
        // Both numbers are read before the joint is touched, so a bad upper limit cannot leave a
        // new lower one behind. Passing them together also lets a range move from 0..1 to 5..6
        // without the crossed pair 5..1 in between, which setting the lower limit first would
        // give.
        float lower = check_finite(L, 2), upper = check_finite(L, 3);
        return refuse_crossed_limits(L, joint->setLimits(lower, upper));
    }
    static int getLimits(lua_State* L) {
        J* joint = bind_check<J>(L, 1);
        // Lower first, then upper: the order setLimits takes, so a script can hand these results
        // straight back to it.
        lua_pushnumber(L, joint->getLowerLimit());
        lua_pushnumber(L, joint->getUpperLimit());
        return 2;
    }
};

int w_PulleyJoint_getGroundAnchors(lua_State* L) {
    b2Vec2 ground1, ground2;
    bind_check<PulleyJoint>(L, 1)->getGroundAnchors(ground1, ground2);
    Vector::push(L, ground1);
    // Counted as in w_Joint_getAnchors: two values for the first ground anchor and two for the
    // second.
    return 2 + Vector::push(L, ground2);
}

int w_PulleyJoint_setMaxLengths(lua_State* L) {
    PulleyJoint* joint = bind_check<PulleyJoint>(L, 1);
    // A length left out is passed on as 0; it does not keep its present value. setMaxLengths(100)
    // hands the joint 100 and 0.
    float max1 = opt_finite(L, 2, 0), max2 = opt_finite(L, 3, 0);
    joint->setMaxLengths(max1, max2);
    return 0;
}

int w_PulleyJoint_getMaxLengths(lua_State* L) {
    // Neither float is initialised, so getMaxLengths has to write both before they are pushed.
    float max1, max2;
    bind_check<PulleyJoint>(L, 1)->getMaxLengths(max1, max2);
    lua_pushnumber(L, max1);
    lua_pushnumber(L, max2);
    return 2;
}

int w_PulleyJoint_setRatio(lua_State* L) {
    PulleyJoint* joint = bind_check<PulleyJoint>(L, 1);
    float ratio = check_finite(L, 2);
    // Tested ahead of the setter, so a refused ratio changes nothing in the joint.
    if (!PulleyJoint::isValidRatio(ratio))
        return bind_raise(L, "Pulley ratio must be positive.");
    // The setter runs inside bind_try because a C++ exception must not unwind through Lua's own
    // frames.
    bind_try(L, [&] { joint->setRatio(ratio); });
    return 0;
}

} // namespace

// Every joint type has these.
// clang-format off
#define JOINT_METHODS                                                  \
    {"getType", kind_getter<Joint>},                                   \
    {"getAnchors", w_Joint_getAnchors},                                \
    {"getReactionForce", bind_getter<&Joint::getReactionForce>},       \
    {"getReactionTorque", bind_getter<&Joint::getReactionTorque>},     \
    {"setCollideConnected", bind_setter<&Joint::setCollideConnected>}, \
    {"getCollideConnected", bind_getter<&Joint::getCollideConnected>}, \
    {"destroy", w_Joint_destroy}
// clang-format on

// The motor and limits of a prismatic or revolute joint J.
// clang-format off
#define MOTOR_METHODS(J)                                       \
    {"getJointSpeed", bind_getter<&J::getJointSpeed>},         \
    {"setMotorEnabled", bind_setter<&J::setMotorEnabled>},     \
    {"isMotorEnabled", bind_getter<&J::isMotorEnabled>},       \
    {"setMotorSpeed", bind_setter<&J::setMotorSpeed, Finite>}, \
    {"getMotorSpeed", bind_getter<&J::getMotorSpeed>},         \
    {"setLimitsEnabled", bind_setter<&J::setLimitsEnabled>},   \
    {"isLimitsEnabled", bind_getter<&J::isLimitsEnabled>},     \
    {"setUpperLimit", Limits<J>::setUpperLimit},               \
    {"setLowerLimit", Limits<J>::setLowerLimit},               \
    {"setLimits", Limits<J>::setLimits},                       \
    {"getLowerLimit", bind_getter<&J::getLowerLimit>},         \
    {"getUpperLimit", bind_getter<&J::getUpperLimit>},         \
    {"getLimits", Limits<J>::getLimits}
// clang-format on

const luaL_Reg jointMethods[] = {JOINT_METHODS, {nullptr, nullptr}};

// JOINT_METHODS ends without a comma, so each table adds one after it. The null pair must stay
// last: Lua's registration reads entries until it meets a null name.
const luaL_Reg mouseJointMethods[] = {
    {"setTarget", pair_setter<MouseJoint, &MouseJoint::setTarget>},
    {"getTarget", bind_getter<&MouseJoint::getTarget>},
    {"setMaxForce", bind_setter<&MouseJoint::setMaxForce, Finite>},
    {"getMaxForce", bind_getter<&MouseJoint::getMaxForce>},
    JOINT_METHODS,
    {nullptr, nullptr},
};

// Finite marks the setters that take a number; setCollideConnected, from JOINT_METHODS, goes
// without it.
const luaL_Reg distanceJointMethods[] = {
    {"setLength", bind_setter<&DistanceJoint::setLength, Finite>},
    {"getLength", bind_getter<&DistanceJoint::getLength>},
    {"setFrequency", bind_setter<&DistanceJoint::setFrequency, Finite>},
    {"getFrequency", bind_getter<&DistanceJoint::getFrequency>},
    {"setDamping", bind_setter<&DistanceJoint::setDamping, Finite>},
    {"getDamping", bind_getter<&DistanceJoint::getDamping>},
    JOINT_METHODS,
    {nullptr, nullptr},
};

// The motor's strength stays out of MOTOR_METHODS because its members are named for force here and
// for torque in the revolute joint.
const luaL_Reg prismaticJointMethods[] = {
    {"getJointTranslation", bind_getter<&PrismaticJoint::getJointTranslation>},
    {"setMaxMotorForce", bind_setter<&PrismaticJoint::setMaxMotorForce, Finite>},
    {"getMaxMotorForce", bind_getter<&PrismaticJoint::getMaxMotorForce>},
    {"getMotorForce", bind_getter<&PrismaticJoint::getMotorForce>},
    MOTOR_METHODS(PrismaticJoint),
    JOINT_METHODS,
    {nullptr, nullptr},
};

// MOTOR_METHODS takes the address of each member in J, so RevoluteJoint and PrismaticJoint must
// keep the same names for them, or one of these tables stops compiling.
const luaL_Reg revoluteJointMethods[] = {
    {"getJointAngle", bind_getter<&RevoluteJoint::getJointAngle>},
    {"setMaxMotorTorque", bind_setter<&RevoluteJoint::setMaxMotorTorque, Finite>},
    {"getMaxMotorTorque", bind_getter<&RevoluteJoint::getMaxMotorTorque>},
    {"getMotorTorque", bind_getter<&RevoluteJoint::getMotorTorque>},
    MOTOR_METHODS(RevoluteJoint),
    JOINT_METHODS,
    {nullptr, nullptr},
};

// setMaxLengths and setRatio have functions of their own for the optional arguments and the ratio
// test; setConstant needs neither, but still goes through the bind_try form.
const luaL_Reg pulleyJointMethods[] = {
    {"getGroundAnchors", w_PulleyJoint_getGroundAnchors},
    {"setMaxLengths", w_PulleyJoint_setMaxLengths},
    {"getMaxLengths", w_PulleyJoint_getMaxLengths},
    {"setConstant", bind_try_method<&PulleyJoint::setConstant, void, FiniteArg>},
    {"getConstant", bind_getter<&PulleyJoint::getConstant>},
    {"getLength1", bind_getter<&PulleyJoint::getLength1>},
    {"getLength2", bind_getter<&PulleyJoint::getLength2>},
    {"setRatio", w_PulleyJoint_setRatio},
    {"getRatio", bind_getter<&PulleyJoint::getRatio>},
    JOINT_METHODS,
    {nullptr, nullptr},
};

// No positive test here, unlike the pulley's setRatio: a gear ratio may be negative, which makes
// the two joints run in opposite senses.
const luaL_Reg gearJointMethods[] = {
    {"setRatio", bind_setter<&GearJoint::setRatio, Finite>},
    {"getRatio", bind_getter<&GearJoint::getRatio>},
    JOINT_METHODS,
    {nullptr, nullptr},
};

} // namespace box2d
} // namespace physics
} // namespace jarn

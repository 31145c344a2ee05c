#pragma once

// What the physics binding files share: the reading of finite numbers, the
// values of their getter and setter rows, the Body check and rows, and the
// methods table of every type, which the opener's type rows list.

#include <lua.hpp>

#include "modules/physics/box2d/Physics.h"
#include "runtime/bind.h"

namespace jarn {
namespace physics {
namespace box2d {

// Every number that reaches the engine is finite: the engine cannot work
// with infinities or NaN ("Numbers must be finite.").
float check_finite(lua_State* L, int idx);
float opt_finite(lua_State* L, int idx, float def);
// Lua's own conversion: anything that is not a number reads as 0.
float to_finite(lua_State* L, int idx);

} // namespace box2d
} // namespace physics

// A vector goes to scripts as two numbers, x then y, and comes from two
// finite numbers x, y, read in that order: with both wrong, the error
// names x.
template <>
struct BindValue<b2Vec2> {
    static constexpr int slots = 2;
    static int push(lua_State* L, b2Vec2 v) {
        lua_pushnumber(L, v.x);
        lua_pushnumber(L, v.y);
        return 2;
    }
    static b2Vec2 check(lua_State* L, int idx) {
        float x = physics::box2d::check_finite(L, idx);
        return b2Vec2(x, physics::box2d::check_finite(L, idx + 1));
    }
};

namespace physics {
namespace box2d {

// The vectors' value, by a short name: Vector::push(L, v).
using Vector = BindValue<b2Vec2>;

// The arguments of this module's rows: a number must be finite, anything
// else reads as its BindValue says.
// {"setX", bind_setter<&Body::setX, Finite>},
// {"setFriction", bind_try_method<&Shape::setFriction, void, FiniteArg>}.
template <typename A>
struct FiniteArg : BindValue<A> {};
template <>
struct FiniteArg<float> {
    static float check(lua_State* L, int idx) { return check_finite(L, idx); }
};
using Finite = FiniteArg<float>;

// The Body at idx, or a Lua error naming Body. A Body proxy whose destroy
// left the Body to its shapes and joints holds no reference but watches the
// Body: once the Body is gone, the check lets the proxy go and refuses it.
// Every Body argument is read through this (bind_check of a Body does not
// compile; see Body.h).
Body* check_body(lua_State* L, int idx);

template <>
struct FiniteArg<Body*> {
    static Body* check(lua_State* L, int idx) { return check_body(L, idx); }
};

// A Body method that forwards to a member, as bind_try_method does (a
// change may find the world out of memory), with the Body read by
// check_body and the arguments by FiniteArg:
// {"setX", body_row<&Body::setX>}, {"getX", body_row<&Body::getX>}.
template <auto Method, typename Result = DefaultResult<Method>>
int body_row(lua_State* L) {
    using Args = typename MemberOf<decltype(Method)>::Args;
    return bind_forward<Method, Result, true, FiniteArg>(L, check_body(L, 1), 2, static_cast<Args*>(nullptr),
                                                         std::make_index_sequence<std::tuple_size_v<Args>>{});
}

// A setter of two finite numbers, arguments 2 and 3, read in order:
// {"setGravity", pair_setter<World, &World::setGravity>}.
template <typename T, void (T::*set)(float, float)>
int pair_setter(lua_State* L) {
    T* self = bind_check<T>(L, 1);
    float x = check_finite(L, 2);
    float y = check_finite(L, 3);
    bind_try(L, [&] { (self->*set)(x, y); });
    return 0;
}

// The name of a shape's or joint's kind ("circle", "revolute").
template <typename T>
int kind_getter(lua_State* L) {
    const char* name = "";
    T::getConstant(bind_check<T>(L, 1)->getType(), name);
    lua_pushstring(L, name);
    return 1;
}

// Releases one reference under collection_mutex, as proxy collection does.
void release_held(Object* object);

extern const luaL_Reg worldMethods[];
extern const luaL_Reg contactMethods[];
extern const luaL_Reg bodyMethods[];
extern const luaL_Reg shapeMethods[];
extern const luaL_Reg circleShapeMethods[];
extern const luaL_Reg polygonShapeMethods[];
extern const luaL_Reg jointMethods[];
extern const luaL_Reg mouseJointMethods[];
extern const luaL_Reg distanceJointMethods[];
extern const luaL_Reg prismaticJointMethods[];
extern const luaL_Reg revoluteJointMethods[];
extern const luaL_Reg pulleyJointMethods[];
extern const luaL_Reg gearJointMethods[];

} // namespace box2d
} // namespace physics
} // namespace jarn

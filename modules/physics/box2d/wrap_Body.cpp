// The Body methods: position, motion, mass, forces, the conversions between
// body and world coordinates, sleeping, and destroy.

#include <memory>
#include <new>

#include <SDL.h>
#include <lua.hpp>

#include "modules/physics/box2d/Body.h"
#include "modules/physics/box2d/wrap_Physics.h"
#include "runtime/bind.h"

namespace jarn {

namespace physics {
namespace box2d {

namespace {

// What a Body proxy whose destroy left the Body to its shapes and joints
// keeps in its environment, in place of a reference (see w_Body_destroy).
typedef std::weak_ptr<const void> Watch;

int watch_gc(lua_State* L) {
    static_cast<Watch*>(lua_touserdata(L, 1))->~Watch();
    return 0;
}

} // namespace

} // namespace box2d
} // namespace physics

template <>
physics::box2d::Body* bind_check<physics::box2d::Body>(lua_State* L, int idx) {
    using physics::box2d::Body;
    using physics::box2d::Watch;
    ObjectProxy* p = bind_to_proxy(L, idx);
    if (p && p->object && !p->owned && p->bits.includes(typeBitsOf(Body::typeId))) {
        lua_getfenv(L, idx);
        lua_rawgeti(L, -1, 1);
        Watch* watch = static_cast<Watch*>(lua_touserdata(L, -1));
        lua_pop(L, 2);
        if (watch && watch->expired())
            bind_let_go(p); // the Body is gone: the check below refuses the proxy
    }
    return static_cast<Body*>(bind_check_object_raw(L, idx, bind_type_name(Body::typeId), typeBitsOf(Body::typeId)));
}

namespace physics {
namespace box2d {

namespace {

// At the centre of mass with two numbers, at a world point with four.
template <void (Body::*atCentre)(float, float), void (Body::*atPoint)(float, float, float, float)>
int w_Body_apply(lua_State* L) {
    Body* body = bind_check<Body>(L, 1);
    float x = check_finite(L, 2), y = check_finite(L, 3);
    int n = lua_gettop(L);
    if (n == 3)
        (body->*atCentre)(x, y);
    else if (n == 5)
        (body->*atPoint)(x, y, check_finite(L, 4), check_finite(L, 5));
    else
        return bind_raise(L, "Wrong number of parameters.");
    return 0;
}

int w_Body_setMass(lua_State* L) {
    Body* body = bind_check<Body>(L, 1);
    float x = check_finite(L, 2), y = check_finite(L, 3), mass = check_finite(L, 4), inertia = check_finite(L, 5);
    body->setMass(x, y, mass, inertia);
    return 0;
}

// The proxy gives up its reference. A Body its shapes or joints still hold
// stays, and so does the proxy's answer, until the Body goes with the last
// of them; once destroy released the last reference the proxy refers to
// nothing.
int w_Body_destroy(lua_State* L) {
    ObjectProxy* p = bind_to_proxy(L, 1);
    if (p && !p->object)
        return 0;
    Body* body = bind_check<Body>(L, 1);
    if (!p->owned)
        return 0;
    SDL_mutexP(collection_mutex());
    bool last = body->referenceCount() == 1;
    if (!last) {
        // The watch goes into the proxy's environment, before the reference.
        lua_newtable(L);
        new (lua_newuserdata(L, sizeof(Watch))) Watch(body->watch());
        lua_newtable(L);
        lua_pushcfunction(L, watch_gc);
        lua_setfield(L, -2, "__gc");
        lua_setmetatable(L, -2);
        lua_rawseti(L, -2, 1);
        lua_setfenv(L, 1);
        p->owned = 0;
        body->release();
    }
    SDL_mutexV(collection_mutex());
    if (last)
        bind_let_go(p);
    return 0;
}

} // namespace

const luaL_Reg bodyMethods[] = {
    {"getX", bind_getter<&Body::getX>},
    {"getY", bind_getter<&Body::getY>},
    {"getAngle", bind_getter<&Body::getAngle>},
    {"getPosition", bind_getter<&Body::getPosition>},
    {"getLinearVelocity", bind_getter<&Body::getLinearVelocity>},
    {"getWorldCenter", bind_getter<&Body::getWorldCenter>},
    {"getLocalCenter", bind_getter<&Body::getLocalCenter>},
    {"getAngularVelocity", bind_getter<&Body::getAngularVelocity>},
    {"getMass", bind_getter<&Body::getMass>},
    {"getInertia", bind_getter<&Body::getInertia>},
    {"getAngularDamping", bind_getter<&Body::getAngularDamping>},
    {"getLinearDamping", bind_getter<&Body::getLinearDamping>},
    {"applyImpulse", w_Body_apply<&Body::applyImpulse, &Body::applyImpulse>},
    {"applyTorque", bind_setter<&Body::applyTorque, Finite>},
    {"applyForce", w_Body_apply<&Body::applyForce, &Body::applyForce>},
    {"setX", bind_setter<&Body::setX, Finite>},
    {"setY", bind_setter<&Body::setY, Finite>},
    {"setLinearVelocity", pair_setter<Body, &Body::setLinearVelocity>},
    {"setAngle", bind_setter<&Body::setAngle, Finite>},
    {"setAngularVelocity", bind_setter<&Body::setAngularVelocity, Finite>},
    {"setPosition", pair_setter<Body, &Body::setPosition>},
    {"setMassFromShapes", bind_method<&Body::setMassFromShapes>},
    {"setMass", w_Body_setMass},
    {"setInertia", bind_setter<&Body::setInertia, Finite>},
    {"setAngularDamping", bind_setter<&Body::setAngularDamping, Finite>},
    {"setLinearDamping", bind_setter<&Body::setLinearDamping, Finite>},
    {"getWorldPoint", bind_method<&Body::getWorldPoint>},
    {"getWorldVector", bind_method<&Body::getWorldVector>},
    {"getLocalPoint", bind_method<&Body::getLocalPoint>},
    {"getLocalVector", bind_method<&Body::getLocalVector>},
    {"getLinearVelocityFromWorldPoint", bind_method<&Body::getLinearVelocityFromWorldPoint>},
    {"getLinearVelocityFromLocalPoint", bind_method<&Body::getLinearVelocityFromLocalPoint>},
    {"isBullet", bind_getter<&Body::isBullet>},
    {"setBullet", bind_setter<&Body::setBullet>},
    {"isStatic", bind_getter<&Body::isStatic>},
    {"isDynamic", bind_getter<&Body::isDynamic>},
    {"isFrozen", bind_getter<&Body::isFrozen>},
    {"isSleeping", bind_getter<&Body::isSleeping>},
    {"setAllowSleeping", bind_setter<&Body::setAllowSleeping>},
    {"getAllowSleeping", bind_getter<&Body::getAllowSleeping>},
    {"putToSleep", bind_method<&Body::putToSleep>},
    {"wakeUp", bind_method<&Body::wakeUp>},
    {"setFixedRotation", bind_setter<&Body::setFixedRotation>},
    {"getFixedRotation", bind_getter<&Body::getFixedRotation>},
    {"destroy", w_Body_destroy},
    {nullptr, nullptr},
};

} // namespace box2d
} // namespace physics
} // namespace jarn

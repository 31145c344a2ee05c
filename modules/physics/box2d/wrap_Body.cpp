// The Body methods: position, motion, mass, forces, the conversions between
// body and world coordinates, sleeping, and destroy.

#include <SDL.h>
#include <lua.hpp>

#include "modules/physics/box2d/Body.h"
#include "modules/physics/box2d/wrap_Physics.h"
#include "runtime/bind.h"

namespace jarn {
namespace physics {
namespace box2d {

Body* check_body(lua_State* L, int idx) {
    ObjectProxy* p = bind_to_live_proxy(L, idx);
    if (p && p->object && p->bits.includes(typeBitsOf(Body::typeId)))
        return static_cast<Body*>(p->object);
    return static_cast<Body*>(bind_check_object_raw(L, idx, bind_type_name(Body::typeId), typeBitsOf(Body::typeId)));
}

namespace {

// At the centre of mass with two numbers, at a world point with four.
template <void (Body::*atCentre)(float, float), void (Body::*atPoint)(float, float, float, float)>
int w_Body_apply(lua_State* L) {
    Body* body = check_body(L, 1);
    float x = check_finite(L, 2), y = check_finite(L, 3);
    int n = lua_gettop(L);
    if (n == 3) {
        bind_try(L, [&] { (body->*atCentre)(x, y); });
    } else if (n == 5) {
        float px = check_finite(L, 4), py = check_finite(L, 5);
        bind_try(L, [&] { (body->*atPoint)(x, y, px, py); });
    } else {
        return bind_raise(L, "Wrong number of parameters.");
    }
    return 0;
}

int w_Body_setMass(lua_State* L) {
    Body* body = check_body(L, 1);
    float x = check_finite(L, 2), y = check_finite(L, 3), mass = check_finite(L, 4), inertia = check_finite(L, 5);
    bind_try(L, [&] { body->setMass(x, y, mass, inertia); });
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
    Body* body = check_body(L, 1);
    if (!p->owned)
        return 0;
    // The watch goes to the proxy before the reference goes (and is never
    // read should the proxy let go of the Body below).
    bind_watch(L, 1, body->watch());
    SDL_mutexP(collection_mutex());
    bool last = body->referenceCount() == 1;
    if (!last) {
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
    {"getX", body_row<&Body::getX>},
    {"getY", body_row<&Body::getY>},
    {"getAngle", body_row<&Body::getAngle>},
    {"getPosition", body_row<&Body::getPosition>},
    {"getLinearVelocity", body_row<&Body::getLinearVelocity>},
    {"getWorldCenter", body_row<&Body::getWorldCenter>},
    {"getLocalCenter", body_row<&Body::getLocalCenter>},
    {"getAngularVelocity", body_row<&Body::getAngularVelocity>},
    {"getMass", body_row<&Body::getMass>},
    {"getInertia", body_row<&Body::getInertia>},
    {"getAngularDamping", body_row<&Body::getAngularDamping>},
    {"getLinearDamping", body_row<&Body::getLinearDamping>},
    {"applyImpulse", w_Body_apply<&Body::applyImpulse, &Body::applyImpulse>},
    {"applyTorque", body_row<&Body::applyTorque>},
    {"applyForce", w_Body_apply<&Body::applyForce, &Body::applyForce>},
    {"setX", body_row<&Body::setX>},
    {"setY", body_row<&Body::setY>},
    {"setLinearVelocity", body_row<&Body::setLinearVelocity>},
    {"setAngle", body_row<&Body::setAngle>},
    {"setAngularVelocity", body_row<&Body::setAngularVelocity>},
    {"setPosition", body_row<&Body::setPosition>},
    {"setMassFromShapes", body_row<&Body::setMassFromShapes>},
    {"setMass", w_Body_setMass},
    {"setInertia", body_row<&Body::setInertia>},
    {"setAngularDamping", body_row<&Body::setAngularDamping>},
    {"setLinearDamping", body_row<&Body::setLinearDamping>},
    {"getWorldPoint", body_row<&Body::getWorldPoint>},
    {"getWorldVector", body_row<&Body::getWorldVector>},
    {"getLocalPoint", body_row<&Body::getLocalPoint>},
    {"getLocalVector", body_row<&Body::getLocalVector>},
    {"getLinearVelocityFromWorldPoint", body_row<&Body::getLinearVelocityFromWorldPoint>},
    {"getLinearVelocityFromLocalPoint", body_row<&Body::getLinearVelocityFromLocalPoint>},
    {"isBullet", body_row<&Body::isBullet>},
    {"setBullet", body_row<&Body::setBullet>},
    {"isStatic", body_row<&Body::isStatic>},
    {"isDynamic", body_row<&Body::isDynamic>},
    {"isFrozen", body_row<&Body::isFrozen>},
    {"isSleeping", body_row<&Body::isSleeping>},
    {"setAllowSleeping", body_row<&Body::setAllowSleeping>},
    {"getAllowSleeping", body_row<&Body::getAllowSleeping>},
    {"putToSleep", body_row<&Body::putToSleep>},
    {"wakeUp", body_row<&Body::wakeUp>},
    {"setFixedRotation", body_row<&Body::setFixedRotation>},
    {"getFixedRotation", body_row<&Body::getFixedRotation>},
    {"destroy", w_Body_destroy},
    {nullptr, nullptr},
};

} // namespace box2d
} // namespace physics
} // namespace jarn

// What scripts see of physics: the table jarn.physics with its factories,
// and the types World, Contact, Body, the shapes and the joints.

#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <SDL.h>
#include <lua.hpp>

#include "Contact.h"
#include "Physics.h"
#include "runtime/bind.h"
#include "runtime/openers.h"
#include "wrap_Values.h"

namespace jarn {
namespace physics {
namespace box2d {

namespace {

Physics* physics() { return static_cast<Physics*>(Physics::instance); }

// ---- arguments --------------------------------------------------------------

// Every number that reaches the engine is finite: the engine cannot work
// with infinities or NaN.
float finite(lua_State* L, double d) {
    float f = bind_number_to_float(d);
    if (!std::isfinite(f))
        luaL_error(L, "Numbers must be finite.");
    return f;
}
float checkNumber(lua_State* L, int idx) { return finite(L, luaL_checknumber(L, idx)); }
float optNumber(lua_State* L, int idx, float def) { return lua_isnoneornil(L, idx) ? def : checkNumber(L, idx); }
// Lua's own conversion: anything that is not a number reads as 0.
float toNumber(lua_State* L, int idx) { return finite(L, lua_tonumber(L, idx)); }

World* checkWorld(lua_State* L, int idx) { return bind_check_object<World>(L, idx, "World", WORLD_T); }
Contact* checkContact(lua_State* L, int idx) { return bind_check_object<Contact>(L, idx, "Contact", CONTACT_T); }
// A Body proxy whose destroy left the Body to its shapes and joints holds
// no reference but watches the Body (see w_Body_destroy): once the Body is
// gone the proxy refers to nothing.
typedef std::weak_ptr<const void> Watch;

int watch_gc(lua_State* L) {
    static_cast<Watch*>(lua_touserdata(L, 1))->~Watch();
    return 0;
}

Body* checkBody(lua_State* L, int idx) {
    ObjectProxy* p = bind_to_proxy(L, idx);
    if (p && p->object && !p->owned && p->bits.includes(BODY_T)) {
        lua_getfenv(L, idx);
        lua_rawgeti(L, -1, 1);
        Watch* watch = static_cast<Watch*>(lua_touserdata(L, -1));
        lua_pop(L, 2);
        if (watch && watch->expired())
            bind_let_go(p); // the Body is gone: the check below refuses the proxy
    }
    return bind_check_object<Body>(L, idx, "Body", BODY_T);
}
Shape* checkShape(lua_State* L, int idx) { return bind_check_object<Shape>(L, idx, "Shape", SHAPE_T); }
CircleShape* checkCircleShape(lua_State* L, int idx) {
    return bind_check_object<CircleShape>(L, idx, "CircleShape", CIRCLE_SHAPE_T);
}
PolygonShape* checkPolygonShape(lua_State* L, int idx) {
    return bind_check_object<PolygonShape>(L, idx, "PolygonShape", POLYGON_SHAPE_T);
}
Joint* checkJoint(lua_State* L, int idx) { return bind_check_object<Joint>(L, idx, "Joint", JOINT_T); }
MouseJoint* checkMouseJoint(lua_State* L, int idx) {
    return bind_check_object<MouseJoint>(L, idx, "MouseJoint", MOUSE_JOINT_T);
}
DistanceJoint* checkDistanceJoint(lua_State* L, int idx) {
    return bind_check_object<DistanceJoint>(L, idx, "DistanceJoint", DISTANCE_JOINT_T);
}
PrismaticJoint* checkPrismaticJoint(lua_State* L, int idx) {
    return bind_check_object<PrismaticJoint>(L, idx, "PrismaticJoint", PRISMATIC_JOINT_T);
}
RevoluteJoint* checkRevoluteJoint(lua_State* L, int idx) {
    return bind_check_object<RevoluteJoint>(L, idx, "RevoluteJoint", REVOLUTE_JOINT_T);
}
PulleyJoint* checkPulleyJoint(lua_State* L, int idx) {
    return bind_check_object<PulleyJoint>(L, idx, "PulleyJoint", PULLEY_JOINT_T);
}
GearJoint* checkGearJoint(lua_State* L, int idx) {
    return bind_check_object<GearJoint>(L, idx, "GearJoint", GEAR_JOINT_T);
}

// ---- results ----------------------------------------------------------------

int pushVector(lua_State* L, b2Vec2 v) {
    lua_pushnumber(L, v.x);
    lua_pushnumber(L, v.y);
    return 2;
}
int pushNumber(lua_State* L, float f) {
    lua_pushnumber(L, f);
    return 1;
}
int pushFlag(lua_State* L, bool b) {
    bind_push_bool(L, b);
    return 1;
}

// Lets a proxy give up its object: the reference it owns is released once,
// and the proxy refers to nothing from then on, so no later call reaches an
// object that may be gone. A proxy already let go is left alone.
int destroyProxy(lua_State* L, const char* typeName, TypeBits bits) {
    ObjectProxy* p = bind_to_proxy(L, 1);
    if (p && !p->object)
        return 0;
    bind_check_object_raw(L, 1, typeName, bits);
    bind_let_go(p);
    return 0;
}

// Releases one reference under collection_mutex, as proxy collection does.
void releaseHeld(Object* object) {
    SDL_mutexP(collection_mutex());
    object->release();
    SDL_mutexV(collection_mutex());
}

// Raises the argument-count error unless exactly n values follow the object
// at index 1, counting only those.
void checkCountAfterObject(lua_State* L, int n) {
    if (lua_gettop(L) - 1 != n) {
        lua_remove(L, 1);
        bind_check_arg_range(L, n, n);
    }
}

// Refusals of the engine's limits, after the C++ call has returned.
int refuseCrossedLimits(lua_State* L, bool accepted) {
    if (!accepted)
        return luaL_error(L, "Lower limit must not exceed upper limit.");
    return 0;
}

// ---- jarn.physics -------------------------------------------------------------

int w_newWorld(lua_State* L) {
    int n = lua_gettop(L);
    float box[4] = {0, 0, 0, 0}, gx = 0, gy = 0;
    bool sleep = true;
    int32_t meter = 30;
    if (n == 2) {
        box[2] = checkNumber(L, 1);
        box[3] = checkNumber(L, 2);
    } else if (n >= 6 && n <= 8) {
        for (int i = 0; i < 4; ++i)
            box[i] = checkNumber(L, i + 1);
        gx = checkNumber(L, 5);
        gy = checkNumber(L, 6);
        if (n == 8) {
            sleep = bind_to_bool(L, 7);
            meter = bind_check_int(L, 8);
        } else {
            sleep = bind_opt_bool(L, 7, true);
        }
    } else {
        return luaL_error(L, "Incorrect number of parameters");
    }
    World* world = nullptr;
    bind_try(L, [&] { world = physics()->newWorld(box[0], box[1], box[2], box[3], gx, gy, sleep, meter); });
    bind_push_object(L, "World", WORLD_T, world, true);
    return 1;
}

int w_newBody(lua_State* L) {
    World* world = checkWorld(L, 1);
    float x = optNumber(L, 2, 0), y = optNumber(L, 3, 0);
    float mass = optNumber(L, 4, 0), inertia = optNumber(L, 5, 0);
    Body* body = nullptr;
    bind_try(L, [&] { body = physics()->newBody(world, x, y, mass, inertia); });
    bind_push_object(L, "Body", BODY_T, body, true);
    return 1;
}

int w_newCircleShape(lua_State* L) {
    Body* body = checkBody(L, 1);
    int n = lua_gettop(L);
    float x = 0, y = 0, radius;
    if (n == 2) {
        radius = checkNumber(L, 2);
    } else if (n == 4) {
        x = checkNumber(L, 2);
        y = checkNumber(L, 3);
        radius = checkNumber(L, 4);
    } else {
        return luaL_error(L, "Incorrect number of parameters");
    }
    CircleShape* shape = nullptr;
    bind_try(L, [&] { shape = physics()->newCircleShape(body, x, y, radius); });
    bind_push_object(L, "CircleShape", CIRCLE_SHAPE_T, shape, true);
    return 1;
}

int w_newRectangleShape(lua_State* L) {
    Body* body = checkBody(L, 1);
    int n = lua_gettop(L);
    float x = 0, y = 0, w, h, angle = 0;
    if (n == 3) {
        w = checkNumber(L, 2);
        h = checkNumber(L, 3);
    } else if (n == 5 || n == 6) {
        x = checkNumber(L, 2);
        y = checkNumber(L, 3);
        w = checkNumber(L, 4);
        h = checkNumber(L, 5);
        angle = optNumber(L, 6, 0);
    } else {
        return luaL_error(L, "Incorrect number of parameters");
    }
    PolygonShape* shape = nullptr;
    bind_try(L, [&] { shape = physics()->newRectangleShape(body, x, y, w, h, angle); });
    bind_push_object(L, "PolygonShape", POLYGON_SHAPE_T, shape, true);
    return 1;
}

// The points are read from the last pair backwards; with an even count the
// argument right after the body is left out.
int w_newPolygonShape(lua_State* L) {
    int n = lua_gettop(L);
    int pairs = (n - 1) / 2;
    bind_check_min_args(L, 7);
    Body* body = checkBody(L, 1);
    for (int i = n - 2 * pairs + 1; i <= n; ++i)
        toNumber(L, i);
    PolygonShape* shape = nullptr;
    bind_try(L, [&] {
        std::vector<HullPoint> points;
        for (int k = 0; k < pairs; ++k)
            points.push_back(HullPoint{lua_tonumber(L, n - 1 - 2 * k), lua_tonumber(L, n - 2 * k)});
        shape = physics()->newPolygonShape(body, points);
    });
    bind_push_object(L, "PolygonShape", POLYGON_SHAPE_T, shape, true);
    return 1;
}

int w_newDistanceJoint(lua_State* L) {
    Body* body1 = checkBody(L, 1);
    Body* body2 = checkBody(L, 2);
    float x1 = checkNumber(L, 3), y1 = checkNumber(L, 4), x2 = checkNumber(L, 5), y2 = checkNumber(L, 6);
    DistanceJoint* joint = nullptr;
    bind_try(L, [&] { joint = physics()->newDistanceJoint(body1, body2, x1, y1, x2, y2); });
    bind_push_object(L, "DistanceJoint", DISTANCE_JOINT_T, joint, true);
    return 1;
}

int w_newMouseJoint(lua_State* L) {
    Body* body = checkBody(L, 1);
    float x = checkNumber(L, 2), y = checkNumber(L, 3);
    MouseJoint* joint = nullptr;
    bind_try(L, [&] { joint = physics()->newMouseJoint(body, x, y); });
    bind_push_object(L, "MouseJoint", MOUSE_JOINT_T, joint, true);
    return 1;
}

int w_newRevoluteJoint(lua_State* L) {
    Body* body1 = checkBody(L, 1);
    Body* body2 = checkBody(L, 2);
    float x = checkNumber(L, 3), y = checkNumber(L, 4);
    RevoluteJoint* joint = nullptr;
    bind_try(L, [&] { joint = physics()->newRevoluteJoint(body1, body2, x, y); });
    bind_push_object(L, "RevoluteJoint", REVOLUTE_JOINT_T, joint, true);
    return 1;
}

int w_newPrismaticJoint(lua_State* L) {
    Body* body1 = checkBody(L, 1);
    Body* body2 = checkBody(L, 2);
    float x = checkNumber(L, 3), y = checkNumber(L, 4), ax = checkNumber(L, 5), ay = checkNumber(L, 6);
    PrismaticJoint* joint = nullptr;
    bind_try(L, [&] { joint = physics()->newPrismaticJoint(body1, body2, x, y, ax, ay); });
    bind_push_object(L, "PrismaticJoint", PRISMATIC_JOINT_T, joint, true);
    return 1;
}

int w_newPulleyJoint(lua_State* L) {
    Body* body1 = checkBody(L, 1);
    Body* body2 = checkBody(L, 2);
    float v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = checkNumber(L, i + 3);
    float ratio = optNumber(L, 11, 1.0f);
    PulleyJoint* joint = nullptr;
    bind_try(L, [&] {
        joint = physics()->newPulleyJoint(body1, body2, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], ratio);
    });
    bind_push_object(L, "PulleyJoint", PULLEY_JOINT_T, joint, true);
    return 1;
}

int w_newGearJoint(lua_State* L) {
    Joint* joint1 = checkJoint(L, 1);
    Joint* joint2 = checkJoint(L, 2);
    float ratio = optNumber(L, 3, 1.0f);
    GearJoint* joint = nullptr;
    bind_try(L, [&] { joint = physics()->newGearJoint(joint1, joint2, ratio); });
    bind_push_object(L, "GearJoint", GEAR_JOINT_T, joint, true);
    return 1;
}

const luaL_Reg functions[] = {
    {"newWorld", w_newWorld},
    {"newBody", w_newBody},
    {"newCircleShape", w_newCircleShape},
    {"newRectangleShape", w_newRectangleShape},
    {"newPolygonShape", w_newPolygonShape},
    {"newDistanceJoint", w_newDistanceJoint},
    {"newMouseJoint", w_newMouseJoint},
    {"newRevoluteJoint", w_newRevoluteJoint},
    {"newPrismaticJoint", w_newPrismaticJoint},
    {"newPulleyJoint", w_newPulleyJoint},
    {"newGearJoint", w_newGearJoint},
    {nullptr, nullptr},
};

// ---- World --------------------------------------------------------------------

// Delivered contacts come in batches (ContactBatch): each batch has a
// handle, a userdata whose collection lets the batch go, and an environment
// table holding the handle. A delivered contact's proxy owns nothing and
// has no finalizer: its environment is its batch's, which keeps the batch
// while the proxy lives. Its metatable is the type Contact's, less __gc.
// A script that keeps one contact keeps its batch, at most a few kilobytes.
char batchMetatableKey, deliveredMetatableKey;

int batch_gc(lua_State* L) {
    ContactBatch** handle = static_cast<ContactBatch**>(lua_touserdata(L, 1));
    if (*handle) {
        SDL_mutexP(collection_mutex());
        (*handle)->releaseAll();
        SDL_mutexV(collection_mutex());
        *handle = nullptr;
    }
    return 0;
}

// Pushes the metatable stored under key, made by fill on first use.
void pushCachedMetatable(lua_State* L, char* key, void (*fill)(lua_State*)) {
    lua_pushlightuserdata(L, key);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    fill(L);
    lua_pushlightuserdata(L, key);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void fillBatchMetatable(lua_State* L) {
    lua_pushcfunction(L, batch_gc);
    lua_setfield(L, -2, "__gc");
}

void fillDeliveredMetatable(lua_State* L) {
    luaL_getmetatable(L, "Contact");
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) {
        if (lua_type(L, -2) == LUA_TSTRING && strcmp(lua_tostring(L, -2), "__gc") == 0)
            continue;
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, -5);
        lua_pushnil(L); // popped by the loop in place of the value
    }
    lua_pop(L, 1);
}

// Pushes the environment table of a new batch and returns the batch.
ContactBatch* pushNewBatch(lua_State* L) {
    lua_newtable(L);
    ContactBatch** handle = static_cast<ContactBatch**>(lua_newuserdata(L, sizeof(ContactBatch*)));
    *handle = nullptr;
    pushCachedMetatable(L, &batchMetatableKey, fillBatchMetatable);
    lua_setmetatable(L, -2);
    *handle = new ContactBatch;
    lua_rawseti(L, -2, 1);
    return *handle;
}

// Calls the callbacks of the world box (argument 2) of the World (light
// userdata, argument 1) for the queued events, queue by queue; the callback
// is read anew before each event, and events queued meanwhile are delivered
// in the same round. Run protected: an error leaves it at once.
int deliverEvents(lua_State* L) {
    World* world = static_cast<World*>(lua_touserdata(L, 1));
    const int box = 2;
    pushCachedMetatable(L, &deliveredMetatableKey, fillDeliveredMetatable);
    const int delivered = 3;
    lua_pushnil(L);
    const int batchEnvironment = 4;
    ContactBatch* batch = nullptr;
    // Events are copied out a few at a time; the queue is read again after
    // each few, so events a callback causes come after them.
    ContactPoint points[16];
    for (int q = World::ADD; q < World::QUEUE_COUNT; ++q) {
        size_t next = 0, count = 0;
        for (size_t i = 0;; ++i) {
            if (next == count) {
                count = world->queuedEvents(static_cast<World::Queue>(q), i, points, 16);
                next = 0;
            }
            lua_rawgeti(L, box, q + 1);
            if (!lua_isfunction(L, -1) || count == 0) {
                lua_pop(L, 1);
                break;
            }
            const ContactPoint& point = points[next++];
            pushShapeValue(L, point.shape1, point.owner1);
            pushShapeValue(L, point.shape2, point.owner2);
            if (!batch || batch->isFull()) {
                batch = pushNewBatch(L);
                lua_replace(L, batchEnvironment);
            }
            ObjectProxy* proxy = static_cast<ObjectProxy*>(lua_newuserdata(L, sizeof(ObjectProxy)));
            *proxy = ObjectProxy{CONTACT_T, batch->add(world, point), 0};
            lua_pushvalue(L, delivered);
            lua_setmetatable(L, -2);
            lua_pushvalue(L, batchEnvironment);
            lua_setfenv(L, -2);
            lua_call(L, 3, 0);
        }
    }
    return 0;
}

// Steps the world, then hands the contact events to the callbacks, when
// they belong to this Lua universe (those set from another act as none
// here). The world lives to the end of its own update, whatever a callback
// does with its proxy; every queued event is delivered or dropped by then.
int w_World_update(lua_State* L) {
    World* world = checkWorld(L, 1);
    float dt = checkNumber(L, 2);
    bind_try(L, [&] { world->update(dt); });
    world->retain();
    int status = 0;
    if (world->getCallbackOwner() == universeOf(L) && pushBox(L, world->serial(), 0, false)) {
        int box = lua_gettop(L);
        world->setDelivering(true);
        lua_pushcfunction(L, deliverEvents);
        lua_pushlightuserdata(L, world);
        lua_pushvalue(L, box);
        status = lua_pcall(L, 2, 0, 0);
        world->setDelivering(false);
        unpinShapes(L, box);
    }
    world->clearQueues();
    releaseHeld(world);
    if (status)
        return lua_error(L);
    return 0;
}

// Values 1 to 4: add, persist, remove, result. A queue not given keeps its
// callback, unless the callbacks belonged to another Lua universe: all of
// them are this one's from now on.
int w_World_setCallbacks(lua_State* L) {
    World* world = checkWorld(L, 1);
    int n = lua_gettop(L) - 1;
    if (n < 1 || n > World::QUEUE_COUNT) {
        lua_remove(L, 1);
        bind_check_arg_range(L, 1, World::QUEUE_COUNT);
    }
    pushBox(L, world->serial(), 1, true);
    int box = lua_gettop(L);
    uint32_t me = universeOf(L);
    bool wasMine = world->getCallbackOwner() == me;
    bool listening[World::QUEUE_COUNT];
    for (int q = 0; q < World::QUEUE_COUNT; ++q) {
        if (q < n) {
            bool callable = lua_type(L, q + 2) == LUA_TFUNCTION;
            if (callable)
                lua_pushvalue(L, q + 2);
            else
                lua_pushnil(L);
        } else if (!wasMine) {
            lua_pushnil(L);
        } else {
            lua_rawgeti(L, box, q + 1);
        }
        listening[q] = !lua_isnil(L, -1);
        lua_rawseti(L, box, q + 1);
    }
    world->setListening(listening);
    world->setCallbackOwner(me);
    return 0;
}

int w_World_getCallbacks(lua_State* L) {
    World* world = checkWorld(L, 1);
    lua_remove(L, 1);
    bool mine = world->getCallbackOwner() == universeOf(L);
    if (mine && !pushBox(L, world->serial(), 0, false)) {
        lua_pop(L, 1);
        mine = false;
    }
    int box = lua_gettop(L);
    for (int q = 0; q < World::QUEUE_COUNT; ++q) {
        if (mine)
            lua_rawgeti(L, box, q + 1);
        else
            lua_pushnil(L);
    }
    if (mine)
        lua_remove(L, box);
    return lua_gettop(L);
}

int w_World_setGravity(lua_State* L) {
    World* world = checkWorld(L, 1);
    world->setGravity(checkNumber(L, 2), checkNumber(L, 3));
    return 0;
}

int w_World_getGravity(lua_State* L) { return pushVector(L, checkWorld(L, 1)->getGravity()); }

int w_World_setAllowSleep(lua_State* L) {
    checkWorld(L, 1)->setAllowSleep(bind_to_bool(L, 2));
    return 0;
}

int w_World_isAllowSleep(lua_State* L) { return pushFlag(L, checkWorld(L, 1)->isAllowSleep()); }

int w_World_getBodyCount(lua_State* L) {
    lua_pushinteger(L, checkWorld(L, 1)->getBodyCount());
    return 1;
}

int w_World_getJointCount(lua_State* L) {
    lua_pushinteger(L, checkWorld(L, 1)->getJointCount());
    return 1;
}

int w_World_setMeter(lua_State* L) {
    World* world = checkWorld(L, 1);
    int32_t meter = bind_check_int(L, 2);
    bind_try(L, [&] { world->setMeter(meter); });
    return 0;
}

int w_World_getMeter(lua_State* L) {
    lua_pushinteger(L, checkWorld(L, 1)->getMeter());
    return 1;
}

const luaL_Reg worldMethods[] = {
    {"update", w_World_update},
    {"setCallbacks", w_World_setCallbacks},
    {"getCallbacks", w_World_getCallbacks},
    {"setGravity", w_World_setGravity},
    {"getGravity", w_World_getGravity},
    {"setAllowSleep", w_World_setAllowSleep},
    {"isAllowSleep", w_World_isAllowSleep},
    {"getBodyCount", w_World_getBodyCount},
    {"getJointCount", w_World_getJointCount},
    {"setMeter", w_World_setMeter},
    {"getMeter", w_World_getMeter},
    {nullptr, nullptr},
};

// ---- Contact ------------------------------------------------------------------

// The vector getters take the Contact alone.
int w_Contact_getPosition(lua_State* L) {
    Contact* contact = checkContact(L, 1);
    bind_check_arg_range(L, 1, 1);
    return pushVector(L, contact->getPosition());
}

int w_Contact_getVelocity(lua_State* L) {
    Contact* contact = checkContact(L, 1);
    bind_check_arg_range(L, 1, 1);
    return pushVector(L, contact->getVelocity());
}

int w_Contact_getNormal(lua_State* L) {
    Contact* contact = checkContact(L, 1);
    bind_check_arg_range(L, 1, 1);
    return pushVector(L, contact->getNormal());
}

int w_Contact_getSeparation(lua_State* L) { return pushNumber(L, checkContact(L, 1)->getSeparation()); }
int w_Contact_getFriction(lua_State* L) { return pushNumber(L, checkContact(L, 1)->getFriction()); }
int w_Contact_getRestitution(lua_State* L) { return pushNumber(L, checkContact(L, 1)->getRestitution()); }

const luaL_Reg contactMethods[] = {
    {"getPosition", w_Contact_getPosition},
    {"getVelocity", w_Contact_getVelocity},
    {"getNormal", w_Contact_getNormal},
    {"getSeparation", w_Contact_getSeparation},
    {"getFriction", w_Contact_getFriction},
    {"getRestitution", w_Contact_getRestitution},
    {nullptr, nullptr},
};

// ---- Body ---------------------------------------------------------------------

int w_Body_getX(lua_State* L) { return pushNumber(L, checkBody(L, 1)->getX()); }
int w_Body_getY(lua_State* L) { return pushNumber(L, checkBody(L, 1)->getY()); }
int w_Body_getAngle(lua_State* L) { return pushNumber(L, checkBody(L, 1)->getAngle()); }
int w_Body_getPosition(lua_State* L) { return pushVector(L, checkBody(L, 1)->getPosition()); }
int w_Body_getLinearVelocity(lua_State* L) { return pushVector(L, checkBody(L, 1)->getLinearVelocity()); }
int w_Body_getWorldCenter(lua_State* L) { return pushVector(L, checkBody(L, 1)->getWorldCenter()); }
int w_Body_getLocalCenter(lua_State* L) { return pushVector(L, checkBody(L, 1)->getLocalCenter()); }
int w_Body_getAngularVelocity(lua_State* L) { return pushNumber(L, checkBody(L, 1)->getAngularVelocity()); }
int w_Body_getMass(lua_State* L) { return pushNumber(L, checkBody(L, 1)->getMass()); }
int w_Body_getInertia(lua_State* L) { return pushNumber(L, checkBody(L, 1)->getInertia()); }
int w_Body_getAngularDamping(lua_State* L) { return pushNumber(L, checkBody(L, 1)->getAngularDamping()); }
int w_Body_getLinearDamping(lua_State* L) { return pushNumber(L, checkBody(L, 1)->getLinearDamping()); }

// At the centre of mass with two numbers, at a world point with four.
int w_Body_applyImpulse(lua_State* L) {
    Body* body = checkBody(L, 1);
    float jx = checkNumber(L, 2), jy = checkNumber(L, 3);
    int n = lua_gettop(L);
    if (n == 3)
        body->applyImpulse(jx, jy);
    else if (n == 5)
        body->applyImpulse(jx, jy, checkNumber(L, 4), checkNumber(L, 5));
    else
        return luaL_error(L, "Wrong number of parameters.");
    return 0;
}

int w_Body_applyForce(lua_State* L) {
    Body* body = checkBody(L, 1);
    float fx = checkNumber(L, 2), fy = checkNumber(L, 3);
    int n = lua_gettop(L);
    if (n == 3)
        body->applyForce(fx, fy);
    else if (n == 5)
        body->applyForce(fx, fy, checkNumber(L, 4), checkNumber(L, 5));
    else
        return luaL_error(L, "Wrong number of parameters.");
    return 0;
}

int w_Body_applyTorque(lua_State* L) {
    checkBody(L, 1)->applyTorque(checkNumber(L, 2));
    return 0;
}

int w_Body_setX(lua_State* L) {
    checkBody(L, 1)->setX(checkNumber(L, 2));
    return 0;
}

int w_Body_setY(lua_State* L) {
    checkBody(L, 1)->setY(checkNumber(L, 2));
    return 0;
}

int w_Body_setLinearVelocity(lua_State* L) {
    Body* body = checkBody(L, 1);
    body->setLinearVelocity(checkNumber(L, 2), checkNumber(L, 3));
    return 0;
}

int w_Body_setAngle(lua_State* L) {
    checkBody(L, 1)->setAngle(checkNumber(L, 2));
    return 0;
}

int w_Body_setAngularVelocity(lua_State* L) {
    checkBody(L, 1)->setAngularVelocity(checkNumber(L, 2));
    return 0;
}

int w_Body_setPosition(lua_State* L) {
    Body* body = checkBody(L, 1);
    body->setPosition(checkNumber(L, 2), checkNumber(L, 3));
    return 0;
}

int w_Body_setMassFromShapes(lua_State* L) {
    checkBody(L, 1)->setMassFromShapes();
    return 0;
}

int w_Body_setMass(lua_State* L) {
    Body* body = checkBody(L, 1);
    float x = checkNumber(L, 2), y = checkNumber(L, 3), mass = checkNumber(L, 4), inertia = checkNumber(L, 5);
    body->setMass(x, y, mass, inertia);
    return 0;
}

int w_Body_setInertia(lua_State* L) {
    checkBody(L, 1)->setInertia(checkNumber(L, 2));
    return 0;
}

int w_Body_setAngularDamping(lua_State* L) {
    checkBody(L, 1)->setAngularDamping(checkNumber(L, 2));
    return 0;
}

int w_Body_setLinearDamping(lua_State* L) {
    checkBody(L, 1)->setLinearDamping(checkNumber(L, 2));
    return 0;
}

// The six conversions between body and world coordinates.
template <b2Vec2 (Body::*convert)(b2Vec2) const>
int w_Body_convert(lua_State* L) {
    Body* body = checkBody(L, 1);
    b2Vec2 v(checkNumber(L, 2), checkNumber(L, 3));
    return pushVector(L, (body->*convert)(v));
}

int w_Body_isBullet(lua_State* L) { return pushFlag(L, checkBody(L, 1)->isBullet()); }

int w_Body_setBullet(lua_State* L) {
    checkBody(L, 1)->setBullet(bind_to_bool(L, 2));
    return 0;
}

int w_Body_isStatic(lua_State* L) { return pushFlag(L, checkBody(L, 1)->isStatic()); }
int w_Body_isDynamic(lua_State* L) { return pushFlag(L, checkBody(L, 1)->isDynamic()); }
int w_Body_isFrozen(lua_State* L) { return pushFlag(L, checkBody(L, 1)->isFrozen()); }
int w_Body_isSleeping(lua_State* L) { return pushFlag(L, checkBody(L, 1)->isSleeping()); }

int w_Body_setAllowSleeping(lua_State* L) {
    checkBody(L, 1)->setAllowSleeping(bind_to_bool(L, 2));
    return 0;
}

int w_Body_getAllowSleeping(lua_State* L) { return pushFlag(L, checkBody(L, 1)->getAllowSleeping()); }

int w_Body_putToSleep(lua_State* L) {
    checkBody(L, 1)->putToSleep();
    return 0;
}

int w_Body_wakeUp(lua_State* L) {
    checkBody(L, 1)->wakeUp();
    return 0;
}

int w_Body_setFixedRotation(lua_State* L) {
    checkBody(L, 1)->setFixedRotation(bind_to_bool(L, 2));
    return 0;
}

int w_Body_getFixedRotation(lua_State* L) { return pushFlag(L, checkBody(L, 1)->getFixedRotation()); }

// The proxy gives up its reference. A Body its shapes or joints still hold
// stays, and so does the proxy's answer, until the Body goes with the last
// of them; once destroy released the last reference the proxy refers to
// nothing.
int w_Body_destroy(lua_State* L) {
    ObjectProxy* p = bind_to_proxy(L, 1);
    if (p && !p->object)
        return 0;
    Body* body = checkBody(L, 1);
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

const luaL_Reg bodyMethods[] = {
    {"getX", w_Body_getX},
    {"getY", w_Body_getY},
    {"getAngle", w_Body_getAngle},
    {"getPosition", w_Body_getPosition},
    {"getLinearVelocity", w_Body_getLinearVelocity},
    {"getWorldCenter", w_Body_getWorldCenter},
    {"getLocalCenter", w_Body_getLocalCenter},
    {"getAngularVelocity", w_Body_getAngularVelocity},
    {"getMass", w_Body_getMass},
    {"getInertia", w_Body_getInertia},
    {"getAngularDamping", w_Body_getAngularDamping},
    {"getLinearDamping", w_Body_getLinearDamping},
    {"applyImpulse", w_Body_applyImpulse},
    {"applyTorque", w_Body_applyTorque},
    {"applyForce", w_Body_applyForce},
    {"setX", w_Body_setX},
    {"setY", w_Body_setY},
    {"setLinearVelocity", w_Body_setLinearVelocity},
    {"setAngle", w_Body_setAngle},
    {"setAngularVelocity", w_Body_setAngularVelocity},
    {"setPosition", w_Body_setPosition},
    {"setMassFromShapes", w_Body_setMassFromShapes},
    {"setMass", w_Body_setMass},
    {"setInertia", w_Body_setInertia},
    {"setAngularDamping", w_Body_setAngularDamping},
    {"setLinearDamping", w_Body_setLinearDamping},
    {"getWorldPoint", w_Body_convert<&Body::getWorldPoint>},
    {"getWorldVector", w_Body_convert<&Body::getWorldVector>},
    {"getLocalPoint", w_Body_convert<&Body::getLocalPoint>},
    {"getLocalVector", w_Body_convert<&Body::getLocalVector>},
    {"getLinearVelocityFromWorldPoint", w_Body_convert<&Body::getLinearVelocityFromWorldPoint>},
    {"getLinearVelocityFromLocalPoint", w_Body_convert<&Body::getLinearVelocityFromLocalPoint>},
    {"isBullet", w_Body_isBullet},
    {"setBullet", w_Body_setBullet},
    {"isStatic", w_Body_isStatic},
    {"isDynamic", w_Body_isDynamic},
    {"isFrozen", w_Body_isFrozen},
    {"isSleeping", w_Body_isSleeping},
    {"setAllowSleeping", w_Body_setAllowSleeping},
    {"getAllowSleeping", w_Body_getAllowSleeping},
    {"putToSleep", w_Body_putToSleep},
    {"wakeUp", w_Body_wakeUp},
    {"setFixedRotation", w_Body_setFixedRotation},
    {"getFixedRotation", w_Body_getFixedRotation},
    {"destroy", w_Body_destroy},
    {nullptr, nullptr},
};

// ---- Shape --------------------------------------------------------------------

int w_Shape_getType(lua_State* L) {
    const char* name = "";
    Shape::getConstant(checkShape(L, 1)->getType(), name);
    lua_pushstring(L, name);
    return 1;
}

int w_Shape_setFriction(lua_State* L) {
    Shape* shape = checkShape(L, 1);
    float friction = checkNumber(L, 2);
    bind_try(L, [&] { shape->setFriction(friction); });
    return 0;
}

int w_Shape_setRestitution(lua_State* L) {
    checkShape(L, 1)->setRestitution(checkNumber(L, 2));
    return 0;
}

int w_Shape_setDensity(lua_State* L) {
    checkShape(L, 1)->setDensity(checkNumber(L, 2));
    return 0;
}

int w_Shape_setSensor(lua_State* L) {
    checkShape(L, 1)->setSensor(bind_to_bool(L, 2));
    return 0;
}

int w_Shape_getFriction(lua_State* L) { return pushNumber(L, checkShape(L, 1)->getFriction()); }
int w_Shape_getRestitution(lua_State* L) { return pushNumber(L, checkShape(L, 1)->getRestitution()); }
int w_Shape_getDensity(lua_State* L) { return pushNumber(L, checkShape(L, 1)->getDensity()); }

// A new owning proxy of the shape's Body.
int w_Shape_getBody(lua_State* L) {
    Body* body = checkShape(L, 1)->getBody();
    if (!body)
        return 0;
    body->retain();
    bind_push_object(L, "Body", BODY_T, body, true);
    return 1;
}

int w_Shape_isSensor(lua_State* L) { return pushFlag(L, checkShape(L, 1)->isSensor()); }

int w_Shape_testPoint(lua_State* L) {
    Shape* shape = checkShape(L, 1);
    float x = checkNumber(L, 2), y = checkNumber(L, 3);
    return pushFlag(L, shape->testPoint(x, y));
}

int w_Shape_testSegment(lua_State* L) {
    Shape* shape = checkShape(L, 1);
    lua_remove(L, 1);
    bind_check_arg_range(L, 4, 4);
    b2Vec2 p1(toNumber(L, 1), toNumber(L, 2));
    b2Vec2 p2(toNumber(L, 3), toNumber(L, 4));
    float fraction;
    b2Vec2 normal;
    if (!shape->testSegment(p1, p2, fraction, normal))
        return 0;
    lua_pushnumber(L, fraction);
    return 1 + pushVector(L, normal);
}

int w_Shape_setFilterData(lua_State* L) {
    Shape* shape = checkShape(L, 1);
    int32_t category = bind_check_int(L, 2), mask = bind_check_int(L, 3), group = bind_check_int(L, 4);
    shape->setFilterData(category, mask, group);
    return 0;
}

int w_Shape_getFilterData(lua_State* L) {
    int32_t category, mask, group;
    checkShape(L, 1)->getFilterData(category, mask, group);
    lua_pushinteger(L, category);
    lua_pushinteger(L, mask);
    lua_pushinteger(L, group);
    return 3;
}

// The set of the category numbers 1 to 16 given after the shape.
uint16_t checkCategories(lua_State* L) {
    uint16_t bits = 0;
    for (int i = 2; i <= lua_gettop(L); ++i) {
        double n = std::trunc(lua_tonumber(L, i));
        if (!(n >= 1 && n <= 16))
            luaL_error(L, "Values must be in range 1-16.");
        bits |= static_cast<uint16_t>(1u << (static_cast<int>(n) - 1));
    }
    return bits;
}

// Pushes the numbers of the categories whose bits are set.
int pushCategories(lua_State* L, uint16_t bits) {
    int count = 0;
    for (int n = 1; n <= 16; ++n) {
        if (bits & (1u << (n - 1))) {
            lua_pushinteger(L, n);
            ++count;
        }
    }
    return count;
}

int w_Shape_setCategory(lua_State* L) {
    Shape* shape = checkShape(L, 1);
    shape->setCategoryBits(checkCategories(L));
    return 0;
}

int w_Shape_getCategory(lua_State* L) { return pushCategories(L, checkShape(L, 1)->getCategoryBits()); }

// The categories listed are the ones the shape does not collide with.
int w_Shape_setMask(lua_State* L) {
    Shape* shape = checkShape(L, 1);
    shape->setMaskBits(static_cast<uint16_t>(~checkCategories(L)));
    return 0;
}

int w_Shape_getMask(lua_State* L) {
    return pushCategories(L, static_cast<uint16_t>(~checkShape(L, 1)->getMaskBits()));
}

// The value is this Lua universe's; set from another universe, a shape's
// value reads as nil here, and the one kept here is let go.
int w_Shape_setData(lua_State* L) {
    Shape* shape = checkShape(L, 1);
    checkCountAfterObject(L, 1);
    pushBox(L, shape->serial(), 1, true);
    lua_pushvalue(L, 2);
    lua_rawseti(L, -2, 1);
    shape->setDataOwner(lua_isnil(L, 2) ? 0 : universeOf(L));
    return 0;
}

int w_Shape_getData(lua_State* L) {
    Shape* shape = checkShape(L, 1);
    checkCountAfterObject(L, 0);
    if (!pushBox(L, shape->serial(), 1, false))
        return 1;
    if (shape->getDataOwner() != universeOf(L)) {
        lua_pushnil(L);
        lua_rawseti(L, -2, 1);
    }
    lua_rawgeti(L, -1, 1);
    return 1;
}

// The four corners: lower x, upper y first, then clockwise on screen.
int w_Shape_getBoundingBox(lua_State* L) {
    Shape* shape = checkShape(L, 1);
    lua_remove(L, 1);
    bind_check_arg_range(L, 0, 0);
    b2Vec2 lower, upper;
    shape->getBoundingBox(lower, upper);
    pushVector(L, b2Vec2(lower.x, upper.y));
    pushVector(L, lower);
    pushVector(L, b2Vec2(upper.x, lower.y));
    pushVector(L, upper);
    return 8;
}

int w_Shape_getGroupIndex(lua_State* L) {
    lua_pushinteger(L, checkShape(L, 1)->getGroupIndex());
    return 1;
}

int w_Shape_setGroupIndex(lua_State* L) {
    checkShape(L, 1)->setGroupIndex(bind_check_int(L, 2));
    return 0;
}

// A shape's proxy lets the shape go. Events that name a shape gone keep its
// value, held by its world's box, until they are delivered.
void letShapeGo(lua_State* L, ObjectProxy* p) {
    Shape* shape = static_cast<Shape*>(p->object);
    if (!p->owned) {
        bind_let_go(p);
        return;
    }
    World* world = shape->getBody()->getWorld();
    Serial serial = shape->serial();
    bool mine = shape->getDataOwner() == universeOf(L);
    world->retain();
    bind_let_go(p);
    if (mine && world->isQueued(serial))
        pinShape(L, world->serial(), serial);
    releaseHeld(world);
}

int w_Shape_destroy(lua_State* L) {
    ObjectProxy* p = bind_to_proxy(L, 1);
    if (p && !p->object)
        return 0;
    checkShape(L, 1);
    letShapeGo(L, p);
    return 0;
}

int w_Shape_gc(lua_State* L) {
    ObjectProxy* p = bind_to_proxy(L, 1);
    if (p && p->object)
        letShapeGo(L, p);
    return 0;
}

#define SHAPE_METHODS                                                                                              \
    {"getType", w_Shape_getType}, {"setFriction", w_Shape_setFriction}, {"setRestitution", w_Shape_setRestitution}, \
        {"setDensity", w_Shape_setDensity}, {"setSensor", w_Shape_setSensor},                                      \
        {"getFriction", w_Shape_getFriction}, {"getRestitution", w_Shape_getRestitution},                          \
        {"getDensity", w_Shape_getDensity}, {"getBody", w_Shape_getBody}, {"isSensor", w_Shape_isSensor},          \
        {"testPoint", w_Shape_testPoint}, {"testSegment", w_Shape_testSegment},                                    \
        {"setFilterData", w_Shape_setFilterData}, {"getFilterData", w_Shape_getFilterData},                        \
        {"setCategory", w_Shape_setCategory}, {"getCategory", w_Shape_getCategory}, {"setMask", w_Shape_setMask},  \
        {"getMask", w_Shape_getMask}, {"setData", w_Shape_setData}, {"getData", w_Shape_getData},                  \
        {"getBoundingBox", w_Shape_getBoundingBox}, {"getGroupIndex", w_Shape_getGroupIndex},                      \
        {"setGroupIndex", w_Shape_setGroupIndex}, {"destroy", w_Shape_destroy}, {"__gc", w_Shape_gc}

const luaL_Reg shapeMethods[] = {SHAPE_METHODS, {nullptr, nullptr}};

int w_CircleShape_getRadius(lua_State* L) { return pushNumber(L, checkCircleShape(L, 1)->getRadius()); }
int w_CircleShape_getLocalCenter(lua_State* L) { return pushVector(L, checkCircleShape(L, 1)->getLocalCenter()); }
int w_CircleShape_getWorldCenter(lua_State* L) { return pushVector(L, checkCircleShape(L, 1)->getWorldCenter()); }

const luaL_Reg circleShapeMethods[] = {
    {"getRadius", w_CircleShape_getRadius},
    {"getLocalCenter", w_CircleShape_getLocalCenter},
    {"getWorldCenter", w_CircleShape_getWorldCenter},
    SHAPE_METHODS,
    {nullptr, nullptr},
};

int w_PolygonShape_getPoints(lua_State* L) {
    b2Vec2 points[b2_maxPolygonVertices];
    int32_t count = checkPolygonShape(L, 1)->getPoints(points);
    for (int32_t i = 0; i < count; ++i)
        pushVector(L, points[i]);
    return 2 * count;
}

const luaL_Reg polygonShapeMethods[] = {
    {"getPoints", w_PolygonShape_getPoints},
    SHAPE_METHODS,
    {nullptr, nullptr},
};

// ---- Joint --------------------------------------------------------------------

int w_Joint_getType(lua_State* L) {
    const char* name = "";
    Joint::getConstant(checkJoint(L, 1)->getType(), name);
    lua_pushstring(L, name);
    return 1;
}

int w_Joint_getAnchors(lua_State* L) {
    b2Vec2 anchor1, anchor2;
    checkJoint(L, 1)->getAnchors(anchor1, anchor2);
    pushVector(L, anchor1);
    return 2 + pushVector(L, anchor2);
}

int w_Joint_getReactionForce(lua_State* L) { return pushVector(L, checkJoint(L, 1)->getReactionForce()); }
int w_Joint_getReactionTorque(lua_State* L) { return pushNumber(L, checkJoint(L, 1)->getReactionTorque()); }

int w_Joint_setCollideConnected(lua_State* L) {
    checkJoint(L, 1)->setCollideConnected(bind_to_bool(L, 2));
    return 0;
}

int w_Joint_getCollideConnected(lua_State* L) { return pushFlag(L, checkJoint(L, 1)->getCollideConnected()); }
int w_Joint_destroy(lua_State* L) { return destroyProxy(L, "Joint", JOINT_T); }

#define JOINT_METHODS                                                                                      \
    {"getType", w_Joint_getType}, {"getAnchors", w_Joint_getAnchors},                                      \
        {"getReactionForce", w_Joint_getReactionForce}, {"getReactionTorque", w_Joint_getReactionTorque}, \
        {"setCollideConnected", w_Joint_setCollideConnected},                                              \
        {"getCollideConnected", w_Joint_getCollideConnected}, {"destroy", w_Joint_destroy}

const luaL_Reg jointMethods[] = {JOINT_METHODS, {nullptr, nullptr}};

int w_MouseJoint_setTarget(lua_State* L) {
    MouseJoint* joint = checkMouseJoint(L, 1);
    joint->setTarget(checkNumber(L, 2), checkNumber(L, 3));
    return 0;
}

int w_MouseJoint_getTarget(lua_State* L) { return pushVector(L, checkMouseJoint(L, 1)->getTarget()); }

int w_MouseJoint_setMaxForce(lua_State* L) {
    checkMouseJoint(L, 1)->setMaxForce(checkNumber(L, 2));
    return 0;
}

int w_MouseJoint_getMaxForce(lua_State* L) { return pushNumber(L, checkMouseJoint(L, 1)->getMaxForce()); }

const luaL_Reg mouseJointMethods[] = {
    {"setTarget", w_MouseJoint_setTarget},
    {"getTarget", w_MouseJoint_getTarget},
    {"setMaxForce", w_MouseJoint_setMaxForce},
    {"getMaxForce", w_MouseJoint_getMaxForce},
    JOINT_METHODS,
    {nullptr, nullptr},
};

int w_DistanceJoint_setLength(lua_State* L) {
    checkDistanceJoint(L, 1)->setLength(checkNumber(L, 2));
    return 0;
}

int w_DistanceJoint_getLength(lua_State* L) { return pushNumber(L, checkDistanceJoint(L, 1)->getLength()); }

int w_DistanceJoint_setFrequency(lua_State* L) {
    checkDistanceJoint(L, 1)->setFrequency(checkNumber(L, 2));
    return 0;
}

int w_DistanceJoint_getFrequency(lua_State* L) { return pushNumber(L, checkDistanceJoint(L, 1)->getFrequency()); }

int w_DistanceJoint_setDamping(lua_State* L) {
    checkDistanceJoint(L, 1)->setDamping(checkNumber(L, 2));
    return 0;
}

int w_DistanceJoint_getDamping(lua_State* L) { return pushNumber(L, checkDistanceJoint(L, 1)->getDamping()); }

const luaL_Reg distanceJointMethods[] = {
    {"setLength", w_DistanceJoint_setLength},
    {"getLength", w_DistanceJoint_getLength},
    {"setFrequency", w_DistanceJoint_setFrequency},
    {"getFrequency", w_DistanceJoint_getFrequency},
    {"setDamping", w_DistanceJoint_setDamping},
    {"getDamping", w_DistanceJoint_getDamping},
    JOINT_METHODS,
    {nullptr, nullptr},
};

// The prismatic and revolute joints share the shape of their methods; each
// kind's functions test that kind.
template <typename J, J* (*check)(lua_State*, int)>
struct MotorMethods {
    static int getJointSpeed(lua_State* L) { return pushNumber(L, check(L, 1)->getJointSpeed()); }
    static int setMotorEnabled(lua_State* L) {
        check(L, 1)->setMotorEnabled(bind_to_bool(L, 2));
        return 0;
    }
    static int isMotorEnabled(lua_State* L) { return pushFlag(L, check(L, 1)->isMotorEnabled()); }
    static int setMotorSpeed(lua_State* L) {
        check(L, 1)->setMotorSpeed(checkNumber(L, 2));
        return 0;
    }
    static int getMotorSpeed(lua_State* L) { return pushNumber(L, check(L, 1)->getMotorSpeed()); }
    static int setLimitsEnabled(lua_State* L) {
        check(L, 1)->setLimitsEnabled(bind_to_bool(L, 2));
        return 0;
    }
    static int isLimitsEnabled(lua_State* L) { return pushFlag(L, check(L, 1)->isLimitsEnabled()); }
    static int setUpperLimit(lua_State* L) {
        J* joint = check(L, 1);
        return refuseCrossedLimits(L, joint->setUpperLimit(checkNumber(L, 2)));
    }
    static int setLowerLimit(lua_State* L) {
        J* joint = check(L, 1);
        return refuseCrossedLimits(L, joint->setLowerLimit(checkNumber(L, 2)));
    }
    static int setLimits(lua_State* L) {
        J* joint = check(L, 1);
        float lower = checkNumber(L, 2), upper = checkNumber(L, 3);
        return refuseCrossedLimits(L, joint->setLimits(lower, upper));
    }
    static int getLowerLimit(lua_State* L) { return pushNumber(L, check(L, 1)->getLowerLimit()); }
    static int getUpperLimit(lua_State* L) { return pushNumber(L, check(L, 1)->getUpperLimit()); }
    static int getLimits(lua_State* L) {
        J* joint = check(L, 1);
        lua_pushnumber(L, joint->getLowerLimit());
        lua_pushnumber(L, joint->getUpperLimit());
        return 2;
    }
};

typedef MotorMethods<PrismaticJoint, checkPrismaticJoint> Prismatic;
typedef MotorMethods<RevoluteJoint, checkRevoluteJoint> Revolute;

int w_PrismaticJoint_getJointTranslation(lua_State* L) {
    return pushNumber(L, checkPrismaticJoint(L, 1)->getJointTranslation());
}

int w_PrismaticJoint_setMaxMotorForce(lua_State* L) {
    checkPrismaticJoint(L, 1)->setMaxMotorForce(checkNumber(L, 2));
    return 0;
}

int w_PrismaticJoint_getMaxMotorForce(lua_State* L) {
    return pushNumber(L, checkPrismaticJoint(L, 1)->getMaxMotorForce());
}

int w_PrismaticJoint_getMotorForce(lua_State* L) { return pushNumber(L, checkPrismaticJoint(L, 1)->getMotorForce()); }

const luaL_Reg prismaticJointMethods[] = {
    {"getJointTranslation", w_PrismaticJoint_getJointTranslation},
    {"getJointSpeed", Prismatic::getJointSpeed},
    {"setMotorEnabled", Prismatic::setMotorEnabled},
    {"isMotorEnabled", Prismatic::isMotorEnabled},
    {"setMaxMotorForce", w_PrismaticJoint_setMaxMotorForce},
    {"getMaxMotorForce", w_PrismaticJoint_getMaxMotorForce},
    {"setMotorSpeed", Prismatic::setMotorSpeed},
    {"getMotorSpeed", Prismatic::getMotorSpeed},
    {"getMotorForce", w_PrismaticJoint_getMotorForce},
    {"setLimitsEnabled", Prismatic::setLimitsEnabled},
    {"isLimitsEnabled", Prismatic::isLimitsEnabled},
    {"setUpperLimit", Prismatic::setUpperLimit},
    {"setLowerLimit", Prismatic::setLowerLimit},
    {"setLimits", Prismatic::setLimits},
    {"getLowerLimit", Prismatic::getLowerLimit},
    {"getUpperLimit", Prismatic::getUpperLimit},
    {"getLimits", Prismatic::getLimits},
    JOINT_METHODS,
    {nullptr, nullptr},
};

int w_RevoluteJoint_getJointAngle(lua_State* L) { return pushNumber(L, checkRevoluteJoint(L, 1)->getJointAngle()); }

int w_RevoluteJoint_setMaxMotorTorque(lua_State* L) {
    checkRevoluteJoint(L, 1)->setMaxMotorTorque(checkNumber(L, 2));
    return 0;
}

int w_RevoluteJoint_getMaxMotorTorque(lua_State* L) {
    return pushNumber(L, checkRevoluteJoint(L, 1)->getMaxMotorTorque());
}

int w_RevoluteJoint_getMotorTorque(lua_State* L) { return pushNumber(L, checkRevoluteJoint(L, 1)->getMotorTorque()); }

const luaL_Reg revoluteJointMethods[] = {
    {"getJointAngle", w_RevoluteJoint_getJointAngle},
    {"getJointSpeed", Revolute::getJointSpeed},
    {"setMotorEnabled", Revolute::setMotorEnabled},
    {"isMotorEnabled", Revolute::isMotorEnabled},
    {"setMaxMotorTorque", w_RevoluteJoint_setMaxMotorTorque},
    {"getMaxMotorTorque", w_RevoluteJoint_getMaxMotorTorque},
    {"setMotorSpeed", Revolute::setMotorSpeed},
    {"getMotorSpeed", Revolute::getMotorSpeed},
    {"getMotorTorque", w_RevoluteJoint_getMotorTorque},
    {"setLimitsEnabled", Revolute::setLimitsEnabled},
    {"isLimitsEnabled", Revolute::isLimitsEnabled},
    {"setUpperLimit", Revolute::setUpperLimit},
    {"setLowerLimit", Revolute::setLowerLimit},
    {"setLimits", Revolute::setLimits},
    {"getLowerLimit", Revolute::getLowerLimit},
    {"getUpperLimit", Revolute::getUpperLimit},
    {"getLimits", Revolute::getLimits},
    JOINT_METHODS,
    {nullptr, nullptr},
};

int w_PulleyJoint_getGroundAnchors(lua_State* L) {
    b2Vec2 ground1, ground2;
    checkPulleyJoint(L, 1)->getGroundAnchors(ground1, ground2);
    pushVector(L, ground1);
    return 2 + pushVector(L, ground2);
}

int w_PulleyJoint_setMaxLengths(lua_State* L) {
    PulleyJoint* joint = checkPulleyJoint(L, 1);
    float max1 = optNumber(L, 2, 0), max2 = optNumber(L, 3, 0);
    joint->setMaxLengths(max1, max2);
    return 0;
}

int w_PulleyJoint_getMaxLengths(lua_State* L) {
    float max1, max2;
    checkPulleyJoint(L, 1)->getMaxLengths(max1, max2);
    lua_pushnumber(L, max1);
    lua_pushnumber(L, max2);
    return 2;
}

int w_PulleyJoint_setConstant(lua_State* L) {
    checkPulleyJoint(L, 1)->setConstant(checkNumber(L, 2));
    return 0;
}

int w_PulleyJoint_getConstant(lua_State* L) { return pushNumber(L, checkPulleyJoint(L, 1)->getConstant()); }
int w_PulleyJoint_getLength1(lua_State* L) { return pushNumber(L, checkPulleyJoint(L, 1)->getLength1()); }
int w_PulleyJoint_getLength2(lua_State* L) { return pushNumber(L, checkPulleyJoint(L, 1)->getLength2()); }

int w_PulleyJoint_setRatio(lua_State* L) {
    PulleyJoint* joint = checkPulleyJoint(L, 1);
    float ratio = checkNumber(L, 2);
    if (!PulleyJoint::isValidRatio(ratio))
        return luaL_error(L, "Pulley ratio must be positive.");
    joint->setRatio(ratio);
    return 0;
}

int w_PulleyJoint_getRatio(lua_State* L) { return pushNumber(L, checkPulleyJoint(L, 1)->getRatio()); }

const luaL_Reg pulleyJointMethods[] = {
    {"getGroundAnchors", w_PulleyJoint_getGroundAnchors},
    {"setMaxLengths", w_PulleyJoint_setMaxLengths},
    {"getMaxLengths", w_PulleyJoint_getMaxLengths},
    {"setConstant", w_PulleyJoint_setConstant},
    {"getConstant", w_PulleyJoint_getConstant},
    {"getLength1", w_PulleyJoint_getLength1},
    {"getLength2", w_PulleyJoint_getLength2},
    {"setRatio", w_PulleyJoint_setRatio},
    {"getRatio", w_PulleyJoint_getRatio},
    JOINT_METHODS,
    {nullptr, nullptr},
};

int w_GearJoint_setRatio(lua_State* L) {
    checkGearJoint(L, 1)->setRatio(checkNumber(L, 2));
    return 0;
}

int w_GearJoint_getRatio(lua_State* L) { return pushNumber(L, checkGearJoint(L, 1)->getRatio()); }

const luaL_Reg gearJointMethods[] = {
    {"setRatio", w_GearJoint_setRatio},
    {"getRatio", w_GearJoint_getRatio},
    JOINT_METHODS,
    {nullptr, nullptr},
};

// ---- types and opener -----------------------------------------------------------

// Every physics type with its methods, in registration order.
const TypeRow types[] = {
    {WORLD_ID, worldMethods}, {CONTACT_ID, contactMethods}, {BODY_ID, bodyMethods},
    {SHAPE_ID, shapeMethods}, {CIRCLE_SHAPE_ID, circleShapeMethods}, {POLYGON_SHAPE_ID, polygonShapeMethods},
    {JOINT_ID, jointMethods}, {MOUSE_JOINT_ID, mouseJointMethods}, {DISTANCE_JOINT_ID, distanceJointMethods},
    {PRISMATIC_JOINT_ID, prismaticJointMethods}, {REVOLUTE_JOINT_ID, revoluteJointMethods},
    {PULLEY_JOINT_ID, pulleyJointMethods}, {GEAR_JOINT_ID, gearJointMethods}, {INVALID_ID, nullptr},
};

} // namespace

} // namespace box2d
} // namespace physics

int open_physics_module(lua_State* L) {
    using physics::box2d::Physics;
    return bind_open_module(L, Physics::instance, bind_create_module<Physics>, "physics", MODULE_T,
                            physics::box2d::functions, physics::box2d::types);
}

} // namespace jarn

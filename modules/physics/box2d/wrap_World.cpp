// The World methods: stepping, the contact callbacks and the delivery of
// contact events, gravity, sleeping and the meter.

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <lua.hpp>

#include "modules/physics/box2d/Contact.h"
#include "modules/physics/box2d/World.h"
#include "modules/physics/box2d/wrap_Physics.h"
#include "modules/physics/box2d/wrap_Values.h"
#include "runtime/bind.h"

namespace jarn {
namespace physics {
namespace box2d {

namespace {

// Delivered contacts come in batches (ContactBatch): each batch has a
// handle, a userdata whose collection lets the batch go, and an environment
// table holding the handle. A delivered contact's proxy owns nothing and
// has no finalizer: its environment is its batch's, which keeps the batch
// while the proxy lives. Its metatable is the type Contact's, less __gc.
// A script that keeps one contact keeps its batch, about ten kilobytes.
// The delivering function's own environment is the current batch's, which
// Lua gives every userdata it makes: the proxies need no setfenv each.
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
void push_cached_metatable(lua_State* L, char* key, void (*fill)(lua_State*)) {
    if (bind_ensure_registry_table(L, key))
        fill(L);
}

void fill_batch_metatable(lua_State* L) {
    lua_pushcfunction(L, batch_gc);
    lua_setfield(L, -2, "__gc");
}

void fill_delivered_metatable(lua_State* L) {
    luaL_getmetatable(L, bind_type_name(Contact::typeId));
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

// Pushes the environment table of a new batch and returns the batch. The
// handle's own environment is that table: it refers to no older batch.
ContactBatch* push_new_batch(lua_State* L) {
    lua_newtable(L);
    ContactBatch** handle = static_cast<ContactBatch**>(lua_newuserdata(L, sizeof(ContactBatch*)));
    *handle = nullptr;
    push_cached_metatable(L, &batchMetatableKey, fill_batch_metatable);
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -2);
    lua_setfenv(L, -2);
    *handle = new ContactBatch;
    lua_rawseti(L, -2, 1);
    return *handle;
}

// Calls the callbacks of the world box (argument 2) of the World (light
// userdata, argument 1) for the queued events, queue by queue; the callback
// is read anew before each event, and events queued meanwhile are delivered
// in the same round. Run protected: an error leaves it at once.
int deliver_events(lua_State* L) {
    World* world = static_cast<World*>(lua_touserdata(L, 1));
    const int box = 2;
    push_cached_metatable(L, &deliveredMetatableKey, fill_delivered_metatable);
    const int delivered = 3;
    uint32_t universe = universe_of(L);
    ContactBatch* batch = nullptr;
    // The events of a queue become contacts a few at a time, straight from
    // the queue into the current batch; the queue is read again after each
    // few, so events a callback causes come after them.
    struct Delivery {
        Contact* contact;
        Serial shape1, shape2;
        uint32_t owner1, owner2;
    } contacts[16];
    for (int q = World::ADD; q < World::QUEUE_COUNT; ++q) {
        size_t next = 0, count = 0;
        for (size_t i = 0;; ++i) {
            lua_rawgeti(L, box, q + 1);
            if (!lua_isfunction(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            if (next == count) {
                // A new batch only for events still to come.
                if ((!batch || batch->isFull()) && world->queuedCount(static_cast<World::Queue>(q)) > i) {
                    batch = push_new_batch(L);
                    lua_replace(L, LUA_ENVIRONINDEX);
                }
                size_t max = batch ? std::min(sizeof contacts / sizeof *contacts, batch->room()) : 0;
                Delivery* out = contacts;
                count = world->takeQueued(static_cast<World::Queue>(q), i, max, [&](const ContactPoint& point) {
                    *out++ = Delivery{batch->add(world, point.snapshot), point.shape1, point.shape2, point.owner1,
                                      point.owner2};
                });
                next = 0;
                if (count == 0) {
                    lua_pop(L, 1);
                    break;
                }
            }
            const Delivery& event = contacts[next++];
            push_shape_value(L, universe, event.shape1, event.owner1);
            push_shape_value(L, universe, event.shape2, event.owner2);
            ObjectProxy* proxy = static_cast<ObjectProxy*>(lua_newuserdata(L, sizeof(ObjectProxy)));
            *proxy = ObjectProxy{typeBitsOf(Contact::typeId), event.contact, 0};
            lua_pushvalue(L, delivered);
            lua_setmetatable(L, -2);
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
    World* world = bind_check<World>(L, 1);
    float dt = check_finite(L, 2);
    bind_try(L, [&] { world->update(dt); });
    world->retain();
    take_gone(L);
    int status = 0;
    if (world->getCallbackOwner() == universe_of(L) && push_box(L, world->serial(), 0, false)) {
        int box = lua_gettop(L);
        world->setDelivering(true);
        lua_pushcfunction(L, deliver_events);
        lua_pushlightuserdata(L, world);
        lua_pushvalue(L, box);
        status = lua_pcall(L, 2, 0, 0);
        world->setDelivering(false);
        unpin_shapes(L, box);
    }
    world->clearQueues();
    release_held(world);
    if (status)
        return lua_error(L);
    return 0;
}

// Values 1 to 4: add, persist, remove, result. A queue not given keeps its
// callback, unless the callbacks belonged to another Lua universe: all of
// them are this one's from now on.
int w_World_setCallbacks(lua_State* L) {
    World* world = bind_check<World>(L, 1);
    int n = lua_gettop(L) - 1;
    if (n < 1 || n > World::QUEUE_COUNT) {
        lua_remove(L, 1);
        bind_check_arg_range(L, 1, World::QUEUE_COUNT);
    }
    take_gone(L);
    push_box(L, world->serial(), 1, true);
    int box = lua_gettop(L);
    uint32_t me = universe_of(L);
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
    World* world = bind_check<World>(L, 1);
    lua_remove(L, 1);
    bool mine = world->getCallbackOwner() == universe_of(L);
    if (mine && !push_box(L, world->serial(), 0, false)) {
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

// The worlds' finalizer, which keeps the callbacks while something else
// holds the world. A script may also call it by hand with any value.
int w_World_gc(lua_State* L) {
    if (bind_is<World>(L, 1)) {
        World* world = bind_check<World>(L, 1);
        let_go_keeping(L, 1, world->serial(), world->getCallbackOwner() == universe_of(L));
    }
    return 0;
}

} // namespace

const luaL_Reg worldMethods[] = {
    {"update", w_World_update},
    {"setCallbacks", w_World_setCallbacks},
    {"getCallbacks", w_World_getCallbacks},
    {"setGravity", pair_setter<World, &World::setGravity>},
    {"getGravity", bind_getter<&World::getGravity>},
    {"setAllowSleep", bind_setter<&World::setAllowSleep>},
    {"isAllowSleep", bind_getter<&World::isAllowSleep>},
    {"getBodyCount", bind_getter<&World::getBodyCount>},
    {"getJointCount", bind_getter<&World::getJointCount>},
    {"setMeter", bind_try_method<&World::setMeter>},
    {"getMeter", bind_getter<&World::getMeter>},
    {"__gc", w_World_gc},
    {nullptr, nullptr},
};

} // namespace box2d
} // namespace physics
} // namespace jarn

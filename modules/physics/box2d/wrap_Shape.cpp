// The Contact and Shape methods: what a delivered contact tells, and a
// shape's material, filtering, tests, value and lifetime.

#include <cmath>

#include <lua.hpp>

#include "modules/physics/box2d/CircleShape.h"
#include "modules/physics/box2d/Contact.h"
#include "modules/physics/box2d/PolygonShape.h"
#include "modules/physics/box2d/World.h"
#include "modules/physics/box2d/wrap_Physics.h"
#include "modules/physics/box2d/wrap_Values.h"
#include "runtime/bind.h"

namespace jarn {
namespace physics {
namespace box2d {

namespace {

// The vector getters take the Contact alone.
template <b2Vec2 (Contact::*get)() const>
int w_Contact_vector(lua_State* L) {
    Contact* contact = bind_check<Contact>(L, 1);
    bind_check_arg_range(L, 1, 1);
    return Vector::push(L, (contact->*get)());
}

// Raises the argument-count error unless exactly n values follow the object
// at index 1, counting only those.
void check_count_after_object(lua_State* L, int n) {
    if (lua_gettop(L) - 1 != n) {
        lua_remove(L, 1);
        bind_check_arg_range(L, n, n);
    }
}

// A new owning proxy of the shape's Body.
int w_Shape_getBody(lua_State* L) {
    Body* body = bind_check<Shape>(L, 1)->getBody();
    if (!body)
        return 0;
    body->retain();
    bind_push(L, body);
    return 1;
}

int w_Shape_testPoint(lua_State* L) {
    Shape* shape = bind_check<Shape>(L, 1);
    float x = check_finite(L, 2), y = check_finite(L, 3);
    bind_push_bool(L, shape->testPoint(x, y));
    return 1;
}

int w_Shape_testSegment(lua_State* L) {
    Shape* shape = bind_check<Shape>(L, 1);
    lua_remove(L, 1);
    bind_check_arg_range(L, 4, 4);
    // Braces: the numbers are read in order.
    b2Vec2 p1{to_finite(L, 1), to_finite(L, 2)};
    b2Vec2 p2{to_finite(L, 3), to_finite(L, 4)};
    float fraction;
    b2Vec2 normal;
    if (!shape->testSegment(p1, p2, fraction, normal))
        return 0;
    lua_pushnumber(L, fraction);
    return 1 + Vector::push(L, normal);
}

int w_Shape_getFilterData(lua_State* L) {
    int32_t category, mask, group;
    bind_check<Shape>(L, 1)->getFilterData(category, mask, group);
    lua_pushinteger(L, category);
    lua_pushinteger(L, mask);
    lua_pushinteger(L, group);
    return 3;
}

// The set of the category numbers 1 to 16 given after the shape.
uint16_t check_categories(lua_State* L) {
    uint16_t bits = 0;
    for (int i = 2; i <= lua_gettop(L); ++i) {
        double n = std::trunc(lua_tonumber(L, i));
        if (!(n >= 1 && n <= 16))
            bind_raise(L, "Values must be in range 1-16.");
        bits |= static_cast<uint16_t>(1u << (static_cast<int>(n) - 1));
    }
    return bits;
}

// Pushes the numbers of the categories whose bits are set.
int push_categories(lua_State* L, uint16_t bits) {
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
    Shape* shape = bind_check<Shape>(L, 1);
    uint16_t bits = check_categories(L);
    bind_try(L, [&] { shape->setCategoryBits(bits); });
    return 0;
}

int w_Shape_getCategory(lua_State* L) { return push_categories(L, bind_check<Shape>(L, 1)->getCategoryBits()); }

// The categories listed are the ones the shape does not collide with.
int w_Shape_setMask(lua_State* L) {
    Shape* shape = bind_check<Shape>(L, 1);
    uint16_t bits = static_cast<uint16_t>(~check_categories(L));
    bind_try(L, [&] { shape->setMaskBits(bits); });
    return 0;
}

int w_Shape_getMask(lua_State* L) {
    return push_categories(L, static_cast<uint16_t>(~bind_check<Shape>(L, 1)->getMaskBits()));
}

// The value is this Lua universe's; set from another universe, a shape's
// value reads as nil here, and the one kept here is let go.
int w_Shape_setData(lua_State* L) {
    Shape* shape = bind_check<Shape>(L, 1);
    check_count_after_object(L, 1);
    take_gone(L);
    push_box(L, shape->serial(), 1, true);
    lua_pushvalue(L, 2);
    lua_rawseti(L, -2, 1);
    shape->setDataOwner(lua_isnil(L, 2) ? 0 : universe_of(L));
    return 0;
}

int w_Shape_getData(lua_State* L) {
    Shape* shape = bind_check<Shape>(L, 1);
    check_count_after_object(L, 0);
    if (!push_box(L, shape->serial(), 1, false))
        return 1;
    if (shape->getDataOwner() != universe_of(L)) {
        lua_pushnil(L);
        lua_rawseti(L, -2, 1);
    }
    lua_rawgeti(L, -1, 1);
    return 1;
}

// The four corners: lower x, upper y first, then clockwise on screen.
int w_Shape_getBoundingBox(lua_State* L) {
    Shape* shape = bind_check<Shape>(L, 1);
    lua_remove(L, 1);
    bind_check_arg_range(L, 0, 0);
    b2Vec2 lower, upper;
    shape->getBoundingBox(lower, upper);
    Vector::push(L, b2Vec2(lower.x, upper.y));
    Vector::push(L, lower);
    Vector::push(L, b2Vec2(upper.x, lower.y));
    Vector::push(L, upper);
    return 8;
}

// A shape's proxy lets the shape go, keeping its value while something
// else holds the shape. Events that name a shape gone keep its value, held
// by its world's box, until they are delivered.
void let_shape_go(lua_State* L, int idx) {
    ObjectProxy* p = bind_to_proxy(L, idx);
    Shape* shape = static_cast<Shape*>(p->object);
    bool mine = shape->getDataOwner() == universe_of(L);
    if (!p->owned) {
        bind_let_go(p);
        return;
    }
    World* world = shape->getBody()->getWorld();
    Serial serial = shape->serial();
    world->retain();
    let_go_keeping(L, idx, serial, mine);
    if (mine && world->isQueued(serial))
        pin_shape(L, world->serial(), serial);
    release_held(world);
}

int w_Shape_destroy(lua_State* L) {
    ObjectProxy* p = bind_to_proxy(L, 1);
    if (p && !p->object)
        return 0;
    bind_check<Shape>(L, 1);
    let_shape_go(L, 1);
    return 0;
}

// The shapes' finalizer. A script may also call it by hand with any value.
int w_Shape_gc(lua_State* L) {
    if (bind_is<Shape>(L, 1))
        let_shape_go(L, 1);
    return 0;
}

int w_PolygonShape_getPoints(lua_State* L) {
    b2Vec2 points[b2_maxPolygonVertices];
    int32_t count = bind_check<PolygonShape>(L, 1)->getPoints(points);
    for (int32_t i = 0; i < count; ++i)
        Vector::push(L, points[i]);
    return 2 * count;
}

} // namespace

const luaL_Reg contactMethods[] = {
    {"getPosition", w_Contact_vector<&Contact::getPosition>},
    {"getVelocity", w_Contact_vector<&Contact::getVelocity>},
    {"getNormal", w_Contact_vector<&Contact::getNormal>},
    {"getSeparation", bind_getter<&Contact::getSeparation>},
    {"getFriction", bind_getter<&Contact::getFriction>},
    {"getRestitution", bind_getter<&Contact::getRestitution>},
    {nullptr, nullptr},
};

// Every shape type has these.
// clang-format off
#define SHAPE_METHODS                                                       \
    {"getType", kind_getter<Shape>},                                        \
    {"setFriction", bind_try_method<&Shape::setFriction, void, FiniteArg>}, \
    {"setRestitution", bind_setter<&Shape::setRestitution, Finite>},        \
    {"setDensity", bind_setter<&Shape::setDensity, Finite>},                \
    {"setSensor", bind_setter<&Shape::setSensor>},                          \
    {"getFriction", bind_getter<&Shape::getFriction>},                      \
    {"getRestitution", bind_getter<&Shape::getRestitution>},                \
    {"getDensity", bind_getter<&Shape::getDensity>},                        \
    {"getBody", w_Shape_getBody},                                           \
    {"isSensor", bind_getter<&Shape::isSensor>},                            \
    {"testPoint", w_Shape_testPoint},                                       \
    {"testSegment", w_Shape_testSegment},                                   \
    {"setFilterData", bind_try_method<&Shape::setFilterData>},              \
    {"getFilterData", w_Shape_getFilterData},                               \
    {"setCategory", w_Shape_setCategory},                                   \
    {"getCategory", w_Shape_getCategory},                                   \
    {"setMask", w_Shape_setMask},                                           \
    {"getMask", w_Shape_getMask},                                           \
    {"setData", w_Shape_setData},                                           \
    {"getData", w_Shape_getData},                                           \
    {"getBoundingBox", w_Shape_getBoundingBox},                             \
    {"getGroupIndex", bind_getter<&Shape::getGroupIndex>},                  \
    {"setGroupIndex", bind_try_method<&Shape::setGroupIndex>},              \
    {"destroy", w_Shape_destroy},                                           \
    {"__gc", w_Shape_gc}
// clang-format on

const luaL_Reg shapeMethods[] = {SHAPE_METHODS, {nullptr, nullptr}};

const luaL_Reg circleShapeMethods[] = {
    {"getRadius", bind_getter<&CircleShape::getRadius>},
    {"getLocalCenter", bind_getter<&CircleShape::getLocalCenter>},
    {"getWorldCenter", bind_getter<&CircleShape::getWorldCenter>},
    SHAPE_METHODS,
    {nullptr, nullptr},
};

const luaL_Reg polygonShapeMethods[] = {
    {"getPoints", w_PolygonShape_getPoints},
    SHAPE_METHODS,
    {nullptr, nullptr},
};

} // namespace box2d
} // namespace physics
} // namespace jarn

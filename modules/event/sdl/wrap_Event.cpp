// jarn.event: the event queue as scripts see it.

#include <lua.hpp>

#include "modules/event/sdl/Event.h"
#include "runtime/bind.h"
#include "runtime/openers.h"

namespace jarn {

namespace {

using namespace event;

ModuleSlot<event::sdl::Event> instance;

// Pushes the type name and the values of a message; returns their count.
int push_message(lua_State* L, const Message& m) {
    const char* name = nullptr;
    if (!Event::getConstant(m.type, name))
        return 0;
    lua_pushstring(L, name);
    switch (m.type) {
    case TYPE_KEY_PRESSED:
    case TYPE_KEY_RELEASED:
        // Lua takes only as many values as the function returns, so 0 here also discards the type
        // name already pushed.
        if (!Event::getConstant(m.key, name))
            return 0;
        lua_pushstring(L, name);
        if (m.type == TYPE_KEY_RELEASED)
            return 2;
        lua_pushinteger(L, m.unicode);
        return 3;
    case TYPE_MOUSE_PRESSED:
    case TYPE_MOUSE_RELEASED:
        if (!Event::getConstant(m.button, name))
            return 0;
        lua_pushinteger(L, m.x);
        lua_pushinteger(L, m.y);
        lua_pushstring(L, name);
        return 4;
    case TYPE_JOYSTICK_PRESSED:
    case TYPE_JOYSTICK_RELEASED:
        lua_pushinteger(L, m.joystick);
        lua_pushinteger(L, m.joystickButton);
        return 3;
    case TYPE_FOCUS:
        bind_push_bool(L, m.focus);
        return 2;
    default:
        // A quit message is its name alone. TYPE_NONE does not get this far, as it has no name in
        // the table.
        return 1;
    }
}

// The next message taken by `take` (poll or wait), or nothing.
template <bool (event::sdl::Event::*take)(Message&)>
int w_take(lua_State* L) {
    Message m;
    // With wait, no values can also mean that an event arrived but did not convert, so a script
    // must not take nil for a failure.
    if ((instance.get()->*take)(m))
        return push_message(L, m);
    return 0;
}

// Answers a function and takes no event itself. A generic for loop calls that function for one
// message per turn and ends when it returns nothing, which is when the queue is empty.
int w_poll(lua_State* L) {
    lua_pushcclosure(L, w_take<&event::sdl::Event::poll>, 0);
    return 1;
}

// push(type, ...): the mouse button comes before x and y here.
int w_push(lua_State* L) {
    Message m;
    // An unknown type name answers false, while a missing one raises a Lua error.
    if (!Event::getConstant(luaL_checkstring(L, 1), m.type)) {
        bind_push_bool(L, false);
        return 1;
    }
    // Holds the result of the name lookup until the arguments are read, so a bad coordinate raises
    // an error even when the button's name is unknown.
    bool named = true;
    switch (m.type) {
    case TYPE_KEY_PRESSED:
    case TYPE_KEY_RELEASED: {
        const char* key = luaL_checkstring(L, 2);
        if (m.type == TYPE_KEY_PRESSED)
            m.unicode = static_cast<uint16_t>(bind_opt_int(L, 3, 0));
        named = Event::getConstant(key, m.key);
        break;
    }
    case TYPE_MOUSE_PRESSED:
    case TYPE_MOUSE_RELEASED: {
        const char* button = luaL_checkstring(L, 2);
        m.x = bind_check_int(L, 3);
        m.y = bind_check_int(L, 4);
        named = Event::getConstant(button, m.button);
        break;
    }
    case TYPE_JOYSTICK_PRESSED:
    case TYPE_JOYSTICK_RELEASED:
        m.joystick = bind_check_int(L, 2);
        m.joystickButton = bind_check_int(L, 3);
        break;
    case TYPE_FOCUS:
        m.focus = bind_to_bool(L, 2);
        break;
    default:
        break;
    }
    // An unknown key or button name stops here and never reaches the queue.
    bind_push_bool(L, named && instance->push(m));
    return 1;
}

// Unlike poll, wait is bound directly and returns the message's values from the call itself.
const luaL_Reg functions[] = {
    {"pump", bind_function<&instance, &event::sdl::Event::pump>},
    {"poll", w_poll},
    {"wait", w_take<&event::sdl::Event::wait>},
    {"push", w_push},
    {nullptr, nullptr},
};

} // namespace

int open_event_module(lua_State* L) {
    return bind_open_module(L, instance, "event", MODULE_T, functions);
}

} // namespace jarn

#pragma once

// What the graphics binding's files share: the module instance, and the
// script functions and method tables each type family's file defines. The
// module's function table and its opener are in wrap_Graphics.cpp.

#include <lua.hpp>

#include "runtime/bind.h"

namespace jarn {
namespace graphics {
namespace sdl {

class Graphics;

// The module instance, for the module's own functions.
extern ModuleSlot<Graphics> instance;

// The object `make` returns, made inside bind_try; a Lua error with the
// message `failure` when it returns none.
template <typename F>
auto make_or_raise(lua_State* L, const char* failure, F&& make) -> decltype(make()) {
    decltype(make()) made = nullptr;
    bind_try(L, [&] { made = make(); });
    if (!made)
        bind_raise(L, "%s", failure);
    return made;
}

// wrap_Drawables.cpp: pictures, their quads, and drawing them.
int w_newImage(lua_State* L);
int w_draw(lua_State* L);
int w_newQuad(lua_State* L);
int w_drawq(lua_State* L);
extern const luaL_Reg imageMethods[];
extern const luaL_Reg quadMethods[];

// wrap_Font.cpp: fonts and text.
int w_setFont1(lua_State* L);
int w_newFont1(lua_State* L);
int w_newImageFont(lua_State* L);
int w_print1(lua_State* L);
int w_printf1(lua_State* L);
extern const luaL_Reg fontMethods[];

} // namespace sdl
} // namespace graphics
} // namespace jarn

#pragma once

struct lua_State;

namespace jarn {

// The opener of each module, installed in package.preload by the root module.
int open_audio_module(lua_State* L);
int open_event_module(lua_State* L);
int open_filesystem_module(lua_State* L);
int open_font_module(lua_State* L);
int open_graphics_module(lua_State* L);
int open_image_module(lua_State* L);
int open_joystick_module(lua_State* L);
int open_keyboard_module(lua_State* L);
int open_mouse_module(lua_State* L);
int open_physics_module(lua_State* L);
int open_sound_module(lua_State* L);
int open_timer_module(lua_State* L);
int open_thread_module(lua_State* L);

// The root module "jarn": version fields and every preload entry.
int open_root_module(lua_State* L);
void open_networking(lua_State* L);

// Prints "JARN <version> (<codename>)".
void print_version();

// The whole program: what main() does.
int run_main(int argc, char** argv);

} // namespace jarn

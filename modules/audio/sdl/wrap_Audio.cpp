// The script functions of jarn.audio and the methods of Source. The opener
// falls back to the silent module when the mixer cannot be opened.

#include <cstdio>
#include <exception>

#include <lua.hpp>

#include "bind.h"
#include "openers.h"
#include "scripts.h"
#include "modules/audio/null/Audio.h"
#include "modules/audio/sdl/Audio.h"

namespace jarn {

using audio::Source;

namespace {

// The one module of either kind, shared by every Lua state.
Module* instance = nullptr;

audio::Audio* module() { return static_cast<audio::Audio*>(instance); }

Source* bind_check_source(lua_State* L, int idx) { return bind_check_object<Source>(L, idx, "Source", SOURCE_T); }

// Reads `count` numbers from argument `first` on.
void check_floats(lua_State* L, int first, float* v, int count) {
    for (int i = 0; i < count; ++i)
        v[i] = bind_check_float(L, first + i);
}

int push_floats(lua_State* L, const float* v, int count) {
    for (int i = 0; i < count; ++i)
        lua_pushnumber(L, v[i]);
    return count;
}

// ---- jarn.audio ----------------------------------------------------------

int w_getNumSources(lua_State* L) {
    lua_pushinteger(L, module()->getNumSources());
    return 1;
}

int w_newSource1(lua_State* L) {
    Source* source = nullptr;
    if (bind_is_object(L, 1, SOUND_DATA_T))
        source = module()->newSource(bind_check_object<sound::SoundData>(L, 1, "SoundData", SOUND_DATA_T));
    else if (bind_is_object(L, 1, DECODER_T))
        source = module()->newSource(bind_check_object<sound::Decoder>(L, 1, "Decoder", DECODER_T));
    if (!source)
        return luaL_error(L, "No matching overload");
    bind_push_object(L, "Source", SOURCE_T, source, true);
    return 1;
}

int w_play(lua_State* L) {
    module()->play(bind_check_source(L, 1));
    return 0;
}

// With an argument (nil included) the source's own operation; with none the
// module's.
int w_stop(lua_State* L) {
    if (lua_gettop(L) > 0)
        bind_check_source(L, 1)->stop();
    else
        module()->stop();
    return 0;
}

int w_pause(lua_State* L) {
    if (lua_gettop(L) > 0)
        bind_check_source(L, 1)->pause();
    else
        module()->pause();
    return 0;
}

int w_resume(lua_State* L) {
    if (lua_gettop(L) > 0)
        bind_check_source(L, 1)->resume();
    else
        module()->resume();
    return 0;
}

int w_rewind(lua_State* L) {
    if (lua_gettop(L) > 0)
        bind_check_source(L, 1)->rewind();
    else
        module()->rewind();
    return 0;
}

int w_setVolume(lua_State* L) {
    module()->setVolume(bind_check_float(L, 1));
    return 0;
}

int w_getVolume(lua_State* L) {
    lua_pushnumber(L, module()->getVolume());
    return 1;
}

int w_setPosition(lua_State* L) {
    float v[3];
    check_floats(L, 1, v, 3);
    module()->setPosition(v);
    return 0;
}

int w_getPosition(lua_State* L) {
    float v[3];
    module()->getPosition(v);
    return push_floats(L, v, 3);
}

int w_setOrientation(lua_State* L) {
    float v[6];
    check_floats(L, 1, v, 6);
    module()->setOrientation(v);
    return 0;
}

int w_getOrientation(lua_State* L) {
    float v[6];
    module()->getOrientation(v);
    return push_floats(L, v, 6);
}

int w_setVelocity(lua_State* L) {
    float v[3];
    check_floats(L, 1, v, 3);
    module()->setVelocity(v);
    return 0;
}

int w_getVelocity(lua_State* L) {
    float v[3];
    module()->getVelocity(v);
    return push_floats(L, v, 3);
}

// ---- Source --------------------------------------------------------------

int w_Source_play(lua_State* L) {
    bind_check_source(L, 1)->play();
    return 0;
}

int w_Source_stop(lua_State* L) {
    bind_check_source(L, 1)->stop();
    return 0;
}

int w_Source_pause(lua_State* L) {
    bind_check_source(L, 1)->pause();
    return 0;
}

int w_Source_resume(lua_State* L) {
    bind_check_source(L, 1)->resume();
    return 0;
}

int w_Source_rewind(lua_State* L) {
    bind_check_source(L, 1)->rewind();
    return 0;
}

int w_Source_setPitch(lua_State* L) {
    Source* source = bind_check_source(L, 1);
    source->setPitch(bind_check_float(L, 2));
    return 0;
}

int w_Source_getPitch(lua_State* L) {
    lua_pushnumber(L, bind_check_source(L, 1)->getPitch());
    return 1;
}

int w_Source_setVolume(lua_State* L) {
    Source* source = bind_check_source(L, 1);
    source->setVolume(bind_check_float(L, 2));
    return 0;
}

int w_Source_getVolume(lua_State* L) {
    lua_pushnumber(L, bind_check_source(L, 1)->getVolume());
    return 1;
}

int w_Source_setPosition(lua_State* L) {
    Source* source = bind_check_source(L, 1);
    float v[3];
    check_floats(L, 2, v, 3);
    source->setPosition(v);
    return 0;
}

int w_Source_getPosition(lua_State* L) {
    float v[3];
    bind_check_source(L, 1)->getPosition(v);
    return push_floats(L, v, 3);
}

int w_Source_setVelocity(lua_State* L) {
    Source* source = bind_check_source(L, 1);
    float v[3];
    check_floats(L, 2, v, 3);
    source->setVelocity(v);
    return 0;
}

int w_Source_getVelocity(lua_State* L) {
    float v[3];
    bind_check_source(L, 1)->getVelocity(v);
    return push_floats(L, v, 3);
}

int w_Source_setDirection(lua_State* L) {
    Source* source = bind_check_source(L, 1);
    float v[3];
    check_floats(L, 2, v, 3);
    source->setDirection(v);
    return 0;
}

int w_Source_getDirection(lua_State* L) {
    float v[3];
    bind_check_source(L, 1)->getDirection(v);
    return push_floats(L, v, 3);
}

int w_Source_setLooping(lua_State* L) {
    bind_check_source(L, 1)->setLooping(bind_to_bool(L, 2));
    return 0;
}

int w_Source_isLooping(lua_State* L) {
    bind_push_bool(L, bind_check_source(L, 1)->isLooping());
    return 1;
}

int w_Source_isStopped(lua_State* L) {
    bind_push_bool(L, bind_check_source(L, 1)->isStopped());
    return 1;
}

int w_Source_isStatic(lua_State* L) {
    bind_push_bool(L, bind_check_source(L, 1)->isStatic());
    return 1;
}

const luaL_Reg sourceMethods[] = {
    {"play", w_Source_play},
    {"stop", w_Source_stop},
    {"pause", w_Source_pause},
    {"resume", w_Source_resume},
    {"rewind", w_Source_rewind},
    {"setPitch", w_Source_setPitch},
    {"getPitch", w_Source_getPitch},
    {"setVolume", w_Source_setVolume},
    {"getVolume", w_Source_getVolume},
    {"setPosition", w_Source_setPosition},
    {"getPosition", w_Source_getPosition},
    {"setVelocity", w_Source_setVelocity},
    {"getVelocity", w_Source_getVelocity},
    {"setDirection", w_Source_setDirection},
    {"getDirection", w_Source_getDirection},
    {"setLooping", w_Source_setLooping},
    {"isLooping", w_Source_isLooping},
    {"isStopped", w_Source_isStopped},
    {"isStatic", w_Source_isStatic},
    {nullptr, nullptr},
};

int open_source_type(lua_State* L) {
    bind_register_type(L, "Source", sourceMethods);
    return 0;
}

const luaL_Reg functions[] = {
    {"getNumSources", w_getNumSources},
    {"newSource1", w_newSource1},
    {"play", w_play},
    {"stop", w_stop},
    {"pause", w_pause},
    {"resume", w_resume},
    {"rewind", w_rewind},
    {"setVolume", w_setVolume},
    {"getVolume", w_getVolume},
    {"setPosition", w_setPosition},
    {"getPosition", w_getPosition},
    {"setOrientation", w_setOrientation},
    {"getOrientation", w_getOrientation},
    {"setVelocity", w_setVelocity},
    {"getVelocity", w_getVelocity},
    {nullptr, nullptr},
};

const lua_CFunction types[] = {open_source_type, nullptr};

// The mixer's module, or null after printing why it cannot be opened.
Module* acquire_mixer() {
    try {
        return Module::acquire(instance, bind_create_module<audio::sdl::Audio>);
    } catch (const std::exception& e) {
        printf("%s\n", e.what());
        fflush(stdout);
        return nullptr;
    }
}

Module* acquire_silent() {
    try {
        return Module::acquire(instance, bind_create_module<audio::null::Audio>);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

int open_audio_module(lua_State* L) {
    Module* audio = acquire_mixer();
    if (!audio)
        audio = acquire_silent();
    if (!audio)
        return luaL_error(L, "Could not open any audio module.");
    bind_register_module(L, ModuleInfo{audio, "audio", MODULE_T, functions, types});
    // The embedded script adds newSource; an error inside it reaches the
    // caller of require.
    const EmbeddedScript* script = embedded_script("audio");
    if (script && load_embedded_script(L, *script) == 0)
        lua_call(L, 0, 0);
    return 0;
}

} // namespace jarn

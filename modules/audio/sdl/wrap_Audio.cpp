// The script functions of jarn.audio and the methods of Source. The opener
// falls back to the silent module when the mixer cannot be opened.

#include <cstdio>
#include <exception>

#include <lua.hpp>

#include "modules/audio/null/Audio.h"
#include "modules/audio/sdl/Audio.h"
#include "runtime/Exception.h"
#include "runtime/bind.h"
#include "runtime/openers.h"
#include "runtime/scripts.h"

namespace jarn {

using audio::Source;

namespace {

// The one module of either kind, shared by every Lua state.
ModuleSlot<audio::Audio> instance;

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

int w_newSource1(lua_State* L) {
    Source* source = nullptr;
    if (bind_is<sound::SoundData>(L, 1)) {
        sound::SoundData* data = bind_check<sound::SoundData>(L, 1);
        bind_try(L, [&] { source = instance->newSource(data); });
    } else if (bind_is<sound::Decoder>(L, 1)) {
        sound::Decoder* decoder = bind_check<sound::Decoder>(L, 1);
        bind_try(L, [&] { source = instance->newSource(decoder); });
    }
    if (!source)
        return bind_raise(L, "No matching overload");
    bind_push(L, source);
    return 1;
}

// With an argument (nil included) the source's own operation; with none the
// module's.
int source_or_module(lua_State* L, void (Source::*own)(), void (audio::Audio::*whole)()) {
    if (lua_gettop(L) > 0)
        (bind_check<Source>(L, 1)->*own)();
    else
        (instance.get()->*whole)();
    return 0;
}

typedef void (audio::Audio::*ModuleOperation)();

int w_stop(lua_State* L) {
    return source_or_module(L, &Source::stop, static_cast<ModuleOperation>(&audio::Audio::stop));
}

int w_pause(lua_State* L) {
    return source_or_module(L, &Source::pause, static_cast<ModuleOperation>(&audio::Audio::pause));
}

int w_resume(lua_State* L) {
    return source_or_module(L, &Source::resume, static_cast<ModuleOperation>(&audio::Audio::resume));
}

int w_rewind(lua_State* L) {
    return source_or_module(L, &Source::rewind, static_cast<ModuleOperation>(&audio::Audio::rewind));
}

// The listener: N numbers in, N numbers out.
template <int N, void (audio::Audio::*set)(const float*)>
int w_setListener(lua_State* L) {
    float v[N];
    check_floats(L, 1, v, N);
    (instance.get()->*set)(v);
    return 0;
}

template <int N, void (audio::Audio::*get)(float*) const>
int w_getListener(lua_State* L) {
    float v[N];
    (instance.get()->*get)(v);
    return push_floats(L, v, N);
}

// ---- Source --------------------------------------------------------------

// The 3D values: three numbers in, three numbers out.
template <void (Source::*set)(const float*)>
int w_Source_setVector(lua_State* L) {
    Source* source = bind_check<Source>(L, 1);
    float v[3];
    check_floats(L, 2, v, 3);
    (source->*set)(v);
    return 0;
}

template <void (Source::*get)(float*) const>
int w_Source_getVector(lua_State* L) {
    float v[3];
    (bind_check<Source>(L, 1)->*get)(v);
    return push_floats(L, v, 3);
}

const luaL_Reg sourceMethods[] = {
    {"play", bind_method<&Source::play>},
    {"stop", bind_method<&Source::stop>},
    {"pause", bind_method<&Source::pause>},
    {"resume", bind_method<&Source::resume>},
    {"rewind", bind_method<&Source::rewind>},
    {"setPitch", bind_setter<&Source::setPitch>},
    {"getPitch", bind_getter<&Source::getPitch>},
    {"setVolume", bind_setter<&Source::setVolume>},
    {"getVolume", bind_getter<&Source::getVolume>},
    {"setPosition", w_Source_setVector<&Source::setPosition>},
    {"getPosition", w_Source_getVector<&Source::getPosition>},
    {"setVelocity", w_Source_setVector<&Source::setVelocity>},
    {"getVelocity", w_Source_getVector<&Source::getVelocity>},
    {"setDirection", w_Source_setVector<&Source::setDirection>},
    {"getDirection", w_Source_getVector<&Source::getDirection>},
    {"setLooping", bind_setter<&Source::setLooping>},
    {"isLooping", bind_getter<&Source::isLooping>},
    {"isStopped", bind_getter<&Source::isStopped>},
    {"isStatic", bind_getter<&Source::isStatic>},
    {nullptr, nullptr},
};

const luaL_Reg functions[] = {
    {"getNumSources", bind_function<&instance, &audio::Audio::getNumSources>},
    {"newSource1", w_newSource1},
    {"play", bind_function<&instance, &audio::Audio::play>},
    {"stop", w_stop},
    {"pause", w_pause},
    {"resume", w_resume},
    {"rewind", w_rewind},
    {"setVolume", bind_function<&instance, &audio::Audio::setVolume>},
    {"getVolume", bind_function<&instance, &audio::Audio::getVolume>},
    {"setPosition", w_setListener<3, &audio::Audio::setPosition>},
    {"getPosition", w_getListener<3, &audio::Audio::getPosition>},
    {"setOrientation", w_setListener<6, &audio::Audio::setOrientation>},
    {"getOrientation", w_getListener<6, &audio::Audio::getOrientation>},
    {"setVelocity", w_setListener<3, &audio::Audio::setVelocity>},
    {"getVelocity", w_getListener<3, &audio::Audio::getVelocity>},
    {nullptr, nullptr},
};

const TypeRow types[] = {
    {SOURCE_ID, sourceMethods},
    {INVALID_ID, nullptr},
};

// is_object_of(value, name): whether value is a live object whose type is
// the one named or derived from it. What the embedded script checks its
// arguments with.
int is_object_of(lua_State* L) {
    TypeId id = INVALID_ID;
    const char* name = lua_tostring(L, 2);
    bool known = name && typeNames().find(name, id) && id != INVALID_ID;
    lua_pushboolean(L, known && bind_is_object(L, 1, typeBitsOf(id)));
    return 1;
}

// The mixer's module, or else the silent one after printing why the mixer
// cannot be opened.
Module* create_module() {
    try {
        return new audio::sdl::Audio();
    } catch (const std::exception& e) {
        printf("%s\n", e.what());
        fflush(stdout);
    }
    try {
        return new audio::null::Audio();
    } catch (const std::exception&) {
        throw Exception("Could not open any audio module.");
    }
}

} // namespace

int open_audio_module(lua_State* L) {
    bind_open_module(L, instance, "audio", MODULE_T, functions, types, create_module);
    // The embedded script adds newSource; it is handed the native check of
    // an engine object's real type. An error in compiling or running it
    // reaches the caller of require.
    push_embedded_script(L, "audio");
    lua_pushcfunction(L, is_object_of);
    lua_call(L, 1, 0);
    return 0;
}

} // namespace jarn

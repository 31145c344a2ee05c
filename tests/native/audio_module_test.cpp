#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <lua.hpp>

#include "bind.h"
#include "lua_harness.h"
#include "modules/audio/Audio.h"

using namespace jarn;

namespace {

// A state with the root module and the sound and audio modules.
lua_State* stateWithAudio() {
    lua_State* L = fuzz::newState();
    if (luaL_dostring(L, "require('jarn.sound') require('jarn.audio')") != 0)
        ADD_FAILURE() << lua_tostring(L, -1);
    return L;
}

// The audio module object registered in jarn._modules.
audio::Audio* moduleOf(lua_State* L) {
    audio::Audio* found = nullptr;
    lua_getglobal(L, "jarn");
    lua_getfield(L, -1, "_modules");
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) {
        ObjectProxy* proxy = bind_to_proxy(L, lua_gettop(L));
        if (proxy && std::string(lua_tostring(L, -2)) == "audio")
            found = static_cast<audio::Audio*>(proxy->object);
    }
    lua_pop(L, 2);
    return found;
}

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
struct AudioDriver {
    std::string old;
    explicit AudioDriver(const char* name) {
        const char* v = getenv("SDL_AUDIODRIVER");
        old = v ? v : "";
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() { setenv("SDL_AUDIODRIVER", old.c_str(), 1); }
};

} // namespace

TEST(AudioModule, OneMixerForEveryState) {
    AudioDriver driver("dummy");
    lua_State* first = stateWithAudio();
    lua_State* second = stateWithAudio();
    audio::Audio* module = moduleOf(first);
    ASSERT_NE(module, nullptr);
    EXPECT_STREQ(module->moduleName(), "jarn.audio.sdl");
    EXPECT_EQ(moduleOf(second), module);
    // A source made in the second state plays on after the first closes.
    ASSERT_EQ(luaL_dostring(second, "s = jarn.audio.newSource1(jarn.sound.newSoundData(400)); s:setLooping(true); "
                                    "s:play()"),
              0);
    lua_close(first);
    ASSERT_EQ(luaL_dostring(second, "assert(not s:isStopped())"), 0) << lua_tostring(second, -1);
    lua_close(second);
}

TEST(AudioModule, FallsBackToTheSilentModule) {
    AudioDriver driver("nonexistent");
    testing::internal::CaptureStdout();
    lua_State* L = stateWithAudio();
    std::string printed = testing::internal::GetCapturedStdout();
    audio::Audio* module = moduleOf(L);
    ASSERT_NE(module, nullptr);
    EXPECT_STREQ(module->moduleName(), "jarn.audio.null");
    EXPECT_EQ(printed, "No available audio device\n");
    EXPECT_EQ(luaL_dostring(L, "assert(jarn.audio.newSource1(jarn.sound.newSoundData(4)):isStopped())"), 0);
    lua_close(L);
}

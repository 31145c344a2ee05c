/*
 * Checks that Lua states share one audio module and that a silent one takes over when no device
 * opens, then checks the sample converter by itself. The module tests set the SDL driver, load the
 * modules into a fresh state and look up the C++ object through jarn._modules. The converter tests
 * pin a conversion of the whole sound with small cases worked by hand, then use it as the
 * reference for the same sound fed in blocks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <lua.hpp>

#include "bind.h"
#include "lua_harness.h"
#include "modules/audio/Audio.h"
#include "modules/audio/sdl/Converter.h"

using namespace jarn;

namespace {

// A state with the root module and the sound and audio modules.
lua_State* stateWithAudio() {
    lua_State* L = fuzz::newState();
    // A failed require is recorded but the state is still returned, so the caller's own checks run
    // as well.
    if (luaL_dostring(L, "require('jarn.sound') require('jarn.audio')") != 0)
        ADD_FAILURE() << lua_tostring(L, -1);
    return L;
}

// The audio module object registered in jarn._modules.
audio::Audio* moduleOf(lua_State* L) {
    audio::Audio* found = nullptr;
    lua_getglobal(L, "jarn");
    lua_getfield(L, -1, "_modules");
    // lua_next needs the previous key on top, so each round pops just the value; the last call
    // pops the key, leaving the two tables for the final lua_pop.
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) {
        ObjectProxy* proxy = bind_to_proxy(L, lua_gettop(L));
        // Reading the key with lua_tostring relies on string keys: a number key would be turned
        // into a string in place, which confuses lua_next.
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
        // Copied, because the setenv below may invalidate what getenv returned.
        old = v ? v : "";
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() { setenv("SDL_AUDIODRIVER", old.c_str(), 1); }
};

} // namespace

TEST(AudioModule, OneMixerForEveryState) {
    // Set before the states are made, since the driver is chosen while jarn.audio loads.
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
    // The source loops, so its short sound cannot run out by itself; if it is stopped afterwards,
    // closing the first state did it.
    lua_close(first);
    ASSERT_EQ(luaL_dostring(second, "assert(not s:isStopped())"), 0) << lua_tostring(second, -1);
    lua_close(second);
}

TEST(AudioModule, FallsBackToTheSilentModule) {
    AudioDriver driver("nonexistent");
    // The message is printed while the module loads, so capturing starts before the state exists.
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

namespace {

using audio::sdl::Converter;
using audio::sdl::SampleFormat;

// Sound of `frames` frames in `format`: a ramp that wraps, different in
// each channel.
std::vector<uint8_t> ramp(const SampleFormat& format, int frames) {
    std::vector<uint8_t> bytes(static_cast<size_t>(frames * format.frameBytes()));
    for (int i = 0; i < frames * format.channels; ++i) {
        // i counts single values, not frames, so neighbouring channels differ. The values run from
        // -32768 at i = 0 to 32691 at i = 67, then wrap to -31868. In 8 bits the first becomes
        // -128, stored as 128.
        int value = (i * 977) % 65536 - 32768;
        if (format.bits == 8)
            bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(value >> 8);
        else
            memcpy(&bytes[2 * static_cast<size_t>(i)], &value, 2);
    }
    return bytes;
}

// The whole sound converted at once.
std::vector<int16_t> convertAtOnce(const SampleFormat& format, const std::vector<uint8_t>& input) {
    int64_t frames = Converter::convertedFrames(static_cast<int64_t>(input.size()) / format.frameBytes(), format.rate);
    // Each output frame is two values. There is room for one frame more than expected, so that a
    // converter writing too many is caught by the count below instead of being cut off.
    std::vector<int16_t> out(static_cast<size_t>(2 * frames + 2));
    Converter converter(format);
    int32_t used = 0;
    int32_t written = converter.convert(input.data(), static_cast<int32_t>(input.size()), out.data(),
                                        static_cast<int32_t>(frames) + 1, used);
    EXPECT_EQ(used, static_cast<int32_t>(input.size()));
    // Whatever the converter still holds goes behind the 2 * written values already there.
    written += converter.finish(out.data() + 2 * written, 1 + static_cast<int32_t>(frames) - written);
    EXPECT_EQ(written, frames);
    out.resize(2 * static_cast<size_t>(written));
    return out;
}

// The same sound converted as a stream does: input in blocks of
// `blockFrames` (a decoder's blocks hold whole frames), output in pieces of
// at most `room` frames, what is not used of a block kept for the next call.
std::vector<int16_t> convertInBlocks(const SampleFormat& format, const std::vector<uint8_t>& input, int blockFrames,
                                     int room) {
    int blockBytes = blockFrames * format.frameBytes();
    Converter converter(format);
    std::vector<int16_t> out;
    std::vector<int16_t> piece(2 * static_cast<size_t>(room));
    for (size_t start = 0; start < input.size(); start += static_cast<size_t>(blockBytes)) {
        size_t end = std::min(input.size(), start + static_cast<size_t>(blockBytes));
        int32_t offset = 0;
        int32_t length = static_cast<int32_t>(end - start);
        // At 4000 Hz an input frame makes about eleven output frames, so with room 1 many calls
        // have to give a frame while using no input. The loop therefore counts used bytes and does
        // not take used == 0 for the end.
        while (length - offset >= format.frameBytes()) {
            int32_t used = 0;
            int32_t n = converter.convert(input.data() + start + offset, length - offset, piece.data(), room, used);
            out.insert(out.end(), piece.begin(), piece.begin() + 2 * n);
            offset += used;
        }
        EXPECT_EQ(offset, length);
    }
    // A full piece may mean that more is waiting, so finish is called again until it returns less
    // than room.
    for (int32_t n; (n = converter.finish(piece.data(), room)) > 0;) {
        out.insert(out.end(), piece.begin(), piece.begin() + 2 * n);
        if (n < room)
            break;
    }
    return out;
}

} // namespace

TEST(Converter, LengthsFollowTheRate) {
    // The expected count is frames * 44100 / rate rounded up: 147 at 48000 Hz gives 135.06, so
    // 136, and 3 at 192000 Hz gives 0.69, so 1.
    struct Case {
        int64_t frames;
        int32_t rate;
        int64_t converted;
    } cases[] = {
        {100, 44100, 100}, {100, 22050, 200}, {100, 11025, 400}, {147, 48000, 136},
        {1, 8000, 6},      {0, 22050, 0},     {3, 192000, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Converter::convertedFrames(c.frames, c.rate), c.converted) << c.frames << " at " << c.rate;
}

TEST(Converter, ValuesWidenAndChannelsDouble) {
    // 8-bit 128 is silence; mono plays on both channels; at 22050 Hz each
    // value is followed by the midpoint to the next and the last is held.
    const uint8_t eight[] = {128, 192, 0};
    // (192 - 128) * 256 is 16384 and (0 - 128) * 256 is -32768; at 44100 Hz no values are added
    // between them.
    EXPECT_EQ(convertAtOnce({44100, 8, 1}, std::vector<uint8_t>(eight, eight + 3)),
              (std::vector<int16_t>{0, 0, 16384, 16384, -32768, -32768}));
    int16_t sixteen[] = {1000, -1000, 3000, 5000};
    std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(sixteen), reinterpret_cast<uint8_t*>(sixteen) + 8);
    // The four values are two stereo frames. Each channel has its own midpoint: 2000 between 1000
    // and 3000, and also 2000 between -1000 and 5000.
    EXPECT_EQ(convertAtOnce({22050, 16, 2}, bytes),
              (std::vector<int16_t>{1000, -1000, 2000, 2000, 3000, 5000, 3000, 5000}));
}

TEST(Converter, BlocksConvertAsTheWholeSound) {
    const SampleFormat formats[] = {{22050, 16, 1}, {11025, 8, 2}, {48000, 16, 2}, {8000, 8, 1},
                                    {44100, 16, 1}, {192000, 16, 2}, {4000, 16, 2}};
    for (const SampleFormat& format : formats) {
        // 3001 frames leave a short last block for sizes 3, 1000 and 2048, while 100000 takes the
        // sound in one block. Rooms 1 and 7 stop the converter inside a block, so its position in
        // the sound has to survive from call to call.
        std::vector<uint8_t> input = ramp(format, 3001);
        std::vector<int16_t> whole = convertAtOnce(format, input);
        for (int blockFrames : {1, 3, 1000, 2048, 100000})
            for (int room : {1, 7, 2048})
                EXPECT_EQ(convertInBlocks(format, input, blockFrames, room), whole)
                    << format.rate << " Hz " << format.bits << "-bit " << format.channels << "-channel, blocks of "
                    << blockFrames << " frames, room " << room;
    }
}

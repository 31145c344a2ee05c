// The script functions of jarn.sound and the methods of SoundData and
// Decoder.

#include <lua.hpp>

#include "modules/filesystem/File.h"
#include "modules/sound/lullaby/Sound.h"
#include "runtime/Exception.h"
#include "runtime/bind.h"
#include "runtime/openers.h"

namespace jarn {

using filesystem::File;
using sound::Decoder;
using sound::SoundData;

namespace {

// The two constructor functions below call through this slot, so they rely on open_sound_module
// having passed it to bind_open_module first.
ModuleSlot<sound::Sound, sound::lullaby::Sound> instance;

// ---- jarn.sound ----------------------------------------------------------

int w_newDecoder(lua_State* L) {
    // lua_isstring is also true for a number, so a number in slot 1 is taken as a file name too.
    if (lua_isstring(L, 1))
        bind_string_to_file(L, 1);
    File* file = bind_check<File>(L, 1);
    // For Vorbis this is a size in bytes: 2048 holds 512 stereo frames of 2 * 2 bytes each.
    // VorbisDecoder ignores the sample rate that follows.
    int32_t bufferSize = bind_opt_int(L, 2, 2048);
    int32_t sampleRate = bind_opt_int(L, 3, 44100);
    Decoder* decoder = nullptr;
    bind_try(L, [&] {
        decoder = instance->newDecoder(file, bufferSize, sampleRate);
        if (!decoder)
            throw Exception("Extension \"%s\" not supported.", file->getExtension().c_str());
    });
    bind_push(L, decoder);
    return 1;
}

int w_newSoundData(lua_State* L) {
    SoundData* made = nullptr;
    // A string that converts to a number passes this test as well: "100" is read as a count of 100
    // samples, not as a file name.
    if (lua_isnumber(L, 1)) {
        int32_t samples = bind_check_int(L, 1);
        int32_t sampleRate = bind_opt_int(L, 2, 44100);
        int32_t bits = bind_opt_int(L, 3, 16);
        int32_t channels = bind_opt_int(L, 4, 2);
        bind_try(L, [&] { made = instance->newSoundData(samples, sampleRate, bits, channels); });
    } else {
        // A File or file name is made into a Decoder first, which then
        // takes its place.
        if (!bind_is<Decoder>(L, 1)) {
            // Called directly, it works on this function's own stack, so a buffer size and rate
            // given as arguments 2 and 3 still apply. It leaves the Decoder on top, and
            // lua_replace pops that into slot 1, where the check below finds it.
            w_newDecoder(L);
            lua_replace(L, 1);
        }
        Decoder* decoder = bind_check<Decoder>(L, 1);
        bind_try(L, [&] { made = instance->newSoundData(decoder); });
    }
    bind_push(L, made);
    return 1;
}

// ---- SoundData -----------------------------------------------------------

// Index and value are read unchecked: anything that is no number counts
// as 0.
int w_SoundData_setSample(lua_State* L) {
    SoundData* data = bind_check<SoundData>(L, 1);
    data->setSample(bind_number_to_int32(lua_tonumber(L, 2)), bind_number_to_float(lua_tonumber(L, 3)));
    return 0;
}

// The index is as lenient as in setSample: without one, sample 0 is asked for.
int w_SoundData_getSample(lua_State* L) {
    SoundData* data = bind_check<SoundData>(L, 1);
    lua_pushnumber(L, data->getSample(bind_number_to_int32(lua_tonumber(L, 2))));
    return 1;
}

const luaL_Reg soundDataMethods[] = {
    JARN_DATA_METHODS,
    {"getChannels", bind_getter<&SoundData::getChannels>},
    {"getBits", bind_getter<&SoundData::getBits>},
    {"getSampleRate", bind_getter<&SoundData::getSampleRate>},
    {"setSample", w_SoundData_setSample},
    {"getSample", w_SoundData_getSample},
    {nullptr, nullptr},
};

// Only the format can be queried through this table; decode, seek and rewind are not listed in it.
const luaL_Reg decoderMethods[] = {
    {"getChannels", bind_getter<&Decoder::getChannels>},
    {"getBits", bind_getter<&Decoder::getBits>},
    {"getSampleRate", bind_getter<&Decoder::getSampleRate>},
    {nullptr, nullptr},
};

const luaL_Reg functions[] = {
    {"newSoundData", w_newSoundData},
    {"newDecoder", w_newDecoder},
    {nullptr, nullptr},
};

const TypeRow types[] = {
    {SOUND_DATA_ID, soundDataMethods},
    {DECODER_ID, decoderMethods},
    {INVALID_ID, nullptr},
};

} // namespace

int open_sound_module(lua_State* L) {
    return bind_open_module(L, instance, "sound", SOUND_MODULE_T, functions, types);
}

} // namespace jarn

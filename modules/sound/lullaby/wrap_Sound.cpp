// The script functions of jarn.sound and the methods of SoundData and
// Decoder.

#include <lua.hpp>

#include "bind.h"
#include "openers.h"
#include "runtime/Exception.h"
#include "modules/sound/lullaby/Sound.h"

namespace jarn {

using filesystem::File;
using sound::Decoder;
using sound::SoundData;

namespace {

Module* instance = nullptr;

sound::Sound* module() { return static_cast<sound::Sound*>(instance); }

SoundData* bind_check_sounddata(lua_State* L, int idx) {
    return bind_check_object<SoundData>(L, idx, "SoundData", SOUND_DATA_T);
}

Decoder* bind_check_decoder(lua_State* L, int idx) { return bind_check_object<Decoder>(L, idx, "Decoder", DECODER_T); }

// ---- jarn.sound ----------------------------------------------------------

int w_newDecoder(lua_State* L) {
    if (lua_isstring(L, 1))
        bind_convert_arg(L, 1, "filesystem", "newFile");
    File* file = bind_check_object<File>(L, 1, "File", FILE_T);
    int32_t bufferSize = bind_opt_int(L, 2, 2048);
    int32_t sampleRate = bind_opt_int(L, 3, 44100);
    Decoder* decoder = nullptr;
    bind_try(L, [&] {
        decoder = module()->newDecoder(file, bufferSize, sampleRate);
        if (!decoder)
            throw Exception("Extension \"%s\" not supported.", file->getExtension().c_str());
    });
    bind_push_object(L, "Decoder", DECODER_T, decoder, true);
    return 1;
}

int w_newSoundData(lua_State* L) {
    SoundData* made = nullptr;
    if (lua_isnumber(L, 1)) {
        int32_t samples = bind_check_int(L, 1);
        int32_t sampleRate = bind_opt_int(L, 2, 44100);
        int32_t bits = bind_opt_int(L, 3, 16);
        int32_t channels = bind_opt_int(L, 4, 2);
        bind_try(L, [&] {
            made = module()->newSoundData(samples, sampleRate, bits, channels);
        });
    } else {
        // A File or file name is made into a Decoder first, which then
        // takes its place.
        if (!bind_is_object(L, 1, DECODER_T)) {
            w_newDecoder(L);
            lua_replace(L, 1);
        }
        Decoder* decoder = bind_check_decoder(L, 1);
        bind_try(L, [&] { made = module()->newSoundData(decoder); });
    }
    bind_push_object(L, "SoundData", SOUND_DATA_T, made, true);
    return 1;
}

// ---- SoundData -----------------------------------------------------------

int w_SoundData_getChannels(lua_State* L) {
    lua_pushinteger(L, bind_check_sounddata(L, 1)->getChannels());
    return 1;
}

int w_SoundData_getBits(lua_State* L) {
    lua_pushinteger(L, bind_check_sounddata(L, 1)->getBits());
    return 1;
}

int w_SoundData_getSampleRate(lua_State* L) {
    lua_pushinteger(L, bind_check_sounddata(L, 1)->getSampleRate());
    return 1;
}

// Index and value are read unchecked: anything that is no number counts
// as 0.
int w_SoundData_setSample(lua_State* L) {
    SoundData* data = bind_check_sounddata(L, 1);
    data->setSample(bind_number_to_int32(lua_tonumber(L, 2)), bind_number_to_float(lua_tonumber(L, 3)));
    return 0;
}

int w_SoundData_getSample(lua_State* L) {
    SoundData* data = bind_check_sounddata(L, 1);
    lua_pushnumber(L, data->getSample(bind_number_to_int32(lua_tonumber(L, 2))));
    return 1;
}

// ---- Decoder -------------------------------------------------------------

int w_Decoder_getChannels(lua_State* L) {
    lua_pushinteger(L, bind_check_decoder(L, 1)->getChannels());
    return 1;
}

int w_Decoder_getBits(lua_State* L) {
    lua_pushinteger(L, bind_check_decoder(L, 1)->getBits());
    return 1;
}

int w_Decoder_getSampleRate(lua_State* L) {
    lua_pushinteger(L, bind_check_decoder(L, 1)->getSampleRate());
    return 1;
}

const luaL_Reg soundDataMethods[] = {
    JARN_DATA_METHODS,
    {"getChannels", w_SoundData_getChannels},
    {"getBits", w_SoundData_getBits},
    {"getSampleRate", w_SoundData_getSampleRate},
    {"setSample", w_SoundData_setSample},
    {"getSample", w_SoundData_getSample},
    {nullptr, nullptr},
};

const luaL_Reg decoderMethods[] = {
    {"getChannels", w_Decoder_getChannels},
    {"getBits", w_Decoder_getBits},
    {"getSampleRate", w_Decoder_getSampleRate},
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
    return bind_open_module(L, instance, bind_create_module<sound::lullaby::Sound>, "sound", SOUND_MODULE_T, functions,
                            types);
}

} // namespace jarn

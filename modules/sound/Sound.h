#pragma once

#include <cstdint>

#include "runtime/Module.h"
#include "modules/filesystem/File.h"
#include "modules/sound/Decoder.h"
#include "modules/sound/SoundData.h"

namespace jarn {
namespace sound {

// The sound module: makes decoders and sound data; it plays nothing. Every
// operation answers a new object the caller owns, or throws Exception.
class Sound : public Module {
public:
    static constexpr TypeId typeId = SOUND_MODULE_ID;

    // Reads the File whole and picks a decoder by its extension; null when
    // no decoder takes that extension.
    virtual Decoder* newDecoder(filesystem::File* file, int32_t bufferSize, int32_t sampleRate) = 0;

    SoundData* newSoundData(Decoder* decoder);
    SoundData* newSoundData(int32_t samples, int32_t sampleRate, int32_t bits, int32_t channels);
};

} // namespace sound
} // namespace jarn

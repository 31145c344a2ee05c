#pragma once

#include "modules/sound/Sound.h"

namespace jarn {
namespace sound {
namespace lullaby {

// Decoders over libmodplug and Tremor, chosen by the file's extension.
class Sound : public sound::Sound {
public:
    const char* moduleName() const override { return "jarn.sound.lullaby"; }
    sound::Decoder* newDecoder(filesystem::File* file, int32_t bufferSize, int32_t sampleRate) override;
};

} // namespace lullaby
} // namespace sound
} // namespace jarn

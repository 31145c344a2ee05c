/*
 * Both overloads hand straight to a SoundData constructor, whose exceptions pass through to the
 * caller.
 */
#include "Sound.h"

namespace jarn {
namespace sound {

SoundData* Sound::newSoundData(Decoder* decoder) { return new SoundData(decoder); }

SoundData* Sound::newSoundData(int32_t samples, int32_t sampleRate, int32_t bits, int32_t channels) {
    return new SoundData(samples, sampleRate, bits, channels);
}

} // namespace sound
} // namespace jarn

#pragma once

#include <cstdint>

#include "modules/audio/Source.h"
#include "modules/audio/sdl/Converter.h"
#include "modules/sound/Decoder.h"
#include "modules/sound/SoundData.h"

struct Mix_Chunk;

namespace jarn {
namespace audio {
namespace sdl {

class Audio;

// A source over SDL_mixer. Sound already in the mixer's format (44100 Hz,
// 16-bit, stereo) is played without copying: a static source's chunk points
// into its SoundData's bytes, a stream copies its decoder's blocks as they
// are. Sound of another format is converted (see Converter): a static
// source converts a copy once, when it is made, so later changes to its
// SoundData's values are not heard; a stream converts each block in the
// mixer's hook as it plays.
//
// Volume: a static source's channel volume, a stream's values scaled in the
// hook, both by the source's and the master volume. Each source retains
// what it plays and the module, so the mixer stays open and the bytes stay
// valid while the source lives; destroying a source silences it first.
class Source : public BasicSource {
public:
    // Both throw "Cannot play sound of this format (bits %d, channels %d,
    // rate %d)." for a format the converter cannot read, and "Out of
    // memory." when the converted copy or the chunk cannot be allocated.
    Source(Audio* audio, sound::Decoder* decoder);
    Source(Audio* audio, sound::SoundData* data);
    ~Source() override;

    void play() override;
    void stop() override;
    void pause() override;
    void resume() override;
    // A stream goes back to the start of its sound (playing on from there
    // when it plays); a static source does nothing.
    void rewind() override;
    bool isStopped() const override;
    bool isFinished() const override;
    void setVolume(float volume) override;

private:
    static void musicHook(void* source, uint8_t* stream, int length);
    void fill(uint8_t* stream, int length);
    // Bytes of the stream's next blocks into `stream`; answers how many.
    int fillFromDecoder(uint8_t* stream, int length);

    // Whether the mixer's channel or hook is this source's at the moment.
    bool ownsChannel() const;
    bool ownsHook() const;
    // For a static source, `mix` on its channel while the channel still
    // plays this source's chunk; false for a stream, which the caller serves.
    template <typename R>
    bool onOwnChannel(R (*mix)(int));
    // Takes the mixer's music hook away when it is this source's; false when
    // it was not.
    bool releaseHook();

    Audio* audio_;
    // Static sources; `converted` is the copy in the mixer's format, null
    // when the SoundData is already in it.
    sound::SoundData* soundData_ = nullptr;
    uint8_t* converted_ = nullptr;
    Mix_Chunk* chunk_ = nullptr;
    int channel_ = -1;
    // Whether the channel was started to loop forever: the mixer reports such
    // a channel as not playing for a moment whenever the sound ends exactly
    // at the end of a mixing block, though it plays on.
    bool loopsForever_ = false;
    // Stream sources: the next byte of the decoder's buffer to play, how
    // many bytes its last decode left there, and the conversion carried
    // from block to block (unused when the decoder gives the mixer's
    // format).
    sound::Decoder* decoder_ = nullptr;
    int32_t bufferOffset_ = 0;
    int32_t bufferFill_ = 0;
    bool paused_ = false;
    bool direct_ = true;
    int32_t frameBytes_ = 4;
    Converter converter_;
};

} // namespace sdl
} // namespace audio
} // namespace jarn

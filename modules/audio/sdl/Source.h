#pragma once

#include <cstdint>

#include "modules/audio/Source.h"
#include "modules/sound/Decoder.h"
#include "modules/sound/SoundData.h"

struct Mix_Chunk;

namespace jarn {
namespace audio {
namespace sdl {

class Audio;

// A source over SDL_mixer. A static source plays its SoundData's bytes on
// a mixer channel without copying them; a stream source installs the
// mixer's one music hook and decodes its next blocks there, on SDL's audio
// thread. Each source retains what it plays and the module, so the mixer
// stays open and the bytes stay valid while the source lives; destroying a
// source silences it first.
class Source : public BasicSource {
public:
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

private:
    static void musicHook(void* source, uint8_t* stream, int length);
    void fill(uint8_t* stream, int length);

    // Whether the mixer's channel or hook is this source's at the moment.
    bool ownsChannel() const;
    bool ownsHook() const;

    Audio* audio_;
    // Static sources.
    sound::SoundData* soundData_ = nullptr;
    Mix_Chunk* chunk_ = nullptr;
    int channel_ = -1;
    // Whether the channel was started to loop forever: the mixer reports such
    // a channel as not playing for a moment whenever the sound ends exactly
    // at the end of a mixing block, though it plays on.
    bool loopsForever_ = false;
    // Stream sources: the next byte of the decoder's buffer to play, and how
    // many bytes its last decode left there.
    sound::Decoder* decoder_ = nullptr;
    int32_t bufferOffset_ = 0;
    int32_t bufferFill_ = 0;
    bool paused_ = false;
};

} // namespace sdl
} // namespace audio
} // namespace jarn

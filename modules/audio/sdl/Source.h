#pragma once

#include <cstdint>
#include <vector>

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
// Volume: every value heard is scaled by the source's and the master volume
// as it is mixed, the same way for both kinds: a stream's in the hook, a
// static source's by an effect on each channel it plays on.
//
// A static source may play on several channels at once (each play while it
// plays takes another); stop, pause, resume and isStopped reach all of
// them, and play on a paused source resumes it. Each source retains what it
// plays and the module, so the mixer stays open and the bytes stay valid
// while the source lives; destroying a source silences it first.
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

private:
    // A mixer channel a static source started, and whether it was started
    // to loop forever: the mixer reports such a channel as not playing for a
    // moment whenever the sound ends exactly at the end of a mixing block,
    // though it plays on.
    struct Channel {
        int number;
        bool loopsForever;
    };

    static void musicHook(void* source, uint8_t* stream, int length);
    void fill(uint8_t* stream, int length);
    // Bytes of the stream's next blocks into `stream`; answers how many.
    int fillFromDecoder(uint8_t* stream, int length);

    // The source's and the master volume, as they scale what is heard.
    float heardVolume() const;
    static void volumeEffect(int channel, void* stream, int length, void* source);

    // Whether the channel still plays (or holds paused) this source's chunk.
    bool holds(const Channel& channel) const;
    // Forgets the channels that no longer hold this source's chunk.
    void dropEndedChannels();
    // Whether the mixer's hook is this source's at the moment.
    bool ownsHook() const;
    // For a static source, `mix` on every channel it holds; false for a
    // stream, which the caller serves.
    template <typename R>
    bool onOwnChannels(R (*mix)(int));
    // Takes the mixer's music hook away when it is this source's; false when
    // it was not.
    bool releaseHook();

    Audio* audio_;
    // Static sources; `converted` is the copy in the mixer's format, null
    // when the SoundData is already in it.
    sound::SoundData* soundData_ = nullptr;
    uint8_t* converted_ = nullptr;
    Mix_Chunk* chunk_ = nullptr;
    // The channels it started, some of which may have ended since.
    std::vector<Channel> channels_;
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

#pragma once

#include <vector>

#include "modules/audio/Audio.h"

namespace jarn {
namespace audio {
namespace sdl {

// The audio module over SDL_mixer: opens the mixer when it is made and
// closes it when the last reference goes (every source holds one). It keeps
// no list of its sources, only the volume of the source each mixer channel
// last played, so that the master volume can be applied to every channel;
// the module-wide operations do nothing.
class Audio : public QuietAudio {
public:
    // Throws SDL's error text when the mixer cannot be opened.
    Audio();
    ~Audio() override;

    const char* moduleName() const override { return "jarn.audio.sdl"; }

    audio::Source* newSource(sound::Decoder* decoder) override;
    audio::Source* newSource(sound::SoundData* data) override;

    using QuietAudio::pause;
    using QuietAudio::resume;
    using QuietAudio::rewind;
    using QuietAudio::stop;

    void play(audio::Source* source) override { source->play(); }
    void stop(audio::Source* source) override { source->stop(); }
    void pause(audio::Source* source) override { source->pause(); }
    void resume(audio::Source* source) override { source->resume(); }
    void rewind(audio::Source* source) override { source->rewind(); }

    // Stores the master volume and applies it to every channel.
    void setVolume(float volume) override;

    // A static source's volume on the channel it plays on, scaled by the
    // master volume. Called with SDL's audio lock held.
    void setChannelVolume(int channel, float sourceVolume);

private:
    void applyChannelVolume(int channel);

    std::vector<float> channelVolumes_;
};

} // namespace sdl
} // namespace audio
} // namespace jarn

#pragma once

#include "modules/audio/Audio.h"

namespace jarn {
namespace audio {
namespace sdl {

// The audio module over SDL_mixer: opens the mixer when it is made and
// closes it when the last reference goes (every source holds one). It keeps
// no list of its sources: each source applies the master volume to what it
// plays, as it plays. The module-wide operations do nothing.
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
};

} // namespace sdl
} // namespace audio
} // namespace jarn

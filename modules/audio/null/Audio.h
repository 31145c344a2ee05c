#pragma once

#include "modules/audio/Audio.h"
#include "modules/audio/null/Source.h"

namespace jarn {
namespace audio {
namespace null {

// The module used when the mixer cannot be opened: its sources are silent
// and keep nothing of what they are made from.
class Audio : public QuietAudio {
public:
    const char* moduleName() const override { return "jarn.audio.null"; }

    audio::Source* newSource(sound::Decoder*) override { return new Source(); }
    audio::Source* newSource(sound::SoundData*) override { return new Source(); }

    using QuietAudio::pause;
    using QuietAudio::resume;
    using QuietAudio::rewind;
    using QuietAudio::stop;

    void play(audio::Source*) override {}
    void stop(audio::Source*) override {}
    void pause(audio::Source*) override {}
    void resume(audio::Source*) override {}
    void rewind(audio::Source*) override {}
};

} // namespace null
} // namespace audio
} // namespace jarn

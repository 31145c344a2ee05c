#pragma once

#include <atomic>
#include <cstdint>

#include "runtime/Module.h"
#include "modules/audio/Source.h"
#include "modules/sound/Decoder.h"
#include "modules/sound/SoundData.h"

namespace jarn {
namespace audio {

// The audio module. Output is fixed at 44100 Hz, signed 16-bit samples in
// host order, stereo, mixing blocks of 2048 frames; sound data and decoder
// output of another format are converted to it. The master volume scales
// every source (clamped to 0 .. 1 there; the getter answers what was set);
// the listener's 3D values are accepted and have no effect on the sound.
class Audio : public Module {
public:
    ~Audio() override = 0;

    // New sources owned by the caller: a stream over a decoder, a static
    // source over sound data.
    virtual Source* newSource(sound::Decoder* decoder) = 0;
    virtual Source* newSource(sound::SoundData* data) = 0;

    virtual int32_t getNumSources() const = 0;
    virtual int32_t getSourceLimit() const = 0;

    virtual void play(Source* source) = 0;
    virtual void stop(Source* source) = 0;
    virtual void stop() = 0;
    virtual void pause(Source* source) = 0;
    virtual void pause() = 0;
    virtual void resume(Source* source) = 0;
    virtual void resume() = 0;
    virtual void rewind(Source* source) = 0;
    virtual void rewind() = 0;

    virtual void setVolume(float volume) = 0;
    virtual float getVolume() const = 0;

    // Position and velocity: three floats; orientation: six (forward, up).
    virtual void getPosition(float* v) const = 0;
    virtual void setPosition(const float* v) = 0;
    virtual void getOrientation(float* v) const = 0;
    virtual void setOrientation(const float* v) = 0;
    virtual void getVelocity(float* v) const = 0;
    virtual void setVelocity(const float* v) = 0;

    virtual void startCapture() = 0;
    virtual sound::SoundData* getCapturedData() = 0;
    virtual sound::SoundData* stopCapture(bool keep) = 0;
    virtual bool canCapture() const = 0;
};

// An Audio with no listener, no capture and module-wide operations that do
// nothing: what both implementations share.
class QuietAudio : public Audio {
public:
    int32_t getNumSources() const override { return 0; }
    int32_t getSourceLimit() const override { return 0; }
    void stop() override {}
    void pause() override {}
    void resume() override {}
    void rewind() override {}
    void setVolume(float volume) override { volume_ = volume; }
    float getVolume() const override { return volume_; }
    void getPosition(float* v) const override { zero(v, 3); }
    void setPosition(const float*) override {}
    void getOrientation(float* v) const override { zero(v, 6); }
    void setOrientation(const float*) override {}
    void getVelocity(float* v) const override { zero(v, 3); }
    void setVelocity(const float*) override {}
    void startCapture() override {}
    sound::SoundData* getCapturedData() override { return nullptr; }
    sound::SoundData* stopCapture(bool) override { return nullptr; }
    bool canCapture() const override { return false; }

    static void zero(float* v, int n) {
        for (int i = 0; i < n; ++i)
            v[i] = 0.0f;
    }

private:
    std::atomic<float> volume_{1.0f};
};

// A volume as it is applied: NaN and anything below 0 are silence, anything
// above 1 is full volume.
inline float clampVolume(float volume) { return volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f; }

} // namespace audio
} // namespace jarn

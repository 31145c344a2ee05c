#pragma once

#include <atomic>

#include "runtime/NameMap.h"
#include "runtime/Object.h"

namespace jarn {
namespace audio {

// One playable sound: a static source plays decoded sound data on a mixer
// channel, a stream source feeds the mixer from a decoder as it plays.
// Volume scales what is heard (clamped to 0 .. 1 there; the getter answers
// what was set). Pitch is stored only, and the 3D values are not kept.
class Source : public Object {
public:
    static constexpr TypeId typeId = SOURCE_ID;

    enum Type {
        TYPE_STATIC = 1, // "static"
        TYPE_STREAM = 2, // "stream"
    };

    explicit Source(Type type) : type_(type) {}

    // The same source, retained.
    virtual Source* clone() = 0;

    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void rewind() = 0;

    // Stopped: neither playing nor paused. Finished: played to its end.
    virtual bool isStopped() const = 0;
    virtual bool isFinished() const = 0;
    virtual void refresh() = 0;

    virtual void setPitch(float pitch) = 0;
    virtual float getPitch() const = 0;
    virtual void setVolume(float volume) = 0;
    virtual float getVolume() const = 0;

    // The 3D values are not kept: the getters report zeros.
    virtual void setPosition(const float* v) = 0;
    virtual void getPosition(float* v) const = 0;
    virtual void setVelocity(const float* v) = 0;
    virtual void getVelocity(float* v) const = 0;
    virtual void setDirection(const float* v) = 0;
    virtual void getDirection(float* v) const = 0;

    virtual void setLooping(bool looping) = 0;
    virtual bool isLooping() const = 0;
    virtual bool isStatic() const = 0;

    static bool getConstant(const char* name, Type& out) { return types.find(name, out); }
    static bool getConstant(Type type, const char*& out) { return types.find(type, out); }

protected:
    Type type_;

private:
    static const NameMap<Type, 3> types;
};

// What every source here shares: pitch, volume and looping stored as they
// are given, the 3D values dropped, and a clone that is the same source.
// Volume and looping are written by scripts and read by the mixer's hook.
class BasicSource : public Source {
public:
    using Source::Source;

    Source* clone() override {
        retain();
        return this;
    }
    void refresh() override {}

    void setPitch(float pitch) override { pitch_ = pitch; }
    float getPitch() const override { return pitch_; }
    void setVolume(float volume) override { volume_ = volume; }
    float getVolume() const override { return volume_; }

    void setPosition(const float*) override {}
    void getPosition(float* v) const override { zero3(v); }
    void setVelocity(const float*) override {}
    void getVelocity(float* v) const override { zero3(v); }
    void setDirection(const float*) override {}
    void getDirection(float* v) const override { zero3(v); }

    void setLooping(bool looping) override { looping_ = looping; }
    bool isLooping() const override { return looping_; }
    bool isStatic() const override { return type_ == TYPE_STATIC; }

private:
    static void zero3(float* v) { v[0] = v[1] = v[2] = 0.0f; }

    float pitch_ = 1.0f;
    std::atomic<float> volume_{1.0f};
    std::atomic<bool> looping_{false};
};

} // namespace audio
} // namespace jarn

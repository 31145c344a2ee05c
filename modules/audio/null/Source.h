#pragma once

#include "modules/audio/Source.h"

namespace jarn {
namespace audio {
namespace null {

// A silent source: always static, always stopped and finished.
class Source : public BasicSource {
public:
    Source() : BasicSource(TYPE_STATIC) {}

    void play() override {}
    void stop() override {}
    void pause() override {}
    void resume() override {}
    void rewind() override {}
    bool isStopped() const override { return true; }
    bool isFinished() const override { return true; }
};

} // namespace null
} // namespace audio
} // namespace jarn

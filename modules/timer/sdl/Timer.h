#pragma once

// The timer: measures frames for the main loop (the delta between the last
// two steps and a frames-per-second figure refreshed about once a second),
// sleeps, and reads two clocks. Every Lua state shares one timer, so its
// counters are guarded by a lock of its own.

#include <cstdint>
#include <mutex>

#include "runtime/Module.h"

namespace jarn {
namespace timer {
namespace sdl {

class Timer : public Module {
public:
    // Milliseconds since some origin, wrapping at 2^32.
    using TickSource = uint32_t (*)();

    // Starts SDL's timer; throws with SDL's error text when it cannot.
    // `ticks` replaces SDL's tick counter (for tests).
    explicit Timer(TickSource ticks = nullptr);
    ~Timer() override;
    const char* moduleName() const override { return "jarn.timer.sdl"; }

    // Counts a frame and measures the time since the previous step.
    void step();
    float getDelta() const;  // seconds between the last two steps
    float getFPS() const;

    // Waits delayMs milliseconds (nothing for 0 or less); a thread asked to
    // stop wakes up early.
    void sleep(int32_t delayMs) const;

    // Seconds since the tick counter started.
    float getTime() const;

    // Seconds since the last midnight (UTC) of the system clock, to the
    // microsecond.
    static double getMicroTime();

private:
    TickSource ticks_;
    uint32_t startTicks_ = 0;
    uint32_t currentTicks_ = 0;
    uint32_t previousTicks_ = 0;
    uint32_t lastFpsUpdate_ = 0;
    float fps_ = 0;
    float fpsUpdatePeriod_ = 1.0f;
    int32_t frames_ = 0;
    float delta_ = 0;
    mutable std::mutex lock_;
};

} // namespace sdl
} // namespace timer
} // namespace jarn

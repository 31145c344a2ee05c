#include <gtest/gtest.h>

#include <sys/time.h>

#include <atomic>
#include <cmath>

#include <SDL.h>

#include "Cancel.h"
#include "modules/timer/sdl/Timer.h"

using jarn::timer::sdl::Timer;

namespace {
uint32_t fakeNow = 0;
uint32_t fakeTicks() { return fakeNow; }
} // namespace

TEST(Timer, DeltaAndRateFollowTheTicks) {
    struct Step {
        uint32_t ticks;
        float delta, fps;
    };
    // Steps every 10 ms: the refresh waits for strictly more than a second,
    // and the step that crosses it counts itself.
    fakeNow = 0;
    Timer t(fakeTicks);
    EXPECT_EQ(t.getDelta(), 0.0f);
    EXPECT_EQ(t.getFPS(), 0.0f);
    for (uint32_t ms = 10; ms <= 990; ms += 10) {
        fakeNow = ms;
        t.step();
        ASSERT_EQ(t.getDelta(), 0.01f) << ms;
        ASSERT_EQ(t.getFPS(), 0.0f) << ms;
    }
    const Step steps[] = {
        {1000, 0.01f, 0.0f},   // exactly one second: not yet
        {1010, 0.01f, 101.0f}, // 101 steps divided by the nominal second
        {1500, 0.49f, 101.0f},
        {2010, 0.51f, 101.0f}, // exactly a second after the refresh
        {2011, 0.001f, 3.0f},
        {2011, 0.0f, 3.0f},
        {6000, 3.989f, 2.0f},
    };
    for (const Step& s : steps) {
        fakeNow = s.ticks;
        t.step();
        EXPECT_EQ(t.getDelta(), s.delta) << s.ticks;
        EXPECT_EQ(t.getFPS(), s.fps) << s.ticks;
    }
}

TEST(Timer, FirstStepMeasuresFromTheCounterStart) {
    fakeNow = 1500;
    Timer t(fakeTicks);
    t.step();
    EXPECT_EQ(t.getDelta(), 1.5f);
    EXPECT_EQ(t.getFPS(), 1.0f);
    EXPECT_EQ(t.getTime(), 1.5f);

    // The tick counter wraps; differences stay right across it.
    Timer w(fakeTicks);
    fakeNow = 0xFFFFFFF0u;
    w.step();
    fakeNow = 0x10;
    w.step();
    EXPECT_EQ(w.getDelta(), 0.032f);
}

TEST(Timer, SleepAndClocks) {
    Timer t;
    uint32_t before = SDL_GetTicks();
    t.sleep(0);
    t.sleep(-5);
    t.sleep(2);
    EXPECT_GE(SDL_GetTicks() - before, 2u);
    float time = t.getTime();
    EXPECT_GE(time, 0.002f);

    // The microsecond clock lies between two readings of the system clock
    // taken around it, to the microsecond, at any time of day.
    auto secondsOfDay = [] {
        timeval tv;
        gettimeofday(&tv, nullptr);
        return tv.tv_sec % 86400 + tv.tv_usec / 1e6;
    };
    double earlier = secondsOfDay();
    double micro = Timer::getMicroTime();
    double later = secondsOfDay();
    if (earlier <= later) { // not across midnight
        EXPECT_GE(micro, earlier - 1e-7);
        EXPECT_LE(micro, later + 1e-7);
    }

    // A thread asked to stop does not sleep on.
    std::atomic<bool> stop(true);
    jarn::set_current_stop_flag(&stop);
    t.sleep(600000);
    jarn::set_current_stop_flag(nullptr);
}

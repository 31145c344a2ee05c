/*
 * Measures frames from a millisecond tick source. Each step shifts the last reading back, takes a
 * new one and derives the delta and, once over a second has gathered, the frame rate. The getters
 * for these return what the latest step stored, under the same lock.
 */
#include "Timer.h"

#include <sys/time.h>

#include <SDL.h>

#include "runtime/Cancel.h"
#include "runtime/Exception.h"

namespace jarn {
namespace timer {
namespace sdl {

namespace {
uint32_t sdlTicks() { return SDL_GetTicks(); }
} // namespace

Timer::Timer(TickSource ticks) : ticks_(ticks ? ticks : sdlTicks) {
    // A throw here means the destructor never runs, so a failed start is not matched by a quit.
    if (SDL_InitSubSystem(SDL_INIT_TIMER) < 0)
        throw Exception(Exception::Verbatim{}, SDL_GetError());
}

Timer::~Timer() { SDL_QuitSubSystem(SDL_INIT_TIMER); }

void Timer::step() {
    std::lock_guard<std::mutex> hold(lock_);
    frames_++;
    previousTicks_ = currentTicks_;
    currentTicks_ = ticks_();
    // Unsigned subtraction survives the counter's wrap: from 4294967290 to 10 gives 16 ms, a delta
    // of 0.016.
    delta_ = static_cast<float>(currentTicks_ - previousTicks_) / 1000.0f;
    float sinceUpdate = static_cast<float>(currentTicks_ - lastFpsUpdate_) / 1000.0f;
    if (sinceUpdate > fpsUpdatePeriod_) {
        fps_ = static_cast<float>(frames_) / fpsUpdatePeriod_;
        frames_ = 0;
        lastFpsUpdate_ = currentTicks_;
    }
}

float Timer::getDelta() const {
    std::lock_guard<std::mutex> hold(lock_);
    return delta_;
}

float Timer::getFPS() const {
    std::lock_guard<std::mutex> hold(lock_);
    return fps_;
}

void Timer::sleep(int32_t delayMs) const {
    // Tested before the cast, which would turn -1 into a wait of 4294967295 ms.
    if (delayMs > 0)
        cancellable_delay(static_cast<uint32_t>(delayMs));
}

float Timer::getTime() const { return static_cast<float>(ticks_() - startTicks_) / 1000.0f; }

// In double precision: a float keeps only about 1/128 s late in the day.
double Timer::getMicroTime() {
    timeval tv;
    gettimeofday(&tv, nullptr);
    return static_cast<double>(tv.tv_sec % 86400) + static_cast<double>(tv.tv_usec) / 1000000.0;
}

} // namespace sdl
} // namespace timer
} // namespace jarn

/*
 * Keeps a pointer to a stop flag for each thread; without one, a thread sleeps in one piece.
 */
#include "Cancel.h"

#include <SDL.h>

namespace jarn {

namespace {
thread_local std::atomic<bool>* currentStopFlag = nullptr;
const uint32_t SLICE_MS = 10;
} // namespace

void set_current_stop_flag(std::atomic<bool>* flag) { currentStopFlag = flag; }

bool stop_requested() { return currentStopFlag && currentStopFlag->load(std::memory_order_acquire); }

void cancellable_delay(uint32_t delayMs) {
    if (!currentStopFlag) {
        SDL_Delay(delayMs);
        return;
    }
    // 25 ms is slept as 10, 10 and 5, with the flag read before each slice.
    while (delayMs > 0 && !stop_requested()) {
        uint32_t slice = delayMs < SLICE_MS ? delayMs : SLICE_MS;
        SDL_Delay(slice);
        delayMs -= slice;
    }
}

} // namespace jarn

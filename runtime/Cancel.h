#pragma once

#include <atomic>
#include <cstdint>

namespace jarn {

// Stopping a thread is cooperative: the thread that runs a Lua state may be
// asked to stop through a flag. Waits that could block for long (sleeps,
// waiting for a mailbox value) wait in short slices and return early once
// the flag of the calling thread is set; the thread's own Lua hook then ends
// its script.

// Sets (or clears, with null) the stop flag of the calling thread.
void set_current_stop_flag(std::atomic<bool>* flag);

// True when the calling thread has been asked to stop.
bool stop_requested();

// Sleeps for delayMs milliseconds, returning early when the calling thread
// is asked to stop.
void cancellable_delay(uint32_t delayMs);

} // namespace jarn

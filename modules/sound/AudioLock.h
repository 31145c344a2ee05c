#pragma once

#include <SDL.h>

namespace jarn {
namespace sound {

// Holds SDL's audio lock for its scope. The mixing callback runs under the
// same lock, so whatever is done here never overlaps a streaming source's
// decoding on the audio thread. Without an open audio device it does
// nothing; the lock is recursive.
class AudioLock {
public:
    AudioLock() { SDL_LockAudio(); }
    ~AudioLock() { SDL_UnlockAudio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

} // namespace sound
} // namespace jarn

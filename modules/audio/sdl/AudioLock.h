#pragma once

#include <SDL.h>

namespace jarn {
namespace audio {
namespace sdl {

// Holds SDL's audio lock for its scope. The mixing callback runs under the
// same lock, so whatever is done here never overlaps the mixer's work on
// the audio thread (a stream's hook included). Without an open audio device
// it does nothing; the lock is recursive.
class AudioLock {
public:
    AudioLock() { SDL_LockAudio(); }
    ~AudioLock() { SDL_UnlockAudio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

} // namespace sdl
} // namespace audio
} // namespace jarn

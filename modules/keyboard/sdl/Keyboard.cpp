/*
 * Reports held keys and sets or reads key repeat through SDL, translating keys by two constant
 * tables. Calls into SDL are made under the video lock, while the table lookups need none.
 */
#include "Keyboard.h"

#include <SDL.h>

#include "runtime/VideoCall.h"

namespace jarn {
namespace keyboard {
namespace sdl {

namespace {
const event::KeyNames keys = event::makeKeyNames();
const event::KeyCodes keyCodes = event::makeKeyCodes();

const int32_t DEFAULT_DELAY_MS = 500;
const int32_t DEFAULT_INTERVAL_MS = 30;
} // namespace

bool Keyboard::isDown(Key key) const {
    int32_t code = 0;
    // A key without an SDL code counts as not held; this also keeps an unset code from indexing
    // the state array.
    if (!toSdl(key, code))
        return false;
    VideoCall call;
    const Uint8* state = SDL_GetKeyState(nullptr);
    return state && state[code] == 1;
}

// For either value -1 selects the default above. A delay of 0 turns repeat off in SDL. Returns
// SDL's result, 0 on success and -1 on failure.
int Keyboard::setKeyRepeat(int32_t delayMs, int32_t intervalMs) {
    if (delayMs == -1)
        delayMs = DEFAULT_DELAY_MS;
    if (intervalMs == -1)
        intervalMs = DEFAULT_INTERVAL_MS;
    VideoCall call;
    return SDL_EnableKeyRepeat(delayMs, intervalMs);
}

int32_t Keyboard::getKeyRepeatDelay() const {
    VideoCall call;
    int delay = 0, interval = 0;
    SDL_GetKeyRepeat(&delay, &interval);
    return delay;
}

int32_t Keyboard::getKeyRepeatInterval() const {
    VideoCall call;
    int delay = 0, interval = 0;
    SDL_GetKeyRepeat(&delay, &interval);
    return interval;
}

bool Keyboard::getConstant(const char* name, Key& out) { return keys.find(name, out); }
bool Keyboard::getConstant(Key value, const char*& out) { return keys.find(value, out); }
bool Keyboard::toSdl(Key key, int32_t& code) { return keyCodes.find(key, code); }
bool Keyboard::fromSdl(int32_t code, Key& key) { return keyCodes.find(code, key); }

} // namespace sdl
} // namespace keyboard
} // namespace jarn

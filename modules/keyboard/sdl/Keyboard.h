#pragma once

// The keyboard over SDL 1.2's key state, which SDL updates while events are
// pumped. It keeps no state of its own: the key repeat lives in SDL.

#include <cstdint>

#include "modules/event/Keys.h"
#include "modules/keyboard/Keyboard.h"

namespace jarn {
namespace keyboard {
namespace sdl {

using event::Key;

class Keyboard : public keyboard::Keyboard {
public:
    const char* moduleName() const override { return "jarn.keyboard.sdl"; }

    // True when SDL last saw the key held down.
    bool isDown(Key key) const;

    // Milliseconds; -1 means 500 for the delay and 30 for the interval, a
    // delay of 0 turns repeat off. Answers SDL's result (0, or -1 when SDL
    // refuses a negative value).
    int setKeyRepeat(int32_t delayMs, int32_t intervalMs);
    int32_t getKeyRepeatDelay() const;
    int32_t getKeyRepeatInterval() const;

    static bool getConstant(const char* name, Key& out);
    static bool getConstant(Key value, const char*& out);
    static bool toSdl(Key key, int32_t& code);
    static bool fromSdl(int32_t code, Key& key);
};

} // namespace sdl
} // namespace keyboard
} // namespace jarn

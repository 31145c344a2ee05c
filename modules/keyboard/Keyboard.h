#pragma once

// The keyboard module: whether a key is held down, and the key repeat of
// key events.

#include "runtime/Module.h"

namespace jarn {
namespace keyboard {

class Keyboard : public Module {
public:
    ~Keyboard() override = 0;
};

} // namespace keyboard
} // namespace jarn

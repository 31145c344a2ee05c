#pragma once

// The joystick module: names, axes, trackballs, buttons and hats of every
// joystick the platform knows. Joysticks and their parts are numbered from
// 0 in scripts, as the platform numbers them.

#include "runtime/Module.h"

namespace jarn {
namespace joystick {

class Joystick : public Module {
public:
    ~Joystick() override = 0;
};

} // namespace joystick
} // namespace jarn

#include "Joystick.h"

namespace jarn {
namespace joystick {

Joystick::~Joystick() {}

} // namespace joystick
} // namespace jarn

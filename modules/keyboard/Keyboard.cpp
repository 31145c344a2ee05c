#include "Keyboard.h"

namespace jarn {
namespace keyboard {

Keyboard::~Keyboard() {}

} // namespace keyboard
} // namespace jarn

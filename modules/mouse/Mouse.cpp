#include "Mouse.h"

namespace jarn {
namespace mouse {

Mouse::~Mouse() {}

} // namespace mouse
} // namespace jarn

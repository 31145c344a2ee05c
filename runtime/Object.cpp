/*
 * Defines the destructor body that derived classes call, and the plain counted release.
 */
#include "Object.h"

namespace jarn {

Object::~Object() {}

void Object::release() {
    if (dropReference() <= 0)
        delete this;
}

} // namespace jarn

/*
 * Holds one value for passing between threads, tagged by kind_: strings are copied, objects are
 * retained, and the destructor undoes whichever of the two the tag names.
 */
#include "ThreadVariant.h"

#include <cstring>

namespace jarn {
namespace thread {
namespace sdl {

ThreadVariant::ThreadVariant(bool boolean) : kind_(BOOLEAN) { value_.boolean = boolean; }

ThreadVariant::ThreadVariant(double number) : kind_(NUMBER) { value_.number = number; }

ThreadVariant::ThreadVariant(const char* text, size_t length) : kind_(STRING), length_(length) {
    // Zero bytes inside the text survive, as length decides: 3 bytes take 4, the last one staying
    // zero as terminator.
    value_.string = new char[length + 1]();
    memcpy(value_.string, text, length);
}

ThreadVariant::ThreadVariant(const char* text) : ThreadVariant(text, strlen(text)) {}

ThreadVariant::ThreadVariant(void* pointer) : kind_(LIGHTUSERDATA) { value_.pointer = pointer; }

ThreadVariant::ThreadVariant(TypeId typeId, TypeBits typeBits, Object* object)
    : kind_(OBJECT), typeId_(typeId), typeBits_(typeBits) {
    value_.object = object;
    object->retain();
}

ThreadVariant::~ThreadVariant() {
    if (kind_ == STRING)
        delete[] value_.string;
    else if (kind_ == OBJECT)
        value_.object->release();
}

} // namespace sdl
} // namespace thread
} // namespace jarn

#pragma once

#include <cstddef>

#include "runtime/Object.h"
#include "runtime/types.h"

namespace jarn {
namespace thread {
namespace sdl {

// A value on its way from one Lua state to another: a copy that belongs to
// no state. Booleans, numbers (doubles, as Lua's) and strings (every byte,
// zeros included) are copied; a light userdata is
// kept as the bare pointer; an engine object is held by one reference
// together with its type, so the receiving state gets a proxy of the same
// object.
class ThreadVariant : public Object {
public:
    enum Kind {
        BOOLEAN = 1,
        NUMBER,
        STRING,
        LIGHTUSERDATA,
        OBJECT,
    };

    explicit ThreadVariant(bool boolean);
    explicit ThreadVariant(double number);
    // Copies `length` bytes of `text` and a terminating zero.
    ThreadVariant(const char* text, size_t length);
    // Copies the text up to its first zero byte.
    explicit ThreadVariant(const char* text);
    explicit ThreadVariant(void* pointer);
    // Retains the object.
    ThreadVariant(TypeId typeId, TypeBits typeBits, Object* object);
    ~ThreadVariant() override;

    Kind kind() const { return kind_; }
    bool boolean() const { return value_.boolean; }
    double number() const { return value_.number; }
    const char* string() const { return value_.string; }
    size_t stringLength() const { return length_; }
    void* pointer() const { return value_.pointer; }
    Object* object() const { return value_.object; }
    TypeId typeId() const { return typeId_; }
    TypeBits typeBits() const { return typeBits_; }

private:
    Kind kind_;
    union {
        bool boolean;
        double number;
        char* string;
        void* pointer;
        Object* object;
    } value_;
    size_t length_ = 0; // of a string
    TypeId typeId_ = INVALID_ID;
    TypeBits typeBits_ = TypeBits{0, 0};
};

} // namespace sdl
} // namespace thread
} // namespace jarn

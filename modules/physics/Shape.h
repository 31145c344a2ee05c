#pragma once

#include "runtime/Object.h"

namespace jarn {
namespace physics {

// Base of every shape a script can hold: the kinds and their names.
class Shape : public Object {
public:
    static constexpr TypeId typeId = SHAPE_ID;

    enum Type { SHAPE_INVALID = 0, SHAPE_CIRCLE, SHAPE_POLYGON, SHAPE_MAX_ENUM };

    // The kind of this one.
    virtual Type getType() const = 0;

    // Name to kind and kind to name; false (out untouched) when unknown.
    static bool getConstant(const char* in, Type& out);
    static bool getConstant(Type in, const char*& out);
};

} // namespace physics
} // namespace jarn

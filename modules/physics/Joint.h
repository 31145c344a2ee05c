#pragma once

#include "runtime/Object.h"

namespace jarn {
namespace physics {

// Base of every joint a script can hold: the kinds and their names.
class Joint : public Object {
public:
    static constexpr TypeId typeId = JOINT_ID;

    enum Type {
        JOINT_INVALID = 0,
        JOINT_DISTANCE,
        JOINT_REVOLUTE,
        JOINT_PRISMATIC,
        JOINT_MOUSE,
        JOINT_PULLEY,
        JOINT_GEAR,
        JOINT_MAX_ENUM
    };

    // The kind of this one.
    virtual Type getType() const = 0;

    // Name to kind and kind to name; false (out untouched) when unknown.
    static bool getConstant(const char* in, Type& out);
    static bool getConstant(Type in, const char*& out);
};

} // namespace physics
} // namespace jarn

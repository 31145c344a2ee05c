/*
 * Translates joint kinds to script names and back through one table, so both directions agree.
 */
#include "Joint.h"

#include "runtime/NameMap.h"

namespace jarn {
namespace physics {

namespace {

// JOINT_INVALID has no entry here, so it has no name; a new kind needs its own line.
const NameMap<Joint::Type, Joint::JOINT_MAX_ENUM>::Entry typeEntries[] = {
    {"distance", Joint::JOINT_DISTANCE},   {"revolute", Joint::JOINT_REVOLUTE}, {"prismatic", Joint::JOINT_PRISMATIC},
    {"mouse", Joint::JOINT_MOUSE},         {"pulley", Joint::JOINT_PULLEY},     {"gear", Joint::JOINT_GEAR},
};
const NameMap<Joint::Type, Joint::JOINT_MAX_ENUM> types(typeEntries);

} // namespace

bool Joint::getConstant(const char* in, Type& out) { return types.find(in, out); }
bool Joint::getConstant(Type in, const char*& out) { return types.find(in, out); }

} // namespace physics
} // namespace jarn

/*
 * Translates shape kinds to script names and back through one shared table.
 */
#include "Shape.h"

#include "runtime/NameMap.h"

namespace jarn {
namespace physics {

namespace {

// SHAPE_INVALID is left out and so has no name; a new kind needs an entry.
const NameMap<Shape::Type, Shape::SHAPE_MAX_ENUM>::Entry typeEntries[] = {
    {"circle", Shape::SHAPE_CIRCLE},
    {"polygon", Shape::SHAPE_POLYGON},
};
const NameMap<Shape::Type, Shape::SHAPE_MAX_ENUM> types(typeEntries);

} // namespace

bool Shape::getConstant(const char* in, Type& out) { return types.find(in, out); }
bool Shape::getConstant(Type in, const char*& out) { return types.find(in, out); }

} // namespace physics
} // namespace jarn

/*
 * Ties the source types to the names "static" and "stream" for lookup either way.
 */
#include "Source.h"

namespace jarn {
namespace audio {

namespace {
const NameMap<Source::Type, 3>::Entry typeEntries[] = {
    {"static", Source::TYPE_STATIC},
    {"stream", Source::TYPE_STREAM},
};
} // namespace

const NameMap<Source::Type, 3> Source::types(typeEntries);

} // namespace audio
} // namespace jarn

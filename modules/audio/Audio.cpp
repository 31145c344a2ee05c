#include "Audio.h"

namespace jarn {
namespace audio {

Audio::~Audio() {}

} // namespace audio
} // namespace jarn

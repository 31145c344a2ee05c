#include "Sound.h"

#include "modules/sound/lullaby/ModPlugDecoder.h"
#include "modules/sound/lullaby/VorbisDecoder.h"

namespace jarn {
namespace sound {
namespace lullaby {

namespace {

// Releases the file data when the scope ends; a decoder holds its own
// reference to it.
struct Released {
    Object* object;
    ~Released() { object->release(); }
};

} // namespace

sound::Decoder* Sound::newDecoder(filesystem::File* file, int32_t bufferSize, int32_t sampleRate) {
    filesystem::FileData* data = file->read(-1);
    Released held{data};
    std::string extension = file->getExtension();
    if (ModPlugDecoder::accepts(extension))
        return new ModPlugDecoder(data, extension, bufferSize, sampleRate);
    if (VorbisDecoder::accepts(extension))
        return new VorbisDecoder(data, extension, bufferSize, sampleRate);
    return nullptr;
}

} // namespace lullaby
} // namespace sound
} // namespace jarn

#include "Sound.h"

#include "modules/sound/lullaby/ModPlugDecoder.h"
#include "modules/sound/lullaby/VorbisDecoder.h"

namespace jarn {
namespace sound {
namespace lullaby {

sound::Decoder* Sound::newDecoder(filesystem::File* file, int32_t bufferSize, int32_t sampleRate) {
    // A decoder holds its own reference to the data.
    Hold<filesystem::FileData> held(file->read(-1));
    filesystem::FileData* data = held.get();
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

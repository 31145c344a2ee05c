#include "Decoder.h"

#include <new>

#include "modules/sound/SoundData.h"
#include "runtime/Exception.h"

namespace jarn {
namespace sound {
namespace lullaby {

Decoder::Decoder(Data* data, const std::string& extension, int32_t bufferSize, int32_t sampleRate)
    : data_(data), extension_(extension), bufferSize_(bufferSize), sampleRate_(sampleRate), buffer_(nullptr) {
    // Less than one frame of 16-bit stereo could never hold a block.
    if (bufferSize < 4)
        throw Exception("Invalid decoder buffer size: %d", static_cast<int>(bufferSize));
    buffer_ = new (std::nothrow) char[bufferSize];
    if (!buffer_)
        throw outOfMemory();
    data_->retain();
}

Decoder::~Decoder() {
    delete[] buffer_;
    data_->release();
}

} // namespace lullaby
} // namespace sound
} // namespace jarn

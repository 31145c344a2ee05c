#pragma once

#include <cstdint>
#include <string>

#include "runtime/Data.h"
#include "modules/sound/Decoder.h"

namespace jarn {
namespace sound {
namespace lullaby {

// What every decoder here shares: the encoded file (retained for the
// decoder's life), its extension, the block buffer and the end flag.
class Decoder : public sound::Decoder {
public:
    // The sample rates, in Hz, that decoders here make sound at: what
    // libmodplug can render, and what an Ogg file's header may say.
    static const int32_t MIN_RATE = 4000;
    static const int32_t MAX_RATE = 192000;
    static bool isPlayableRate(int64_t rate) { return rate >= MIN_RATE && rate <= MAX_RATE; }

    // Throws Exception for a buffer size below one 4-byte frame: such a
    // decoder could never produce a block.
    Decoder(Data* data, const std::string& extension, int32_t bufferSize, int32_t sampleRate);
    ~Decoder() override;

    int32_t getSize() const override { return bufferSize_; }
    void* getBuffer() const override { return buffer_; }
    bool isFinished() const override { return eof_; }
    int32_t getSampleRate() const override { return sampleRate_; }
    // The block buffer and the encoded file it keeps.
    size_t nativeSize() const override { return size_t(bufferSize_) + data_->getSize(); }

protected:
    Data* data_;
    std::string extension_;
    int32_t bufferSize_;
    int32_t sampleRate_;
    char* buffer_;
    bool eof_ = false;
};

} // namespace lullaby
} // namespace sound
} // namespace jarn

#pragma once

// Drives one decoder over fuzzed bytes the way the engine does: blocks
// decoded to a bound, a rewind, a seek, a clone, and whole sound data.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Data.h"
#include "modules/sound/SoundData.h"
#include "modules/sound/lullaby/Decoder.h"

namespace jarn {
namespace fuzz {

// The fuzzed bytes as the encoded file a decoder retains.
class InputData : public Data {
public:
    InputData(const uint8_t* data, size_t size) : bytes_(reinterpret_cast<const char*>(data), size) {}
    void* getPointer() const override { return const_cast<char*>(bytes_.data()); }
    uint32_t getSize() const override { return static_cast<uint32_t>(bytes_.size()); }

private:
    std::string bytes_;
};

// Decodes at most `blocks` blocks, checking every answer.
inline void decodeSome(sound::Decoder* d, int blocks) {
    for (int i = 0; i < blocks; ++i) {
        int32_t n = d->decode();
        if (n > d->getSize() || n < -1)
            abort();
        if (n <= 0)
            break;
    }
}

// `make` builds the decoder over the data, throwing when it refuses it.
template <typename Make>
void driveDecoder(const uint8_t* data, size_t size, Make make) {
    InputData* input = new InputData(data, size);
    sound::Decoder* decoder = nullptr;
    try {
        decoder = make(input);
    } catch (const std::exception&) {
    }
    input->release();
    if (!decoder)
        return;
    decodeSome(decoder, 64);
    decoder->rewind();
    decodeSome(decoder, 8);
    decoder->seek(0.05f);
    decodeSome(decoder, 8);
    decoder->seek(1e9f);
    decodeSome(decoder, 8);
    sound::Decoder* copy = decoder->clone();
    decodeSome(copy, 8);
    copy->release();
    // Whole sound data only for sounds short enough to decode quickly.
    if (decoder->rewind()) {
        int blocks = 0;
        while (blocks < 256 && !decoder->isFinished() && decoder->decode() > 0)
            ++blocks;
        if (blocks < 256 && decoder->rewind()) {
            sound::SoundData whole(decoder);
            if (whole.getSize() > 0 && !whole.getPointer())
                abort();
        }
    }
    decoder->release();
}

} // namespace fuzz
} // namespace jarn

/*
 * Builds one malloc'd block of sample bytes, either by draining a decoder block by block or by
 * sizing it up front and filling it. size_ counts the bytes that hold sound; with none it is 0,
 * and the sample accessors then ignore or zero every index. Those accessors check the index
 * against size_ before they touch data_.
 */
#include "SoundData.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "modules/sound/Decoder.h"
#include "runtime/Exception.h"

namespace jarn {
namespace sound {

namespace {

// value * scale truncated toward zero into [low, high]; NaN gives 0.
int64_t scaled(float value, float scale, int64_t low, int64_t high) {
    float product = value * scale;
    if (std::isnan(product))
        return 0;
    if (product <= static_cast<float>(low))
        return low;
    // As a float INT32_MAX rounds up to 2147483648, so >= also catches a product of exactly that.
    if (product >= static_cast<float>(high))
        return high;
    return static_cast<int64_t>(product);
}

} // namespace

SoundData::SoundData(Decoder* decoder) {
    for (;;) {
        int32_t n;
        int32_t capacity = decoder->getSize();
        {
            // A streaming source may be decoding the same decoder on the
            // audio thread; each block is taken whole under the decoder's
            // own lock, never SDL's, so nothing else waits on this decode.
            std::lock_guard<FairMutex> lock(decoder->mutex());
            n = decoder->decode();
            if (n > 0) {
                if (n > capacity)
                    n = capacity;
                // Summed in 64 bits, and with the full capacity because realloc below asks for
                // that much. Past the limit the sound ends with the blocks already stored.
                if (static_cast<int64_t>(size_) + capacity > INT32_MAX)
                    break;
                char* grown = static_cast<char*>(realloc(data_, static_cast<size_t>(size_) + capacity));
                if (!grown) {
                    // The destructor does not run when a constructor throws, so the old block,
                    // which a failed realloc leaves allocated, is freed here.
                    free(data_);
                    data_ = nullptr;
                    throw outOfMemory();
                }
                data_ = grown;
                memcpy(data_ + size_, decoder->getBuffer(), static_cast<size_t>(n));
            }
        }
        if (n <= 0)
            break;
        size_ += n;
    }
    channels_ = decoder->getChannels();
    bits_ = decoder->getBits();
    sampleRate_ = decoder->getSampleRate();
}

SoundData::SoundData(int32_t samples, int32_t sampleRate, int32_t bits, int32_t channels)
    : sampleRate_(sampleRate), bits_(bits), channels_(channels) {
    allocate(samples);
    // Silence: 0 for signed 16-bit values, the middle of the byte for
    // unsigned ones.
    if (size_ > 0)
        memset(data_, bits_ == 16 ? 0 : 128, static_cast<size_t>(size_));
}

SoundData::SoundData(const void* bytes, int32_t samples, int32_t sampleRate, int32_t bits, int32_t channels)
    : sampleRate_(sampleRate), bits_(bits), channels_(channels) {
    allocate(samples);
    if (size_ > 0)
        memcpy(data_, bytes, static_cast<size_t>(size_));
}

SoundData::~SoundData() { free(data_); }

void SoundData::allocate(int32_t samples) {
    // bits_ must be set before this call. 1200000000 samples at 16 bits make 2400000000 bytes,
    // which only the 64-bit product can hold and the next check refuses.
    int64_t size = static_cast<int64_t>(samples) * (bits_ / 8);
    if (size > INT32_MAX)
        throw outOfMemory();
    if (size <= 0)
        return;
    data_ = static_cast<char*>(malloc(static_cast<size_t>(size)));
    if (!data_)
        throw outOfMemory();
    size_ = static_cast<int32_t>(size);
}

int32_t SoundData::valueCount() const {
    int32_t width = bits_ / 8;
    return width > 0 ? size_ / width : 0;
}

void SoundData::setSample(int32_t i, float value) {
    if (i < 0 || i >= valueCount())
        return;
    if (bits_ == 16) {
        // Loud values wrap, they do not clip: 1.5 gives 49150, stored as -16386.
        int16_t stored = static_cast<int16_t>(static_cast<uint16_t>(scaled(value, 32767.0f, INT32_MIN, INT32_MAX)));
        memcpy(data_ + 2 * static_cast<size_t>(i), &stored, 2);
    } else {
        data_[i] = static_cast<char>(static_cast<uint8_t>(scaled(value, 255.0f, 0, UINT32_MAX)));
    }
}

float SoundData::getSample(int32_t i) const {
    if (i < 0 || i >= valueCount())
        return 0.0f;
    if (bits_ == 16) {
        int16_t stored;
        memcpy(&stored, data_ + 2 * static_cast<size_t>(i), 2);
        // The lowest stored value, -32768, reads slightly below -1.
        return static_cast<float>(stored) / 32767.0f;
    }
    return static_cast<float>(static_cast<uint8_t>(data_[i])) / 255.0f;
}

} // namespace sound
} // namespace jarn

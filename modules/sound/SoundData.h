#pragma once

#include <cstdint>
#include <new>

#include "runtime/Data.h"
#include "runtime/Exception.h"

namespace jarn {
namespace sound {

class Decoder;

// What the sound and audio modules throw when an allocation fails: one
// message wherever it happens.
inline Exception outOfMemory() { return Exception(Exception::Verbatim{}, "Out of memory."); }

// Decoded sound in memory: interleaved sample values with their rate, width
// and channel count. A 16-bit value is a signed integer in host byte order;
// a value of any other width is one unsigned byte.
//
// Single values are addressed by their index in the interleaved stream, not
// by frame. The number of addressable values is size / (bits / 8), none when
// bits is below 8.
class SoundData : public Data {
public:
    static constexpr TypeId typeId = SOUND_DATA_ID;

    // Decodes `decoder` from where it stands to its end and keeps every byte
    // it produced. A decoding error ends the sound there. The decoder is
    // neither retained nor released, and is left at its end.
    explicit SoundData(Decoder* decoder);

    // `samples` values of all channels together, size = samples * (bits / 8)
    // bytes, all silence (0 at 16 bits, 128 as a byte value). A size below 0
    // counts as 0.
    SoundData(int32_t samples, int32_t sampleRate, int32_t bits, int32_t channels);

    // The same, filled from `bytes`.
    SoundData(const void* bytes, int32_t samples, int32_t sampleRate, int32_t bits, int32_t channels);

    ~SoundData() override;

    void* getPointer() const override { return data_; }
    uint32_t getSize() const override { return static_cast<uint32_t>(size_); }
    size_t nativeSize() const override { return size_t(size_); }

    virtual int32_t getChannels() const { return channels_; }
    virtual int32_t getBits() const { return bits_; }
    virtual int32_t getSampleRate() const { return sampleRate_; }

    // Index i outside 0 .. count - 1 is ignored (set) or reads 0.0 (get).
    // 16 bits: value * 32767, truncated, low 16 bits kept; else value * 255
    // as an unsigned integer (negatives give 0), low 8 bits kept.
    void setSample(int32_t i, float value);
    float getSample(int32_t i) const;

private:
    void allocate(int32_t samples);
    int32_t valueCount() const;

    char* data_ = nullptr;
    int32_t size_ = 0;
    int32_t sampleRate_ = 0;
    int32_t bits_ = 0;
    int32_t channels_ = 0;
};

} // namespace sound
} // namespace jarn

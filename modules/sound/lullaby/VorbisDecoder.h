#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <tremor/ivorbisfile.h>

#include "modules/sound/lullaby/Decoder.h"

namespace jarn {
namespace sound {
namespace lullaby {

// The encoded bytes Tremor reads through the callbacks below.
struct VorbisMemorySource {
    const unsigned char* bytes;
    int32_t count;
    int32_t position;
};

// Tremor's read, seek, close and tell over a VorbisMemorySource. Reads
// answer bytes copied; seeks keep the position within 0 .. count and answer
// 0, or -1 for a whence other than SEEK_SET, SEEK_CUR and SEEK_END.
size_t vorbisRead(void* destination, size_t size, size_t count, void* source);
int vorbisSeek(void* source, ogg_int64_t offset, int whence);
int vorbisClose(void* source);
long vorbisTell(void* source);

// Ogg Vorbis through Tremor: 16-bit samples at the file's own rate and
// channel count (the requested rate is ignored; nothing is resampled).
class VorbisDecoder : public Decoder {
public:
    // Throws "Could not read Ogg bitstream" when Tremor cannot open the data,
    // and "Chained Ogg streams of different formats are not supported." for
    // a file of chained streams whose rates or channel counts differ, and
    // "Unsupported Ogg sample rate: %ld Hz (4000 to 192000 Hz are played)."
    // for a rate outside MIN_RATE .. MAX_RATE.
    VorbisDecoder(Data* data, const std::string& extension, int32_t bufferSize, int32_t sampleRate);
    ~VorbisDecoder() override;

    // "ogg" and "oga", compared exactly.
    static bool accepts(const std::string& extension);

    sound::Decoder* clone() override;
    // Fills whole frames; the end flag turns true when Tremor has no more
    // samples to give.
    int32_t decode() override;
    bool seek(float seconds) override;
    bool rewind() override;
    bool isSeekable() override;
    int32_t getChannels() const override;
    int32_t getBits() const override { return 16; }
    int32_t getSampleRate() const override;
    // Tremor's state for one open stream comes to about 128 kB (measured
    // for mono and stereo streams at 22050 and 44100 Hz).
    size_t nativeSize() const override { return Decoder::nativeSize() + 128 * 1024; }

private:
    VorbisMemorySource source_;
    OggVorbis_File file_;
    vorbis_info* info_ = nullptr;
    vorbis_comment* comment_ = nullptr;
};

} // namespace lullaby
} // namespace sound
} // namespace jarn

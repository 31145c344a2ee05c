#include "VorbisDecoder.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "runtime/Exception.h"

namespace jarn {
namespace sound {
namespace lullaby {

size_t vorbisRead(void* destination, size_t size, size_t count, void* source) {
    VorbisMemorySource* s = static_cast<VorbisMemorySource*>(source);
    uint32_t want = static_cast<uint32_t>(size * count);
    uint32_t remaining = static_cast<uint32_t>(s->count - s->position);
    uint32_t n = want < remaining ? want : remaining;
    if (n != 0) {
        memcpy(destination, s->bytes + s->position, n);
        s->position += static_cast<int32_t>(n);
    }
    return n;
}

int vorbisSeek(void* source, ogg_int64_t offset, int whence) {
    VorbisMemorySource* s = static_cast<VorbisMemorySource*>(source);
    int64_t target;
    switch (whence) {
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = s->position + (offset > s->count - s->position ? s->count - s->position : offset);
        break;
    case SEEK_END:
        target = offset > 0 ? static_cast<int64_t>(s->count) : s->count + offset;
        break;
    default:
        // Unwinding through the library is not possible; it is told no.
        return -1;
    }
    if (target > s->count)
        target = s->count;
    if (target < 0)
        target = 0;
    s->position = static_cast<int32_t>(target);
    return 0;
}

int vorbisClose(void*) { return 1; }

long vorbisTell(void* source) { return static_cast<VorbisMemorySource*>(source)->position; }

VorbisDecoder::VorbisDecoder(Data* data, const std::string& extension, int32_t bufferSize, int32_t sampleRate)
    : Decoder(data, extension, bufferSize, sampleRate) {
    source_ = {static_cast<const unsigned char*>(data->getPointer()), static_cast<int32_t>(data->getSize()), 0};
    ov_callbacks callbacks = {vorbisRead, vorbisSeek, vorbisClose, vorbisTell};
    if (ov_open_callbacks(&source_, &file_, nullptr, 0, callbacks) < 0)
        throw Exception("Could not read Ogg bitstream");
    // Opening a file of chained streams leaves the library at the start of
    // the last one; decoding starts at the first. Every part must have the
    // first one's format, which is the one reported.
    if (ov_seekable(&file_))
        ov_pcm_seek(&file_, 0);
    info_ = ov_info(&file_, -1);
    comment_ = ov_comment(&file_, -1);
    for (int part = 1; info_ && part < ov_streams(&file_); ++part) {
        vorbis_info* other = ov_info(&file_, part);
        if (!other || other->channels != info_->channels || other->rate != info_->rate) {
            ov_clear(&file_);
            throw Exception("Chained Ogg streams of different formats are not supported.");
        }
    }
    // A rate outside what the mixer's converter is built for would make a
    // stream decode without end, or a static copy of gigabytes.
    if (info_ && !isPlayableRate(info_->rate)) {
        long rate = info_->rate;
        ov_clear(&file_);
        throw Exception("Unsupported Ogg sample rate: %ld Hz (%d to %d Hz are played).", rate,
                        static_cast<int>(MIN_RATE), static_cast<int>(MAX_RATE));
    }
}

VorbisDecoder::~VorbisDecoder() { ov_clear(&file_); }

bool VorbisDecoder::accepts(const std::string& extension) { return extension == "ogg" || extension == "oga"; }

sound::Decoder* VorbisDecoder::clone() { return new VorbisDecoder(data_, extension_, bufferSize_, sampleRate_); }

int32_t VorbisDecoder::decode() {
    // Answers that make no progress (holes and the like) are asked again,
    // but not for ever.
    const int maxStalls = 64;
    int32_t frameBytes = 2 * getChannels();
    if (frameBytes <= 0)
        return -1;
    int32_t filled = 0;
    int stalls = 0;
    while (bufferSize_ - filled >= frameBytes) {
        int bitstream = 0;
        long r = ov_read(&file_, buffer_ + filled, bufferSize_ - filled, &bitstream);
        if (r <= OV_EREAD)
            return -1;
        if (r == 0) {
            eof_ = true;
            break;
        }
        if (r > 0) {
            filled += static_cast<int32_t>(r);
            stalls = 0;
        } else if (++stalls > maxStalls) {
            return -1;
        }
    }
    return filled;
}

bool VorbisDecoder::seek(float seconds) {
    double ms = std::trunc(static_cast<double>(seconds) * 1000.0);
    if (!std::isfinite(ms) || std::fabs(ms) > 9.0e18)
        return false;
    if (ov_time_seek(&file_, static_cast<ogg_int64_t>(ms)) != 0)
        return false;
    eof_ = false;
    return true;
}

bool VorbisDecoder::rewind() {
    if (ov_pcm_seek(&file_, 0) != 0)
        return false;
    eof_ = false;
    return true;
}

bool VorbisDecoder::isSeekable() { return ov_seekable(&file_) != 0; }

int32_t VorbisDecoder::getChannels() const { return info_ ? info_->channels : 0; }

int32_t VorbisDecoder::getSampleRate() const { return info_ ? static_cast<int32_t>(info_->rate) : 0; }

} // namespace lullaby
} // namespace sound
} // namespace jarn

/*
 * Resamples by moving a position through the input, rate / 44100 input frames per output frame,
 * and blending the two frames around it. Each call of convert must start at the first byte the
 * previous one left unused; finish follows the last block, and reset comes before starting over.
 * The format must pass check before convert is called, since frameBytes is a divisor there.
 */
#include "Converter.h"

#include <cstring>

#include "runtime/Exception.h"

namespace jarn {
namespace audio {
namespace sdl {

void SampleFormat::check() const {
    if (rate <= 0 || (bits != 8 && bits != 16) || (channels != 1 && channels != 2))
        throw Exception("Cannot play sound of this format (bits %d, channels %d, rate %d).", static_cast<int>(bits),
                        static_cast<int>(channels), static_cast<int>(rate));
}

Converter::Converter(const SampleFormat& format) : format_(format) {}

void Converter::reset() {
    index_ = 0;
    remainder_ = 0;
    held_[0] = held_[1] = 0;
    started_ = false;
}

// Rounds up, since an output frame is due at each step that falls before the input's end: 2 frames
// at 48000 Hz come to 1.84, so 2.
int64_t Converter::convertedFrames(int64_t inputFrames, int32_t rate) {
    if (inputFrames <= 0 || rate <= 0)
        return 0;
    return (inputFrames * SampleFormat::MIXER_RATE + rate - 1) / rate;
}

// One input frame as two 16-bit values.
void Converter::read(const uint8_t* input, int32_t frame, int32_t* out) const {
    const uint8_t* at = input + static_cast<size_t>(frame) * format_.frameBytes();
    for (int c = 0; c < format_.channels; ++c) {
        if (format_.bits == 8) {
            // Centres unsigned values on zero: 0 becomes -32768, 128 becomes 0 and 255 becomes
            // 32512.
            out[c] = (static_cast<int32_t>(at[c]) - 128) * 256;
        } else {
            int16_t v;
            memcpy(&v, at + 2 * c, 2);
            out[c] = v;
        }
    }
    if (format_.channels == 1)
        out[1] = out[0];
}

// Steps one output frame forward: rate / 44100 input frames.
void Converter::advance() {
    index_ += format_.rate / SampleFormat::MIXER_RATE;
    remainder_ += format_.rate % SampleFormat::MIXER_RATE;
    if (remainder_ >= SampleFormat::MIXER_RATE) {
        remainder_ -= SampleFormat::MIXER_RATE;
        ++index_;
    }
}

int32_t Converter::convert(const uint8_t* input, int32_t inputBytes, int16_t* output, int32_t outputFrames,
                           int32_t& usedBytes) {
    int32_t frames = inputBytes / format_.frameBytes();
    int32_t first = 0; // the input frame at index 1
    if (!started_ && frames > 0) {
        read(input, 0, held_);
        started_ = true;
        first = 1;
    }
    int32_t available = frames - first;
    int32_t written = 0;
    int32_t a[2], b[2];
    while (written < outputFrames && index_ < available) {
        if (index_ == 0) {
            a[0] = held_[0];
            a[1] = held_[1];
        } else {
            read(input, first + index_ - 1, a);
        }
        // The blend below needs 64 bits: a difference of up to 65535 times a remainder of up to
        // 44099 does not fit in int32_t.
        read(input, first + index_, b);
        for (int c = 0; c < 2; ++c)
            output[2 * written + c] = static_cast<int16_t>(
                a[c] + static_cast<int64_t>(b[c] - a[c]) * remainder_ / SampleFormat::MIXER_RATE);
        ++written;
        advance();
    }
    // Frames before the position are no longer needed: the last of them is
    // held for the next block.
    int32_t drop = index_ < available ? index_ : available;
    // At rates above 44100, index_ can pass the block's last frame; the surplus stays in it and
    // skips frames of the next block.
    if (drop > 0) {
        read(input, first + drop - 1, held_);
        index_ -= drop;
    }
    usedBytes = (first + drop) * format_.frameBytes();
    return written;
}

// While index_ is 0 the position is still within the last frame, which has no successor to blend
// with, so it is repeated. For frames 100 and 200 at 22050 Hz, convert writes 100 and 150, then
// finish writes 200 twice.
int32_t Converter::finish(int16_t* output, int32_t outputFrames) {
    int32_t written = 0;
    while (started_ && written < outputFrames && index_ == 0) {
        output[2 * written] = static_cast<int16_t>(held_[0]);
        output[2 * written + 1] = static_cast<int16_t>(held_[1]);
        ++written;
        advance();
    }
    return written;
}

} // namespace sdl
} // namespace audio
} // namespace jarn

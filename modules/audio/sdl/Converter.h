#pragma once

#include <cstdint>

namespace jarn {
namespace audio {
namespace sdl {

// The layout of interleaved sample values: 8-bit unsigned or 16-bit signed
// in host order, 1 or 2 channels, any positive rate.
struct SampleFormat {
    int32_t rate;
    int32_t bits;
    int32_t channels;

    int32_t frameBytes() const { return bits / 8 * channels; }
    // 44100 Hz, 16-bit, stereo: what the mixer plays as it is.
    bool isMixerFormat() const { return rate == MIXER_RATE && bits == 16 && channels == 2; }
    // Throws "Cannot play sound of this format (bits %d, channels %d, rate
    // %d)." for a layout the converter does not read.
    void check() const;

    static const int32_t MIXER_RATE = 44100;
};

// Turns sound of a SampleFormat into the mixer's 44100 Hz 16-bit stereo, a
// block at a time: what is carried from one block to the next (the last
// frame read and the position between it and the next) stays here, so the
// blocks of a stream convert exactly as the whole sound would at once.
// Mono plays on both channels, 8-bit values are widened, and the rate is
// converted by linear interpolation between neighbouring frames.
class Converter {
public:
    explicit Converter(const SampleFormat& format);

    // Converts from `input` (`inputBytes` long; a partial last frame is left
    // alone) into at most `outputFrames` stereo frames at `output`. Answers
    // the frames written and sets `usedBytes` to the input used up: either
    // the output is full or every whole input frame has been used.
    int32_t convert(const uint8_t* input, int32_t inputBytes, int16_t* output, int32_t outputFrames,
                    int32_t& usedBytes);

    // After the last input: writes what is still owed of the sound (the time
    // its last frame lasts) into at most `outputFrames` frames; answers the
    // frames written. Done once it answers fewer than it was offered.
    int32_t finish(int16_t* output, int32_t outputFrames);

    // Back to the state of a new converter.
    void reset();

    // The frames a whole sound of `inputFrames` frames converts to.
    static int64_t convertedFrames(int64_t inputFrames, int32_t rate);

private:
    void read(const uint8_t* input, int32_t frame, int32_t* out) const;
    void advance();

    SampleFormat format_;
    // The position of the next output frame, in input frames counted from
    // the held frame (index 0; the next input frame is index 1), as a whole
    // part and a remainder in 1/44100ths.
    int32_t index_ = 0;
    int32_t remainder_ = 0;
    int32_t held_[2] = {0, 0};
    bool started_ = false;
};

} // namespace sdl
} // namespace audio
} // namespace jarn

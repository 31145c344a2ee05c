#pragma once

#include <string>

#include <libmodplug/modplug.h>

#include "modules/sound/lullaby/Decoder.h"

namespace jarn {
namespace sound {
namespace lullaby {

// Tracker modules through libmodplug: 16-bit stereo at the requested rate,
// played once.
//
// libmodplug keeps its settings and its mixing state for the whole
// process, and applies a rate only when a module loads. So every call into
// it holds one process-wide mutex (whether or not a mixer is open), and
// each read first puts this decoder's rate back in place. The library's
// noise filter would carry one decoder's last sample into the next one's
// read; the same filter runs here instead, with each decoder's own state.
class ModPlugDecoder : public Decoder {
public:
    // Throws "Could not load file with ModPlug." when libmodplug refuses the
    // data, and "Invalid decoder sample rate: %d" outside MIN_RATE ..
    // MAX_RATE.
    ModPlugDecoder(Data* data, const std::string& extension, int32_t bufferSize, int32_t sampleRate);
    ~ModPlugDecoder() override;

    // The 25 extensions libmodplug is given, compared exactly.
    static bool accepts(const std::string& extension);

    sound::Decoder* clone() override;
    int32_t decode() override;
    bool seek(float seconds) override;
    // Reloads the module; false when the reload fails, after which decode
    // answers 0.
    bool rewind() override;
    bool isSeekable() override { return true; }
    int32_t getChannels() const override { return 2; }
    int32_t getBits() const override { return 16; }
    // libmodplug's state for one module comes to about 72 kB, besides its
    // own copy of the module (as large as the file, at most).
    size_t nativeSize() const override { return Decoder::nativeSize() + data_->getSize() + 72 * 1024; }

private:
    // Both with the process-wide mutex held.
    bool load();
    void smooth(int32_t bytes);

    ModPlugFile* plug_ = nullptr;
    ModPlug_Settings settings_;
    // The noise filter's last half-sample of each channel.
    int32_t filterState_[2] = {0, 0};
};

} // namespace lullaby
} // namespace sound
} // namespace jarn

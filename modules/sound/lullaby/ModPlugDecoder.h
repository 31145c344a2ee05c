#pragma once

#include <string>

#include <libmodplug/modplug.h>

#include "modules/sound/lullaby/Decoder.h"

namespace jarn {
namespace sound {
namespace lullaby {

// Tracker modules through libmodplug: 16-bit stereo at the requested rate,
// played once. libmodplug keeps its settings and its mixing state for the
// whole process, so every call into it holds SDL's audio lock, and the
// decoder's own settings are set again before each load.
class ModPlugDecoder : public Decoder {
public:
    // Throws "Could not load file with ModPlug." when libmodplug refuses the
    // data.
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

private:
    bool load();

    ModPlugFile* plug_ = nullptr;
    ModPlug_Settings settings_;
};

} // namespace lullaby
} // namespace sound
} // namespace jarn

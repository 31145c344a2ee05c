#include "ModPlugDecoder.h"

#include <cmath>

#include "modules/sound/AudioLock.h"
#include "runtime/Exception.h"

namespace jarn {
namespace sound {
namespace lullaby {

namespace {

// Seconds to whole milliseconds, truncated; out-of-range values saturate.
int secondsToMs(float seconds) {
    double ms = std::trunc(static_cast<double>(seconds) * 1000.0);
    if (std::isnan(ms))
        return 0;
    if (ms >= 2147483647.0)
        return 2147483647;
    if (ms <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(ms);
}

} // namespace

ModPlugDecoder::ModPlugDecoder(Data* data, const std::string& extension, int32_t bufferSize, int32_t sampleRate)
    : Decoder(data, extension, bufferSize, sampleRate) {
    AudioLock lock;
    // Only the fields the decoder cares about change; the reverb, bass and
    // surround parameters keep libmodplug's values, their effects stay off.
    ModPlug_GetSettings(&settings_);
    settings_.mFlags = MODPLUG_ENABLE_OVERSAMPLING | MODPLUG_ENABLE_NOISE_REDUCTION;
    settings_.mChannels = 2;
    settings_.mBits = 16;
    settings_.mFrequency = sampleRate;
    settings_.mResamplingMode = MODPLUG_RESAMPLE_LINEAR;
    settings_.mLoopCount = 0;
    if (!load())
        throw Exception("Could not load file with ModPlug.");
}

ModPlugDecoder::~ModPlugDecoder() {
    AudioLock lock;
    if (plug_)
        ModPlug_Unload(plug_);
}

bool ModPlugDecoder::accepts(const std::string& extension) {
    static const std::string extensions[] = {"669", "abc", "amf", "ams", "dbm", "dmf", "dsm", "far", "it",
                                             "j2b", "mdl", "med", "mid", "mod", "mt2", "mtm", "okt", "pat",
                                             "psm", "s3m", "stm", "ult", "umx", "wav", "xm",  ""};
    for (const std::string* e = extensions; !e->empty(); ++e)
        if (*e == extension)
            return true;
    return false;
}

// Called with the audio lock held.
bool ModPlugDecoder::load() {
    ModPlug_SetSettings(&settings_);
    plug_ = ModPlug_Load(data_->getPointer(), static_cast<int>(data_->getSize()));
    if (plug_)
        ModPlug_SetMasterVolume(plug_, 512);
    return plug_ != nullptr;
}

sound::Decoder* ModPlugDecoder::clone() {
    return new ModPlugDecoder(data_, extension_, bufferSize_, settings_.mFrequency);
}

int32_t ModPlugDecoder::decode() {
    AudioLock lock;
    int n = plug_ ? ModPlug_Read(plug_, buffer_, bufferSize_) : 0;
    if (n <= 0) {
        n = 0;
        eof_ = true;
    }
    return n;
}

bool ModPlugDecoder::seek(float seconds) {
    AudioLock lock;
    if (plug_)
        ModPlug_Seek(plug_, secondsToMs(seconds));
    return true;
}

bool ModPlugDecoder::rewind() {
    AudioLock lock;
    if (plug_)
        ModPlug_Unload(plug_);
    plug_ = nullptr;
    bool loaded = load();
    eof_ = false;
    return loaded;
}

} // namespace lullaby
} // namespace sound
} // namespace jarn

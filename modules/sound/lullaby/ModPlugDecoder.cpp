#include "ModPlugDecoder.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include "modules/sound/FairMutex.h"
#include "runtime/Exception.h"

// libmodplug's mixer as the library exports it. Its C interface sets the
// mixing rate only inside ModPlug_Load; this is the call that does it there.
class CSoundFile {
public:
    static bool SetWaveConfig(unsigned int rate, unsigned int bits, unsigned int channels, bool mmx);
};

namespace jarn {
namespace sound {
namespace lullaby {

namespace {

// Held around every call into libmodplug, by every decoder of the process.
FairMutex& libraryMutex() {
    static FairMutex mutex;
    return mutex;
}

typedef std::lock_guard<FairMutex> LibraryLock;

// The decoder whose rate the library mixes at since its last read, under the
// library's mutex; null after a load, which sets the library's rate anew.
const void* lastReader = nullptr;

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
    if (!isPlayableRate(sampleRate))
        throw Exception("Invalid decoder sample rate: %d", static_cast<int>(sampleRate));
    LibraryLock lock(libraryMutex());
    // Only the fields the decoder cares about change; the reverb, bass and
    // surround parameters keep libmodplug's values, their effects stay off.
    // Oversampling stays on; noise reduction is smooth() below.
    ModPlug_GetSettings(&settings_);
    settings_.mFlags = MODPLUG_ENABLE_OVERSAMPLING;
    settings_.mChannels = 2;
    settings_.mBits = 16;
    settings_.mFrequency = sampleRate;
    settings_.mResamplingMode = MODPLUG_RESAMPLE_LINEAR;
    settings_.mLoopCount = 0;
    if (!load())
        throw Exception("Could not load file with ModPlug.");
}

ModPlugDecoder::~ModPlugDecoder() {
    LibraryLock lock(libraryMutex());
    if (plug_)
        ModPlug_Unload(plug_);
    if (lastReader == this)
        lastReader = nullptr;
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

bool ModPlugDecoder::load() {
    ModPlug_SetSettings(&settings_);
    lastReader = nullptr;
    plug_ = ModPlug_Load(data_->getPointer(), static_cast<int>(data_->getSize()));
    if (plug_)
        ModPlug_SetMasterVolume(plug_, 512);
    filterState_[0] = filterState_[1] = 0;
    return plug_ != nullptr;
}

// Each value becomes the mean of its half and the previous value's half in
// the same channel: libmodplug's noise reduction, kept per decoder.
void ModPlugDecoder::smooth(int32_t bytes) {
    int32_t frames = bytes / 4;
    for (int32_t i = 0; i < frames; ++i) {
        for (int c = 0; c < 2; ++c) {
            int16_t v;
            char* at = buffer_ + 4 * i + 2 * c;
            memcpy(&v, at, 2);
            int32_t half = v >> 1;
            int16_t out = static_cast<int16_t>(half + filterState_[c]);
            filterState_[c] = half;
            memcpy(at, &out, 2);
        }
    }
}

sound::Decoder* ModPlugDecoder::clone() {
    return new ModPlugDecoder(data_, extension_, bufferSize_, settings_.mFrequency);
}

int32_t ModPlugDecoder::decode() {
    // The library's mutex is held for one piece at a time, so that a large
    // buffer never keeps the mixer (whose stream may be a module too) waiting
    // longer than one piece takes to render.
    const int32_t pieceBytes = 4096;
    int32_t filled = 0;
    while (plug_ && bufferSize_ - filled >= 4) {
        int32_t want = bufferSize_ - filled < pieceBytes ? (bufferSize_ - filled) & ~3 : pieceBytes;
        int n;
        {
            LibraryLock lock(libraryMutex());
            // Another decoder may have loaded or read at its own rate since.
            if (lastReader != this)
                CSoundFile::SetWaveConfig(static_cast<unsigned int>(settings_.mFrequency), 16, 2, false);
            lastReader = this;
            n = ModPlug_Read(plug_, buffer_ + filled, want);
        }
        if (n <= 0)
            break;
        filled += n;
        // The library fills every read in full until the song has ended.
        if (n < want)
            break;
    }
    if (filled == 0) {
        eof_ = true;
        return 0;
    }
    smooth(filled);
    return filled;
}

bool ModPlugDecoder::seek(float seconds) {
    LibraryLock lock(libraryMutex());
    if (plug_)
        ModPlug_Seek(plug_, secondsToMs(seconds));
    return true;
}

bool ModPlugDecoder::rewind() {
    LibraryLock lock(libraryMutex());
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

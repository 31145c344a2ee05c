#include "Source.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include <SDL_mixer.h>

#include "modules/audio/sdl/Audio.h"
#include "modules/audio/sdl/AudioLock.h"

namespace jarn {
namespace audio {
namespace sdl {

namespace {

SampleFormat formatOf(const sound::Decoder* decoder) {
    return SampleFormat{decoder->getSampleRate(), decoder->getBits(), decoder->getChannels()};
}

SampleFormat formatOf(const sound::SoundData* data) {
    return SampleFormat{data->getSampleRate(), data->getBits(), data->getChannels()};
}

// The whole of `data` in the mixer's format, in a new malloc'd block of
// `bytes` bytes (null when empty).
uint8_t* convertWhole(const sound::SoundData* data, const SampleFormat& format, uint32_t& bytes) {
    int32_t inputFrames = static_cast<int32_t>(data->getSize()) / format.frameBytes();
    int64_t frames = Converter::convertedFrames(inputFrames, format.rate);
    if (frames * 4 > INT32_MAX)
        throw sound::outOfMemory();
    bytes = static_cast<uint32_t>(frames * 4);
    if (frames == 0)
        return nullptr;
    uint8_t* out = static_cast<uint8_t*>(malloc(bytes));
    if (!out)
        throw sound::outOfMemory();
    Converter converter(format);
    int16_t* values = reinterpret_cast<int16_t*>(out);
    int32_t used = 0;
    int32_t written = converter.convert(static_cast<const uint8_t*>(data->getPointer()),
                                        static_cast<int32_t>(data->getSize()), values, static_cast<int32_t>(frames), used);
    converter.finish(values + 2 * written, static_cast<int32_t>(frames) - written);
    return out;
}

// Scales 16-bit values by `volume` (0 .. 1).
void scale(uint8_t* bytes, int length, float volume) {
    if (volume >= 1.0f)
        return;
    int32_t factor = static_cast<int32_t>(volume * 65536.0f + 0.5f);
    for (int i = 0; i + 1 < length; i += 2) {
        int16_t v;
        memcpy(&v, bytes + i, 2);
        v = static_cast<int16_t>((v * factor) >> 16);
        memcpy(bytes + i, &v, 2);
    }
}

} // namespace

Source::Source(Audio* audio, sound::Decoder* decoder)
    : BasicSource(TYPE_STREAM), audio_(audio), decoder_(decoder), converter_(formatOf(decoder)) {
    SampleFormat format = formatOf(decoder);
    format.check();
    direct_ = format.isMixerFormat();
    frameBytes_ = format.frameBytes();
    audio_->retain();
    decoder_->retain();
}

Source::Source(Audio* audio, sound::SoundData* data)
    : BasicSource(TYPE_STATIC), audio_(audio), soundData_(data), converter_(formatOf(data)) {
    SampleFormat format = formatOf(data);
    format.check();
    uint8_t* bytes = static_cast<uint8_t*>(data->getPointer());
    uint32_t size = data->getSize();
    if (!format.isMixerFormat())
        bytes = converted_ = convertWhole(data, format, size);
    chunk_ = Mix_QuickLoad_RAW(bytes, size);
    if (!chunk_) {
        free(converted_);
        throw sound::outOfMemory();
    }
    audio_->retain();
    soundData_->retain();
}

Source::~Source() {
    if (decoder_) {
        AudioLock lock;
        releaseHook();
        decoder_->release();
    }
    if (soundData_) {
        {
            // Halting a channel also takes its volume effect away, which
            // would otherwise reach this source after it is gone.
            AudioLock lock;
            onOwnChannels(Mix_HaltChannel);
        }
        Mix_FreeChunk(chunk_);
        free(converted_);
        soundData_->release();
    }
    audio_->release();
}

float Source::heardVolume() const { return clampVolume(getVolume()) * clampVolume(audio_->getVolume()); }

// Runs on the audio thread under the audio lock, on the values of one
// channel before they are mixed.
void Source::volumeEffect(int, void* stream, int length, void* source) {
    scale(static_cast<uint8_t*>(stream), length, static_cast<Source*>(source)->heardVolume());
}

bool Source::holds(const Channel& channel) const {
    return Mix_GetChunk(channel.number) == chunk_ && (channel.loopsForever || Mix_Playing(channel.number) != 0);
}

void Source::dropEndedChannels() {
    size_t kept = 0;
    for (const Channel& channel : channels_)
        if (holds(channel))
            channels_[kept++] = channel;
    channels_.resize(kept);
}

bool Source::ownsHook() const { return Mix_GetMusicHookData() == this; }

template <typename R>
bool Source::onOwnChannels(R (*mix)(int)) {
    if (!soundData_)
        return false;
    dropEndedChannels();
    for (const Channel& channel : channels_)
        mix(channel.number);
    return true;
}

bool Source::releaseHook() {
    if (!ownsHook())
        return false;
    Mix_HookMusic(nullptr, nullptr);
    return true;
}

void Source::play() {
    AudioLock lock;
    if (soundData_) {
        // A paused sound goes on where it paused, on the channels it holds.
        dropEndedChannels();
        bool resumed = false;
        for (const Channel& channel : channels_) {
            if (Mix_Paused(channel.number)) {
                Mix_Resume(channel.number);
                resumed = true;
            }
        }
        if (resumed)
            return;
        int channel = Mix_PlayChannelTimed(-1, chunk_, isLooping() ? -1 : 0, -1);
        if (channel < 0)
            return;
        // In place before the mixer can play a block of the channel; the
        // mixer drops the effect when the channel ends or is halted.
        Mix_UnregisterAllEffects(channel);
        Mix_RegisterEffect(channel, volumeEffect, nullptr, this);
        channels_.push_back(Channel{channel, isLooping()});
        return;
    }
    paused_ = false;
    Mix_HookMusic(musicHook, this);
}

void Source::stop() {
    AudioLock lock;
    if (onOwnChannels(Mix_HaltChannel)) {
        channels_.clear();
        return;
    }
    paused_ = false;
    releaseHook();
}

void Source::pause() {
    AudioLock lock;
    if (!onOwnChannels(Mix_Pause) && releaseHook())
        paused_ = true;
}

void Source::resume() {
    AudioLock lock;
    if (!onOwnChannels(Mix_Resume) && paused_) {
        paused_ = false;
        Mix_HookMusic(musicHook, this);
    }
}

void Source::rewind() {
    if (soundData_)
        return;
    AudioLock lock;
    std::lock_guard<sound::FairMutex> decoding(decoder_->mutex());
    decoder_->rewind();
    bufferOffset_ = 0;
    bufferFill_ = 0;
    converter_.reset();
}

bool Source::isStopped() const {
    AudioLock lock;
    if (soundData_) {
        for (const Channel& channel : channels_)
            if (holds(channel))
                return false;
        return true;
    }
    return !ownsHook() && !paused_;
}

bool Source::isFinished() const {
    if (!soundData_)
        return decoder_->isFinished();
    AudioLock lock;
    if (!isStopped())
        return false;
    for (const Channel& channel : channels_)
        if (Mix_GetChunk(channel.number) == chunk_ && Mix_Paused(channel.number))
            return false;
    return true;
}

void Source::musicHook(void* source, uint8_t* stream, int length) {
    static_cast<Source*>(source)->fill(stream, length);
}

// Runs on the audio thread under the audio lock: the stream's next bytes at
// the stream's and the master volume, silence for whatever it cannot fill.
void Source::fill(uint8_t* stream, int length) {
    if (length <= 0)
        return;
    int filled = fillFromDecoder(stream, length);
    scale(stream, filled, heardVolume());
    if (filled < length)
        memset(stream + filled, 0, static_cast<size_t>(length - filled));
}

// Plays the bytes the decoder produced, decoding the next block whenever
// the last one has been played. At the end of the sound it starts over
// (looping), or removes the hook once everything decoded has been played.
// A decoder that produces nothing twice in a row (an error, or a sound with
// nothing in it) never holds the audio thread.
int Source::fillFromDecoder(uint8_t* stream, int length) {
    std::lock_guard<sound::FairMutex> decoding(decoder_->mutex());
    const uint8_t* buffer = static_cast<const uint8_t*>(decoder_->getBuffer());
    int32_t unit = direct_ ? 1 : frameBytes_;
    int filled = 0;
    int emptyDecodes = 0;
    while (filled < length) {
        int32_t pending = bufferFill_ - bufferOffset_;
        if (pending >= unit) {
            if (direct_) {
                int32_t n = pending < length - filled ? pending : length - filled;
                memcpy(stream + filled, buffer + bufferOffset_, static_cast<size_t>(n));
                bufferOffset_ += n;
                filled += n;
            } else {
                int32_t used = 0;
                int32_t frames = converter_.convert(buffer + bufferOffset_, pending,
                                                    reinterpret_cast<int16_t*>(stream + filled), (length - filled) / 4, used);
                bufferOffset_ += used;
                filled += 4 * frames;
                if (frames == 0 && used == 0)
                    break;
            }
            continue;
        }
        if (decoder_->isFinished() && !isLooping()) {
            if (!direct_) {
                int32_t room = (length - filled) / 4;
                int32_t frames = converter_.finish(reinterpret_cast<int16_t*>(stream + filled), room);
                filled += 4 * frames;
                if (frames == room)
                    break; // the rest of the sound's last frame goes in the next block
            }
            Mix_HookMusic(nullptr, nullptr);
            break;
        }
        if (emptyDecodes >= 2)
            break;
        if (decoder_->isFinished())
            decoder_->rewind();
        int32_t produced = decoder_->decode();
        int32_t size = decoder_->getSize();
        bufferOffset_ = 0;
        bufferFill_ = produced < 0 ? 0 : (produced > size ? size : produced);
        emptyDecodes = bufferFill_ > 0 ? 0 : emptyDecodes + 1;
    }
    return filled;
}

} // namespace sdl
} // namespace audio
} // namespace jarn

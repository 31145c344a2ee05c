#include "Source.h"

#include <cstring>

#include <SDL_mixer.h>

#include "modules/audio/sdl/Audio.h"
#include "modules/sound/AudioLock.h"

namespace jarn {
namespace audio {
namespace sdl {

using sound::AudioLock;

Source::Source(Audio* audio, sound::Decoder* decoder) : BasicSource(TYPE_STREAM), audio_(audio), decoder_(decoder) {
    audio_->retain();
    decoder_->retain();
}

Source::Source(Audio* audio, sound::SoundData* data) : BasicSource(TYPE_STATIC), audio_(audio), soundData_(data) {
    audio_->retain();
    soundData_->retain();
    chunk_ = Mix_QuickLoad_RAW(static_cast<Uint8*>(data->getPointer()), data->getSize());
}

Source::~Source() {
    if (decoder_) {
        AudioLock lock;
        if (ownsHook())
            Mix_HookMusic(nullptr, nullptr);
        decoder_->release();
    }
    if (soundData_) {
        // Freeing the chunk halts every channel that plays it.
        if (chunk_)
            Mix_FreeChunk(chunk_);
        soundData_->release();
    }
    audio_->release();
}

bool Source::ownsChannel() const { return channel_ >= 0 && chunk_ && Mix_GetChunk(channel_) == chunk_; }

bool Source::ownsHook() const { return Mix_GetMusicHookData() == this; }

void Source::play() {
    if (soundData_) {
        channel_ = chunk_ ? Mix_PlayChannelTimed(-1, chunk_, isLooping() ? -1 : 0, -1) : -1;
        loopsForever_ = channel_ >= 0 && isLooping();
        return;
    }
    AudioLock lock;
    paused_ = false;
    Mix_HookMusic(musicHook, this);
}

void Source::stop() {
    if (soundData_) {
        if (ownsChannel())
            Mix_HaltChannel(channel_);
        loopsForever_ = false;
        return;
    }
    AudioLock lock;
    paused_ = false;
    if (ownsHook())
        Mix_HookMusic(nullptr, nullptr);
}

void Source::pause() {
    if (soundData_) {
        if (ownsChannel())
            Mix_Pause(channel_);
        return;
    }
    AudioLock lock;
    if (ownsHook()) {
        Mix_HookMusic(nullptr, nullptr);
        paused_ = true;
    }
}

void Source::resume() {
    if (soundData_) {
        if (ownsChannel())
            Mix_Resume(channel_);
        return;
    }
    AudioLock lock;
    if (paused_) {
        paused_ = false;
        Mix_HookMusic(musicHook, this);
    }
}

void Source::rewind() {
    if (soundData_)
        return;
    AudioLock lock;
    decoder_->rewind();
    bufferOffset_ = 0;
    bufferFill_ = 0;
}

bool Source::isStopped() const {
    if (soundData_)
        return !ownsChannel() || (!loopsForever_ && Mix_Playing(channel_) == 0);
    AudioLock lock;
    return !ownsHook() && !paused_;
}

bool Source::isFinished() const {
    if (soundData_)
        return isStopped() && (!ownsChannel() || Mix_Paused(channel_) == 0);
    return decoder_->isFinished();
}

void Source::musicHook(void* source, uint8_t* stream, int length) {
    static_cast<Source*>(source)->fill(stream, length);
}

// Runs on the audio thread under the audio lock. Plays the bytes the
// decoder produced, decoding the next block whenever the last one has been
// played; at the end of the sound it starts over (looping) or removes
// itself. What it cannot fill is silence: a decoder that produces nothing
// twice in a row (an error, or a sound with nothing in it) never holds the
// audio thread.
void Source::fill(uint8_t* stream, int length) {
    if (length <= 0)
        return;
    int filled = 0;
    int emptyDecodes = 0;
    bool removed = false;
    while (filled < length) {
        int32_t avail = bufferFill_ - bufferOffset_;
        if (avail > 0) {
            int32_t n = avail < length - filled ? avail : length - filled;
            memcpy(stream + filled, static_cast<uint8_t*>(decoder_->getBuffer()) + bufferOffset_, n);
            bufferOffset_ += n;
            filled += n;
            continue;
        }
        if (removed || emptyDecodes >= 2)
            break;
        int32_t produced = decoder_->decode();
        int32_t size = decoder_->getSize();
        bufferOffset_ = 0;
        bufferFill_ = produced < 0 ? 0 : (produced > size ? size : produced);
        emptyDecodes = bufferFill_ > 0 ? 0 : emptyDecodes + 1;
        if (isFinished()) {
            if (isLooping()) {
                decoder_->rewind();
            } else {
                Mix_HookMusic(nullptr, nullptr);
                removed = true;
            }
        }
    }
    if (filled < length)
        memset(stream + filled, 0, length - filled);
}

} // namespace sdl
} // namespace audio
} // namespace jarn

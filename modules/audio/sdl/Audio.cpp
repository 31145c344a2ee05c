#include "Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "modules/audio/sdl/AudioLock.h"
#include "modules/audio/sdl/Source.h"
#include "runtime/Exception.h"

namespace jarn {
namespace audio {
namespace sdl {

Audio::Audio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0)
        throw Exception(Exception::Verbatim{}, SDL_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) < 0) {
        Exception failure(Exception::Verbatim{}, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw failure;
    }
    channelVolumes_.assign(static_cast<size_t>(Mix_AllocateChannels(-1)), 1.0f);
}

Audio::~Audio() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::setVolume(float volume) {
    AudioLock lock;
    QuietAudio::setVolume(volume);
    for (size_t channel = 0; channel < channelVolumes_.size(); ++channel)
        applyChannelVolume(static_cast<int>(channel));
}

void Audio::setChannelVolume(int channel, float sourceVolume) {
    if (channel < 0 || static_cast<size_t>(channel) >= channelVolumes_.size())
        return;
    channelVolumes_[static_cast<size_t>(channel)] = sourceVolume;
    applyChannelVolume(channel);
}

void Audio::applyChannelVolume(int channel) {
    float volume = clampVolume(channelVolumes_[static_cast<size_t>(channel)]) * clampVolume(getVolume());
    Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
}

audio::Source* Audio::newSource(sound::Decoder* decoder) { return new Source(this, decoder); }

audio::Source* Audio::newSource(sound::SoundData* data) { return new Source(this, data); }

} // namespace sdl
} // namespace audio
} // namespace jarn

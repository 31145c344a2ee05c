/*
 * Opens SDL's audio subsystem and then the mixer, closes them in reverse order, and makes sources
 * that play through this module.
 */
#include "Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "modules/audio/sdl/Source.h"
#include "runtime/Exception.h"

namespace jarn {
namespace audio {
namespace sdl {

Audio::Audio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0)
        throw Exception(Exception::Verbatim{}, SDL_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) < 0) {
        // The error text is taken before the shutdown can replace it. A throwing constructor runs
        // no destructor, so the subsystem is closed here.
        Exception failure(Exception::Verbatim{}, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw failure;
    }
}

Audio::~Audio() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

audio::Source* Audio::newSource(sound::Decoder* decoder) { return new Source(this, decoder); }

audio::Source* Audio::newSource(sound::SoundData* data) { return new Source(this, data); }

} // namespace sdl
} // namespace audio
} // namespace jarn

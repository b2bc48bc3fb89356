/*
 * Plays one music track and up to 16 overlapping effects through the table from
 * MixerLibrary::get(). The constructor brings up the library, SDL audio and the mixer in that
 * order and sets open_ last; the other methods reach the mixer only when it is set, so a failed
 * start leaves a silent object that can still be called. Effects are decoded once into chunks_ and
 * reused, while music is loaded afresh for each play.
 */
#include "engine/audio/sdl/sdl_mixer_backend.h"

#include <SDL.h>

#include <cmath>

#include "engine/audio/sdl/mixer_library.h"
#include "engine/audio/sdl/quiet_sound_library.h"
#include "engine/base/log.h"

namespace engine {

namespace {

// Scales 0..1 to the mixer's 0..128, rounding to the nearest step: 0.3 gives 38.4, so 38. Nothing
// is clamped here.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// Effect ids are channel + 1, so 0 stays free to mean "not played".
constexpr int kChannels = 16;

}  // namespace

SdlMixerBackend::SdlMixerBackend() {
    // Our own line below says it when there is no sound; the sound library's would only repeat it.
    const QuietSoundLibrary quiet;
    mix_ = MixerLibrary::get();
    if (!mix_) {
        log("audio: SDL2_mixer cannot be loaded; playing silently");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); playing silently", SDL_GetError());
        return;
    }
    mix_->init(MIX_INIT_MP3);
    if (mix_->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the mixer (%s); playing silently", SDL_GetError());
        // The destructor does nothing while open_ is false, so what was started must be undone
        // here.
        mix_->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix_->allocateChannels(kChannels);
    open_ = true;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (!open_) {
        return;
    }
    // Playback stops first because the mixer reads chunks and music while they play.
    mix_->haltChannel(-1);
    mix_->haltMusic();
    if (music_) mix_->freeMusic(music_);
    for (auto& [path, chunk] : chunks_) {
        mix_->freeChunk(chunk);
    }
    mix_->closeAudio();
    mix_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::playMusic(const std::string& fullPath, bool loop) {
    stopMusic();
    if (!open_) {
        return false;
    }
    music_ = mix_->loadMusic(fullPath.c_str());
    if (!music_) {
        log("audio: cannot load %s (%s)", fullPath.c_str(), SDL_GetError());
        return false;
    }
    // Mix_PlayMusic counts plays, so 1 means once. If starting fails, music_ stays set until the
    // next stopMusic() or the destructor frees it.
    return mix_->playMusic(music_, loop ? -1 : 1) == 0;
}

void SdlMixerBackend::stopMusic() {
    if (!open_ || !music_) {
        return;
    }
    mix_->haltMusic();
    mix_->freeMusic(music_);
    music_ = nullptr;
}

void SdlMixerBackend::pauseMusic() {
    if (open_) mix_->pauseMusic();
}

void SdlMixerBackend::resumeMusic() {
    if (open_) mix_->resumeMusic();
}

void SdlMixerBackend::setMusicVolume(float volume) {
    if (open_) mix_->volumeMusic(mixerVolume(volume));
}

// Mix_PlayingMusic also counts paused music as playing, hence the second query.
bool SdlMixerBackend::isMusicPlaying() const { return open_ && music_ && mix_->playingMusic() && !mix_->pausedMusic(); }

Mix_Chunk* SdlMixerBackend::chunkFor(const std::string& fullPath) {
    if (auto found = chunks_.find(fullPath); found != chunks_.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = mix_->loadWav(fullPath.c_str());  // WAV, MP3 and the other formats the mixer decodes
    if (!chunk) {
        log("audio: cannot load %s (%s)", fullPath.c_str(), SDL_GetError());
        return nullptr;
    }
    // Only successes are stored, so a file that failed is tried and logged again on its next play.
    chunks_.emplace(fullPath, chunk);
    return chunk;
}

unsigned SdlMixerBackend::playEffect(const std::string& fullPath, bool loop) {
    if (!open_) {
        return 0;
    }
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (!chunk) {
        return 0;
    }
    // Channel -1 picks a free one; the last argument counts repeats, so 0 plays once.
    const int channel = mix_->playChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        return 0;  // every channel busy: the effect is dropped, as a phone's mixer would
    }
    mix_->volume(channel, mixerVolume(effectsVolume_));
    return static_cast<unsigned>(channel) + 1;
}

void SdlMixerBackend::stopEffect(unsigned id) {
    // Id 1 is channel 0 and id 16 is channel 15. Letting 0 through would pass -1, which halts
    // every channel.
    if (open_ && id > 0 && id <= kChannels) {
        mix_->haltChannel(static_cast<int>(id) - 1);
    }
}

void SdlMixerBackend::setEffectsVolume(float volume) {
    // Stored for effects started later; the call below changes all channels at once.
    effectsVolume_ = volume;
    if (open_) mix_->volume(-1, mixerVolume(volume));
}

}  // namespace engine

#include "engine/audio/sdl/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/sdl/quiet_sound_library.h"
#include "engine/base/log.h"

namespace engine {

namespace {

int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// Effect ids are channel + 1, so 0 stays free to mean "not played".
constexpr int kChannels = 16;

}  // namespace

SdlMixerBackend::SdlMixerBackend() {
    // Our own line below says it when there is no sound; the sound library's would only repeat it.
    const QuietSoundLibrary quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); playing silently", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the mixer (%s); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::playMusic(const std::string& fullPath, bool loop) {
    stopMusic();
    if (!open_) {
        return false;
    }
    music_ = Mix_LoadMUS(fullPath.c_str());
    if (!music_) {
        log("audio: cannot load %s (%s)", fullPath.c_str(), Mix_GetError());
        return false;
    }
    return Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
}

void SdlMixerBackend::stopMusic() {
    if (!open_ || !music_) {
        return;
    }
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlMixerBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlMixerBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlMixerBackend::setMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(mixerVolume(volume));
}

bool SdlMixerBackend::isMusicPlaying() const { return open_ && music_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

Mix_Chunk* SdlMixerBackend::chunkFor(const std::string& fullPath) {
    if (auto found = chunks_.find(fullPath); found != chunks_.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());  // WAV, MP3 and the other formats the mixer decodes
    if (!chunk) {
        log("audio: cannot load %s (%s)", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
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
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        return 0;  // every channel busy: the effect is dropped, as a phone's mixer would
    }
    Mix_Volume(channel, mixerVolume(effectsVolume_));
    return static_cast<unsigned>(channel) + 1;
}

void SdlMixerBackend::stopEffect(unsigned id) {
    if (open_ && id > 0 && id <= kChannels) {
        Mix_HaltChannel(static_cast<int>(id) - 1);
    }
}

void SdlMixerBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    if (open_) Mix_Volume(-1, mixerVolume(volume));
}

}  // namespace engine

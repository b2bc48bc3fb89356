#pragma once

#include <map>
#include <string>

#include "engine/audio/audio_backend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

// Plays through SDL2_mixer. When no audio device can be opened it stays silent and says so once
// in the log; the game plays on without sound.
class SdlMixerBackend : public AudioBackend {
public:
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool isOpen() const { return open_; }

    bool playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;

    unsigned playEffect(const std::string& fullPath, bool loop) override;
    void stopEffect(unsigned id) override;
    void setEffectsVolume(float volume) override;

private:
    Mix_Chunk* chunkFor(const std::string& fullPath);

    const MixerLibrary* mix_ = nullptr;  // null when the library cannot be had
    bool open_ = false;
    _Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;  // decoded once, kept for the run
    float effectsVolume_ = 1;
};

}  // namespace engine

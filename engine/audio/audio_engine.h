#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

// The game's sound: one background music track and any number of effects (.mp3 and .wav).
// Paths are asset paths, resolved through the file utilities. Volumes are 0 to 1; out-of-range
// values are clamped, so stepping a volume down never goes below silence.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Installs the backend that makes the sound (the host's); null restores the silent recorder.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // Replaces whatever music plays. False when the file cannot be played.
    bool playBackgroundMusic(const std::string& path, bool loop = false);
    // `releaseData` is accepted for callers that ask; the backend frees the track either way.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }
    const std::string& currentBackgroundMusic() const { return musicPath_; }

    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    // An id for stopEffect; 0 when the file cannot be played.
    unsigned playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned id);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

private:
    AudioEngine();

    std::unique_ptr<AudioBackend> backend_;
    std::string musicPath_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace engine

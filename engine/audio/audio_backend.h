#pragma once

#include <string>

namespace engine {

// What actually makes the sound. The audio engine keeps the state (volumes, what plays) and hands
// the backend full file paths; a backend only has to act on them.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // False when the file cannot be played; any earlier music has been stopped either way.
    virtual bool playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;  // 0 to 1
    // Sounding now: false once a track that does not loop has run out, and while paused.
    virtual bool isMusicPlaying() const = 0;

    // An id for stopEffect, 0 when the file cannot be played.
    virtual unsigned playEffect(const std::string& fullPath, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void setEffectsVolume(float volume) = 0;  // 0 to 1
};

}  // namespace engine

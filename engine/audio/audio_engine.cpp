/*
 * Turns asset paths into full paths and passes playback to a replaceable backend. The engine
 * itself remembers the volumes, the current track and whether it was paused, and uses this to
 * filter redundant pause and resume calls and to set up a new backend. Effects are not tracked
 * here; callers hold their ids.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>

#include "engine/audio/recording_audio_backend.h"
#include "engine/base/log.h"
#include "engine/resources/file_utils.h"

namespace engine {

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Assigning destroys the previous backend, so references obtained earlier from backend()
    // become invalid.
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    musicPath_.clear();
    musicPlaying_ = musicPaused_ = false;
    // The new backend knows nothing of volumes set earlier, so they are handed over at once.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

bool AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    const std::string fullPath = FileUtils::getInstance().fullPathFromRelativePath(path);
    musicPaused_ = false;
    musicPlaying_ = !fullPath.empty() && backend_->playMusic(fullPath, loop);
    // Keeps the asset path as the caller gave it, not the resolved one; it is empty after a
    // failure.
    musicPath_ = musicPlaying_ ? path : std::string();
    if (!musicPlaying_) {
        log("audio: cannot play music %s", fullPath.c_str());
    }
    return musicPlaying_;
}

void AudioEngine::stopBackgroundMusic(bool) {
    backend_->stopMusic();
    musicPlaying_ = musicPaused_ = false;
    musicPath_.clear();
}

void AudioEngine::pauseBackgroundMusic() {
    // musicPlaying_ means started and not stopped: it stays true when a track runs out, which is
    // why isBackgroundMusicPlaying asks the backend.
    if (musicPlaying_ && !musicPaused_) {
        backend_->pauseMusic();
        musicPaused_ = true;
    }
}

void AudioEngine::resumeBackgroundMusic() {
    if (musicPlaying_ && musicPaused_) {
        backend_->resumeMusic();
        musicPaused_ = false;
    }
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMusicVolume(musicVolume_);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
    const std::string fullPath = FileUtils::getInstance().fullPathFromRelativePath(path);
    const unsigned id = fullPath.empty() ? 0 : backend_->playEffect(fullPath, loop);
    if (id == 0) {
        log("audio: cannot play effect %s", fullPath.c_str());
    }
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    // 0 is what playEffect returns on failure, so callers can pass its result on without checking.
    if (id != 0) {
        backend_->stopEffect(id);
    }
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine

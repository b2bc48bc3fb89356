#include "engine/audio/recording_audio_backend.h"

#include <algorithm>

namespace engine {

bool RecordingAudioBackend::playable(const std::string& fullPath) const {
    return std::find(unplayable_.begin(), unplayable_.end(), fullPath) == unplayable_.end();
}

bool RecordingAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    // Logged before the check, so failed attempts appear in calls_ as well.
    calls_.push_back({"playMusic", fullPath, loop, 0});
    musicLoaded_ = playable(fullPath);
    musicPaused_ = musicFinished_ = false;
    musicLooping_ = loop;
    return musicLoaded_;
}

void RecordingAudioBackend::stopMusic() {
    calls_.push_back({"stopMusic", {}, false, 0});
    musicLoaded_ = musicPaused_ = false;
}

void RecordingAudioBackend::pauseMusic() {
    calls_.push_back({"pauseMusic", {}, false, 0});
    // Pausing with nothing loaded leaves the flag false.
    musicPaused_ = musicLoaded_;
}

void RecordingAudioBackend::resumeMusic() {
    calls_.push_back({"resumeMusic", {}, false, 0});
    musicPaused_ = false;
}

unsigned RecordingAudioBackend::playEffect(const std::string& fullPath, bool loop) {
    calls_.push_back({"playEffect", fullPath, loop, 0});
    // The counter advances only on success, so a failed effect uses up no id.
    return playable(fullPath) ? nextEffectId_++ : 0;
}

}  // namespace engine

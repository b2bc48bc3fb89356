#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// A silent backend that writes down every call, for tests to read; also the default until the
// host installs a real one.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string action;  // "playMusic", "stopMusic", "pauseMusic", "resumeMusic", "musicVolume",
                             // "playEffect", "stopEffect", "effectsVolume"
        std::string path;    // full path, for the play calls
        bool loop = false;
        float value = 0;     // the volume, or the effect id for stopEffect
        bool operator==(const Call&) const = default;
    };

    const std::vector<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    // Files whose play calls fail, to test what callers do then.
    void setUnplayable(std::vector<std::string> fullPaths) { unplayable_ = std::move(fullPaths); }

    bool playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicLoaded_ && !musicPaused_ && !musicFinished_; }
    // Lets a track that does not loop run out, as the end of its file would.
    void finishMusic() { musicFinished_ = !musicLooping_; }
    void setMusicVolume(float volume) override { calls_.push_back({"musicVolume", {}, false, volume}); }
    unsigned playEffect(const std::string& fullPath, bool loop) override;
    void stopEffect(unsigned id) override { calls_.push_back({"stopEffect", {}, false, float(id)}); }
    void setEffectsVolume(float volume) override { calls_.push_back({"effectsVolume", {}, false, volume}); }

private:
    bool playable(const std::string& fullPath) const;

    std::vector<Call> calls_;
    std::vector<std::string> unplayable_;
    unsigned nextEffectId_ = 1;
    bool musicLoaded_ = false;
    bool musicPaused_ = false;
    bool musicLooping_ = false;
    bool musicFinished_ = false;
};

}  // namespace engine

/*
 * Plays effects once and background music in a loop, with file names taken relative to the
 * configured sound folders.
 */
#include "src/core/game_tools_sound.h"

#include "engine/audio/audio_engine.h"
#include "src/core/configuration.h"
#include "src/core/shared_constants.h"

namespace GameTools {

void playSysSoundEffect(const std::string& fileName) {
    engine::AudioEngine::getInstance().playEffect(sPathSysSound + fileName, false);
}

void playBgSound(const std::string& fileName) {
    engine::AudioEngine::getInstance().playBackgroundMusic(sPathBgSound + fileName, true);
}

void stopBgSound() { engine::AudioEngine::getInstance().stopBackgroundMusic(true); }

void turnOnOffSound(bool on) {
    // The flag records the choice, while the volumes apply it; playback itself isn't stopped here.
    isSound = on;
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(on ? 0.5f : 0.0f);
    audio.setEffectsVolume(on ? 1.0f : 0.0f);
}

}  // namespace GameTools

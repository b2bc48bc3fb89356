/*
 * Drives the sound helpers through the shared audio engine. One test swaps in a recording backend
 * and reads the calls back as data, the other looks at the volumes and the flag behind the sound
 * switch. Both act on process-wide state, so each ends by putting something back.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"

namespace {

TEST(GameToolsSound, FilesComeFromTheSoundFolders) {
    // The engine takes ownership through the unique_ptr below, so this raw pointer is just for
    // reading the record and must not be used after the backend is replaced.
    auto* backend = new engine::RecordingAudioBackend();
    engine::AudioEngine::getInstance().setBackend(std::unique_ptr<engine::AudioBackend>(backend));
    backend->clear();  // the volumes the engine hands a new backend
    GameTools::playSysSoundEffect("click.wav");
    GameTools::playBgSound("map.mp3");
    GameTools::stopBgSound();
    ASSERT_EQ(backend->calls().size(), 3u);
    EXPECT_EQ(backend->calls()[0].action, "playEffect");
    EXPECT_NE(backend->calls()[0].path.find("sound/sys_sound_effect/click.wav"), std::string::npos);
    EXPECT_FALSE(backend->calls()[0].loop);
    EXPECT_EQ(backend->calls()[1].action, "playMusic");
    EXPECT_NE(backend->calls()[1].path.find("sound/background/map.mp3"), std::string::npos);
    EXPECT_TRUE(backend->calls()[1].loop);
    EXPECT_EQ(backend->calls()[2].action, "stopMusic");
    engine::AudioEngine::getInstance().setBackend(nullptr);
}

TEST(GameToolsSound, TheSwitchIsAVolume) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    GameTools::turnOnOffSound(false);
    EXPECT_FALSE(isSound);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    GameTools::turnOnOffSound(true);
    EXPECT_TRUE(isSound);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
}

}  // namespace

/*
 * Drives the shared AudioEngine with a recording backend in place of a real one. The fixture swaps
 * in the recorder and a fixed asset root before a test and puts both back afterwards, because the
 * engine and FileUtils are singletons that outlive the test. Tests call the engine with relative
 * paths, then compare its answers and the calls that reached the recorder.
 */
#include "engine/audio/audio_engine.h"

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_backend.h"
#include "engine/resources/file_utils.h"

namespace {

using namespace engine;
using Call = RecordingAudioBackend::Call;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = FileUtils::getInstance().getAssetRoot();
        FileUtils::getInstance().setAssetRoot("/assets");
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The raw pointer must be taken before the move: the engine owns the recorder from then
        // on, and the fixture only looks at it.
        recorder_ = backend.get();
        audio().setBackend(std::move(backend));
        // Drops anything recorded while the backend was installed, since the tests compare the
        // whole list or index it from 0.
        recorder_->clear();
    }
    void TearDown() override {
        audio().setBackend(nullptr);
        FileUtils::getInstance().setAssetRoot(previousRoot_);
    }
    static AudioEngine& audio() { return AudioEngine::getInstance(); }

    RecordingAudioBackend* recorder_ = nullptr;
    std::string previousRoot_;
};

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndStopsWithFullPaths) {
    EXPECT_TRUE(audio().playBackgroundMusic("sound/background/fight.mp3", true));
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    audio().pauseBackgroundMusic();  // a second pause is no new call
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    audio().stopBackgroundMusic(true);
    audio().resumeBackgroundMusic();  // nothing to resume after a stop
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(recorder_->calls(), (std::vector<Call>{{"playMusic", "/assets/sound/background/fight.mp3", true, 0},
                                                     {"pauseMusic", "", false, 0},
                                                     {"resumeMusic", "", false, 0},
                                                     {"stopMusic", "", false, 0}}));
}

TEST_F(AudioEngineTest, MusicWithoutLoopEndsAndFailuresAreReported) {
    EXPECT_TRUE(audio().playBackgroundMusic("sound/lUpB.mp3"));
    EXPECT_FALSE(recorder_->calls().back().loop);
    // Stands for the track reaching its end, so the engine must notice without any stop call.
    recorder_->finishMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    // Listed by full path, as that is the form in which the backend receives names.
    recorder_->setUnplayable({"/assets/sound/missing.mp3"});
    EXPECT_FALSE(audio().playBackgroundMusic("sound/missing.mp3", true));
    EXPECT_EQ(audio().currentBackgroundMusic(), "");
    EXPECT_EQ(audio().playEffect("sound/missing.mp3"), 0u);
}

TEST_F(AudioEngineTest, EffectsAndVolumesAreClamped) {
    const unsigned wav = audio().playEffect("sound/sys_sound_effect/UI_click.wav");
    const unsigned mp3 = audio().playEffect("sound/sys_sound_effect/chessBoard_dice.mp3");
    EXPECT_NE(wav, 0u);
    EXPECT_NE(mp3, wav);
    audio().setBackgroundMusicVolume(0.5f);
    // 0.5 - 0.6 is about -0.1, which must be stored as 0.
    audio().setBackgroundMusicVolume(audio().getBackgroundMusicVolume() - 0.6f);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    audio().setEffectsVolume(1.5f);
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
    audio().stopEffect(mp3);
    // Entries 0 and 1 are the two effects, 2 and 3 the two music volumes.
    EXPECT_EQ(recorder_->calls()[1], (Call{"playEffect", "/assets/sound/sys_sound_effect/chessBoard_dice.mp3", false, 0}));
    EXPECT_EQ(recorder_->calls().back(), (Call{"stopEffect", "", false, float(mp3)}));
    EXPECT_EQ(recorder_->calls()[3], (Call{"musicVolume", "", false, 0.0f}));
}

}  // namespace

// The SDL2_mixer backend on a machine without a sound card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/sdl/mixer_library.h"
#include "engine/audio/sdl/sdl_mixer_backend.h"
#include "tests/support/ci_environment.h"

namespace {

TEST(SdlMixerBackend, WithoutASoundCardOneLineSaysItPlaysSilently) {
    // ALSA is the driver that finds no card here; it is also the one whose library talks.
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    bool open = false;
    {
        engine::SdlMixerBackend backend;
        open = backend.isOpen();
        if (!open) {
            EXPECT_EQ(backend.playEffect("/nowhere.wav", false), 0u) << "a silent backend plays nothing";
        }
    }
    const std::string said = testing::internal::GetCapturedStderr();
    ::unsetenv("SDL_AUDIODRIVER");
    if (open) {
        RQ_SKIP_OR_FAIL_ON_CI("this machine has a sound card");
    }
    EXPECT_NE(said.find("playing silently"), std::string::npos) << said;
    EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
}

// The mixer is loaded when a backend opens, not with the program: each function it is called
// through must be found, and a device that opens (SDL's dummy driver plays into nothing) plays.
TEST(SdlMixerBackend, LoadsTheMixerAndPlaysThroughIt) {
    ASSERT_NE(engine::MixerLibrary::get(), nullptr);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        engine::SdlMixerBackend backend;
        ASSERT_TRUE(backend.isOpen());
        const std::string sound = std::string(RQ_ASSET_BUILD_DIR) + "/sound/sys_sound_effect/questreceived.mp3";
        const unsigned id = backend.playEffect(sound, true);
        EXPECT_NE(id, 0u);
        backend.stopEffect(id);
        EXPECT_TRUE(backend.playMusic(sound, true));
        EXPECT_TRUE(backend.isMusicPlaying());
        backend.pauseMusic();
        EXPECT_FALSE(backend.isMusicPlaying());
        backend.stopMusic();
    }
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

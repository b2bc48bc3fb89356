#pragma once

// The screenshot tests' bed for whole screens of the game: the screen bed on a 240 x 160 surface
// and the shipped pack built for the tests.

#include <gtest/gtest.h>

#include <string>

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/host/render/game_screen_bed.h"
#include "tests/host/screen_layout_check.h"
#include "tests/host/render/pixels.h"

namespace game_screenshot {

inline const std::string kExpected = std::string(RQ_TEST_FIXTURES) + "/host/";

// The 960 x 640 design on a 240 x 160 surface: one surface pixel is four design pixels.
class GameScreenshot : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bed.start(240, 160, RQ_ASSET_BUILD_DIR)); }
    void TearDown() override { bed.stop(); }

    // The stage drawn once; what it shows must also read (the layout check).
    engine::RefPtr<engine::Image> draw() {
        bed.renderer()->requestCapture();
        engine::Director::shared()->step(0);
        engine::RefPtr<engine::Image> drawn = bed.renderer()->takeCapture();
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        const std::string stage = std::string("render/") + test->test_suite_name() + "." + test->name();
        for (const std::string& line : screen_layout::findingsOnStage(stage, bed.renderer(), {240, 160}))
            ADD_FAILURE() << "layout of " << stage << ": " << line;
        return drawn;
    }

    GameScreenBed bed;
};

}  // namespace game_screenshot

// The shipped pack holds what the front screens read: their scripts with the nodes and touch
// areas the code looks up, their words, pictures, sounds and the story pictures' animation.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/director/touch.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "src/core/touch_rect.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/screens/front/install_links.h"
#include "src/screens/front/role_creation_tables.h"
#include "src/screens/front/waiting_layer.h"
#include "tests/screens/script_checks.h"
#include "tests/support/engine_harness.h"

namespace {

// Checks the built pack with a bare engine harness, without the game server or the save set-up
// that the other front tests use.
class FrontContent : public ::testing::Test {
protected:
    void SetUp() override { harness.setAssetRoot(RQ_ASSET_BUILD_DIR); }
    // Takes a path relative to the pack's root and tests that it exists; the contents are not
    // opened.
    static bool shipped(const std::string& path) { return std::filesystem::exists(std::string(RQ_ASSET_BUILD_DIR) + "/" + path); }
    rqtest::EngineHarness harness;
};

TEST_F(FrontContent, ScriptsHoldTheNodesAndTouchAreasTheScreensUse) {
    // Each case gives a script, the tag paths of nodes looked up in it and the numbers of its
    // touch areas. A path goes down one tag per step, so "1,4,0" is child 0 of child 4 of child 1.
    const screens_test::ScriptCase cases[] = {
        {"script_main_menu.plist", {"0,0,1", "0,3", "0,100", "0,200", "0,0", "0,1"}, {0, 1}},
        {"script_chooseRole_new.plist", {"1", "1,4,0", "1,4,0,0"}, {0, 1, 2}},
    };
    for (const screens_test::ScriptCase& c : cases) screens_test::expectScriptHolds(c);
}

TEST_F(FrontContent, WordsPicturesAndSoundsOfTheFrontAreShipped) {
    for (const char* key : {"outgame_warning", "recordError", "record_error", "full_server_warning", "server_waiting",
                            "version", "current_server", "server_status_0", "server_status_1", "server_status_2",
                            "server_status_3", "server_status_4", "no_record", "continue", "newGame", "server_name",
                            "atk", "spd", "def", "crt", "avd"})
        EXPECT_FALSE(Utility::getWordWithFile("customWord.plist", key).empty()) << key;
    EXPECT_FALSE(Utility::getWordWithFile("loadtipword.plist", "tip34").empty());
    // Names 1 to 9 belong to professions 0 to 8. Each name is in turn the key of its description,
    // so renaming a profession means renaming that key too.
    for (int n = 1; n <= 9; ++n) {
        const std::string name = Utility::getWordWithFile("createRoleWord.plist", "name" + std::to_string(n));
        ASSERT_FALSE(name.empty()) << n;
        EXPECT_FALSE(Utility::getWordWithFile("createRoleWord.plist", name).empty()) << "description of " << name;
    }
    EXPECT_FALSE(Utility::getWordWithFile("createRoleWord.plist", "??").empty());
    EXPECT_FALSE(Utility::getWordWithFile("createRoleWord.plist", "warning").empty());

    std::vector<std::string> files = {
        "MainMenu/QuvexCI.png", "MainMenu/zand.png", "MainMenu/zand2012.png", "MainMenu/zerezovov.png",
        "MainMenu/contact.png", "MainMenu/engine_logo.png", "MainMenu/server_unchoose.png",
        "MainMenu/server_choosed.png", "MainMenu/server_icon.png", "MainMenu/account_unchoose.png",
        "MainMenu/account_choosed.png", "MainMenu/nullRecord_RoleHeand.png", "MainMenu/null_record.png",
        "UIImages/loading.png", "UIImages/select.png", "UIImages/skillkuang.png", "UIImages/headnone.png",
        "UIImages/star1.png", "UIImages/star2.png", "UIImages/star3.png", "CGImage/CGScript.plist",
        "ChessBoardRes/actions/btnEffect.plist", "ChessBoardRes/sprite/touxiang fang.sprite",
        "ChessBoardRes/sprite/junjie.sprite", "sound/sys_sound_effect/UI_click.wav",
        "sound/sys_sound_effect/UI_enter.mp3", "sound/sys_sound_effect/UI_choose_role.wav",
        "sound/background/createRoleBg.mp3"};
    // The range includes 41, the icon number that role creation shows three times for a slot
    // without a profession.
    for (int n = 1; n <= 41; ++n) files.push_back("skill/icon/skill/skillIcon" + std::to_string(n) + ".png");
    for (int n = 1; n <= 22; ++n) files.push_back("skill/headImages/play" + std::to_string(n) + ".png");
    // Paths come from the game's own functions because file numbers need not follow the index:
    // index 17 uses headIcon100.png.
    for (int i = 0; i < role_creation::kRoleIndexCount; ++i) {
        files.push_back(role_creation::headIcon(i));
        files.push_back(role_creation::largePicture(i));
    }
    for (const std::string& file : files) EXPECT_TRUE(shipped(file)) << file;
}

TEST_F(FrontContent, TheWaitOverlayTakesEveryTouchBeforeTheScreenBelow) {
    installFrontScreenLinks();
    // Stands in for a screen below the overlay. It claims each touch it gets and counts it, so the
    // count tells whether a tap came through.
    struct Screen : engine::Layer {
        bool ccTouchBegan(engine::Touch*) override {
            ++touches;
            return true;
        }
        int touches = 0;
    };
    engine::Scene* scene = engine::Scene::create();
    auto* screen = new Screen();
    screen->init();
    // The scene takes its own reference in addChild, which keeps the layer alive after the pool
    // drops this one.
    screen->autorelease();
    screen->setTouchMode(engine::Layer::TouchMode::OneByOne);
    screen->setTouchEnabled(true);
    scene->addChild(screen);
    harness.runScene(scene);
    Utility::addWaitLayer(screen);
    harness.step();
    // Without this check a missing overlay would be harder to tell from one that lets touches
    // through.
    ASSERT_NE(dynamic_cast<WaitingLayer*>(screen->getChildByTag(Utility::kWaitLayerTag)), nullptr);
    harness.tap({100, 100});
    EXPECT_EQ(screen->touches, 0);
    Utility::removeWaitLayer(screen);
    harness.step();
    harness.tap({100, 100});
    // The same tap now arrives, which shows that the screen could take touches and that the
    // earlier zero was the overlay's doing.
    EXPECT_EQ(screen->touches, 1);
}

}  // namespace

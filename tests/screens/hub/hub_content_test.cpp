// The shipped pack holds what the main map reads: its scripts with the markers and touch areas
// the map layers look up, its sprite sheets, frames and animations, its words, pictures and sounds.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/animation_cache.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/layer.h"
#include "src/core/frame_animations.h"
#include "src/core/sprite_files.h"
#include "src/core/touch_rect.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/core/links/links.h"
#include "src/link_whole_game.h"
#include "src/presentation/rq_sprite.h"
#include "tests/screens/script_checks.h"
#include "tests/support/engine_harness.h"

namespace {

// Checks the built asset folder in two ways. Scripts, frames, animations, clips and words are
// loaded through the game's own loaders, while pictures, sounds and other plain files are only
// looked for on disk. Each test starts with the game linked and the asset root set, and leaves the
// shared caches purged, so it has to load the sheets it needs itself. Expectations sit in loops
// over name lists and do not stop at a failure, so one run reports every gap it finds.
class HubContent : public ::testing::Test {
protected:
    // The links are cleared before the game is linked, so a test starts from this one set whatever
    // ran earlier in the process.
    void SetUp() override {
        harness.setAssetRoot(RQ_ASSET_BUILD_DIR);
        clearLinks();
        linkWholeGame();
    }
    // The caches are shared by the whole process and outlive the fixture. Left filled, they could
    // let a frame or animation loaded by one test satisfy a lookup in the next.
    void TearDown() override {
        clearLinks();
        RQSpriteCache::purgesharedRQSpriteCache();
        engine::AnimationCache::purge();
        engine::SpriteFrameCache::purge();
    }
    // Asks the file system rather than the engine, so it proves that the path exists, not that the
    // content can be read. The path is relative to the asset folder and takes no leading slash.
    static bool shipped(const std::string& path) {
        return std::filesystem::exists(std::string(RQ_ASSET_BUILD_DIR) + "/" + path);
    }
    // GoogleTest builds a new fixture for each test, so the harness is new each time too. As a
    // member it is still alive while TearDown purges the caches.
    rqtest::EngineHarness harness;
};

TEST_F(HubContent, ScriptsHoldTheMarkersButtonsAndTouchAreasTheMapUses) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UIImages/main_map_bg.plist");
    // Each row gives a script, the markers it must hold and its touch area tags. A marker is a
    // path of tags from parent to child: "0,0,60,1" goes from 0 to its child 0, then 60, then 1.
    // An empty last list asks for no touch areas.
    const screens_test::ScriptCase cases[] = {
        {"script_map.plist",
         {"0", "0,0", "0,2", "0,5", "0,1", "0,3", "0,4", "0,50", "0,51", "0,13", "0,8", "0,9", "0,10", "0,6", "0,18",
          "0,17", "0,7", "0,11", "0,12", "0,14", "0,15", "0,16", "0,20", "0,21", "0,22"},
         {8, 9, 10, 11, 12, 13, 30, 31, 21, 16, 17, 18, 14, 26, 25, 15, 19, 20, 22, 23, 24, 27, 28, 29}},
        {"script_map_sea.plist", {"0", "0,0", "0,1", "0,2"}, {40, 41, 42, 43}},
        {"script_bank.plist", {"1000", "1001", "1,1", "1,1,0"}, {1}},
        {"script_map_update.plist", {"0", "0,101", "0,5"}, {101, 10}},
        {"script_map_shortcut.plist",
         {"1", "1,0", "1,0,0", "1,0,2", "1,0,3", "1,0,4", "1,0,5", "1,0,6", "1,0,7", "1,0,8", "1,0,9", "1,0,10",
          "1,0,11", "1,0,12", "1,0,13"},
         {}},
        {"script_map_physical.plist", {"0", "0,0", "0,0,59", "0,0,60,1", "0,0,61", "0,0,61,0"}, {0, 1}},
    };
    for (const screens_test::ScriptCase& c : cases) screens_test::expectScriptHolds(c);
}

TEST_F(HubContent, FramesAnimationsAndSpriteFilesOfTheMapAreShipped) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // The sheets come first because the lookups below ask the cache by frame name alone, without
    // saying which sheet should hold it.
    for (const char* sheet : {"UIImages/map.plist", "UIImages/mainMapEffect.plist", "UIImages/seabed.plist",
                              "UIImages/main_map_bg.plist", "UIImages/map_sea.plist", "ChessBoardRes/animation/sea_ani1.plist",
                              "ChessBoardRes/animation/sea_ani2.plist"})
        EXPECT_TRUE(frames.addSpriteFramesWithFile(sheet)) << sheet;
    for (const char* frame : {"cur_map_flag1", "map_bird1", "tower_1", "zhuzhaodian", "zhuzhaodian_old"})
        EXPECT_NE(frames.spriteFrameByName(frame), nullptr) << frame;
    // Has to run before the animation lookups, which only search the cache. Its own outcome is not
    // checked here, so a failed load shows up as missing animations below.
    Utility::createAniWithFile("UIImages/mainmap_ani.plist");
    for (const char* animation : {"main_map_curlevel_flag", "main_map_tower", "main_map_bird"})
        EXPECT_NE(engine::AnimationCache::getInstance().animationByName(animation), nullptr) << animation;
    // A file is repeated for each clip needed from it, since a file can be present and still lack
    // one of its clips.
    const std::pair<const char*, const char*> clips[] = {
        {"map_ui.sprite", "clip0"}, {"map_ui.sprite", "clip5"}, {"zhujiemian.sprite", "clip2"},
        {"kuaijierukou3.sprite", "clip6"}, {"kuaijierukou3.sprite", "clip7"}, {"reu.sprite", "clip1"},
{"junjie.sprite", "clip12"}};
    for (const auto& [file, clip] : clips) EXPECT_NE(Utility::spriteWithSpriteFile(file, clip), nullptr) << file << " " << clip;
}

TEST_F(HubContent, WordsPicturesAndSoundsOfTheMapAreShipped) {
    std::vector<std::string> mapWords = {"reward_title", "mercenary_title", "arena_title", "tavern_title", "shop_title",
                                         "casting_title", "new_casting_title", "temple_title", "tower_title",
                                         "level14_enter_name", "sea_exit", "tip", "Challenge", "continue", "arena",
                                         "enter", "rank_need", "physical_need", "Challenge_Rating_Warning",
                                         "record_exist_warning2", "new_cast_info"};
    // Both ends count: 18 levels add 36 keys, from level1_name to level18_describe.
    for (int level = 1; level <= 18; ++level) {
        mapWords.push_back("level" + std::to_string(level) + "_name");
        mapWords.push_back("level" + std::to_string(level) + "_describe");
    }
    for (const std::string& key : mapWords) EXPECT_FALSE(Utility::getWordWithFile("MapSceneWord.plist", key).empty()) << key;
    // This file name starts with a small m, unlike the one in the loop above. On a case-sensitive
    // file system the two are different files, so this key is checked apart from the list.
    EXPECT_FALSE(Utility::getWordWithFile("mapSceneWord.plist", "new_cast_info_title").empty());
    for (const char* key : {"skip_teach", "backmenu_warning", "record_error"})
        EXPECT_FALSE(Utility::getWordWithFile("customWord.plist", key).empty()) << key;
    for (const char* key : {"physical_not_enough", "physical_content", "physical_times", "physical_confirm",
                            "physical_confirm2", "physical_confirm3"}) {
        EXPECT_FALSE(Utility::getWordWithFile("PhysicalWord.plist", key).empty()) << key;
    }
    // Thirteen grades, grade0 to grade12; zero is a grade with its own word.
    for (int grade = 0; grade <= 12; ++grade)
        EXPECT_FALSE(Utility::getWordWithFile("ArenaWord.plist", "grade" + std::to_string(grade)).empty()) << grade;

    std::vector<std::string> files = {
        "UIImages/main_map.png", "UIImages/sea_map.png", "UIImages/map_flag_open.png", "UIImages/map_flag_close.png",
        "UIImages/map_flag_enter.png", "UIImages/map_flag_open2.png", "UIImages/map_flag_close2.png",
        "UIImages/mainmap_level_open.png", "UIImages/mainmap_level_unopen.png", "UIImages/map-num1.png",
        "UIImages/map-num2.png", "UIImages/map-num3.png", "UIImages/level_bg.png", "UIImages/lv_choosed.png",
        "UIImages/old_cast_bg.png", "UIImages/vip_hl2.png",
        "UIImages/shortcut_bg.png", "UIImages/shortcut_arrow.png", "ChessBoardRes/images/3anniu.png",
        "UIImages/particle/map_unlock_y.plist", "UIImages/new_cast_ani.plist", "ChessBoardRes/animation/seaAni.plist",
        "ChessBoardRes/actions/btnEffect.plist", "sound/background/main_map.mp3", "UI/sea_scene.map"};
    // The same range as the level words above, so each level with a name and a description also
    // needs its picture, lv1.png to lv18.png.
    for (int level = 1; level <= 18; ++level) files.push_back("UIImages/lv" + std::to_string(level) + ".png");
    // Bare names here; the folder is put in front as they join the list, so UI_click.wav is
    // checked as sound/sys_sound_effect/UI_click.wav.
    for (const char* sound : {"UI_click.wav", "UI_cancel.wav", "enter_chessBoard.mp3", "map_unlock.mp3", "map_dayly.mp3",
                              "map_arena.mp3", "map_forge.mp3", "map_shop.mp3", "map_tower.mp3", "map_transfer.mp3",
                              "map_mercenary.mp3", "task_open.mp3"})
        files.push_back(std::string("sound/sys_sound_effect/") + sound);
    for (const std::string& file : files) EXPECT_TRUE(shipped(file)) << file;
}

}  // namespace

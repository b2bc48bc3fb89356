/*
 * Runs the UI and tutorial scripts of the built content pack through the real script builders, so
 * that broken content fails a test before a player meets it. One helper collects the script paths,
 * and the main test builds nodes, touch areas and actions from each of them. The remaining tests
 * check the window border and the button effect. The fixture points the harness at the same asset
 * folder that the helper searches, which is what lets the collected paths be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "engine/resources/plist_reader.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "src/core/action_string.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/shared_constants.h"
#include "src/core/touch_rect.h"
#include "src/core/ui_script.h"
#include "src/core/word_cache.h"
#include "tests/support/engine_harness.h"

namespace {

// The content pack's UI and tutorial scripts, as the build writes them.
std::vector<std::string> shippedScripts() {
    std::vector<std::string> scripts;
    const std::filesystem::path root(RQ_ASSET_BUILD_DIR);
    for (const char* folder : {sPathUIScript, sPathTeachScript}) {
        const std::filesystem::path dir = root / folder;
        // A recursive iterator throws on a folder that doesn't exist, so a pack with just one of
        // the two folders is still searched.
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& file : std::filesystem::recursive_directory_iterator(dir)) {
            // Paths are stored relative to the asset root, because the loaders below resolve them
            // against the root given to the harness.
            if (file.path().extension() == ".plist") scripts.push_back(std::filesystem::relative(file.path(), root).string());
        }
    }
    return scripts;
}

class ShippedScripts : public ::testing::Test {
protected:
    void SetUp() override {
        resetConfigurationGlobals();
        harness_.setAssetRoot(RQ_ASSET_BUILD_DIR);
    }
    void TearDown() override { WordCache::purgesharedWordCache(); }
    rqtest::EngineHarness harness_;
};

// Every action text of every entry decodes: a blank after a comma or a misspelt name would
// silently leave a screen without its animation.
TEST_F(ShippedScripts, EveryScriptBuildsAndItsActionsDecode) {
    const std::vector<std::string> scripts = shippedScripts();
    // Without this check an unbuilt or empty pack would pass, since the loop would have nothing to
    // do.
    ASSERT_FALSE(scripts.empty());
    for (const std::string& path : scripts) {
        engine::Dictionary* script = engine::plist::dictionaryWithContentsOfFile(path);
        ASSERT_NE(script, nullptr) << path;
        // Each script gets its own root, so nodes built from one script can't mix with those of
        // the next.
        engine::RefPtr<engine::Node> root(engine::Node::create());
        Utility::addChildFromScript(root.get(), path);
        TouchRectList areas;
        Utility::addTouchRectFromScript(path, root.get(), areas);
        for (const std::string& key : script->allKeys()) {
            ActionDataList actions;
            // Collects the actions of one entry. The whole list goes along to the decoder with
            // each text, so it has to be complete before the loop starts decoding.
            Utility::createActions(script->dictionaryForKey(key), actions);
            for (const auto& action : actions) {
                // Actions with these two verbs are not put through the text decoder, so a null
                // result is not counted against them.
                if (action->verb == "Animation" || action->verb == "RemoveSelf") continue;
                EXPECT_NE(Utility::decodeStringToAction(action->text, actions), nullptr)
                    << path << " " << key << " " << action->name << ": " << action->text;
            }
        }
    }
}

// Away from Android a few screens get a border: pictured pieces that together reach every edge
// of the 960 x 640 window. On Android they get nothing.
TEST_F(ShippedScripts, TheGeneralFrameBordersTheWindowAwayFromAndroid) {
    engine::RefPtr<engine::Node> android(engine::Node::create());
    GameTools::addGeneralFrame(android.get());
    EXPECT_EQ(android->getChildrenCount(), 0u);

    // The first half relied on the 0 that SetUp restored. The value goes back to 0 right after the
    // call, ahead of the assertions, because a failing ASSERT leaves the test at once.
    iPlatfrom = 1;
    engine::RefPtr<engine::Node> root(engine::Node::create());
    GameTools::addGeneralFrame(root.get());
    iPlatfrom = 0;
    ASSERT_FALSE(root->getChildren().empty());
    bool left = false, right = false, bottom = false, top = false;
    for (engine::Node* child : root->getChildren()) {
        auto* piece = dynamic_cast<engine::Sprite*>(child);
        ASSERT_NE(piece, nullptr);
        ASSERT_NE(piece->getTexture(), nullptr);
        const engine::Rect box = piece->boundingBox();
        EXPECT_GT(box.size.width * box.size.height, 0.0f);
        // A piece counts for a side if it touches that edge and spans the window along it. A strip
        // 30 wide and 640 high at x 0 sets just left, while a single 960 x 640 picture at the
        // origin would set all four.
        left = left || (box.origin.x <= 0 && box.size.height >= 640);
        right = right || (box.origin.x + box.size.width >= 960 && box.size.height >= 640);
        bottom = bottom || (box.origin.y <= 0 && box.size.width >= 960);
        top = top || (box.origin.y + box.size.height >= 640 && box.size.width >= 960);
    }
    EXPECT_TRUE(left && right && bottom && top);
}

TEST_F(ShippedScripts, TheButtonEffectHasARunAction) {
    EXPECT_NE(Utility::getRunActionWithActionFile(sBtnEffectFile), nullptr);
}

}  // namespace

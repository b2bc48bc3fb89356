#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "engine/resources/plist_reader.h"
#include "engine/scene/node.h"
#include "src/core/action_string.h"
#include "src/core/configuration.h"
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
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& file : std::filesystem::recursive_directory_iterator(dir)) {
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
    ASSERT_FALSE(scripts.empty());
    for (const std::string& path : scripts) {
        engine::Dictionary* script = engine::plist::dictionaryWithContentsOfFile(path);
        ASSERT_NE(script, nullptr) << path;
        engine::RefPtr<engine::Node> root(engine::Node::create());
        Utility::addChildFromScript(root.get(), path);
        TouchRectList areas;
        Utility::addTouchRectFromScript(path, root.get(), areas);
        for (const std::string& key : script->allKeys()) {
            ActionDataList actions;
            Utility::createActions(script->dictionaryForKey(key), actions);
            for (const auto& action : actions) {
                if (action->verb == "Animation" || action->verb == "RemoveSelf") continue;
                EXPECT_NE(Utility::decodeStringToAction(action->text, actions), nullptr)
                    << path << " " << key << " " << action->name << ": " << action->text;
            }
        }
    }
}

TEST_F(ShippedScripts, TheButtonEffectHasARunAction) {
    EXPECT_NE(Utility::getRunActionWithActionFile(sBtnEffectFile), nullptr);
}

}  // namespace

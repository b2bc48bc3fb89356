// Captions as the game builds them, without a screen to photograph: every UI script of the content
// pack, and every button the sources make with a caption they name. A caption wider than its
// button or badge shows on screens no play-through reaches.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/animation_cache.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_application.h"
#include "src/core/game_tools_frames.h"
#include "src/core/shared_constants.h"
#include "src/core/ui_script.h"
#include "src/core/utility_words.h"
#include "src/core/links/links.h"
#include "src/core/word_cache.h"
#include "src/link_whole_game.h"
#include "src/presentation/rq_sprite.h"
#include "tests/support/engine_harness.h"
#include "tests/support/layout_check.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = fs::path(RQ_TEST_FIXTURES).parent_path().parent_path();
// Points a caption keeps clear of each end of its button: the rounded ends and the border are no
// place for letters.
constexpr float kRim = 4;

// Captions known to pass their pictures and not mended yet: where (a script, or a source file
// and word key) and why it stays. A listed one that fits again fails, so a mended one is taken off.
struct OpenCaption {
    std::string where;
    const char* reason;
};

const std::vector<OpenCaption>& openCaptions() {
    static const std::vector<OpenCaption> list = {};
    return list;
}

class BuiltCaptions : public ::testing::Test {
protected:
    void SetUp() override {
        resetConfigurationGlobals();
        doubleFontSizesOnce();  // as the launch does for the 960-point window
        harness.setAssetRoot(RQ_ASSET_BUILD_DIR);
        clearLinks();
        linkWholeGame();
    }
    void TearDown() override {
        clearLinks();
        resetConfigurationGlobals();
        WordCache::purgesharedWordCache();
        RQSpriteCache::purgesharedRQSpriteCache();
        engine::AnimationCache::purge();
        engine::SpriteFrameCache::purge();
    }

    // What the check finds of the captions' kinds under the root, one line each.
    static std::vector<std::string> captionFindings(const engine::Node& root) {
        std::vector<std::string> lines;
        for (const layout_check::Finding& finding : layout_check::check(root, {})) {
            if (finding.kind == layout_check::Kind::TextOutsideHolder || finding.kind == layout_check::Kind::TextOffPicture)
                lines.push_back(finding.describe());
        }
        return lines;
    }

    // Fails for a finding where no open caption is listed, and for a listed place that shows none.
    static void expectOnlyOpen(const std::string& where, const std::vector<std::string>& lines) {
        bool listed = false;
        for (const OpenCaption& open : openCaptions()) listed = listed || open.where == where;
        if (listed) {
            EXPECT_FALSE(lines.empty()) << where << " fits now: take it off the open captions";
            return;
        }
        for (const std::string& line : lines) ADD_FAILURE() << where << ": " << line;
    }

    rqtest::EngineHarness harness;
};

TEST_F(BuiltCaptions, EveryScriptsCaptionsLieOnTheirPictures) {
    int scripts = 0;
    for (const auto& file : fs::directory_iterator(fs::path(RQ_ASSET_BUILD_DIR) / sPathUIScript)) {
        if (file.path().extension() != ".plist") continue;
        const std::string path = fs::relative(file.path(), RQ_ASSET_BUILD_DIR).string();
        engine::RefPtr<engine::Node> root(engine::Node::create());
        Utility::addChildFromScript(root.get(), path);
        expectOnlyOpen(path, captionFindings(*root));
        ++scripts;
    }
    EXPECT_GT(scripts, 20);
}

// A call that makes a captioned button, its builder's name and its caption's word file and key.
struct ButtonCall {
    std::string where;  // "source file, word file, key"
    std::string builder;
    std::string wordFile;
    std::string key;
};

std::vector<ButtonCall> buttonCallsInSources() {
    // createGeneralButton2(Utility::getWordWithFile("customWord.plist", "reset")) and
    // createGeneralButton2(customWord("confirm")), whatever object or namespace calls them.
    const std::regex call(
        R"re((createGeneralButton[23]?|createRoundedButton)\(\s*(?:Utility::getWordWithFile\(\s*"([^"]+)",\s*|customWord\()\s*"([^"]+)"\s*\))re");
    std::vector<ButtonCall> calls;
    for (const auto& file : fs::recursive_directory_iterator(kSourceRoot / "src")) {
        if (file.path().extension() != ".cpp") continue;
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        const std::string name = fs::relative(file.path(), kSourceRoot).string();
        for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator(); ++it) {
            const std::string wordFile = (*it)[2].matched ? (*it)[2].str() : "customWord.plist";
            calls.push_back({name + " " + wordFile + " " + (*it)[3].str(), (*it)[1].str(), wordFile, (*it)[3].str()});
        }
    }
    return calls;
}

engine::Sprite* buildButton(const ButtonCall& call) {
    const std::string caption = Utility::getWordWithFile(call.wordFile, call.key);
    if (call.builder == "createGeneralButton2") return GameTools::createGeneralButton2(caption);
    if (call.builder == "createGeneralButton3") return GameTools::createGeneralButton3(caption);
    if (call.builder == "createRoundedButton") return GameTools::createRoundedButton(caption);
    return GameTools::createGeneralButton(caption, custom_font_size[4]);
}

TEST_F(BuiltCaptions, EveryButtonsCaptionFitsItsButton) {
    const std::vector<ButtonCall> calls = buttonCallsInSources();
    EXPECT_GE(calls.size(), 12u);  // the sources still call the builders the way the scan reads
    for (const ButtonCall& call : calls) {
        engine::RefPtr<engine::Node> root(engine::Node::create());
        engine::Sprite* button = buildButton(call);
        ASSERT_NE(button, nullptr) << call.where;
        button->setPosition({480, 320});
        root->addChild(button);
        std::vector<std::string> lines = captionFindings(*root);
        const engine::Rect body = button->nodeToWorldTransform().applyToRect(engine::Rect({0, 0}, button->getContentSize()));
        for (const engine::Node* child : button->getChildren()) {
            const auto* caption = dynamic_cast<const engine::LabelTTF*>(child);
            if (caption == nullptr) continue;
            const engine::Rect text = caption->nodeToWorldTransform().applyToRect(caption->getTextRect());
            if (text.getMinX() < body.getMinX() + kRim || text.getMaxX() > body.getMaxX() - kRim)
                lines.push_back(layout_check::describeNode(*caption) + " reaches the rim of its button");
        }
        expectOnlyOpen(call.where, lines);
    }
}

}  // namespace

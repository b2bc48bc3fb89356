// The grade every map level asks for, at each level's boundary: the lowest grade enters, the
// grade below it gets the warning that names the three grades and the level in red.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "src/core/utility_words.h"
#include "src/widgets/confirm_layer.h"
#include "tests/screens/hub/hub_test_support.h"

namespace {

using hub_test::HubTest;

// The grade needed to enter map levels 1 to 18.
constexpr int kRequired[18] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 12, 12, 12, 12, 12};

std::string gradeName(int grade) { return Utility::getWordWithFile("ArenaWord.plist", "grade" + std::to_string(grade)); }

// The red pieces of the grade warning on the hub, in order; none when no box is open.
std::vector<std::string> redPiecesOfWarning(MainMapLayer* hub) {
    std::vector<std::string> red;
    engine::Node* box = hub->getChildByTag(ConfirmLayer::kTag);
    engine::Node* panel = box ? box->getChildByTag(1) : nullptr;
    engine::Node* text = panel ? panel->getChildByTag(0) : nullptr;
    if (!text) return red;
    for (engine::Node* child : text->getChildren()) {
        auto* label = dynamic_cast<engine::LabelTTF*>(child);
        if (label && label->getColor() == engine::Color3B{255, 0, 0}) red.push_back(label->getString());
    }
    return red;
}

TEST_F(HubTest, EveryMapLevelIsEnteredFromItsGradeAndWarnsTheGradeBelow) {
    MainMapLayer* hub = openHub(49);
    ASSERT_NE(hub, nullptr);
    RQHero* hero = data()->getHero();
    for (int level = 1; level <= 18; ++level) {
        SCOPED_TRACE("map level " + std::to_string(level));
        const int required = kRequired[level - 1];
        intSmallLevel = 1;
        if (required > 0) {
            hero->setGrade(required - 1);
            const int entered = effectsPlayed("enter_chessBoard.mp3");
            hub->setEnterLevel(level);
            const std::string levelName =
                Utility::getWordWithFile("MapSceneWord.plist", "level" + std::to_string(level) + "_name");
            EXPECT_EQ(redPiecesOfWarning(hub),
                      (std::vector<std::string>{gradeName(required), levelName, gradeName(required - 1)}));
            EXPECT_EQ(effectsPlayed("enter_chessBoard.mp3"), entered) << "the grade below never reaches the board";
            hub->removeChildByTag(ConfirmLayer::kTag, true);
        }
        hero->setGrade(required);
        data()->savePhysical(100);
        const int entered = effectsPlayed("enter_chessBoard.mp3");
        hub->setEnterLevel(level);
        EXPECT_EQ(hub->getChildByTag(ConfirmLayer::kTag), nullptr) << "grade " << required << " is warned";
        EXPECT_EQ(effectsPlayed("enter_chessBoard.mp3"), entered + 1) << "grade " << required << " does not enter";
        hub->removeChildByTag(ConfirmLayer::kTag, true);
    }
}

}  // namespace

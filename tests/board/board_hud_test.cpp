// The board's interface: the mercenary pane and its order switch, the quit dialog, and the map
// result it opens at the end of a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/battle/map_result_layer.h"
#include "src/board/board_touch_routing.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/board/log_output_layer.h"
#include "src/core/links/hub_screen_links.h"
#include "src/model/task.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_words.h"
#include "src/widgets/confirm_layer.h"
#include "tests/board/board_test_support.h"

namespace {

using board_test::BoardTest;

// Checks the board's interface by sending it the actions that touches are routed to, then reading
// the children, touch rectangles, log lines and saved flags that result. Leaving the board goes
// through LoadingLayer's scene maker, replaced here by a recorder, so a request to leave shows as
// a code in this list. Mercenaries are hired before openLevel, since the team pane is built while
// the level opens; later changes to the team data need the pane to be built again.
std::vector<int> codes;
engine::Scene* recordCode(int code, RQHero*) {
    codes.push_back(code);
    return nullptr;
}
// A won level reports its unlocks through this link, and no test here looks at them.
void dropUnlock(int, int) {}

// The team pane's buttons: the hero's head (32), the mercenaries' heads (33, 34), the skill button
// (35) and the two swap icons (41, 42).
constexpr int kPaneTags[] = {32, 33, 34, 35, 41, 42};

class BoardHud : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The list outlives a test, so the codes of the one before must go.
        codes.clear();
        LoadingLayer::setSceneMaker(&recordCode);
        hubScreenLinks().addUnLockSt = &dropUnlock;
    }
    // Two mercenaries in the team behind the hero.
    static std::vector<RQHero*> hireTwo() {
        RQHero* player = RQDataBase::sharedDataBase()->getHero();
        std::vector<RQHero*> hired;
        for (int i = 1; i <= 2; ++i) {
            auto* mercenary = new RQHero(i % 2, "Mer" + std::to_string(i), i, 1);
            player->addMercenary(mercenary);
            // Drops the creator's reference. The player keeps the mercenary alive, so the returned
            // pointers are borrowed.
            mercenary->release();
            // Slot 0 is the hero's, so mercenary number 0 goes to slot 1 and number 1 to slot 2.
            player->getTeamList()[static_cast<std::size_t>(i)] = Teammate{i - 1, mercenary};
            hired.push_back(mercenary);
        }
        player->getTeamOrder() = {0, 1, 2};
        return hired;
    }
    // Looked up by tag at each call, as a swap rebuilds the pane and a kept pointer could go
    // stale.
    static engine::Node* pane(ChessBoard* board) { return board->boardUI->getChildByTag(ChessBoardUI::kMercenaryPaneTag); }
    static bool hasTouch(ChessBoard* board, int tag) {
        for (const TouchRect& rect : board->touchRects) {
            if (rect.tag == tag) return true;
        }
        return false;
    }
};

TEST_F(BoardHud, TheHeroAloneHasHisFullFrameAndNoSwapIcon) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(pane(board), nullptr);
    engine::Node* frame = pane(board)->getChildByTag(ChessBoardUI::kHeroFrameTag);
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->getScale(), 1.0f);
    // The swap icons are children 1 and 2 of the pane, while their touch rectangles have the tags
    // 41 and 42.
    EXPECT_EQ(pane(board)->getChildByTag(1), nullptr);
    EXPECT_FALSE(hasTouch(board, 41));
    EXPECT_FALSE(hasTouch(board, 42));
}

TEST_F(BoardHud, TheSecondSwapIconExchangesTheTwoMercenaries) {
    const std::vector<RQHero*> hired = hireTwo();
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(pane(board)->getChildByTag(1), nullptr);
    ASSERT_NE(pane(board)->getChildByTag(2), nullptr);
    EXPECT_TRUE(hasTouch(board, 41));
    EXPECT_TRUE(hasTouch(board, 42));
    RQHero* player = board->hero;
    // Exchanges positions 1 and 2: hero, Mer1, Mer2 becomes hero, Mer2, Mer1.
    board->boardUI->handleToolAction(static_cast<int>(BoardTouchAction::SecondMercenarySwitch));
    EXPECT_EQ(player->getTeamMember(0), player);
    EXPECT_EQ(player->getTeamMember(1), hired[1]);
    EXPECT_EQ(player->getTeamMember(2), hired[0]);
    ASSERT_NE(pane(board), nullptr);
    EXPECT_NE(pane(board)->getChildByTag(1), nullptr) << "rebuilt with both icons";
    EXPECT_NE(pane(board)->getChildByTag(2), nullptr);
    // Exchanges positions 0 and 1 of the order just made, which puts Mer2 in front of the hero.
    board->boardUI->handleToolAction(static_cast<int>(BoardTouchAction::FirstMercenarySwitch));
    EXPECT_EQ(player->getTeamMember(0), hired[1]) << "the first icon exchanges the first two fighters";
}

// A tap meant for the hero's skill button, a head or a swap icon reaches that one: none of their
// rectangles covers another's.
TEST_F(BoardHud, TheTeamPanesButtonsLieClearOfEachOther) {
    hireTwo();
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    // These point into the board's own list, so no touch may be added or removed while the pairs
    // are compared.
    std::vector<const TouchRect*> buttons;
    for (const TouchRect& rect : board->touchRects) {
        if (std::find(std::begin(kPaneTags), std::end(kPaneTags), rect.tag) != std::end(kPaneTags)) buttons.push_back(&rect);
    }
    // With a button missing the test could pass on fewer pairs, which is why both mercenaries are
    // hired first. Six buttons give 15 pairs.
    ASSERT_EQ(buttons.size(), std::size(kPaneTags));
    for (std::size_t a = 0; a < buttons.size(); ++a) {
        for (std::size_t b = a + 1; b < buttons.size(); ++b) {
            const engine::Rect& one = buttons[a]->rect;
            const engine::Rect& two = buttons[b]->rect;
            // Two rectangles overlap when their ranges cross on both axes. The comparisons are
            // strict, so a shared edge, one ending at x 100 and the next starting there, is no
            // overlap.
            const bool overlap = one.getMinX() < two.getMaxX() && two.getMinX() < one.getMaxX() && one.getMinY() < two.getMaxY() &&
                                 two.getMinY() < one.getMaxY();
            EXPECT_FALSE(overlap) << "touch " << buttons[a]->tag << " and touch " << buttons[b]->tag << " overlap";
        }
    }
}

TEST_F(BoardHud, BuffsOfALoweredAndARaisedAttributeBothShowWhenThePaneIsRebuilt) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    // One value below zero and one above: a rule that showed just the gains would lose the first.
    // The pane reads them when it is built, hence the call to createMercenaryPane.
    board->hero->levelAdd[ADD_SPEED] = -3;
    board->hero->levelAdd[ADD_HIT] = 20;
    board->boardUI->createMercenaryPane();
    const std::vector<st_buff>& buffs = board->boardUI->getHeroBuffs();
    ASSERT_EQ(buffs.size(), 2u);
    EXPECT_EQ(buffs[0].kind, 1);
    EXPECT_EQ(buffs[1].kind, 4);
    EXPECT_EQ(buffs[1].position, engine::Point(49, 0));
}

// The log panel lies along the window's bottom from x 400 (450 wide, 188 high when expanded),
// where no button of the interface is, shows the board's event lines, and a tap on its icon
// reaches the panel.
TEST_F(BoardHud, TheLogPanelSitsAtTheBottomShowsTheEventsAndTakesTheTapsOnIt) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    LogOutputLayer* panel = board->boardUI->logOutputLayer;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), board->boardUI);
    ASSERT_NE(panel->getChildByTag(0), nullptr);
    EXPECT_EQ(panel->getChildByTag(0)->getPositionInPixels(), engine::Point(400, 0));
    // Covers x 400 to 850 and y 0 to 188, the expanded size, so the space is kept free even while
    // the panel is folded.
    const engine::Rect place{{400, 0}, {450, 188}};
    for (const TouchRect& rect : board->touchRects) {
        EXPECT_FALSE(rect.rect.intersectsRect(place)) << "board touch " << rect.tag << " lies under the panel";
    }

    board->eventWord = "A chest";
    board->setEventWordInfo(0);
    // The log is static, and a count of exactly 1 needs it to be empty when the board opens.
    EXPECT_EQ(LogOutputLayer::getCurLogCount(), 1) << "the event line is shown";
    ASSERT_EQ(LogOutputLayer::storedLines().size(), 1u);
    EXPECT_NE(LogOutputLayer::storedLines()[0].find("A chest"), std::string::npos);

    engine::Node* icon = harness->findByTagPath("0,0,0,0", panel);
    ASSERT_NE(icon, nullptr);
    const bool before = LogOutputLayer::getIsLogExtend();
    harness->tap(centreOf(icon));
    harness->advance(0.5f);
    EXPECT_NE(LogOutputLayer::getIsLogExtend(), before) << "the icon's tap reached the panel";
    // A tap that also passed through to the board could open a tool or start a roll, so both are
    // ruled out.
    for (int dialog : {ChessBoardUI::kControlDiceDialogTag, ChessBoardUI::kRecoverDialogTag, ChessBoardUI::kBlessingDialogTag,
                       ChessBoardUI::kLastBossDiceDialogTag}) {
        EXPECT_EQ(board->boardUI->getChildByTag(dialog), nullptr) << "no tool opened under the panel";
    }
    EXPECT_EQ(board->stepCount, 0) << "nor a roll";
}

TEST_F(BoardHud, TheQuitDialogAsksAndItsConfirmLeavesForTheMainMap) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    board->boardUI->handleToolAction(static_cast<int>(BoardTouchAction::QuitWarning));
    int boxes = 0;
    // The cast is null for other children, so a dialog adds 1 and the rest add 0.
    for (engine::Node* child : board->boardUI->getChildren()) boxes += dynamic_cast<ConfirmLayer*>(child) != nullptr;
    EXPECT_EQ(boxes, 1);
    // Set to true first, so that the false below can be put down to the confirm.
    ChessBoard::saveGaming(true);
    board->boardUI->handleToolAction(static_cast<int>(BoardTouchAction::RemoveUIAndReturn));
    EXPECT_FALSE(ChessBoard::readGaming());
    EXPECT_EQ(codes, std::vector<int>{5});
}

TEST_F(BoardHud, TheMapResultNamesTheLevelAndShowsTheTipOnlyAfterALoss) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    // The playable level equals the open one, so this win counts as its first clearing.
    ChessBoard::savePlayableMapLevel(1);
    // createSettleMentUI takes win or loss from this saved result, so it has to be set before the
    // call.
    RQDataBase::sharedDataBase()->setLastFightResult(true);
    board->boardUI->createSettleMentUI();
    auto* won = dynamic_cast<MapResultLayer*>(board->boardUI->getChildByTag(ChessBoardUI::kMapResultTag));
    ASSERT_NE(won, nullptr);
    ASSERT_NE(won->getTitleLabel(), nullptr);
    const std::string name = Utility::getWordWithFile("MapSceneWord.plist", "level1_name");
    EXPECT_NE(won->getTitleLabel()->getString().find(name), std::string::npos);
    EXPECT_EQ(won->getChildByTag(MapResultLayer::kTipTag), nullptr);
    ASSERT_EQ(won->getTouchRects().size(), 1u) << "one button";
    EXPECT_EQ(won->getTouchRects()[0].node, won->getChildByTag(MapResultLayer::kConfirmTag));
    EXPECT_FALSE(won->getChildByTag(SettlementLayer::kReplayButtonTag)->isVisible()) << "no replay of a whole level";
    EXPECT_TRUE(board->isGameWin);
    // After a win, going back raises a static flag and asks for no new scene; after a loss it
    // sends code 5. The flag is cleared below so that it does not carry over into the second half.
    won->handleBack();
    EXPECT_TRUE(ChessBoard::isRemoveSettleMentLayer) << "a win lets the board go on";
    EXPECT_TRUE(codes.empty());
    ChessBoard::isRemoveSettleMentLayer = false;

    RQDataBase::sharedDataBase()->setLastFightResult(false);
    board->boardUI->createSettleMentUI();
    auto* lost = dynamic_cast<MapResultLayer*>(board->boardUI->getChildByTag(ChessBoardUI::kMapResultTag));
    ASSERT_NE(lost, nullptr);
    EXPECT_NE(lost->getChildByTag(MapResultLayer::kTipTag), nullptr);
    lost->handleBack();
    EXPECT_EQ(codes, std::vector<int>{5}) << "a loss returns to the main map";
}

// A hero without tasks sees the "noTask" text; the closing line sits at the same height with or
// without tasks.
TEST_F(BoardHud, TheMapResultListsTheTasksAboveAClosingLineThatNeverMoves) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    // The cache gives one texture per image path, so comparing pointers finds the sprites drawn
    // with this line.
    engine::Texture2D* line = engine::TextureCache::getInstance().addImage("UIImages/line-big.png");
    ASSERT_NE(line, nullptr);
    // y grows upwards, so the smallest y among the line sprites belongs to the closing one. The
    // search starts at 1e9, far above the window.
    const auto lowestLine = [line](MapResultLayer* result) {
        float lowest = 1e9f;
        for (engine::Node* child : result->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getTexture() == line) lowest = std::min(lowest, child->getPositionInPixels().y);
        }
        return lowest;
    };
    const auto texts = [](MapResultLayer* result) {
        std::vector<std::string> all;
        for (engine::Node* child : result->getChildren()) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) all.push_back(label->getString());
        }
        return all;
    };
    RQDataBase::sharedDataBase()->setLastFightResult(true);
    board->boardUI->createSettleMentUI();
    auto* none = dynamic_cast<MapResultLayer*>(board->boardUI->getChildByTag(ChessBoardUI::kMapResultTag));
    ASSERT_NE(none, nullptr);
    const std::vector<std::string> noneTexts = texts(none);
    EXPECT_NE(std::find(noneTexts.begin(), noneTexts.end(), Utility::getWordWithFile("MapSceneWord.plist", "noTask")), noneTexts.end());
    const float lineWithout = lowestLine(none);
    // The old result must go first, or the lookup by tag below could return it again.
    board->boardUI->removeChildByTag(ChessBoardUI::kMapResultTag, true);

    // The accepted task is entered in both the data base's list and the hero's before the result
    // is built, as the texts are made at that time.
    auto* task = new RQTask();
    task->kind = 1;
    task->target = 3;
    task->accepted = true;
    RQDataBase::sharedDataBase()->getTaskList().push_back(task);
    board->hero->taskList.push_back(task);
    board->boardUI->createSettleMentUI();
    auto* some = dynamic_cast<MapResultLayer*>(board->boardUI->getChildByTag(ChessBoardUI::kMapResultTag));
    ASSERT_NE(some, nullptr);
    const std::vector<std::string> someTexts = texts(some);
    EXPECT_EQ(std::find(someTexts.begin(), someTexts.end(), Utility::getWordWithFile("MapSceneWord.plist", "noTask")), someTexts.end());
    // Equal heights show that the added task does not push the closing line down.
    EXPECT_FLOAT_EQ(lowestLine(some), lineWithout);
}

}  // namespace

// The board's events on fixture squares of the first map: every type prepared, shown, dispatched
// and closed once; hurt and recovery numbers; the square's use-up; fights leaving through the
// loading hub; the level's win with its playable level and unlocks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/label_atlas.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/core/links/hub_screen_links.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_words.h"
#include "tests/board/board_test_support.h"

namespace {

using board_test::BoardTest;
using engine::Point;

// Every loading-hub code the board asked for; the board stays where it is.
std::vector<int> hubCodes;
engine::Scene* recordCode(int code, RQHero*) {
    hubCodes.push_back(code);
    return nullptr;
}

std::vector<std::pair<int, int>> unlocks;
void recordUnlock(int type, int id) { unlocks.emplace_back(type, id); }

constexpr Point kSquare{4, 12};  // a hurt square on the first map, reached going right

class BoardEvents : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        hubCodes.clear();
        unlocks.clear();
        LoadingLayer::setSceneMaker(&recordCode);
        hubScreenLinks().addUnLockSt = &recordUnlock;
    }

    // Ends the walk on the fixture square holding the event id and plays the turn out.
    ChessBoard* runEvent(int eventId, bool settle = true) { return playEventOn(openLevel(1), eventId, settle); }
    ChessBoard* playEventOn(ChessBoard* board, int eventId, bool settle = true) {
        if (board == nullptr) return nullptr;
        board->mapData->getWayPoint(kSquare)->eventId = eventId;
        placeToken(board, kSquare, 4);
        board->isCanShake = false;
        board->walkShakeStepEnd();
        if (settle) {
            EXPECT_TRUE(playUntilTurnEnds(board)) << "event " << eventId;
            harness->advance(1.0f);  // a second end call would move the stages on
        }
        return board;
    }

    static int savedEventAt(Point point) {
        for (EventData* record : ChessBoard::vSaveEventData) {
            if (record->point == point) return record->eventId;
        }
        return -2;
    }

    static RQHero* hero() { return RQDataBase::sharedDataBase()->getHero(); }
};

TEST_F(BoardEvents, EveryTypeEndsTheTurnOnceAndUsesUpTheOneShotSquares) {
    struct Case {
        int id;
        bool usedUp;
        int hubCode;    // -1: the board stays
        int enemyType;  // for a fight
    } cases[] = {
        {0, false, -1, 0},  {4, false, -1, 0},  {5, true, -1, 0},  {6, true, -1, 0},  {7, true, -1, 0},
        {8, true, -1, 0},   {9, true, -1, 0},   {10, true, -1, 0}, {12, false, 6, 0}, {14, false, -1, 0},
        {15, true, -1, 0},  {16, false, -1, 0}, {2, false, 6, 2},
    };
    for (const Case& c : cases) {
        hubCodes.clear();
        ChessBoard* board = runEvent(c.id);
        ASSERT_NE(board, nullptr);
        // Stage 3 waits for the next end call: a second one for the same event would pass it.
        EXPECT_EQ(board->turnStage, 3) << "event " << c.id << " ended the turn exactly once";
        EXPECT_EQ(savedEventAt(kSquare), c.usedUp ? -1 : 4) << "event " << c.id << " (the saved square held a hurt)";
        const engine::Node* sprite = board->mapLayer->getChildByTag(2)->getChildByTag(board->mapData->getWayPoint(kSquare)->tag);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->isVisible(), !c.usedUp) << "event " << c.id;
        if (c.hubCode == -1) {
            EXPECT_TRUE(hubCodes.empty()) << "event " << c.id;
        } else {
            EXPECT_EQ(hubCodes, std::vector<int>{c.hubCode}) << "event " << c.id;
            EXPECT_EQ(ChessBoard::intEnemyType, c.enemyType) << "event " << c.id;
        }
        EXPECT_EQ(board->boardUI->getChildByTag(6), nullptr) << "no lottery is left open";
    }
}

TEST_F(BoardEvents, TheLastBossFightMarksTheLevelAndLightsTheDice) {
    ChessBoard* board = runEvent(11);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(hubCodes, std::vector<int>{6});
    EXPECT_EQ(ChessBoard::intEnemyType, 3);
    EXPECT_TRUE(ChessBoard::isLastBoss);
    EXPECT_TRUE(ChessBoard::readLastBossIsFight());
    EXPECT_EQ(savedEventAt(kSquare), 4) << "the last boss stays";
}

// A return square sends the token to the side road (the start on a fresh board) and runs the
// start's event there; the pass sprites are gone once the next event has started.
TEST_F(BoardEvents, AReturnSquareTeleportsToTheSideRoadAndRunsItsEvent) {
    ChessBoard* board = runEvent(3);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mapData->curPoint, board_test::kStart);
    EXPECT_EQ(tokenPixels(board), board->mapData->getPositionInMap(board_test::kStart));
    EXPECT_EQ(board->eventType, 1);
    EXPECT_EQ(board->mapData->prePoint, Point(-1, -1));
    engine::Node* layer = board->mapLayer->getChildByTag(2);
    EXPECT_EQ(layer->getChildByTag(50000), nullptr);
    EXPECT_EQ(layer->getChildByTag(50001), nullptr);
    EXPECT_TRUE(board->getIsCanShake());
}

// A fresh level refills the team, so the fixture's HP is set on the open board.
TEST_F(BoardEvents, HurtFloorsAtOneAndShowsTheLoss) {
    RQHero* player = hero();
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    const int max = player->getHp();
    ASSERT_GE(max, 20);
    player->setCurrentHp(max);
    playEventOn(board, 4);
    EXPECT_EQ(player->getCurrentHp(), max - max / 10);

    board = openLevel(1);
    player->setCurrentHp(5);
    playEventOn(board, 16, false);
    harness->advance(1.0f);  // the hurt animation, then the dispatch
    EXPECT_EQ(player->getCurrentHp(), 1);
    bool shown = false;
    for (engine::Node* child : board->mapLayer->getChildren()) {
        if (auto* label = dynamic_cast<engine::LabelAtlas*>(child)) shown = shown || label->getString() == ":;/4";
    }
    EXPECT_TRUE(shown) << "the loss digits show -4";
}

TEST_F(BoardEvents, RecoveryNeverPassesTheMaximumAndRefillsSp) {
    RQHero* player = hero();
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    player->setCurrentHp(1);
    player->setCurrentSp(0);
    playEventOn(board, 5);
    EXPECT_GE(player->getCurrentHp(), 1 + 70 * player->getHp() / 100);
    EXPECT_LE(player->getCurrentHp(), player->getHp());
    EXPECT_GE(player->getCurrentSp(), 70 * player->getSp() / 100);
    board = openLevel(1);
    playEventOn(board, 5);
    EXPECT_EQ(player->getCurrentHp(), player->getHp()) << "a full hero stays at the maximum";
}

TEST_F(BoardEvents, AMercenarySquareTakesOneCertificateOrShowsTheCertificateWord) {
    ChessBoard* board = runEvent(6, false);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->hasMercenaryCertificate);
    EXPECT_NE(board->eventWord.find(Utility::getWordWithFile(sDefaultWordFile, "mercenary(certificate)")), std::string::npos);
    ASSERT_TRUE(playUntilTurnEnds(board));
    EXPECT_EQ(savedEventAt(kSquare), -1);

    hero()->addItem(6, 2);
    board = runEvent(6);
    EXPECT_EQ(hero()->getItemNum(6), 1);
}

TEST_F(BoardEvents, TheLastBoxOfTheLevelIsCountedAndSaved) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    ASSERT_GE(board->mapData->boxCount, 2);
    board->openedBoxCount = board->mapData->boxCount - 1;
    playEventOn(board, 15);
    EXPECT_EQ(board->openedBoxCount, board->mapData->boxCount);
    EXPECT_EQ(ChessBoard::getOpenedBoxCount(), board->mapData->boxCount);
}

// Item 21: clearing the last level keeps the playable level on it; a level cleared before
// changes neither the playable level nor the unlocks, and still counts the win.
TEST_F(BoardEvents, AWonLevelRaisesThePlayableLevelOnceAndNeverPastTheLast) {
    ChessBoard* board = openLevel(3);
    ASSERT_NE(board, nullptr);
    ChessBoard::savePlayableMapLevel(3);
    board->gameWin();
    EXPECT_TRUE(board->isGameWin);
    EXPECT_FALSE(ChessBoard::readGaming());
    EXPECT_EQ(ChessBoard::readPlayableMapLevel(), 4);
    EXPECT_TRUE(board->isNewMapUnlocked) << "level 4 is on map 3";
    EXPECT_EQ(unlocks.front(), std::make_pair(0, 3));
    EXPECT_EQ(unlocks.back(), std::make_pair(1, 5)) << "the buildings of level 4";

    unlocks.clear();
    board->gameWin();
    EXPECT_EQ(ChessBoard::readPlayableMapLevel(), 4);
    EXPECT_TRUE(unlocks.empty());

    ChessBoard::curLevel = 46;
    ChessBoard::savePlayableMapLevel(46);
    board->isNewMapUnlocked = false;
    board->gameWin();
    EXPECT_EQ(ChessBoard::readPlayableMapLevel(), 46);
    EXPECT_FALSE(board->isNewMapUnlocked);
    EXPECT_TRUE(unlocks.empty());
}

// A reward square pays the rolled reward and flies its buff icon in when the effect ends.
TEST_F(BoardEvents, ARewardSquarePaysTheRolledRewardAndAddsItsBuff) {
    ChessBoard* board = runEvent(10);
    ASSERT_NE(board, nullptr);
    RQDataBase* data = RQDataBase::sharedDataBase();
    const int paid = data->getLevelDropTreasure() + data->getLevelAddGold() + data->getLevelAddExp();
    EXPECT_EQ(paid, 1);
    const int kinds[3] = {2, 0, 3};
    harness->advance(2.0f);
    ASSERT_EQ(board->boardUI->getHeroBuffs().size(), 1u);
    EXPECT_EQ(board->boardUI->getHeroBuffs().front().kind, kinds[board->eventChoice]);
    EXPECT_EQ(board->boardUI->pendingBuffKind, -1);
}

// The text box shows the event's word and keeps it for 3.5 s.
TEST_F(BoardEvents, TheTextBoxShowsTheWordThenHides) {
    ChessBoard* board = runEvent(7, false);
    ASSERT_NE(board, nullptr);
    engine::Node* box = board->boardUI->getChildByTag(5);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(board->eventWord, "#EDD488" + Utility::getWordWithFile(sDefaultWordFile, "money"));
    EXPECT_FALSE(box->getChildren().empty());
    harness->advance(3.0f);
    EXPECT_TRUE(box->isVisible());
    harness->advance(1.0f);
    EXPECT_FALSE(box->isVisible());
}

// A plain square has no word: the box of the last worded square goes at once instead of
// standing empty over the board.
TEST_F(BoardEvents, AWordlessSquareShowsNoEmptyTextBox) {
    ChessBoard* board = runEvent(7, false);
    ASSERT_NE(board, nullptr);
    engine::Node* box = board->boardUI->getChildByTag(5);
    ASSERT_NE(box, nullptr);
    harness->advance(1.0f);
    ASSERT_TRUE(box->isVisible());
    board->eventWord = "";
    board->setEventWordInfo(5);
    EXPECT_FALSE(box->isVisible());
    harness->advance(1.0f);
    EXPECT_FALSE(box->isVisible()) << "no action shows it again";
}

}  // namespace

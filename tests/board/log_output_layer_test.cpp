// The board log: the process-wide list kept to the newest 20 lines whether or not a panel shows
// them, the time stamp, expanding and collapsing, and scrolling by dragging.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/board/log_output_layer.h"
#include "tests/board/board_game_data.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/core/shared_constants.h"
#include "tests/support/engine_harness.h"

namespace {

class LogOutputLayerTest : public ::testing::Test {
protected:
    // The stored lines and the panel's data are static and outlive a test, so they are cleared
    // before and after each one. The pool is pushed last, once the engine exists, and takes the
    // autoreleased objects of the test body.
    void SetUp() override {
        harness = std::make_unique<rqtest::EngineHarness>();
        harness->setAssetRoot(RQ_ASSET_BUILD_DIR);
        resetConfigurationGlobals();
        LogOutputLayer::clearStoredLines();
        LogOutputLayer::resetData();
        engine::AutoreleasePool::push();
    }
    // The order is the reverse of SetUp: the pool is popped while the harness still stands, since
    // the objects it releases need the engine. The null clock ends the fixed time one test sets.
    void TearDown() override {
        engine::AutoreleasePool::pop();
        harness.reset();
        LogOutputLayer::clearStoredLines();
        LogOutputLayer::resetData();
        GameTools::setClock(nullptr);
        resetConfigurationGlobals();
    }

    // Runs a new scene with the panel in it. The scene holds the panel, so the returned pointer is
    // borrowed and good while that scene lives.
    LogOutputLayer* showPanel() {
        engine::Scene* scene = engine::Scene::create();
        LogOutputLayer* panel = LogOutputLayer::create();
        scene->addChild(panel);
        harness->runScene(scene);
        return panel;
    }

    std::unique_ptr<rqtest::EngineHarness> harness;
};

TEST_F(LogOutputLayerTest, TheStoredListKeepsTheNewestTwentyLinesWithoutAPanel) {
    for (int i = 1; i <= 25; ++i) LogOutputLayer::addChessBoardLog("line " + std::to_string(i), false);
    ASSERT_EQ(LogOutputLayer::storedLines().size(), 20u);
    EXPECT_EQ(LogOutputLayer::storedLines().front(), "line 6");
    EXPECT_EQ(LogOutputLayer::storedLines().back(), "line 25");
}

TEST_F(LogOutputLayerTest, AStampIsTheLocalHourAndMinuteInARedSpan) {
    // The fixed reading is the start of the Unix epoch, which is 00:00 in UTC. The stamp is in
    // local time, so the zone is set too, and tzset makes the C library read the changed variable.
    GameTools::setClock([] { return GameTools::ClockReading{0, 0}; });
    setenv("TZ", "UTC", 1);
    tzset();
    LogOutputLayer::addChessBoardLog("Fight won", true);
    // The colour code FF0000 opens the red stamp and EDD488 switches to another colour for the
    // text, so the codes are part of the stored line.
    EXPECT_EQ(LogOutputLayer::storedLines().back(), "#FF0000-00:00 #EDD488Fight won");
}

TEST_F(LogOutputLayerTest, APanelShowsTheStoredLinesNewestOnTopAndNeverMoreThanTwenty) {
    for (int i = 1; i <= 3; ++i) LogOutputLayer::addChessBoardLog("early " + std::to_string(i), false);
    LogOutputLayer* panel = showPanel();
    EXPECT_EQ(LogOutputLayer::getCurLogCount(), 3);
    engine::Node* lines = panel->getLinesNode();
    // The oldest line has tag 0 and sits lowest.
    EXPECT_LT(lines->getChildByTag(0)->getPositionInPixels().y, lines->getChildByTag(2)->getPositionInPixels().y);
    // 3 early lines and 20 new ones make 23, so the three early ones are dropped and the oldest
    // kept is the first new one. It is searched for within the line because a stamp stands before
    // it.
    for (int i = 1; i <= 20; ++i) panel->addLog("new " + std::to_string(i), true);
    EXPECT_EQ(LogOutputLayer::getCurLogCount(), 20);
    EXPECT_EQ(lines->getChildren().size(), 20u);
    EXPECT_EQ(LogOutputLayer::storedLines().size(), 20u);
    EXPECT_NE(LogOutputLayer::storedLines().front().find("new 1"), std::string::npos);
    // Lines added while the panel is elsewhere show on the next refresh.
    LogOutputLayer::addChessBoardLog("from the shop", true);
    panel->refreshLog();
    EXPECT_EQ(LogOutputLayer::getCurLogCount(), 20);
    EXPECT_NE(LogOutputLayer::storedLines().back().find("from the shop"), std::string::npos);
}

TEST_F(LogOutputLayerTest, ExpandingShowsTheArrowsAndTouchesWaitForTheSlide) {
    LogOutputLayer* panel = showPanel();
    EXPECT_FALSE(panel->getUpArrow()->isVisible());
    EXPECT_EQ(panel->visibleLines(), 2);
    // The second argument tells the two directions apart here: the panel expands the log, and the
    // null pointer further down collapses it.
    panel->setLogOutputExtendAction(nullptr, panel);
    EXPECT_TRUE(LogOutputLayer::getIsLogExtend());
    EXPECT_FALSE(panel->areTouchesOn());
    // The slide is over within 0.3 s. Until then touches are off, so a drag can't move the lines
    // while the panel itself is moving.
    harness->advance(0.3f);
    EXPECT_TRUE(panel->areTouchesOn());
    EXPECT_TRUE(panel->getUpArrow()->isVisible());
    EXPECT_TRUE(panel->getDownArrow()->isVisible());
    EXPECT_EQ(panel->visibleLines(), 6);
    panel->setLogOutputExtendAction(nullptr, nullptr);
    // On collapsing, the arrows go at once, before the slide has run.
    EXPECT_FALSE(panel->getUpArrow()->isVisible());
    harness->advance(0.3f);
    EXPECT_EQ(panel->visibleLines(), 2);
}

TEST_F(LogOutputLayerTest, DraggingMovesTheLinesOnlyWhenThereAreMoreThanFit) {
    LogOutputLayer* panel = showPanel();
    panel->addLog("one", false);
    panel->addLog("two", false);
    engine::Node* lines = panel->getLinesNode();
    const float rest = lines->getPosition().y;
    const engine::Point inside{420, 30};
    // Two lines fit the collapsed panel, which shows two, so this drag must leave them at rest.
    // With eight more there are ten, and the same drag moves them, but no higher than ten line
    // heights.
    harness->drag(inside, {420, 90});
    EXPECT_FLOAT_EQ(lines->getPosition().y, rest);
    for (int i = 0; i < 8; ++i) panel->addLog("more", false);
    harness->drag(inside, {420, 90});
    EXPECT_GT(lines->getPosition().y, rest);
    EXPECT_LE(lines->getPosition().y, 10.0f * LogOutputLayer::kLineHeight);
}

TEST_F(LogOutputLayerTest, AFreshBoardLevelStartsAnEmptyCollapsedLog) {
    // This fixture is not the board's, so the game data a board needs is set up here and released
    // at the end of the test.
    board_test::prepareBoardGameData();
    LogOutputLayer::addChessBoardLog("from the last level", true);
    LogOutputLayer* panel = showPanel();
    panel->setLogExtend(true);
    // The scene is built but not run: building it is enough to reset the log. The reference keeps
    // it from going with the pool.
    engine::RefPtr<engine::Scene> board(ChessBoard::sceneWithLevel(1));
    EXPECT_TRUE(LogOutputLayer::storedLines().empty());
    EXPECT_FALSE(LogOutputLayer::getIsLogExtend());
    EXPECT_EQ(LogOutputLayer::getCurLogCount(), 0);
    // The order matters: the reference is dropped and the pool drained first, so that the board is
    // gone before the game data it uses is released.
    board.reset();
    engine::AutoreleasePool::current().drain();
    board_test::releaseBoardGameData();
}

}  // namespace

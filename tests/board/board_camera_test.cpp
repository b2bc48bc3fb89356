// The board's camera and touches: limits, centring and following, culling, a drag against a tap
// on the token, the touch rectangles' search and the screens they open.
#include <gtest/gtest.h>

#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/screens/town/charge_layer.h"
#include "tests/board/board_test_support.h"

namespace {

using board_test::BoardTest;
using engine::Point;

// Opens level 1 for the fixture tests, moves the camera by calls, drags and taps, and reads back
// where the map layer stands. The camera is that layer's position, so looking further right or up
// makes it more negative. Touches go through the harness to test the whole path, or straight to
// handleTouchSpritePool to test the search alone. The routing tests at the end need no open board:
// they pass tags and bare nodes to the routing functions.
class BoardCamera : public BoardTest {
protected:
    void SetUp() override {
        // The base comes first, since the level needs its harness and data.
        BoardTest::SetUp();
        board = openLevel(1);
        ASSERT_NE(board, nullptr);
    }
    Point camera() const { return board->mapLayer->getPositionInPixels(); }
    void setCamera(Point p) { board->mapLayer->setPositionInPixels(p); }

    ChessBoard* board = nullptr;
};

// The first map is 1280 x 1024 pixels on a 960 x 640 window.
TEST_F(BoardCamera, TheMapStaysOverTheWindowOrCentredWhenSmaller) {
    // The limits are window less map: 960 - 1280 = -320 for x and 640 - 1024 = -384 for y, with 0
    // at the other end. The first case is past the upper limits, the second past the lower ones,
    // and the third lies between them and stays.
    struct Case {
        Point from;
        Point to;
    } cases[] = {{{40, 10}, {0, 0}}, {{-500, -400}, {-320, -384}}, {{-100, -200}, {-100, -200}}};
    for (const Case& c : cases) {
        setCamera(c.from);
        board->resetCamerePosition();
        EXPECT_EQ(camera(), c.to) << c.from.x << "," << c.from.y;
    }
    // 500 is less than the window's 640, so y has no range left and is fixed at (640 - 500) / 2 =
    // 70, whichever way the finger pulls.
    board->mapData->mapHeight = 500;
    for (Point drag : {Point(0, 300), Point(0, -300)}) {
        harness->drag({480, 320}, Point(480, 320) + drag);
        EXPECT_EQ(camera().y, 70) << "a lower map stays centred";
    }
}

TEST_F(BoardCamera, CentringAndFollowing) {
    // The point goes to the window's centre: 480 - 640 = -160 and 320 - 480 = -160.
    board->CamereInPosition({640, 480});
    EXPECT_EQ(camera(), Point(-160, -160));
    // With the camera at -160 the point shows at (500, 310), 20 and 10 pixels from the centre and
    // so within the box's 50 on either side.
    board->CamereFollowPosition({660, 470}, 5);
    EXPECT_EQ(camera(), Point(-160, -160)) << "inside the 100 x 100 box";
    // This point shows at (340, 440), outside the box on both axes, so both move by the step of 5:
    // x to -155, y to -165.
    board->CamereFollowPosition({500, 600}, 5);
    EXPECT_EQ(camera(), Point(-155, -165)) << "left of the box and above it";
}

TEST_F(BoardCamera, SpritesOutsideTheWindowAreHidden) {
    engine::Node* deco = board->mapLayer->getChildByTag(1);
    ASSERT_NE(deco, nullptr);
    engine::Node* farTree = deco->getChildByTag(207);  // at column 17, row 4
    ASSERT_NE(farTree, nullptr);
    EXPECT_FALSE(farTree->isVisible());
    // The camera move itself updates the visibility: no frame runs before the check.
    board->CamereInPosition(farTree->getPositionInPixels());
    EXPECT_TRUE(farTree->isVisible());
}

TEST_F(BoardCamera, ADragPansAndIsNoTapWhileATinyDragStillRolls) {
    const Point token = centreOf(board->chessSprite);
    // The drag starts on the token, where a tap would roll, so the roll still being free shows
    // that the movement cancelled the tap.
    harness->drag(token, token + Point(-200, -150));
    EXPECT_NE(camera(), Point(0, 0));
    EXPECT_TRUE(board->getIsCanShake()) << "a drag is no tap";

    board->CamereInPosition(board->chessSprite->getPositionInPixels());
    const Point before = camera();
    const Point at = centreOf(board->chessSprite);
    harness->touchDown(at);
    // Both parts are below one pixel and become 0 as whole numbers, so the map stays and the
    // release still counts as a tap.
    harness->touchMove(at + Point(0.6f, 0.4f));
    harness->touchUp(at + Point(0.6f, 0.4f));
    EXPECT_EQ(camera(), before) << "the delta truncates to nothing";
    EXPECT_FALSE(board->getIsCanShake()) << "the release was a tap on the token";
    EXPECT_GT(board->stepCount, 0);

    // While the die rolls, another tap does nothing.
    const int steps = board->stepCount;
    harness->tap(centreOf(board->chessSprite));
    EXPECT_EQ(board->stepCount, steps);
}

TEST_F(BoardCamera, TheRollButtonRollsAndClosedMenuButtonsLetTheTouchThrough) {
    ChessBoardUI* ui = board->boardUI;
    ASSERT_FALSE(ui->isSysMenuOpen());
    const Point quit{916, 370};  // the quit button's area inside the closed menu
    EXPECT_FALSE(board->handleTouchSpritePool(quit));
    // A sound button closed in the menu lies over the diamond shop's area: the search goes on below.
    engine::Rect shop;
    for (const TouchRect& rect : board->touchRects) {
        if (rect.tag == 22) shop = rect.rect;
    }
    ASSERT_GT(shop.size.width, 0) << "no diamond shop area on the board";
    const Point onTheShop{shop.getMidX(), shop.getMidY()};
    // The rectangle starts 14 left of and 12 below the shop's middle and is 60 x 40, so it covers
    // the tested point. Being added last, it stands ahead of the shop in the list.
    board->addTouchSprite({onTheShop.x - 14, onTheShop.y - 12, 60, 40}, 37, nullptr);
    EXPECT_TRUE(board->handleTouchSpritePool(onTheShop));
    harness->advance(0.2f);
    EXPECT_NE(dynamic_cast<ChargeLayer*>(ui->getChildByTag(ChessBoard::kScreenTag)), nullptr) << "the diamond shop opened";
    EXPECT_EQ(isSound, true) << "the sound button was passed over";
    ui->removeChildByTag(ChessBoard::kScreenTag, true);

    // The slide takes more than 0.3 s and is over by 0.6 s. The same touch then stops at the sound
    // button instead of reaching the shop.
    ui->setSysMenuAction(true);
    harness->advance(0.3f);
    EXPECT_FALSE(ui->isSysMenuEnabled()) << "the menu's buttons wait while it slides";
    harness->advance(0.3f);
    ASSERT_TRUE(ui->isSysMenuEnabled());
    EXPECT_TRUE(board->handleTouchSpritePool(onTheShop));
    harness->advance(0.2f);
    EXPECT_FALSE(isSound) << "an open menu's sound button turns the sound off";
    EXPECT_TRUE(Utility::getNodeByTag(board, std::vector<int>{2, 16, 200, 1, 2, 1}, 0)->isVisible()) << "its off mark";

    harness->tap(centreOf(ui->getChildByTag(21)));
    EXPECT_FALSE(board->getIsCanShake()) << "the roll button rolled";
    EXPECT_FALSE(board->handleTouchSpritePool(onTheShop)) << "no touch is taken while the die rolls";
}

TEST_F(BoardCamera, TouchRectanglesAreReplacedByTagAndRemovedInOrder) {
    board->touchRects.clear();
    // A new rectangle goes to the front, and a repeated tag drops its old entry: 5, then 6 5, then
    // 5 6 with the width 30. Adding 7 gives 7 5 6, and removing 6 leaves 7 5.
    board->addTouchSprite({0, 0, 10, 10}, 5, nullptr);
    board->addTouchSprite({0, 0, 20, 20}, 6, nullptr);
    board->addTouchSprite({0, 0, 30, 30}, 5, nullptr);
    ASSERT_EQ(board->touchRects.size(), 2u);
    EXPECT_EQ(board->touchRects[0].tag, 5);
    EXPECT_EQ(board->touchRects[0].rect.size.width, 30);
    board->addTouchSprite({0, 0, 40, 40}, 7, nullptr);
    board->removeTouchSprite(6);
    ASSERT_EQ(board->touchRects.size(), 2u);
    EXPECT_EQ(board->touchRects[0].tag, 7);
    EXPECT_EQ(board->touchRects[1].tag, 5);
    board->removeTouchSprite(99);
    EXPECT_EQ(board->touchRects.size(), 2u);
}

TEST(BoardTouchRouting, TheActionOfEachTagByOpenWindow) {
    using A = BoardTouchAction;
    // Window 0 means none is open. The window decides what a tag means: 23 confirms the dice
    // choice in 9 but the recovery in 10. A tag without a use there gives Nothing, while -1, no
    // rectangle hit, gives NotTaken.
    struct Case {
        int window;
        int tag;
        A action;
        const char* sound;
        bool feedback;
    } cases[] = {
        {7, 1, A::Nothing, "", false},
        {9, 23, A::ControlDiceConfirm, "UI_click.wav", true},
        {9, 24, A::ControlDiceCancel, "UI_cancel.wav", true},
        {9, 28, A::ControlDiceFace, "", false},
        {9, 1, A::Nothing, "", false},
        {10, 23, A::RecoverConfirm, "", true},
        {10, 24, A::RecoverCancel, "UI_cancel.wav", true},
        {11, 23, A::BlessingConfirm, "", true},
        {24, 24, A::LastBossDiceCancel, "UI_cancel.wav", true},
        {12, 38, A::RemoveUIAndReturn, "UI_click.wav", true},
        {12, 40, A::RemoveQuitWarning, "UI_click.wav", true},
        {12, 1, A::Nothing, "", false},
        {0, 1, A::ShakeDice, "", false},
        {0, 17, A::UseControlDice, "UI_click.wav", true},
        {0, 22, A::Charge, "UI_click.wav", true},
        {0, 33, A::FirstMercenaryInfo, "UI_click.wav", true},
        {0, 36, A::SystemMenu, "UI_click.wav", true},
        {0, 42, A::SecondMercenarySwitch, "UI_click.wav", true},
        {0, 50, A::WalkShakeStepEnd, "", false},
        {0, 99, A::Nothing, "", false},
        {0, -1, A::NotTaken, "", false},
        {9, -1, A::NotTaken, "", false},
    };
    for (const Case& c : cases) {
        const BoardTouchRoute route = routeBoardTouch(c.window, c.tag);
        EXPECT_EQ(route.action, c.action) << c.window << "/" << c.tag;
        EXPECT_STREQ(route.sound, c.sound) << c.window << "/" << c.tag;
        EXPECT_EQ(route.feedback, c.feedback) << c.window << "/" << c.tag;
    }
    EXPECT_EQ(routeBoardTouch(9, 31).face, 6);
    EXPECT_TRUE(routeBoardTouch(0, 41).keepAnchor);
}

TEST(BoardTouchRouting, OpenWindowsAndTheBackKeyFirstMatchWins) {
    rqtest::EngineHarness harness;  // drains the nodes made here
    // The RefPtrs hold both parents for the whole test. The routing goes by child tags, so bare
    // nodes can stand for windows.
    engine::RefPtr<engine::Node> board(engine::Node::create());
    engine::RefPtr<engine::Node> ui(engine::Node::create());
    using B = BoardBackAction;
    EXPECT_EQ(openBoardWindow(ui.get()), 0);
    EXPECT_EQ(routeBoardBackKey(board.get(), ui.get(), false, false), B::QuitWarning);
    EXPECT_EQ(routeBoardBackKey(board.get(), ui.get(), false, true), B::Nothing) << "the map result is closing";
    ui->addChild(engine::Node::create(), 0, 12);
    EXPECT_EQ(openBoardWindow(ui.get()), 12);
    EXPECT_EQ(routeBoardBackKey(board.get(), ui.get(), false, false), B::RemoveQuitWarning);
    // Nothing is removed between the steps, so the added tag has to win over those already there:
    // 10 over 12, 50 over both, then 10086 on the board over all three.
    ui->addChild(engine::Node::create(), 0, 10);
    EXPECT_EQ(openBoardWindow(ui.get()), 10) << "10 is tested before 12";
    EXPECT_EQ(routeBoardBackKey(board.get(), ui.get(), false, false), B::RecoverCancel);
    EXPECT_EQ(routeBoardBackKey(board.get(), ui.get(), true, false), B::Nothing) << "busy";
    ui->addChild(engine::Node::create(), 0, 50);
    EXPECT_EQ(routeBoardBackKey(board.get(), ui.get(), false, false), B::Nothing) << "a screen takes the key";
    board->addChild(engine::Node::create(), 0, 10086);
    EXPECT_EQ(routeBoardBackKey(board.get(), ui.get(), false, false), B::RemoveDiamondWarning);
}

TEST_F(BoardCamera, TheBackKeyDoesNothingWhileTheTurnRuns) {
    board->addChild(engine::Node::create(), 0, ChessBoard::kNotEnoughWarningTag);
    board->isCanShake = false;
    harness->pressBack();
    EXPECT_NE(board->getChildByTag(ChessBoard::kNotEnoughWarningTag), nullptr);
    // The second press differs just in this flag, which shows that the flag held the first one
    // back.
    board->isCanShake = true;
    harness->pressBack();
    EXPECT_EQ(board->getChildByTag(ChessBoard::kNotEnoughWarningTag), nullptr);
}

}  // namespace

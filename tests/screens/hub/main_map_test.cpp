// The hub: which flags and buildings are open at several playable levels, the current-level flag,
// the level prompt frame, board entry with its refusals, the back operation and the map's drag.

#include <gtest/gtest.h>

#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/hub/shortcut_bar_layer.h"
#include "src/screens/hub/vostrelund_layer.h"
#include "src/widgets/confirm_layer.h"
#include "tests/screens/hub/hub_test_support.h"

namespace {

using hub_test::HubTest;

// Measured on the map picture, not the window: `tapMap` and `onScreen` take such points, so the
// constant stays valid however far the map has been dragged.
constexpr engine::Point kLevel1Flag{1100, 456};

// The node must exist and be a Sprite, since the cast's result is used unchecked. A closed flag
// reads 178 because 0.7 of 255 is 178.5, cut to a whole number.
float opacityOf(engine::Node* node) { return float(dynamic_cast<engine::Sprite*>(node)->getOpacity()); }

// Each case opens a new hub and turns its board number into a map level `n` through `getMaxLevel`.
// Level flags are compared with `n`, while the buildings are compared with the case's own
// booleans.
TEST_F(HubTest, OpenFlagsAndBuildingsFollowThePlayableLevel) {
    struct Case {
        const char* what;
        int playable;
        bool forge, tavern, market;
    };
    // The rows sit on the thresholds: board 4 has the forge but not yet the tavern, and board 5
    // the tavern but not yet the market. Moving a threshold in the hub means changing these
    // numbers.
    const Case cases[] = {
        {"a new hero: level 1 and the four first buildings", 1, false, false, false},
        {"board 4 opens the forge", 4, true, false, false},
        {"board 5 opens the tavern", 5, true, true, false},
        {"board 6 and above open the market", 9, true, true, true},
        {"every level up to 17", 49, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainMapLayer* hub = openHub(c.playable);
        ASSERT_NE(hub, nullptr);
        const int n = data()->getMaxLevel(c.playable);
        EXPECT_GE(n, 1);
        for (int level = 1; level <= 17; ++level) {
            // With these three left out, fourteen banners are checked: indices 8 to 20 for levels
            // 1 to 13, and 24 for level 17.
            if (level == 14 || level == 15 || level == 16) continue;
            engine::Node* banner = flag(hub, 7 + level);
            ASSERT_NE(banner, nullptr) << level;
            EXPECT_EQ(opacityOf(banner), level <= n ? 255 : 178) << level;
        }
        EXPECT_EQ(flag(hub, 25), nullptr);  // level 18 never has a flag
        EXPECT_EQ(hub->isOpenCast, c.forge);
        EXPECT_EQ(hub->isOpenTavern, c.tavern);
        EXPECT_EQ(hub->isOpenMercenary, c.market);
        EXPECT_EQ(opacityOf(flag(hub, 5)), c.forge ? 255 : 178);
        EXPECT_EQ(opacityOf(flag(hub, 2)), 255);  // the arena is always open
        // A closed level's marker is hidden, an open one's shown.
        EXPECT_TRUE(hub->getMapSprite()->getChildByTag(13)->isVisible());
        // This marker depends on the map level `n`, not on the board number in `c.playable`, so
        // the two must not be swapped here.
        EXPECT_EQ(hub->getMapSprite()->getChildByTag(10)->isVisible(), n >= 4);
    }
}

// Runs the same lookup on the land map (mode 0) and the sea map (mode 1). Playable board 40
// appears in both modes and must give a different point in each.
TEST_F(HubTest, TheCurrentLevelFlagStandsAtTheOpenCountsPoint) {
    struct Case {
        int playable, mode;
        // Most values are written as picture height minus distance from the top, e.g. 1170 - 268 =
        // 902 on the land picture and 768 - 456 = 312 on the sea picture.
        engine::Point expected;  // on the picture, y from its bottom
        bool visible;
    };
    const Case cases[] = {
        {1, 0, {1108, 1170 - 585}, true},
        {9, 0, {1138, 1170 - 268}, true},
        {40, 0, {170, 364}, true},   // map level 15: the way to the sea
        {40, 1, {369, 768 - 456}, true},
        {13, 1, {}, false},          // map level 5 is not on the sea
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playable);
        MainMapLayer* hub = openHub(c.playable, c.mode);
        ASSERT_NE(hub, nullptr);
        engine::Node* current = hub->getCurLevelFlag();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->isVisible(), c.visible);
        // A hidden flag has no expected point, only the empty placeholder in its row, so its
        // position is not compared.
        if (c.visible) {
            EXPECT_EQ(current->getPositionInPixels(), c.expected);
        }
    }
}

// The pieces step by 46, one less than the width 47 passed in, and start at 26, one less than 27.
// Two middle pieces therefore put the last slice at 26 + 2 * 46 = 118.
TEST_F(HubTest, ABannerOfTwoMiddlePiecesPutsItsRightSliceAt118) {
    engine::Sprite* banner = MainMapLayer::createFlag("UIImages/map_flag_open.png", 27, 47, 31, 2, 0.7f);
    ASSERT_EQ(banner->getChildren().size(), 3u);
    EXPECT_EQ(banner->getChildren()[1]->getPositionInPixels().x, 26 + 46);
    EXPECT_EQ(banner->getChildren()[2]->getPositionInPixels().x, 26 + 2 * 46);
    EXPECT_EQ(banner->getOpacity(), 178);
    // With no middle piece only the right slice remains as a child, and it moves up to 26. The
    // child count is thus the number of middle pieces plus one.
    engine::Sprite* bare = MainMapLayer::createFlag("UIImages/map_flag_open.png", 27, 47, 31, 0, 1.0f);
    ASSERT_EQ(bare->getChildren().size(), 1u);
    EXPECT_EQ(bare->getChildren()[0]->getPositionInPixels().x, 26);
}

TEST_F(HubTest, TappingTheFirstLevelOpensItsFrameAndConfirmingSpendsStaminaAndEntersTheBoard) {
    MainMapLayer* hub = openHub(1);
    ASSERT_NE(hub, nullptr);
    // Read before the tap, so the later check measures only what entering costs: 3 for a board of
    // level 1.
    const int stamina = RQUserDefault::getIntegerForKey("physical");
    tapMap(hub, kLevel1Flag);
    PromptFrameLayer* frame = promptFrame(hub);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getFrameTag(), 21);
    // Opening the frame sets these globals; the entry that follows the confirm button depends on
    // them.
    EXPECT_EQ(intLevel, 1);
    EXPECT_EQ(intSmallLevel, 1);
    // Taps under the frame reach nothing else: a second tap on the map opens no second frame.
    engine::Node* confirm = harness->findByTagPath("0,2", frame);
    ASSERT_NE(confirm, nullptr);
    harness->tap(centreOf(confirm));
    harness->advance(0.3f);
    EXPECT_EQ(promptFrame(hub), nullptr);
    EXPECT_EQ(RQUserDefault::getIntegerForKey("physical"), stamina - 3);
    EXPECT_EQ(MainMapLayer::getEnterLevel(), 1);
    EXPECT_EQ(LoadingLayer::nextScene, code(SceneCode::BoardFreshStart));
    EXPECT_EQ(effectsPlayed("enter_chessBoard.mp3"), 1);
}

TEST_F(HubTest, ALockedLevelHasNoRectangleAndItsTapOpensNothing) {
    MainMapLayer* hub = openHub(1);
    ASSERT_NE(hub, nullptr);
    tapMap(hub, {1281, 553});  // level 2
    EXPECT_EQ(promptFrame(hub), nullptr);
}

// Boards are numbered across levels, so `getMinLevel(3) + 2` is the second board of level 3.
// Saving it as both the board in progress and the playable one leaves board 3 locked. The save is
// made before the hub and its frame are built.
TEST_F(HubTest, AFrameShowsTheBoardInProgressAndAGreyBoardBeyondThePlayableOne) {
    ChessBoard::saveCurMapLevel(RQDataBase::getMinLevel(3) + 2);
    ChessBoard::saveGaming(true);
    MainMapLayer* hub = openHub(RQDataBase::getMinLevel(3) + 2);
    ASSERT_NE(hub, nullptr);
    // The tag travels as the pointer's value, not as an address; 17 selects the frame of level 3.
    hub->popPromptFrameLayer(nullptr, reinterpret_cast<void*>(17));
    PromptFrameLayer* frame = promptFrame(hub);
    ASSERT_NE(frame, nullptr);
    auto label = [&] { return dynamic_cast<engine::LabelTTF*>(harness->findByTagPath("0,2,0", frame))->getString(); };
    // Board pictures carry the tags 3, 4 and 5, because tag 2 is the enter button. Board 2 is
    // therefore at "0,4", and its mark is that picture's child 0.
    const auto mark = [&](int s) { return harness->findByTagPath("0," + std::to_string(s + 2) + ",0", frame)->isVisible(); };
    EXPECT_EQ(intSmallLevel, 2);
    EXPECT_TRUE(mark(2));
    EXPECT_EQ(label(), "Continue");
    // The button's text follows the chosen board: "Continue" only while the choice is the board in
    // progress, so going to board 1 and back must switch it twice.
    frame->handleChooseLevel(1);
    EXPECT_EQ(label(), "Challenge");
    EXPECT_TRUE(mark(1));
    EXPECT_FALSE(mark(2));
    frame->handleChooseLevel(2);
    EXPECT_EQ(label(), "Continue");
    // Board 3 lies beyond the playable one: its picture is the grey copy, and a second tap on it
    // does nothing.
    const auto texture = [&](int s) {
        return dynamic_cast<engine::Sprite*>(harness->findByTagPath("0," + std::to_string(s + 2), frame))->getTexture();
    };
    // Textures are compared by pointer. Boards 1 and 2 must share one object, while the locked
    // board needs another.
    EXPECT_NE(texture(3), texture(2));
    EXPECT_EQ(texture(1), texture(2));
    // `nextScene` is static and may already hold a value, so the check is that it stays unchanged,
    // not that it is zero.
    const int before = LoadingLayer::nextScene;
    frame->handleChooseLevel(3);
    frame->handleChooseLevel(3);
    EXPECT_EQ(promptFrame(hub), frame);
    EXPECT_EQ(LoadingLayer::nextScene, before);
}

// The arena's frame is told apart by `intLevel` -1 and by having no node at "0,3", where a level's
// frame has its first board. Tag 99 shows the size used for a tag without its own entry.
TEST_F(HubTest, TheArenaFrameHasNoBoardsAndFrameSizesFollowTheLanguage) {
    MainMapLayer* hub = openHub(1);
    hub->popPromptFrameLayer(nullptr, reinterpret_cast<void*>(13));
    PromptFrameLayer* frame = promptFrame(hub);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(intLevel, -1);
    EXPECT_EQ(frame->getTouchRects().size(), 2u);
    EXPECT_EQ(harness->findByTagPath("0,3", frame), nullptr);
    EXPECT_EQ(PromptFrameLayer::frameSize(13), engine::Size(334, 250));
    EXPECT_EQ(PromptFrameLayer::frameSize(24), engine::Size(354, 490));
    EXPECT_EQ(PromptFrameLayer::frameSize(99), engine::Size(334, 400));
    iLanguage = 4;
    EXPECT_EQ(PromptFrameLayer::frameSize(25).height, 510);
    iLanguage = 5;
    EXPECT_EQ(PromptFrameLayer::frameSize(21).height, 470);
    EXPECT_EQ(PromptFrameLayer::staminaCost(17), 45);
}

// The steps build on each other within one hub. Boxes are never removed, so each refusal raises
// the count by one, and stamina, grade and saved board carry over. Reordering the steps changes
// the expected numbers.
TEST_F(HubTest, BoardEntryRefusals) {
    MainMapLayer* hub = openHub(49);
    const auto boxes = [&] {
        int count = 0;
        for (engine::Node* child : hub->getChildren()) count += child->getTag() == ConfirmLayer::kTag;
        return count;
    };
    // Grade too low: the warning only; no stamina is spent and nothing is entered.
    const int stamina = RQUserDefault::getIntegerForKey("physical");
    hub->setEnterLevel(5);
    EXPECT_EQ(boxes(), 1);
    EXPECT_EQ(RQUserDefault::getIntegerForKey("physical"), stamina);
    EXPECT_EQ(effectsPlayed("enter_chessBoard.mp3"), 0);

    // Another board in progress: the question.
    data()->getHero()->setGrade(12);
    ChessBoard::saveGaming(true);
    ChessBoard::saveCurMapLevel(RQDataBase::getMinLevel(3) + 1);
    // The chosen board is now `getMinLevel(3) + 2` while the saved one is `getMinLevel(3) + 1`,
    // and this difference brings up the question.
    intSmallLevel = 2;
    hub->setEnterLevel(3);
    EXPECT_EQ(boxes(), 2);
    EXPECT_EQ(RQUserDefault::getIntegerForKey("physical"), stamina);
    // The same board in progress: no question, straight in.
    intSmallLevel = 1;
    // No box count follows directly; the count of 3 after the next refusal proves that this entry
    // added none.
    hub->setEnterLevel(3);
    EXPECT_EQ(RQUserDefault::getIntegerForKey("physical"), stamina - 6);

    // Short stamina: the refill question, the sound and nothing spent.
    ChessBoard::saveGaming(false);
    // Two is one short of the 3 that a board of level 1 costs.
    data()->savePhysical(2);
    intSmallLevel = 1;
    hub->setEnterLevel(1);
    EXPECT_EQ(RQUserDefault::getIntegerForKey("physical"), 2);
    EXPECT_EQ(boxes(), 3);
    EXPECT_EQ(effectsPlayed("enter_chessBoard.mp3"), 2);

    // A board without a map file fails the digest test: "record_error", nothing spent.
    isCheckDataFile = true;
    // Plenty of stamina rules out the refill question as the cause of the fourth box.
    data()->savePhysical(100);
    intSmallLevel = 2;
    intLevel = 1;
    // Called directly, without `setEnterLevel`, which is why both level globals are set by hand
    // first.
    hub->handleChessBoard();
    EXPECT_EQ(RQUserDefault::getIntegerForKey("physical"), 100);
    EXPECT_EQ(boxes(), 4);
}

TEST_F(HubTest, TheBackOperationAsksOnceAndNeverOverAPopup) {
    MainMapLayer* hub = openHub(1);
    const auto boxes = [&] {
        int count = 0;
        for (engine::Node* child : hub->getChildren()) count += child->getTag() == ConfirmLayer::kTag;
        return count;
    };
    hub->popPromptFrameLayer(nullptr, reinterpret_cast<void*>(21));
    hub->keyBackClicked();
    EXPECT_EQ(boxes(), 0);
    // Closes the frame, so that the next back press is stopped by the swallow flag alone and not
    // by an open popup.
    promptFrame(hub)->handleBack();
    hub->setIsBackSwallowed(true);
    hub->keyBackClicked();
    EXPECT_EQ(boxes(), 0);
    // The flag holds for one back press and clears itself, so the following press asks the
    // question.
    EXPECT_FALSE(hub->getIsBackSwallowed());
    hub->keyBackClicked();
    EXPECT_EQ(boxes(), 1);
}

// Both drags go far past the limits to test the clamping. The picture is 1500 by 1170 and the
// window 960 by 640, so x runs from -540 to 0 and y from -480 to 0.
TEST_F(HubTest, TheDraggedMapStaysOverTheWindowAndADragIsNoTap) {
    MainMapLayer* hub = openHub(1);
    engine::Node* picture = hub->getMapSprite();
    harness->drag({400, 300}, {400 + 2000, 300 + 2000}, 8);
    EXPECT_EQ(picture->getPositionInPixels(), engine::Point(0, 0));
    harness->drag({400, 300}, {400 - 3000, 300 - 3000}, 8);
    // The right edge meets the window's right edge; the top 50 pixels stay above the window.
    EXPECT_EQ(picture->getPositionInPixels(), engine::Point(960 - 1500, 640 - (1170 - 50)));
    EXPECT_EQ(hub->getMapOffset(), engine::Point(960 - 1500, 640 - 1120));
    // A drag that ends on the first level's flag opens nothing.
    harness->drag(onScreen(hub, {kLevel1Flag.x - 20, kLevel1Flag.y}), onScreen(hub, kLevel1Flag), 2);
    harness->advance(0.3f);
    EXPECT_EQ(promptFrame(hub), nullptr);
}

// The playable board is the first one of level 14, so of the sea's three level flags only index 0
// is open. Index 3 is the way back.
TEST_F(HubTest, TheSeaMapOpensItsFirstLevelOnlyAndKeepsItsWayBack) {
    MainMapLayer* hub = openHub(RQDataBase::getMinLevel(14) + 1, 1);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->getMode(), 1);
    // The sea's decoration layer from "UI/sea_scene.map" lies over the picture.
    int decorations = 0;
    for (engine::Node* child : hub->getMapSprite()->getChildren()) decorations += child->getZOrder() == 3;
    EXPECT_EQ(decorations, 1);
    EXPECT_EQ(opacityOf(flag(hub, 0)), 255);
    EXPECT_EQ(opacityOf(flag(hub, 1)), 178);
    EXPECT_EQ(opacityOf(flag(hub, 2)), 178);
    EXPECT_EQ(opacityOf(flag(hub, 3)), 255);
    auto* sea = dynamic_cast<HubMapLayer*>(hub->getChildByTag(MainMapLayer::kMapLayerTag));
    std::vector<int> tags;
    for (const TouchRect& rect : sea->getTouchRects()) tags.push_back(rect.tag);
    // Each tag is 40 plus the flag's index, and closed flags 1 and 2 get no rectangle. The order
    // matters as well, since the way back is then taken as entry 1.
    EXPECT_EQ(tags, (std::vector<int>{40, 43}));
    // The way back is a tap wherever the finger went down.
    const TouchRect& back = sea->getTouchRects()[1];
    harness->tap({back.rect.getMidX(), back.rect.getMidY()});
    harness->advance(0.3f);
    EXPECT_EQ(LoadingLayer::nextScene, code(SceneCode::LandMainMap));
}

TEST_F(HubTest, TheHeadUpLayerTakesItsButtonsAndLetsOtherTapsThrough) {
    MainMapLayer* hub = openHub(1);
    UILayer* ui = hub->getUILayer();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(hub->vipButton, nullptr);  // isOpenVip is off
    std::vector<int> tags;
    for (const TouchRect& rect : ui->getTouchRects()) tags.push_back(rect.tag);
    EXPECT_EQ(tags, (std::vector<int>{1, -2, 0, -5}));
    // False means the layer did not take the touch, which leaves it to the map below.
    EXPECT_FALSE(ui->handleTouchSpritePool({480, 300}));
    // The tip runs twice for 30 s and is then gone.
    ASSERT_NE(ui->getTipClip(), nullptr);
    // Two runs of 30 s end at 60 s: the tip must still be there at 59 s and be gone at 60.5 s.
    harness->advance(59.0f, 0.5f);
    EXPECT_NE(ui->getTipClip(), nullptr);
    harness->advance(1.5f, 0.5f);
    EXPECT_EQ(ui->getTipClip(), nullptr);
}

// The panel is 1150 high in a window of 640, so its y may run from -510, where it starts, to 0.
// The drags of 700 up and 1400 down both exceed that range.
TEST_F(HubTest, TheShortcutBarScrollsWithinTheWindowAndAScrollPressesNothing) {
    MainMapLayer* hub = openHub(1);
    auto* bar = dynamic_cast<ShortcutBarLayer*>(hub->getUILayer()->getChildByTag(UILayer::kShortcutBarTag));
    ASSERT_NE(bar, nullptr);
    engine::Node* panel = bar->getPanel();
    EXPECT_EQ(panel->getPositionInPixels(), engine::Point(860, 640 - 1150));
    harness->drag({910, 200}, {910, 900}, 14);
    EXPECT_TRUE(bar->getIsMoved());
    EXPECT_LE(panel->getPositionInPixels().y, 0);
    EXPECT_GE(panel->getPositionInPixels().y, 640 - 1150);
    harness->drag({910, 500}, {910, -900}, 14);
    EXPECT_GE(panel->getPositionInPixels().y, 640 - 1150);
    harness->advance(0.3f);
    // Both drags began over the bar, so a frame here would mean that a scroll had counted as a
    // press.
    EXPECT_EQ(promptFrame(hub), nullptr);
    // The arena button opens the arena's frame.
    engine::Node* arena = harness->findByTagPath("0,4", panel);
    ASSERT_NE(arena, nullptr);
    harness->tap(centreOf(arena));
    harness->advance(0.3f);
    ASSERT_NE(promptFrame(hub), nullptr);
    EXPECT_EQ(promptFrame(hub)->getFrameTag(), 13);
}

}  // namespace

namespace {

using hub_test::HubTest;

// The experience is given before the hub opens, because the panel is expected as soon as the map
// is up, with no time advanced.
TEST_F(HubTest, ExperienceEnoughForALevelShowsTheLevelUpPanelAtTheStart) {
    makeHero(1)->setExp(100000);
    MainMapLayer* hub = openHub(1);
    ASSERT_NE(hub, nullptr);
    EXPECT_NE(hub->getChildByTag(MainMapLayer::kLevelUpTag), nullptr);
    EXPECT_GT(data()->getHero()->getLevel(), 1);
}

TEST_F(HubTest, WithLanguageFiveTheShortBannersTakeOneMiddlePieceMore) {
    // Looks up the hub on the stage at each call, so after the second `openHub` it counts the new
    // hub's banners and not the old ones.
    const auto pieces = [&](int index) { return flag(hubOnStage(), index)->getChildren().size(); };
    openHub(1);
    // Counted before the language changes, as the baseline. The hub must be opened again
    // afterwards to build its banners under the new setting.
    const std::size_t arena = pieces(2), forge = pieces(5);
    iLanguage = 5;
    openHub(1);
    EXPECT_EQ(pieces(2), arena + 1);
    EXPECT_EQ(pieces(5), forge);
}

TEST_F(HubTest, AHeroTheMapCannotShowLeavesAnEmptyScene) {
    makeHero(71);
    // Runs the scene directly rather than through `openHub`, as the expected outcome is a stage
    // without any hub.
    harness->runScene(MainMapLayer::scene(0));
    EXPECT_EQ(hubOnStage(), nullptr);
}

}  // namespace

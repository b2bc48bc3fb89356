/*
 * Builds the bars, frames, buttons and dialog bodies of GameTools from small fixture pictures and
 * checks the resulting node trees: how many pieces, which tags, where they stand and how large
 * they are. SetUp resets the configuration, then sets the asset folder and installs the display
 * doubles, all before a builder runs. Most expected numbers follow from the 40 x 20 box, the 100 x
 * 50 button and a 960 x 640 screen, so changing a fixture picture changes them as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "engine/scene/layer.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/links/links.h"
#include "src/core/game_tools_dialogs.h"
#include "src/core/game_tools_frames.h"
#include "src/core/word_cache.h"
#include "tests/core/display_doubles.h"
#include "tests/support/engine_harness.h"

namespace {

// Every "clipN" piece is the 40 x 20 box, gongyong1's "clip1" the 100 x 50 button.
class Frames : public ::testing::Test {
protected:
    void SetUp() override {
        resetConfigurationGlobals();
        harness_.setAssetRoot(RQ_TEST_FIXTURES "/core");
        doubles_.install();
    }
    // The word cache is shared between tests, so it is emptied here to keep one test's entries out
    // of the next.
    void TearDown() override { WordCache::purgesharedWordCache(); }
    // Sorting makes the comparison independent of the order in which children were added, while
    // repeated tags such as two -1 entries stay visible.
    static std::vector<int> sortedTags(const engine::Node* node) {
        std::vector<int> tags;
        for (const engine::Node* child : node->getChildren()) tags.push_back(child->getTag());
        std::sort(tags.begin(), tags.end());
        return tags;
    }
    // Keeps the child order, unlike sortedTags(), so an index names a certain piece.
    static std::vector<float> xs(const engine::Node* node) {
        std::vector<float> out;
        for (const engine::Node* child : node->getChildren()) out.push_back(child->getPositionInPixels().x);
        return out;
    }

    rqtest::EngineHarness harness_;
    // Declared after the harness and therefore destroyed before it, so the links are cleared while
    // the engine still exists.
    coretest::DisplayDoubles doubles_;
};

TEST_F(Frames, TheThreePieceBarCountsItsMiddle) {
    struct Case {
        int width;
        std::size_t pieces;  // caps included
    };
    // With 32 pixels for each cap, 64 leaves no gap and needs no middle piece, 40 leaves 8 pixels
    // and gets one, and 100 leaves 36 and gets two.
    for (const Case c : {Case{64, 2}, Case{100, 4}, Case{40, 3}}) {
        engine::Layer* bar = GameTools::createFrame2(c.width);
        EXPECT_EQ(bar->getChildrenCount(), c.pieces) << c.width;
        EXPECT_EQ(bar->getContentSizeInPixels(), (engine::Size{static_cast<float>(c.width), 34})) << c.width;
        EXPECT_FLOAT_EQ(bar->getChildren().back()->getPositionInPixels().x, static_cast<float>(c.width - 32)) << c.width;
    }
}

TEST_F(Frames, StripsEndAtTheirWidth) {
    // RoleInfobg.png is 30 x 10; box.png 40 x 20.
    engine::Layer* exact = GameTools::createBgBar("UIImages/box.png", 80);
    ASSERT_EQ(exact->getChildrenCount(), 2u);
    EXPECT_EQ(exact->getChildren().back()->getContentSizeInPixels(), (engine::Size{40, 20}));
    // The last piece reports x 80, the end of the strip, and not 40 where the piece begins.
    EXPECT_EQ(exact->getChildren().back()->getPositionInPixels(), (engine::Point{80, 0}));
    // A strip narrower than one picture shows a single piece cut to 25 pixels; its height stays
    // 20.
    engine::Layer* narrow = GameTools::createBgBar("UIImages/box.png", 25);
    ASSERT_EQ(narrow->getChildrenCount(), 1u);
    EXPECT_EQ(narrow->getChildren().back()->getContentSizeInPixels(), (engine::Size{25, 20}));
    EXPECT_EQ(GameTools::createBgBar("UIImages/box.png", 0)->getChildrenCount(), 0u);
    engine::Layer* top = GameTools::createRoleInfoBg(45);
    EXPECT_EQ(xs(top), (std::vector<float>{0, 30}));
    // 630 is the 640 pixel screen height less the picture's 10, which puts the strip along the top
    // edge.
    EXPECT_EQ(top->getPositionInPixels(), (engine::Point{0, 630}));
}

TEST_F(Frames, WindowFrameEdgesCloseAgainstTheCorners) {
    engine::Layer* frame = GameTools::createFrame(200, 100, true);
    // fill, 2 top corners, ceil(120 / 40) = 3 top edges, close mark, 2 bottom corners, 3 bottom edges.
    EXPECT_EQ(frame->getChildrenCount(), 12u);
    EXPECT_NE(frame->getChildByTag(1), nullptr);
    // Nearly opaque, not half: at 128 the screen behind ran through the frame's words.
    EXPECT_EQ(dynamic_cast<engine::LayerColor*>(frame->getChildren().front())->getOpacity(), 235);
    // Two 40 pixel corners already exceed the width, 60 - 80 = -20, so what remains is the fill
    // and four corners, without a close mark.
    EXPECT_EQ(GameTools::createFrame(60, 100, false)->getChildrenCount(), 5u);  // a gap below 0: no edges
    // The optional last argument replaces the default opacity of 235.
    EXPECT_EQ(dynamic_cast<engine::LayerColor*>(GameTools::createFrame(200, 100, true, 200)->getChildren().front())->getOpacity(), 200);
}

TEST_F(Frames, BottomFramesTileTheirCells) {
    // Cells of 40 x 20: 200 x 100 is 5 columns and 5 rows.
    engine::Layer* frame = GameTools::createGeneralBottomFrame(200, 100, false, true);
    EXPECT_EQ(frame->getContentSize(), (engine::Size{0, 0}));
    // the dimming layer, 3 top and 3 bottom edges, 3 + 3 side edges, 3 x 3 fill, 4 corners.
    EXPECT_EQ(frame->getChildrenCount(), 1u + 6 + 6 + 9 + 4);
    EXPECT_EQ(frame->getChildren().front()->getZOrder(), -1);
    // The dimming layer is shifted so that it covers the whole screen once the frame is centred:
    // (200 - 960) / 2 = -380 and (100 - 640) / 2 = -270.
    EXPECT_EQ(frame->getChildren().front()->getPositionInPixels(), (engine::Point{-380, -270}));
    // 80 pixels are two columns, which the corners use up. Three inner rows remain on both sides,
    // giving 6 side edges next to the 4 corners.
    EXPECT_EQ(GameTools::createGeneralBottomFrame(80, 100, true, false)->getChildrenCount(), 4u + 6);  // no top, bottom or fill
    // The same case turned round: 40 pixels are two rows, so three inner columns at the top and
    // bottom give 6 edges.
    EXPECT_EQ(GameTools::createGeneralBottomFrame(200, 40, false, false)->getChildrenCount(), 4u + 6);
}

TEST_F(Frames, RoundedBoxes) {
    EXPECT_EQ(GameTools::createRoundRect(100, 60)->getChildrenCount(), 3u);
    // Modes 0 and 1 share the piece tagged 2 and differ in the other one. An unknown mode yields
    // an empty layer, not null.
    EXPECT_EQ(sortedTags(GameTools::createHalfRoundRect(100, 60, 0)), (std::vector<int>{1, 2}));
    EXPECT_EQ(sortedTags(GameTools::createHalfRoundRect(100, 60, 1)), (std::vector<int>{2, 3}));
    EXPECT_EQ(GameTools::createHalfRoundRect(100, 60, 2)->getChildrenCount(), 0u);
}

TEST_F(Frames, ButtonsAndTheirLook) {
    engine::Sprite* button = GameTools::createGeneralButton2("Go");
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->getScale(), 0.8f);
    auto* label = dynamic_cast<engine::LabelTTF*>(button->getChildByTag(0));
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getPositionInPixels().x, 50.0f);
    // The label is centred across the 100 pixel button but stands at 30 of its 50 pixels of
    // height, a little above the middle. The tolerance allows for float rounding.
    EXPECT_NEAR(label->getPositionInPixels().y, 30.0f, 1e-4f);
    EXPECT_FLOAT_EQ(label->getFontSize(), static_cast<float>(custom_font_size[4]));
    GameTools::setButtonIsEnable(button, label, false);
    // Disabling twice must give the same greys as disabling once; a colour derived from the
    // current one would get darker with each call.
    GameTools::setButtonIsEnable(button, label, false);
    EXPECT_EQ(button->getColor(), (engine::Color3B{128, 128, 128}));
    EXPECT_EQ(label->getColor(), (engine::Color3B{150, 150, 150}));
    GameTools::setButtonIsEnable(button, label, true);
    EXPECT_EQ(label->getColor(), (engine::Color3B{255, 248, 214}));
    engine::Sprite* wrapped = GameTools::createButton("gongyong1.sprite", "clip1", "Go", 12, {0.5f, 0.5f}, true);
    // The last argument turns on wrapping: the text area takes the button's width of 100, and its
    // height is left at 0.
    EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(wrapped->getChildByTag(0))->getDimensions(), (engine::Size{100, 0}));
}

// The dialog bodies carry exactly the child tags their owners look for (-1 marks untagged pieces).
TEST_F(Frames, DialogBodiesHaveTheirFixedTags) {
    EXPECT_EQ(sortedTags(GameTools::createConfirmAgainFrame(400, 200, "Sure?", 0, true, engine::TextAlignment::Center)),
              (std::vector<int>{-1, 0, 1, 2, 3}));
    // Kind 7 has no buttons of its own, so just the message and an untagged piece are left; the
    // close mark with tag 3 goes with the flag.
    EXPECT_EQ(sortedTags(GameTools::createConfirmAgainFrame(400, 200, "Sure?", 7, false, engine::TextAlignment::Left)),
              (std::vector<int>{-1, 0}));
    // Notice kind 1 has a single button, hence no tag 2.
    EXPECT_EQ(sortedTags(GameTools::createNoticeAgainFrame(400, 200, "#ffffffnews", 1, true, true)),
              (std::vector<int>{-1, 0, 1, 3}));
    EXPECT_EQ(sortedTags(GameTools::createLotteryConfirmFrame(400, 180, "Draw?", 0)), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(sortedTags(GameTools::createUseToolFrame(400, 200, "Potion", "Use it?", 0, 0)),
              (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(sortedTags(GameTools::createUseToolFrame(400, 200, "Potion", "Use it?", 20, 1)),
              (std::vector<int>{-1, -1, 0, 1, 3, 4, 5}));  // the price word and the amount
    EXPECT_EQ(sortedTags(GameTools::createUseToolFrame(400, 200, "Potion", "Use it?", 20, 5)),
              (std::vector<int>{-1, 0, 1, 3, 4, 5}));  // no icon for another currency
    engine::Layer* help = GameTools::createEventHelpFrame(400, 300, "Box", "A box", engine::Sprite::create("UIImages/box.png"));
    std::vector<int> helpTags = sortedTags(help);
    // The number of untagged pieces is not part of what owners rely on, so they are dropped before
    // the comparison.
    helpTags.erase(std::remove(helpTags.begin(), helpTags.end(), -1), helpTags.end());
    EXPECT_EQ(helpTags, (std::vector<int>{1, 2}));
    EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(help->getChildByTag(2)->getChildByTag(0))->getString(), "确定");
    EXPECT_EQ(sortedTags(GameTools::getCustomBankPanel()), (std::vector<int>{0, 1, 2}));
}

TEST_F(Frames, ConfirmBodiesAreCentredWithTheirButtons) {
    engine::Sprite* body = GameTools::createConfirmAgainFrame(400, 200, "Sure?", 0, true, engine::TextAlignment::Center);
    // Centred on the screen: (960 - 400) / 2 = 280 and (640 - 200) / 2 = 220.
    EXPECT_EQ(body->getPositionInPixels(), (engine::Point{280, 220}));
    EXPECT_EQ(body->getChildByTag(1)->getPositionInPixels(), (engine::Point{150, 0}));  // 200 - 80 / 2 - 10
    // Mirrors the left button: 200 + 80 / 2 + 10, where 80 is the 100 pixel picture at scale 0.8.
    EXPECT_EQ(body->getChildByTag(2)->getPositionInPixels(), (engine::Point{250, 0}));
    EXPECT_EQ(body->getChildByTag(0)->getPositionInPixels(), (engine::Point{200, 100}));
    EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(body->getChildByTag(1)->getChildByTag(0))->getString(), "OK");
    // The close mark sits at the top right corner, 3 pixels in and 1 pixel down from (400, 200).
    EXPECT_EQ(body->getChildByTag(3)->getPositionInPixels(), (engine::Point{397, 199}));
    // The kind picks the button's word, and an empty message still produces a body with its
    // buttons.
    EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(
                  GameTools::createConfirmAgainFrame(400, 200, "", 2, false, engine::TextAlignment::Center)
                      ->getChildByTag(1)->getChildByTag(0))->getString(), "Buy");
}

TEST_F(Frames, LotteryAndNoticeBodies) {
    // Buttons 40 pixels high: the message sits midway between their top and the frame's top.
    engine::Sprite* lottery = GameTools::createLotteryConfirmFrame(400, 180, "Draw?", 0);
    // The buttons are centred on y 0, so their top is at 20 and the midpoint is (20 + 180) / 2 =
    // 100. Kind 1 uses the plain middle, 180 / 2 = 90.
    EXPECT_EQ(lottery->getChildByTag(3)->getPositionInPixels(), (engine::Point{200, 100}));
    EXPECT_EQ(GameTools::createLotteryConfirmFrame(400, 180, "Draw?", 1)->getChildByTag(3)->getPositionInPixels(),
              (engine::Point{200, 90}));
    engine::Sprite* warning = GameTools::createWarning_DiaNotEnough();
    // The y value matches a body 180 pixels high: (640 - 180) / 2 = 230.
    EXPECT_EQ(warning->getPositionInPixels(), (engine::Point{280, 230}));
    EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(warning->getChildByTag(3))->getString(), "Not enough diamonds");

    // The panel double is 20 pixels high per line: one line is 20, five lines 100.
    engine::Sprite* notice = GameTools::createNoticeAgainFrame(400, 300, "#ffffffone", 0, false, false);
    EXPECT_EQ(notice->getChildByTag(0)->getPositionInPixels(), (engine::Point{20, 210}));
    EXPECT_EQ(notice->getPositionInPixels(), (engine::Point{280, 170}));
    // The text splits at "/%" into five lines, which is 100 pixels in the panel double. That does
    // not fit into 50, so the body grows to 180 and the panel reaches from y 150 down to 50.
    engine::Sprite* tall = GameTools::createNoticeAgainFrame(400, 50, "#ffffffa/%b/%c/%d/%e", 0, false, false);
    EXPECT_EQ(tall->getChildByTag(0)->getPositionInPixels(), (engine::Point{20, 150}));
    EXPECT_EQ(tall->getPositionInPixels(), (engine::Point{280, 230}));  // centred for the new height 180
}

TEST_F(Frames, BankPanelAndTaskRows) {
    doubles_.diamonds = 12;
    doubles_.gold = 3400;
    engine::Sprite* bank = GameTools::getCustomBankPanel();
    EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(bank->getChildByTag(1))->getString(), "12");
    // The labels hold text made when the panel was built, so a changed balance appears after a
    // refresh. A null panel is accepted and ignored.
    doubles_.gold = 5;
    GameTools::refreshCustomBankPanel(bank);
    GameTools::refreshCustomBankPanel(nullptr);
    EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(bank->getChildByTag(2))->getString(), "5");

    TaskPanelData task;
    task.kind = 3;
    engine::Sprite* plain = GameTools::createTaskPanel(task);
    // The default level gives no stars, and a task that is not done gets no tick.
    EXPECT_EQ(plain->getChildrenCount(), 1u);  // the name, no star
    EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(plain->getChildren().front())->getString(), "Roll the dice");
    task.level = 3;
    task.accepted = true;
    task.done = true;
    engine::Sprite* done = GameTools::createTaskPanel(task);
    EXPECT_EQ(done->getChildrenCount(), 5u);  // name, three stars, the tick
    // Child 0 is the name, so the stars start at index 1, and they are 18 pixels apart.
    EXPECT_EQ(xs(done)[1], 210.0f);
    EXPECT_EQ(xs(done)[2], 228.0f);
    EXPECT_EQ(done->getChildren().back()->getContentSizeInPixels(), (engine::Size{45, 45}));
}

}  // namespace

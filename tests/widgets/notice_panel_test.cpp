/*
 * Opens notice boxes over a test screen and checks how their text scrolls, how links in the text
 * become touch areas and how the box closes. The fixture replaces the functions that open
 * addresses and write mail with ones that only record, so a test can see what a tap would have
 * sent out. A link tap first brings up a ConfirmLayer as child 2500 of the box, and only its
 * button leads on to the recorder. Areas are looked up by tag: 0 is the confirm button, 2 the
 * close mark, 900 the first mail link and 1000 the first web link.
 */
#include <gtest/gtest.h>

#include "engine/scene/label_ttf.h"
#include "src/core/utility_nodes.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/notice_panel.h"
#include "tests/support/engine_harness.h"
#include "widget_doubles.h"

namespace {

using widgettest::centreOf;

// The recording functions capture nothing and write to these two lists. They outlive a single
// test, so SetUp empties them.
std::vector<std::string> opened;
std::vector<std::string> mailed;

// Each line ends in a newline, so a link appended to the result starts on a line of its own.
std::string manyLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

class Owner : public engine::Layer {
public:
    void confirmed() {
        ++confirms;
        // Notes whether the box is still in the scene while the callback runs, which can't be
        // found out afterwards. Another call overwrites the flag.
        openDuringCallback = box && box->getParent();
    }
    int confirms = 0;
    bool openDuringCallback = false;
    RQNoticePanel* box = nullptr;
};

// A 600 x 400 box: its text area is 560 x 340 with its lower-left corner at (200, 160), and the
// text hangs from (210, 500).
class NoticeBox : public ::testing::Test {
protected:
    void SetUp() override {
        opened.clear();
        mailed.clear();
        townLinks().openUrl = [](const std::string& address) { opened.push_back(address); };
        townLinks().sendMail = [](const std::string& text) { mailed.push_back(text); };
        widgetSeams().heroName = [] { return std::string("Ayla"); };
        owner_ = engine::createAutoreleased<Owner>();
        screen_->addChild(owner_);
    }
    RQNoticePanel* open(const std::string& text, bool withCallback = false) {
        // Both forms pass false for the close mark. Tests that need the mark call the factory
        // themselves with true.
        RQNoticePanel* box = withCallback
                                 ? RQNoticePanel::NoticeLayerWithCallFunc(text, 1, owner_, &Owner::confirmed, false, 600, 400)
                                 : RQNoticePanel::NoticeLayerWithCallFunc(text, 1, nullptr, RQNoticePanel::Callback(),
                                                                          false, 600, 400);
        // Points at the box opened last, which is the one Owner::confirmed looks at.
        owner_->box = box;
        owner_->addChild(box, 10000);
        harness_.step(0);
        return box;
    }
    const widgets::TouchArea* area(RQNoticePanel* box, int tag) {
        // Gives the first area with the tag, or null if there is none. The pointer leads into the
        // box's own list, so tests look the area up again after a drag instead of keeping the
        // pointer.
        for (const auto& a : box->getTouchAreas()) {
            if (a.tag == tag) return &a;
        }
        return nullptr;
    }
    float contentY(RQNoticePanel* box) { return box->getContent()->getPositionInPixels().y; }
    engine::Point centre(const widgets::TouchArea* a) { return {a->rect.getMidX(), a->rect.getMidY()}; }

    rqtest::EngineHarness harness_;
    widgettest::SeamDoubles links_;
    widgettest::SoundLog sounds_;
    widgettest::FixtureAssets assets_;
    engine::Layer* screen_ = widgettest::runScreen(harness_);
    Owner* owner_ = nullptr;
};

TEST_F(NoticeBox, AShortTextStaysAtTheTop) {
    RQNoticePanel* box = open("Welcome back.");
    EXPECT_EQ(box->getTag(), RQNoticePanel::kTag);
    EXPECT_EQ(sounds_.effects(), (std::vector<std::string>{"condition_no_reach.mp3"}));
    // 340 is the height of the text area and the content's place at the top. A text shorter than
    // that has nowhere to go, so the drag of 150 changes nothing.
    EXPECT_EQ(contentY(box), 340);
    harness_.drag({400, 300}, {400, 450});
    EXPECT_EQ(contentY(box), 340);
}

TEST_F(NoticeBox, ADragPastTheLastLineIsPulledBack) {
    RQNoticePanel* box = open(manyLines(40));
    auto* panel = static_cast<RQLabelPanel*>(box->getContent()->getChildByTag(0));
    const float height = static_cast<float>(panel->getHeight());
    // Makes sure the first drag, 100 long, stays clear of the end. Otherwise 440 would not be the
    // plain sum of 340 and 100.
    ASSERT_GT(height, 340 + 200);
    harness_.drag({400, 200}, {400, 300}, 4);
    EXPECT_EQ(contentY(box), 440);
    // From 440 this asks for another 380, up to 820. The content must come to rest where its lower
    // end meets the bottom of the text area, which is at y = height.
    harness_.drag({400, 130}, {400, 510}, 1);  // one move carries it past the end; lifting settles it
    EXPECT_EQ(contentY(box), height);
    harness_.drag({400, 510}, {400, 130}, 1);
    EXPECT_EQ(contentY(box), 340);
    harness_.drag({400, 300}, {400, 3000}, 1);  // moves outside the box do nothing
    EXPECT_EQ(contentY(box), 340);
}

TEST_F(NoticeBox, LinkAreasFollowTheTextAndButtonsStay) {
    RQNoticePanel* box = open(manyLines(30) + "<web:https://example.org/news>");
    const widgets::TouchArea* link = area(box, 1000);
    const widgets::TouchArea* confirm = area(box, 0);
    ASSERT_NE(link, nullptr);
    ASSERT_NE(confirm, nullptr);
    // The number is copied now because the area itself moves with the text, and later checks need
    // the starting value.
    const float linkY = link->rect.origin.y;
    const float confirmY = confirm->rect.origin.y;

    harness_.tap({190, 600});  // on the frame, outside the text area: the first touch moves nothing
    EXPECT_EQ(area(box, 1000)->rect.origin.y, linkY);
    // A drag of 130 takes the content from 340 to 470, and the link's area must rise by the same
    // 130 while the button's stays.
    harness_.drag({400, 200}, {400, 330}, 5);
    EXPECT_EQ(contentY(box), 470);
    EXPECT_EQ(area(box, 1000)->rect.origin.y, linkY + 130);
    EXPECT_EQ(area(box, 0)->rect.origin.y, confirmY);
    harness_.tap({190, 600});  // another touch outside: the areas keep following the text
    EXPECT_EQ(area(box, 1000)->rect.origin.y, linkY + 130);
    // The link's line is now where its area is.
    engine::Node* line = Utility::getNodeByTag(box, "1,2,3,0,0,1000", 0);
    // Compares the drawn line with its touch area, so the two can't drift apart. The small
    // tolerance allows for float rounding in the conversion to screen coordinates.
    EXPECT_NEAR(Utility::getNodeTouchRect(line).origin.y, area(box, 1000)->rect.origin.y, 0.01);
}

TEST_F(NoticeBox, ConfirmClosesAfterTheCallback) {
    RQNoticePanel* plain = open("Hello");
    // Closing takes the box out of its parent, which may hold the last reference. This one keeps
    // the box alive so that getParent can still be asked.
    engine::RefPtr<RQNoticePanel> keepPlain(plain);
    harness_.tap(centreOf(Utility::getNodeByTag(plain, "1,1", 0)));
    harness_.advance(0.2f);
    EXPECT_EQ(plain->getParent(), nullptr);

    RQNoticePanel* box = open("Hello", true);
    engine::RefPtr<RQNoticePanel> keep(box);
    harness_.tap(centreOf(Utility::getNodeByTag(box, "1,1", 0)));
    harness_.advance(0.2f);
    EXPECT_EQ(owner_->confirms, 1);
    // The order matters to the receiver: the box is still in the scene when the callback runs and
    // is taken out afterwards.
    EXPECT_TRUE(owner_->openDuringCallback);
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(NoticeBox, EveryBoxNumbersItsLinksFrom900And1000) {
    // The second round is the point of the test: a counter shared between boxes would give that
    // box 901 and 1001.
    for (int round = 0; round < 2; ++round) {
        RQNoticePanel* box = open("<mail:help@example.org> and <web:http://example.org>");
        EXPECT_NE(area(box, 900), nullptr) << round;
        EXPECT_NE(area(box, 1000), nullptr) << round;
        EXPECT_EQ(RQNoticePanel::getHMnumber(900), 1);
        EXPECT_EQ(RQNoticePanel::getHMnumber(1000), 1);
        box->handleBack();
    }
}

TEST_F(NoticeBox, AWebLinkIsShownAndOpenedOnlyAfterTheConfirmation) {
    RQNoticePanel* box = open("<web:https://example.org/event>");
    harness_.tap(centre(area(box, 1000)));
    auto* ask = static_cast<ConfirmLayer*>(box->getChildByTag(2500));
    ASSERT_NE(ask, nullptr);
    // The player has to see the whole address before agreeing, so the question's label must
    // contain it.
    EXPECT_NE(static_cast<engine::LabelTTF*>(Utility::getNodeByTag(ask, "1,0", 0))->getString().find(
                  "https://example.org/event"),
              std::string::npos);
    // Nothing may go out on the first tap; the address is recorded only after the button of the
    // question is pressed.
    EXPECT_TRUE(opened.empty());
    harness_.tap(centreOf(Utility::getNodeByTag(ask, "1,1", 0)));
    harness_.advance(0.2f);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/event"}));
}

TEST_F(NoticeBox, OtherSchemesAreOnlyShown) {
    RQNoticePanel* box = open("<web:intent://settings>");
    harness_.tap(centre(area(box, 1000)));
    auto* shown = static_cast<ConfirmLayer*>(box->getChildByTag(2500));
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->getTouchAreas().size(), 1u);  // one button: nothing to confirm
    harness_.tap(centreOf(Utility::getNodeByTag(shown, "1,1", 0)));
    harness_.advance(0.2f);
    // Pressing the only button closes the message, and the address still goes nowhere.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(box->getChildByTag(2500), nullptr);
}

TEST_F(NoticeBox, AnEmailLinkAsksThenWritesToSupportWithTheHeroName) {
    RQNoticePanel* box = open("<mail:help@example.org>");
    harness_.tap(centre(area(box, 900)));
    auto* ask = static_cast<ConfirmLayer*>(box->getChildByTag(2500));
    ASSERT_NE(ask, nullptr);
    harness_.tap(centreOf(Utility::getNodeByTag(ask, "1,1", 0)));
    harness_.advance(0.2f);
    // What is handed over is the hero's name from the replaced heroName, not the address written
    // in the link.
    EXPECT_EQ(mailed, (std::vector<std::string>{"Ayla"}));
}

TEST_F(NoticeBox, ALinkScrolledOutOfTheTextAreaCannotBeTapped) {
    RQNoticePanel* box = open(manyLines(40) + "<web:https://example.org>");
    const widgets::TouchArea* link = area(box, 1000);
    ASSERT_LT(link->rect.origin.y, 160);  // below the text area, hidden by the clipping
    // Called directly with the link's point, without a finger on the screen, so the refusal has to
    // come from this method itself.
    box->handleTouchSpritePool(centre(link));
    EXPECT_EQ(box->getChildByTag(2500), nullptr);
}

TEST_F(NoticeBox, ALinkScrolledOutOfTheTextAreaDoesNotHideTheCloseMark) {
    // A close mark wide enough to stand over the first line's link once it scrolls up.
    widgetSeams().spriteWithSpriteFile = [](const std::string&, const std::string&) {
        engine::Sprite* mark = engine::Sprite::create();
        // The mark is 560 wide, as wide as the text area, so it can lie over a link. The
        // replacement must be in place before the box is built, because the box makes its mark
        // then.
        mark->setTextureRect({0, 0, 560, 60});
        return mark;
    };
    RQNoticePanel* box = RQNoticePanel::NoticeLayerWithCallFunc("<web:https://example.org/news>\n" + manyLines(30), 1,
                                                                nullptr, {}, true, 600, 400);
    engine::RefPtr<RQNoticePanel> keep(box);
    owner_->addChild(box, 10000);
    harness_.step(0);
    // The link is in the first line this time, so 15 points are enough to push its middle above y
    // = 500, the upper edge of the text area.
    harness_.drag({400, 200}, {400, 215}, 3);
    // A copy, not a pointer into the box, because the tap below closes the box.
    const engine::Rect link = area(box, 1000)->rect;
    const engine::Point onBoth{link.getMidX(), link.getMidY()};
    ASSERT_GT(onBoth.y, 500);  // above the text area, where the clipping hides the line
    ASSERT_TRUE(area(box, 2)->rect.containsPoint(onBoth));
    harness_.tap(onBoth);
    harness_.advance(0.2f);
    // Both areas contain the point. The hidden link must give way, so the box closes and no
    // question appears.
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(box->getChildByTag(2500), nullptr);
}

TEST_F(NoticeBox, SmallBoxesAreRaisedToTheMinimum) {
    RQNoticePanel* box = RQNoticePanel::NoticeLayerWithCallFunc("x", 1, nullptr, {}, true, 100, 50);
    // A 600 x 400 box leaves 560 x 340 for text, so the frame takes 40 and 60. By the same
    // margins, 260 x 120 belongs to a box of 300 x 180, in place of the 100 x 50 asked for.
    EXPECT_EQ(box->getTextAreaSize(), (engine::Size{260, 120}));
    EXPECT_NE(area(box, 2), nullptr);  // the close mark
}

}  // namespace

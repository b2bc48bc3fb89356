// The equipment information popup: its buttons by mode, the comparison box, and what closes it.
#include "tests/widgets/widget_test_support.h"

#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "src/widgets/equip_infor_panel.h"
#include "src/widgets/label_panel.h"

namespace {

// The hero is level 10. Tests use a level 5 piece for one the hero can wear and a level 30 piece
// for one the hero cannot.
class EquipInforPanelTest : public widget_test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        hero = makeHero(10);
    }

    // Placed as every opener places it, at z 1000 on the screen.
    RQEquipInforPanel* open(RQEquipment* piece, int mode, bool compare) {
        auto* popup = new RQEquipInforPanel(piece, mode, compare);
        const engine::Size window = harness->director()->getWinSizeInPixels();
        RQLabelPanel* text = popup->getInfoPanel();
        // Centres the popup by the size of its text panel, then moves it 64 pixels down. In a
        // window of 960 by 640 with a text of 300 by 200, that gives x = 330 and y = 220 - 64 =
        // 156.
        popup->setPositionInPixels({(window.width - text->getWidth()) / 2, (window.height - text->getHeight()) / 2 - 64});
        // The callback closes the popup itself. Where a test sees the popup gone after a button
        // press, it is this removal that did it.
        popup->setSelector1(screen, [this](engine::Node* node) {
            ++button1Calls;
            node->removeFromParent();
        });
        popup->setSelector2(screen, [this](engine::Node* node) {
            ++button2Calls;
            node->removeFromParent();
        });
        screen->addChild(popup, 1000);
        harness->step();
        return popup;
    }
    void press(engine::Node* button) {
        harness->tap(centreOf(button));
        harness->advance(0.2f);  // the press feedback calls back after 0.1 s
    }
    static std::vector<std::string> frameTexts(RQEquipInforPanel* popup) {
        std::vector<std::string> texts;
        // Looks at the direct children of the frame and skips those that are not labels, so text
        // nested deeper does not appear in the result.
        for (engine::Node* child : popup->getFrameLayer()->getChildren()) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) texts.push_back(label->getString());
        }
        return texts;
    }

    RQHero* hero = nullptr;
    int button1Calls = 0;
    int button2Calls = 0;
};

TEST_F(EquipInforPanelTest, WearAndSellShowHalfTheGoldPriceTruncated) {
    engine::RefPtr<RQEquipment> piece = makePiece(5, 151);
    RQEquipInforPanel* popup = open(piece.get(), 2, false);
    EXPECT_EQ(popup->getTag(), RQEquipInforPanel::kTag);
    const std::vector<std::string> texts = frameTexts(popup);
    // 151 / 2 is 75.5, shown without its fraction.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "75"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Equip"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Sell"), texts.end());
    press(popup->getButton1());
    EXPECT_EQ(button1Calls, 1);
}

TEST_F(EquipInforPanelTest, APieceTheHeroMayNotWearHasAGreyInertWearButtonButSells) {
    engine::RefPtr<RQEquipment> piece = makePiece(30, 100);
    // Selling removes the popup from the screen, and the parent is read after that, hence the
    // extra reference.
    engine::RefPtr<RQEquipInforPanel> popup(open(piece.get(), 2, false));
    EXPECT_EQ(popup->getButton1()->getColor(), (engine::Color3B{128, 128, 128}));
    press(popup->getButton1());
    EXPECT_EQ(button1Calls, 0);
    EXPECT_EQ(popup->getParent(), screen) << "the popup stays open";
    press(popup->getButton2());
    EXPECT_EQ(button2Calls, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(EquipInforPanelTest, TheBuyButtonWorksEvenForAPieceTheHeroCannotWear) {
    engine::RefPtr<RQEquipment> piece = makePiece(30, 100);
    RQEquipInforPanel* popup = open(piece.get(), 1, false);
    // Mode 1 creates no second button at all, whereas the view-only modes keep the first button
    // and hide it. Code that uses the second one must allow for null.
    EXPECT_EQ(popup->getButton2(), nullptr);
    press(popup->getButton1());
    EXPECT_EQ(button1Calls, 1);
}

TEST_F(EquipInforPanelTest, ViewOnlyModesHideTheButton) {
    engine::RefPtr<RQEquipment> piece = makePiece(5, 100);
    for (int mode : {0, 4}) {
        RQEquipInforPanel* popup = open(piece.get(), mode, false);
        EXPECT_FALSE(popup->getButton1()->isVisible()) << "mode " << mode;
        // Each popup is removed before the next opens, so that only one is on the screen at a
        // time.
        popup->removeFromParent();
    }
}

TEST_F(EquipInforPanelTest, ButtonCaptionsArePlainBoldLabelsGreyOnlyWhenDisabled) {
    engine::RefPtr<RQEquipment> wearable = makePiece(5, 100);
    engine::RefPtr<RQEquipment> tooHigh = makePiece(30, 100);
    const engine::Color3B white{255, 255, 255};
    const engine::Color3B grey{150, 150, 150};
    struct Case {
        RQEquipment* piece;
        int mode;
        std::vector<std::pair<std::string, engine::Color3B>> captions;
    } cases[] = {
        {wearable.get(), 1, {{"Buy", white}}},
        {wearable.get(), 2, {{"Equip", white}, {"Sell", white}}},
        {tooHigh.get(), 2, {{"Equip", grey}, {"Sell", white}}},
        {wearable.get(), 3, {{"Remove", white}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        RQEquipInforPanel* popup = open(c.piece, c.mode, false);
        std::vector<std::pair<std::string, engine::Color3B>> captions;
        for (engine::Node* child : popup->getFrameLayer()->getChildren()) {
            auto* label = dynamic_cast<engine::LabelTTF*>(child);
            // The bold font tells the captions apart from the other labels in the frame, such as
            // the price.
            if (!label || label->getFontName() != "Helvetica-Bold") continue;
            EXPECT_FLOAT_EQ(label->getFontSize(), static_cast<float>(custom_font_size[2]));
            captions.push_back({label->getString(), label->getColor()});
        }
        // Compares the order as well: the wear caption comes before the sell caption among the
        // frame's children. The disabled caption is grey 150, not the 128 of the button beneath
        // it.
        EXPECT_EQ(captions, c.captions);
        popup->removeFromParent();
    }
}

TEST_F(EquipInforPanelTest, TheComparisonBoxNeedsAWornPieceInTheSlot) {
    iPlatfrom = 0;
    engine::RefPtr<RQEquipment> piece = makePiece(5, 100, 0, 1);
    RQEquipInforPanel* alone = open(piece.get(), 2, true);
    EXPECT_EQ(alone->getComparisonBox(), nullptr) << "the hero wears nothing in slot 1";
    // Measured on a popup without a comparison, as the reference for the shift checked below.
    const float usualX = alone->getFrameLayer()->getPositionInPixels().x;
    alone->removeFromParent();

    engine::RefPtr<RQEquipment> worn = makePiece(5, 100, 0, 1);
    // Puts a piece into slot 1, the type of the piece being viewed. A comparison appears only when
    // that slot is filled.
    ASSERT_TRUE(hero->loadEquipment(worn.get(), false));
    RQEquipInforPanel* compared = open(piece.get(), 2, true);
    ASSERT_NE(compared->getComparisonBox(), nullptr);
    // With a comparison the frame moves 40 pixels to the right and the second box sits one frame
    // width left of the popup's origin, so a frame 240 wide puts it at x = -240.
    EXPECT_FLOAT_EQ(compared->getFrameLayer()->getPositionInPixels().x, usualX + 40);
    EXPECT_FLOAT_EQ(compared->getComparisonBox()->getPositionInPixels().x, -static_cast<float>(compared->getFrameWidth()));

    // The rectangle that keeps the popup open stays at the popup's origin: a touch on the
    // comparison box, left of it, closes the popup.
    engine::RefPtr<RQEquipInforPanel> held(compared);
    const engine::Rect box = Utility::getNodeTouchRect(compared->getComparisonBox());
    const engine::Point origin = Utility::getabsolutePos(compared);
    // Makes sure that the point tapped next lies left of the origin. Otherwise the tap could fall
    // into the rectangle that keeps the popup open.
    ASSERT_LT(box.origin.x + 5, origin.x);
    harness->tap({box.origin.x + 5, origin.y + 5});
    EXPECT_EQ(held->getParent(), nullptr);
}

TEST_F(EquipInforPanelTest, ATouchOutsideTheFrameClosesAndClearsTheShopFlagInShopModes) {
    engine::RefPtr<RQEquipment> piece = makePiece(5, 100);
    struct Case {
        int mode;
        bool clearsFlag;
    } cases[] = {{1, true}, {4, true}, {2, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Cleared for each case, so that a flag from an earlier mode cannot satisfy the check. The
        // single false expected in modes 1 and 4 is the notice that the shop's panel has closed.
        screen->panelFlags.clear();
        engine::RefPtr<RQEquipInforPanel> popup(open(piece.get(), c.mode, false));
        harness->tap({2, 2});
        EXPECT_EQ(popup->getParent(), nullptr);
        if (c.clearsFlag) {
            EXPECT_EQ(screen->panelFlags, std::vector<bool>{false});
        } else {
            EXPECT_TRUE(screen->panelFlags.empty());
        }
    }
    EXPECT_EQ(button1Calls + button2Calls, 0);
}

TEST_F(EquipInforPanelTest, TheBackKeyClosesExceptDuringTheTutorialReward) {
    engine::RefPtr<RQEquipment> piece = makePiece(5, 100);
    engine::RefPtr<RQEquipInforPanel> popup(open(piece.get(), 2, false));
    // The stored value 2 makes the popup ignore the back key, and 3 lets it close again.
    data()->saveTeachReward(2);
    popup->keyBackClicked();
    EXPECT_EQ(popup->getParent(), screen);
    data()->saveTeachReward(3);
    popup->keyBackClicked();
    EXPECT_EQ(popup->getParent(), nullptr);
    // The key was pressed twice but clicked once, so the ignored press is silent too.
    EXPECT_EQ(effectsPlayed("UI_click.wav"), 1);
}

}  // namespace

// The hub's new-feature badges (each shows on a fresh server record and is gone for good once its
// feature is opened), the VIP price mark, the notes on a newer client, and what the head-up layer
// redraws when a screen the hub opened closes.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/label_ttf.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_money.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_user_default.h"
#include "src/screens/hero/transfer_layer.h"
#include "src/screens/hero/vip_layer.h"
#include "src/screens/hub/map_update_layer.h"
#include "src/screens/hub/shortcut_bar_layer.h"
#include "src/screens/town/charge_layer.h"
#include "src/screens/town/map_mercenary_market_layer.h"
#include "src/screens/town/map_shop_layer.h"
#include "src/screens/town/map_tavern_task_layer.h"
#include "src/widgets/confirm_layer.h"
#include "tests/screens/hub/hub_test_support.h"

namespace {

using Badge = MainMapLayer::Badge;

// Base for the badge, update and refresh tests. It sets up an account and the VIP entry before a
// hub is opened, because the VIP badge and the price mark hang on the VIP button and the VIP
// screen refuses a user_id of 0.
class BadgeTest : public hub_test::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        RQUserDefault::setIntegerForKey("user_id", 7);
        isOpenVip = true;
    }
    static engine::Node* panel(MainMapLayer* hub) {
        // The badge paths that start with "0," are resolved from this node, child 1 of the
        // shortcut bar layer, and not from the head-up layer itself.
        return Utility::getNodeByTag(hub->getUILayer(), std::vector<int>{UILayer::kShortcutBarTag, 1}, 0);
    }
    // The shipped bar has no node 0,1 (its notice button is beside the column); a hub with a
    // stand-in there places its badges again so that the notice badge has somewhere to go.
    MainMapLayer* openHubWithNoticeNode() {
        MainMapLayer* hub = openHub(9);
        // The arguments are z 1 and tag 1, so the sprite becomes node 0,1 of the panel. It must be
        // in place before showNewVersionInfo runs, as that call looks for the node to attach the
        // notice badge to.
        panel(hub)->getChildByTag(0)->addChild(engine::Sprite::create("UIImages/shortcut_btn0.png"), 1, 1);
        hub->showNewVersionInfo();
        return hub;
    }
    static std::string textOf(engine::Node* node) {
        // A null node and a node that is not a label both give an empty string, so callers can
        // pass a lookup result straight in.
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        return label ? label->getString() : std::string();
    }
};

// Each round clears the stored flags, opens a hub, opens one feature and then opens a second hub.
// The first hub shows that the badge is hidden at once, the second that the stored flag keeps it
// from being made again.
TEST_F(BadgeTest, EachBadgeShowsOnAFreshRecordAndIsGoneForGoodOnceItsFeatureIsOpened) {
    struct Case {
        const char* what;
        Badge badge;
        std::function<engine::Node*(MainMapLayer*)> expectedParent;
        std::function<void(MainMapLayer*)> openFeature;
        // A pointer to the getter of the stored flag, so that one loop can check a different flag
        // for each feature.
        bool (RQDataBase::*seen)();
    };
    // The path is looked up only when the returned function is called, because each round has its
    // own hub and the nodes do not exist while the table is built.
    const auto headUp = [](const char* path) {
        return [path](MainMapLayer* hub) { return Utility::getNodeByTag(hub->getUILayer(), path, 0); };
    };
    const auto inPanel = [](const char* path) {
        return [path](MainMapLayer* hub) { return Utility::getNodeByTag(panel(hub), path, 0); };
    };
    const auto tapHeadUp = [this](int tag) {
        return [this, tag](MainMapLayer* hub) {
            // Taps the middle of the head-up rectangle with this tag through the harness, so the
            // real touch path is tested and not just the handler. The wait afterwards gives the
            // button time to act.
            for (const TouchRect& rect : hub->getUILayer()->getTouchRects()) {
                if (rect.tag == tag) harness->tap({rect.rect.getMidX(), rect.rect.getMidY()});
            }
            harness->advance(0.5f);
        };
    };
    // Most features are opened by a head-up tap or a handler call. The shortcut bar has no screen
    // to open: dragging its column 400 pixels counts as having seen it.
    const Case cases[] = {
        {"diamond shop", Badge::Charge, headUp("1,1,0"), tapHeadUp(1), &RQDataBase::getIsCheckCharge},
        {"stamina refill", Badge::Physical, headUp("1002"), tapHeadUp(-5), &RQDataBase::getIsCheckPhysical},
        {"VIP screen", Badge::Vip, [](MainMapLayer* hub) { return hub->vipButton; }, tapHeadUp(-7),
         &RQDataBase::getIsCheckVip},
        {"shortcut bar scrolled", Badge::ShortCutBar, headUp("2000"),
         [this](MainMapLayer*) { harness->drag({910, 200}, {910, 600}, 10); }, &RQDataBase::getIsCheckShortCutBar},
        {"forum", Badge::BBS, inPanel("0,13"), [](MainMapLayer* hub) { hub->handleBBS(); }, &RQDataBase::getIsCheckBBS},
        {"notice", Badge::Notice, inPanel("0,1"), [](MainMapLayer* hub) { hub->handleNotice(); },
         &RQDataBase::getIsCheckNotice},
    };
    const Badge resettable[] = {Badge::Charge, Badge::Physical, Badge::Vip, Badge::ShortCutBar, Badge::BBS, Badge::Notice};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All six flags are cleared in every round, not just the one under test. Otherwise the
        // features opened in earlier rounds would have no badge, and the check that the other five
        // stay visible would fail from the second round on.
        for (void (RQDataBase::*reset)(bool) :
             {&RQDataBase::setIsCheckCharge, &RQDataBase::setIsCheckPhysical, &RQDataBase::setIsCheckVip,
              &RQDataBase::setIsCheckShortCutBar, &RQDataBase::setIsCheckBBS, &RQDataBase::setIsCheckNotice}) {
            (data()->*reset)(false);
        }
        // The hub has to be opened after the reset, since a badge whose flag is already set is not
        // created.
        MainMapLayer* hub = openHubWithNoticeNode();
        engine::Sprite* badge = hub->getBadge(c.badge);
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(badge->isVisible());
        EXPECT_EQ(badge->getParent(), c.expectedParent(hub));
        EXPECT_EQ(textOf(badge->getChildren().front()), Utility::getWordWithFile("customWord.plist", "newVersion_info"));

        c.openFeature(hub);
        // In this hub the sprite still exists and is merely hidden, so the pointer taken before
        // the feature was opened can still be used.
        EXPECT_FALSE(badge->isVisible());
        EXPECT_TRUE((data()->*c.seen)());
        // Only the opened feature's badge goes.
        for (Badge other : resettable) {
            if (other != c.badge) {
                EXPECT_TRUE(hub->getBadge(other)->isVisible()) << int(other);
            }
        }
        // In a newly opened hub the badge is missing altogether, so getBadge gives null where the
        // earlier hub had a hidden sprite.
        EXPECT_EQ(openHubWithNoticeNode()->getBadge(c.badge), nullptr);
    }
}

TEST_F(BadgeTest, BadgesSitWhereTheirFeatureIs) {
    MainMapLayer* hub = openHub(9);
    EXPECT_EQ(hub->getBadge(Badge::Charge)->getPositionInPixels(), engine::Point(90, 65));
    engine::Node* stamina = Utility::getNodeByTag(hub->getUILayer(), "1002,5", 0);
    ASSERT_NE(stamina, nullptr);
    // The position is checked relative to the stamina node, 79 to the right and 20 down, so moving
    // that node in the layout does not break the test.
    EXPECT_EQ(hub->getBadge(Badge::Physical)->getPositionInPixels(), stamina->getPositionInPixels() + engine::Point(79, -20));
    EXPECT_EQ(hub->getBadge(Badge::Physical)->getZOrder(), 10);
    // Measured from the right edge of a 960 wide screen: 960 - 69 puts the badge at x 891.
    EXPECT_EQ(hub->getBadge(Badge::ShortCutBar)->getPositionInPixels(), engine::Point(960 - 69, 15));
    // Without a node 0,1 in the bar there is no notice badge.
    EXPECT_EQ(hub->getBadge(Badge::Notice), nullptr);
    // The forum and notice marks point the other way.
    EXPECT_FALSE(hub->getBadge(Badge::Vip)->isFlipX());
    EXPECT_TRUE(hub->getBadge(Badge::BBS)->isFlipX());
    EXPECT_EQ(hub->getBadge(Badge::BBS)->getPositionInPixels(), engine::Point(0, 40));
    // The text inside a mirrored mark sits at x 37, where an unmirrored one such as the VIP badge
    // has it at 27.
    EXPECT_EQ(hub->getBadge(Badge::BBS)->getChildren().front()->getPositionInPixels(), engine::Point(37, 33));
    EXPECT_EQ(hub->getBadge(Badge::Vip)->getChildren().front()->getPositionInPixels(), engine::Point(27, 33));
    // Without the VIP entry there is no VIP badge.
    isOpenVip = false;
    // A second hub is needed because the first one was built while the VIP entry was still on.
    EXPECT_EQ(openHub(9)->getBadge(Badge::Vip), nullptr);
}

// The same discount is written in two ways depending on the language. A discount of 8 tenths is a
// saving of (10 - 8) * 10 = 20 percent, shown as "20" in language 2, while language 3 shows the
// price itself, "8". The full price of 10 has no mark.
TEST_F(BadgeTest, TheVipPriceMarkShowsThePercentSavedOrThePriceInTenths) {
    struct Case {
        int discount, language;
        const char* shown;  // null: no mark
        // The label's x depends on the length of the text: two digits start at 19, a single digit
        // at 27, to keep it centred in the mark.
        float x;
    };
    const Case cases[] = {{8, 2, "20", 19}, {8, 3, "8", 27}, {7, 6, "7", 27}, {1, 0, "90", 19}, {10, 2, nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.discount) + " in language " + std::to_string(c.language));
        // Both globals are set before openHub so that the mark is built from this round's values.
        iVipDiscount = c.discount;
        iLanguage = c.language;
        MainMapLayer* hub = openHub(9);
        engine::Sprite* mark = hub->getBadge(Badge::VipDiscount);
        if (!c.shown) {
            EXPECT_EQ(mark, nullptr);
            continue;
        }
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getParent(), hub->vipButton);
        engine::Node* label = mark->getChildren().front();
        EXPECT_EQ(textOf(label), c.shown);
        EXPECT_EQ(label->getPositionInPixels(), engine::Point(c.x, 17));
        // No feature takes the price mark away.
        hub->handleVip();
        EXPECT_TRUE(mark->isVisible());
    }
}

// Tests of the popup that tells about a newer client. The global bNeedUpdate stands for the
// server's report, and tests that set it put it back to false at the end.
class UpdateTest : public BadgeTest {
protected:
    static MapUpdateLayer* notes(MainMapLayer* hub) {
        // Other popups use the same tag, so the cast matters: a different screen in that place
        // gives null, just as no popup does.
        return dynamic_cast<MapUpdateLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag));
    }
    // The texts of the popup's own labels (the script's captions are deeper in the tree).
    static std::vector<std::string> noteTexts(MapUpdateLayer* popup) {
        std::vector<std::string> texts;
        for (engine::Node* child : popup->getChildren()) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) texts.push_back(label->getString());
        }
        return texts;
    }
};

// The first hub runs without an update and the second with one, which shows both ends of the
// unlock chain: either the waiting notice opens, or the notes open and hold the notice back.
TEST_F(UpdateTest, TheNotesOpenOnlyWhenTheServerReportsANewerClientAndEveryAskOpensThemAgain) {
    isShowNotice = true;
    MainMapLayer* hub = openHub(9);
    EXPECT_EQ(notes(hub), nullptr);
    // Starts as true so that the false below proves checkUpdate wrote the result and did not leave
    // it alone.
    bool opened = true;
    hub->checkUpdate(opened);
    EXPECT_FALSE(opened);
    EXPECT_EQ(notes(hub), nullptr);
    // Without an update, the end of the unlock chain showed the waiting notice instead.
    EXPECT_NE(hub->getChildByTag(10091), nullptr);

    // Set before the hub opens, because opening runs the unlock chain that asks for the notes.
    bNeedUpdate = true;
    // Set again because the first hub has shown its notice, and showing it uses the flag up.
    isShowNotice = true;
    MainMapLayer* next = openHub(9);
    MapUpdateLayer* popup = notes(next);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getZOrder(), 10);
    EXPECT_EQ(popup->getFatherNode(), next);
    // The chain stopped at the notes: the notice still waits.
    EXPECT_EQ(next->getChildByTag(10091), nullptr);
    EXPECT_TRUE(isShowNotice);
    // The first popup is taken away so that the one found afterwards can only come from the second
    // checkUpdate call.
    next->removeChild(popup, true);
    next->checkUpdate(opened);
    EXPECT_TRUE(opened);
    EXPECT_NE(notes(next), nullptr);
    bNeedUpdate = false;
}

// Compares the whole list of labels in order, the title first and then the note lines, so an
// additional, missing or misplaced line fails the test.
TEST_F(UpdateTest, FiveNoteLinesOrSixInLanguageFive) {
    for (const int language : {2, 5}) {
        SCOPED_TRACE(language);
        iLanguage = language;
        MapUpdateLayer* popup = MapUpdateLayer::create();
        ASSERT_NE(popup, nullptr);
        std::vector<std::string> expected = {Utility::getWordWithFile("updateWord.plist", "title")};
        // Language 5 has a sixth line, which makes seven expected texts with the title; the other
        // language tested stops at word5.
        for (int n = 1; n <= (language == 5 ? 6 : 5); ++n)
            expected.push_back(Utility::getWordWithFile("updateWord.plist", "word" + std::to_string(n)));
        EXPECT_EQ(noteTexts(popup), expected);
        // Guards against keys missing from the word file: two empty strings would compare equal
        // and hide the gap.
        for (const std::string& text : expected) EXPECT_FALSE(text.empty());
        engine::Node* title = nullptr;
        // The title has no tag used here, so it is found by its text.
        for (engine::Node* child : popup->getChildren()) {
            if (textOf(child) == expected[0]) title = child;
        }
        ASSERT_NE(title, nullptr);
        EXPECT_FLOAT_EQ(title->getScale(), language == 5 ? 0.8f : 1.0f);
        if (language == 5) {
            for (engine::Node* child : popup->getChildren()) {
                // Index 6 is the sixth note line, since index 0 holds the title.
                if (textOf(child) == expected[6]) {
                    EXPECT_EQ(child->getPositionInPixels(), engine::Point(140, 315));
                }
            }
        }
    }
}

// With an update reported, the notes have to swallow every touch and the back operation. The
// update button is tried first, then three points that must do nothing, then the back key, and the
// same popup has to be there at the end.
TEST_F(UpdateTest, NoTapOrBackOperationGetsPastTheNotes) {
    bNeedUpdate = true;
    MainMapLayer* hub = openHub(9);
    MapUpdateLayer* popup = notes(hub);
    ASSERT_NE(popup, nullptr);
    const TouchRect* update = nullptr;
    const TouchRect* inert = nullptr;
    for (const TouchRect& rect : popup->getTouchRects()) {
        if (rect.tag == MapUpdateLayer::kTouchUpdate) update = &rect;
        if (rect.tag == MapUpdateLayer::kTouchInert) inert = &rect;
    }
    ASSERT_NE(update, nullptr);
    ASSERT_NE(inert, nullptr);
    auto* button = dynamic_cast<engine::Sprite*>(update->node);
    ASSERT_NE(button, nullptr);

    harness->tap({update->rect.getMidX(), update->rect.getMidY()});
    // One step is enough for the pressed state to show. The grey tint is gone again half a second
    // later, so it must be checked before the longer wait.
    harness->step();
    EXPECT_EQ(button->getColor(), engine::Color3B(128, 128, 128));
    EXPECT_EQ(effectsPlayed("UI_click.wav"), 1);
    harness->advance(0.5f);
    EXPECT_EQ(button->getColor(), engine::Color3B(255, 255, 255));
    // The middle of the inert rectangle, a point near the corner, and a point in the shortcut
    // bar's column, where the hub below would react if the touch went through.
    for (const engine::Point at : {engine::Point{inert->rect.getMidX(), inert->rect.getMidY()}, engine::Point{20, 20},
                                   engine::Point{910, 300}}) {
        harness->tap(at);
        harness->advance(0.5f);
    }
    hub->keyBackClicked();
    harness->advance(0.5f);
    // Compares the pointer, so a popup that was closed and opened again would not pass.
    EXPECT_EQ(notes(hub), popup);
    EXPECT_EQ(hub->getChildByTag(ConfirmLayer::kTag), nullptr);
    // Still the single click from the update button: none of the later taps reached anything that
    // plays the sound.
    EXPECT_EQ(effectsPlayed("UI_click.wav"), 1);
    bNeedUpdate = false;
}

// Checks that the hub's head-up layer catches up with changes made while a screen was open above
// it. The helpers read the texts that are really shown, not the stored values.
class CloseRefreshTest : public BadgeTest {
protected:
    static std::string shownDiamonds(MainMapLayer* hub) {
        engine::Node* label = hub->getUILayer()->getChildByTag(GameTools::kDiamondTextTag);
        // The tagged node is either the label itself or a holder with the label as child 0; both
        // layouts are read.
        if (label && !dynamic_cast<engine::LabelTTF*>(label)) label = label->getChildByTag(0);
        return textOf(label);
    }
    static std::string shownLevel(MainMapLayer* hub) {
        return textOf(Utility::getNodeByTag(hub->getUILayer(), "1002,100,0", 0));
    }
};

// While a screen is open, the test changes the diamonds and the hero level directly in the data.
// The head-up then shows old values, so matching texts after closing can only come from the redraw
// that the closing causes.
TEST_F(CloseRefreshTest, AClosedScreenLeavesTheHeadUpShowingTheMoneyAndHeroAsTheyAreNow) {
    struct Case {
        const char* what;
        std::function<void(MainMapLayer*)> open;
        std::function<void(engine::Node*)> close;
        bool money;  // the closing also redraws the money panel
    };
    const Case cases[] = {
        {"shop", [](MainMapLayer* hub) { hub->handleShop(); },
         [](engine::Node* screen) { dynamic_cast<MapShopLayer*>(screen)->handleBack(); }, true},
        {"mercenary market", [](MainMapLayer* hub) { hub->handleMercenaryMarket(); },
         [](engine::Node* screen) { dynamic_cast<MapMercenaryMarketLayer*>(screen)->handleBack(); }, true},
        {"diamond shop", [](MainMapLayer* hub) { hub->handleCharge(); },
         [](engine::Node* screen) { dynamic_cast<ChargeLayer*>(screen)->handleBack(); }, true},
        {"temple", [](MainMapLayer* hub) { hub->handleTransfer(); },
         [](engine::Node* screen) { dynamic_cast<TransferLayer*>(screen)->handleBack(); }, false},
        {"tavern prize", [](MainMapLayer* hub) { hub->handleTavernTak(); },
         [](engine::Node* screen) { dynamic_cast<MapTavernTaskLayer*>(screen)->handleClosePrizeLayer(); }, true},
    };
    makeHero(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainMapLayer* hub = openHub(49);
        c.open(hub);
        harness->advance(0.5f);
        engine::Node* screen = hub->getChildByTag(MainMapLayer::kPopupTag);
        ASSERT_NE(screen, nullptr);
        const std::string diamondsBefore = shownDiamonds(hub);
        data()->addDiaNum(123);
        data()->getHero()->setLevel(data()->getHero()->getLevel() + 1);
        // Proves that the text is out of date before closing, for example still "Lv.30" for a hero
        // now at 31. Without this check a head-up that redraws by itself would also pass.
        ASSERT_NE(shownLevel(hub), "Lv." + std::to_string(data()->getHero()->getLevel()));
        c.close(screen);
        harness->advance(1.0f);
        EXPECT_EQ(shownLevel(hub), "Lv." + std::to_string(data()->getHero()->getLevel()));
        // Closing the temple is only required to redraw the hero, so the diamonds are not compared
        // for it.
        if (c.money) {
            EXPECT_EQ(shownDiamonds(hub), std::to_string(data()->getDiaNum()));
            // The new text must also differ from the old one, so that the comparison above cannot
            // pass on an unchanged amount.
            EXPECT_NE(shownDiamonds(hub), diamondsBefore);
        }
    }
}

TEST_F(CloseRefreshTest, AVipAnswerLightsTheHubsVipButton) {
    MainMapLayer* hub = openHub(9);
    ASSERT_NE(hub->vipButton, nullptr);
    // Child 0 of the button is the glow. It exists from the start and is only switched between
    // hidden and visible.
    engine::Node* glow = hub->vipButton->getChildByTag(0);
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->isVisible());
    hub->handleVip();
    auto* vip = dynamic_cast<VIPLayer*>(hub->getChildByTag(MainMapLayer::kVipTag));
    ASSERT_NE(vip, nullptr);
    // Writes the answer into the data directly, three days in the first of the four slots, and
    // calls refreshVip by hand, so the test does not depend on a server reply.
    data()->setVip("3,0,0,0");
    vip->refreshVip();
    EXPECT_TRUE(glow->isVisible());
}

}  // namespace

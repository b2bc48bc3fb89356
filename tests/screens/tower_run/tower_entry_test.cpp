// The tower's entry popup: what it shows and charges for the entries left, that a refused payment
// changes nothing, that the payment and the opened run are saved together, and that an open run
// is resumed for nothing.
#include "src/screens/tower/map_tower_entry_layer.h"

#include "src/core/configuration.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_words.h"
#include "tests/screens/tower_run/tower_run_test_support.h"

namespace tower_test {
namespace {

class TowerEntryTest : public TowerRunTest {
protected:
    // A new main-map stand-in on stage (a paid entry has left the old one for the tower).
    void freshScreen() {
        scene = engine::Scene::create();
        screen = widget_test::TestScreen::create();
        scene->addChild(screen);
        harness->runScene(scene);
    }
    MapTowerEntryLayer* openPopup() {
        // The main map's interface layer beside the popup, whose money display the popup refreshes.
        hubInterface = engine::Layer::create();
        hubInterface->addChild(GameTools::createWord("x"), 0, GameTools::kGoldTextTag);
        screen->addChild(hubInterface, 0, MapTowerEntryLayer::kHubInterfaceTag);
        MapTowerEntryLayer* popup = MapTowerEntryLayer::create();
        EXPECT_NE(popup, nullptr);
        screen->addChild(popup, 10, MapTowerEntryLayer::kTag);
        harness->step(0);
        return popup;
    }
    bool hasEnterArea(const MapTowerEntryLayer* popup) const {
        for (const TouchRect& area : popup->getTouchRects()) {
            if (area.tag == 1) return true;
        }
        return false;
    }
    void pressEnter(MapTowerEntryLayer* popup) {
        for (const TouchRect& area : popup->getTouchRects()) {
            if (area.tag != 1) continue;
            // The enter button acts as it is pressed down.
            harness->touchDown({area.rect.getMidX(), area.rect.getMidY()});
            harness->advance(0.2f);
            harness->touchUp({area.rect.getMidX(), area.rect.getMidY()});
            return;
        }
        ADD_FAILURE() << "no enter button";
    }
    static bool savedBool(const char* key) {
        RQUserDefault::purgeSharedUserDefault();
        return RQUserDefault::sharedUserDefault()->getBoolForKey(key);
    }

    engine::Layer* hubInterface = nullptr;
};

struct PaymentCase {
    const char* name;
    int entriesLeft;
    bool discount;
    int gold, diamonds;          // before
    int goldAfter, diamondsAfter;
    bool paid;
    const char* priceWord;       // in the confirm box
};

TEST_F(TowerEntryTest, AnEntryIsPaidEachWayOrRefusedWithoutMoney) {
    const PaymentCase cases[] = {
        {"first entry in gold", 2, true, 1500, 300, 300, 300, true, "1200 gold"},
        {"second entry at the discount", 1, true, 1500, 300, 1500, 200, true, "100 diamonds"},
        {"second entry at full price", 1, false, 1500, 300, 1500, 100, true, "200 diamonds"},
        {"first entry without the gold", 2, true, 1199, 300, 1199, 300, false, "1200 gold"},
        {"second entry without the diamonds", 1, true, 1500, 99, 1500, 99, false, "100 diamonds"},
    };
    // Nothing past the loading screen: the run must already be open on disk with the payment.
    LoadingLayer::setSceneMaker(&recordLoadingOnly);
    for (const PaymentCase& c : cases) {
        SCOPED_TRACE(c.name);
        isTowerDiscount = c.discount;
        makeHero(20);
        data()->saveEnterTowerTimes(c.entriesLeft);
        data()->saveTowerContinueStatus(false);
        data()->setGoldNum(c.gold);
        data()->saveDiaNum(c.diamonds);
        loadingCodes().clear();
        MapTowerEntryLayer* popup = openPopup();

        pressEnter(popup);
        ConfirmLayer* box = boxOn(popup);
        ASSERT_NE(box, nullptr);
        EXPECT_NE(textOf(box).find(c.priceWord), std::string::npos) << textOf(box);
        confirmBox(popup);

        EXPECT_EQ(data()->getGoldNum(), c.goldAfter);
        EXPECT_EQ(data()->getDiaNum(), c.diamondsAfter);
        EXPECT_EQ(loadingCodes(), c.paid ? std::vector<int>{12} : std::vector<int>{});
        // Paying never counts the entry: the run's end does.
        EXPECT_EQ(data()->getEnterTowerTimes(), c.entriesLeft);
        // The money and the opened run are on disk together.
        EXPECT_EQ(savedBool("tower_continue"), c.paid);
        data()->forgetCachedSaveValues();
        EXPECT_EQ(data()->getGoldNum(), c.goldAfter);
        EXPECT_EQ(data()->getDiaNum(), c.diamondsAfter);
        if (!c.paid) {
            // The shortage box is up instead, and its confirm opens the diamond shop.
            ASSERT_NE(boxOn(popup), nullptr);
            confirmBox(popup);
            EXPECT_NE(popup->getChildByTag(MapTowerEntryLayer::kChargeTag), nullptr);
            popup->keyBackClicked();  // ignored while the shop is open
            EXPECT_NE(popup->getParent(), nullptr);
        } else {
            EXPECT_EQ(textOf(hubInterface), std::to_string(c.goldAfter));
        }
        finishSceneChange();
        freshScreen();
    }
    isTowerDiscount = true;
}

TEST_F(TowerEntryTest, ThePopupShowsTheEntriesLeftTheRecordAndThePrice) {
    struct ShowCase {
        int entriesLeft, highest;
        const char* shows;
        bool enterable;
    };
    const ShowCase cases[] = {
        {2, 0, "Entries left today: 2 times", true},
        {1, 12, "Entries left today: 1 time", true},
        {0, 12, "Entries left today: 0 time. Come back tomorrow.", false},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.shows);
        data()->saveEnterTowerTimes(c.entriesLeft);
        data()->saveTowerHightestFloor(c.highest);
        MapTowerEntryLayer* popup = openPopup();
        const std::string text = textOf(popup);
        EXPECT_NE(text.find(c.shows), std::string::npos) << text;
        EXPECT_NE(text.find(c.highest == 0 ? "No floor cleared yet" : "Highest floor reached: 12"), std::string::npos);
        EXPECT_EQ(hasEnterArea(popup), c.enterable);
        popup->removeFromParent(true);
        hubInterface->removeFromParent(true);
    }
}

TEST_F(TowerEntryTest, AnOpenRunIsResumedForNothingEvenWithoutEntriesLeft) {
    data()->saveEnterTowerTimes(0);
    data()->saveTowerContinueStatus(true);
    data()->saveTowerCurSceneId(1);
    data()->saveTowerCurFloor(4);
    data()->setGoldNum(5000);
    strongHero();
    MapTowerEntryLayer* popup = openPopup();
    EXPECT_EQ(textOf(Utility::getNodeByTag(popup, "0,0,54,0", 0)), "Continue");
    ASSERT_TRUE(hasEnterArea(popup));

    pressEnter(popup);
    EXPECT_EQ(boxOn(popup), nullptr);
    EXPECT_EQ(loadingCodes(), std::vector<int>{12});
    EXPECT_EQ(data()->getGoldNum(), 5000);
    finishSceneChange();
    // The hub's code 12 resumes on the saved frame.
    MapTowerLayer* tower = towerOnStage();
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 1);
    EXPECT_EQ(MapTowerLayer::getFloorOnFrame(), 4);
}

TEST_F(TowerEntryTest, TheCloseButtonActsOnReleaseAndTheBackKeyWaitsForABox) {
    MapTowerEntryLayer* popup = openPopup();
    popup->handleEnter();
    ASSERT_NE(boxOn(popup), nullptr);
    popup->keyBackClicked();
    EXPECT_NE(popup->getParent(), nullptr);
    boxOn(popup)->removeFromParent(true);

    engine::Rect close;
    for (const TouchRect& area : popup->getTouchRects()) {
        if (area.tag == 0) close = area.rect;
    }
    ASSERT_GT(close.size.width, 0);
    popup->retain();
    harness->touchDown({close.getMidX(), close.getMidY()});
    harness->advance(0.2f);
    EXPECT_NE(popup->getParent(), nullptr);
    harness->touchUp({close.getMidX(), close.getMidY()});
    harness->advance(0.2f);
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->release();
}

}  // namespace
}  // namespace tower_test

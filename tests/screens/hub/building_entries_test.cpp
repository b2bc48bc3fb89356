// The hub's entries: each building of the land map and each head-up button opens its screen at
// its z and tag, with the wait overlay handled as the screen expects, and the screen closes again
// leaving the map free for the next tap. Also the closed-building boxes and the VIP refusal.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/label_ttf.h"
#include "src/core/configuration.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/screens/hero/role_skill_layer.h"
#include "src/screens/hero/transfer_layer.h"
#include "src/screens/hero/vip_layer.h"
#include "src/screens/hub/hub_map_layer.h"
#include "src/screens/hub/physical_layer.h"
#include "src/screens/hub/task_layer.h"
#include "src/screens/tower/map_tower_entry_layer.h"
#include "src/screens/town/charge_layer.h"
#include "src/screens/town/map_forge_layer.h"
#include "src/screens/town/map_mercenary_market_layer.h"
#include "src/screens/town/map_reward_house_layer.h"
#include "src/screens/town/map_shop_layer.h"
#include "src/screens/town/map_tavern_task_layer.h"
#include "src/save/record.h"
#include "src/core/shared_constants.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/notice_panel.h"
#include "tests/screens/hub/hub_test_support.h"

namespace {

using hub_test::HubTest;

// The template turns each screen type into a plain function pointer, which lets the table below
// name the expected type. A null node gives false.
template <class Screen>
bool isA(engine::Node* node) {
    return dynamic_cast<Screen*>(node) != nullptr;
}
// Closes a screen through its own back handler, so the way back to the hub is tested as well.
template <class Screen>
void closeIt(engine::Node* node) {
    dynamic_cast<Screen*>(node)->handleBack();
}

// Opens the hub's entries the way a player does, by tapping the middle of a touch rectangle looked
// up by its tag.
class EntryTest : public HubTest {
protected:
    void TearDown() override {
        // The shared RoleInfoLayer outlives the hub that opened it, so it is released before the
        // base fixture takes the rest down.
        RoleInfoLayer::purgeSharedRoleInfoLayer();
        HubTest::TearDown();
    }
    static HubMapLayer* land(MainMapLayer* hub) {
        return dynamic_cast<HubMapLayer*>(hub->getChildByTag(MainMapLayer::kMapLayerTag));
    }
    static const TouchRect* rectOf(const TouchRectList& rects, int tag) {
        // Gives the first rectangle with the tag, or null. The pointer refers to the layer's own
        // list and must not be kept after the layer is gone.
        for (const TouchRect& rect : rects) {
            if (rect.tag == tag) return &rect;
        }
        return nullptr;
    }
    // Taps a building of the land map (its rectangle is on the map picture).
    void tapBuilding(MainMapLayer* hub, int tag) {
        const TouchRect* rect = rectOf(land(hub)->getTouchRects(), tag);
        ASSERT_NE(rect, nullptr) << tag;
        // The map can be scrolled, so the point is on the picture and goes through tapMap; the
        // head-up rectangles are already in screen coordinates and are tapped directly.
        tapMap(hub, {rect->rect.getMidX(), rect->rect.getMidY()});
    }
    void tapHeadUp(MainMapLayer* hub, int tag) {
        const TouchRect* rect = rectOf(hub->getUILayer()->getTouchRects(), tag);
        ASSERT_NE(rect, nullptr) << tag;
        harness->tap({rect->rect.getMidX(), rect->rect.getMidY()});
        harness->advance(0.3f);
    }
    // The text of the hub's message box at that tag (any tag when negative); empty without one.
    std::string boxText(MainMapLayer* hub) const {
        for (engine::Node* child : hub->getChildren()) {
            // Takes the first ConfirmLayer among the hub's children that has a label at path 1,0,
            // whatever tag the box itself has.
            if (!dynamic_cast<ConfirmLayer*>(child)) continue;
            if (auto* label = dynamic_cast<engine::LabelTTF*>(harness->findByTagPath("1,0", child))) return label->getString();
        }
        return {};
    }
    static bool waiting(MainMapLayer* hub) { return hub->getChildByTag(Utility::kWaitLayerTag) != nullptr; }
};

// Each row opens one entry on a fresh hub, checks the type, z and tag of the screen, closes it,
// and checks that neither the screen nor the wait overlay is left behind to block the map.
TEST_F(EntryTest, EachBuildingAndHeadUpEntryOpensItsScreenAndClosesAgain) {
    struct Case {
        const char* what;
        std::function<void(MainMapLayer*)> open;
        bool (*isScreen)(engine::Node*);
        void (*close)(engine::Node*);
        int z, tag;
        bool overlayLeft;  // the screen removes the wait overlay itself
    };
    const auto building = [this](int tag) { return [this, tag](MainMapLayer* hub) { tapBuilding(hub, tag); }; };
    const auto headUp = [this](int tag) { return [this, tag](MainMapLayer* hub) { tapHeadUp(hub, tag); }; };
    // Most screens share the popup tag 2500, so the type check is what tells them apart. The z
    // differs because some have to lie above others, with the temple highest at 52; VIP has its
    // own tag, 49.
    const Case cases[] = {
        {"reward house", building(8), isA<MapRewardHouseLayer>, closeIt<MapRewardHouseLayer>, 10, 2500, false},
        {"mercenary market", building(9), isA<MapMercenaryMarketLayer>, closeIt<MapMercenaryMarketLayer>, 10, 2500, false},
        {"tavern", building(10), isA<MapTavernTaskLayer>, closeIt<MapTavernTaskLayer>, 10, 2500, false},
        {"shop", building(11), isA<MapShopLayer>, closeIt<MapShopLayer>, 10, 2500, false},
        {"forge", building(12), isA<MapForgeLayer>, closeIt<MapForgeLayer>, 10, 2500, false},
        {"temple", building(30), isA<TransferLayer>, closeIt<TransferLayer>, 52, 2500, false},
        {"tower", building(31), isA<MapTowerEntryLayer>, closeIt<MapTowerEntryLayer>, 10, 2500, false},
        {"hero information", headUp(0), isA<RoleInfoLayer>, closeIt<RoleInfoLayer>, 50, 2500, false},
        {"diamond shop", headUp(1), isA<ChargeLayer>, closeIt<ChargeLayer>, 50, 2500, false},
        {"skills", headUp(-2), isA<RoleSkillLayer>, closeIt<RoleSkillLayer>, 10, 2500, false},
        {"stamina refill", headUp(-5), isA<PhysicalLayer>, closeIt<PhysicalLayer>, 10, 2500, false},
        {"task page", [](MainMapLayer* hub) { hub->handleTask(); }, isA<TaskLayer>, closeIt<TaskLayer>, 10,
         2500, false},
        {"VIP", [](MainMapLayer* hub) { hub->handleVip(); }, isA<VIPLayer>, closeIt<VIPLayer>, 40, 49, false},
    };
    // The VIP row needs an account, since a user_id of 0 gets a message box in place of the
    // screen.
    RQUserDefault::setIntegerForKey("user_id", 7);
    makeHero(30);
    data()->setIsOpenNewCast(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new hub for each row, with progress at 49 so that the buildings in the table are open.
        MainMapLayer* hub = openHub(49);
        ASSERT_NE(hub, nullptr);
        c.open(hub);
        harness->advance(0.5f);
        engine::Node* screen = hub->getChildByTag(c.tag);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(c.isScreen(screen));
        EXPECT_EQ(screen->getZOrder(), c.z);
        // Half a second after opening, the overlay must already be gone for a row with false.
        EXPECT_EQ(waiting(hub), c.overlayLeft);
        c.close(screen);
        // The closing is not immediate, so the screen is looked up again only after a second.
        harness->advance(1.0f);
        EXPECT_EQ(hub->getChildByTag(c.tag), nullptr);
        EXPECT_FALSE(waiting(hub));
    }
}

// With progress at 1 the buildings are still closed. The tap must then put a ConfirmLayer at the
// popup tag where the screen would otherwise be, with the reason from the word file.
TEST_F(EntryTest, ClosedBuildingsExplainWhyInsteadOfOpening) {
    struct Case {
        int playable, building;
        const char* file;
        const char* key;
    };
    const Case cases[] = {
        {1, 12, "MapSceneWord.plist", "forge_condition"},
        {1, 10, "MapSceneWord.plist", "inn_condition"},
        {1, 9, "MapSceneWord.plist", "mer_mark_condition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        MainMapLayer* hub = openHub(c.playable);
        tapBuilding(hub, c.building);
        auto* box = dynamic_cast<ConfirmLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getZOrder(), 10000);
        const std::string word = Utility::getWordWithFile(c.file, c.key);
        // A missing key would give an empty word, and boxText is also empty when there is no
        // label, so the comparison below would pass without any text shown.
        EXPECT_FALSE(word.empty());
        EXPECT_EQ(boxText(hub), word);
    }
    // The tower's box names the level that opens it.
    MainMapLayer* hub = openHub(1);
    hub->handleOpenTowerCondition();
    auto* box = dynamic_cast<ConfirmLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getZOrder(), 10000);
    std::string expected = Utility::getWordWithFile("TowerWord.plist", "condition");
    // The word file marks the place of the level with an @. It is checked first because replace
    // with npos as the position throws.
    ASSERT_NE(expected.find('@'), std::string::npos);
    expected.replace(expected.find('@'), 1, "22");
    EXPECT_EQ(boxText(hub), expected);
}

// The same close callback runs in and out of a tutorial. The record starts at -1 and must become 9
// only while isTeachStatus is set.
TEST_F(EntryTest, TheMarketsCloseMovesTheTutorialOnlyDuringATutorial) {
    for (const bool teaching : {false, true}) {
        SCOPED_TRACE(teaching);
        data()->setTeachRecord(-1);
        MainMapLayer* hub = openHub(9);
        // Set after the hub is open, so that only the callback sees the tutorial state, not the
        // opening of the hub.
        isTeachStatus = teaching;
        hub->closeMercenary_callBack();
        EXPECT_EQ(data()->getTeachRecord(), teaching ? 9 : -1);
        isTeachStatus = false;
    }
}

// The discount is static in MapShopLayer, so it outlives a single shop. The second opening shows
// that handleShop sets it back to 1.0 and does not leave the earlier 0.7 in force.
TEST_F(EntryTest, TheShopTakesTheServersDiscountAndVipNeedsAnAccount) {
    MainMapLayer* hub = openHub(9);
    isDiscount = true;
    hub->handleShop();
    EXPECT_FLOAT_EQ(MapShopLayer::getDiscount(), 0.7f);
    auto* shop = dynamic_cast<MapShopLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag));
    ASSERT_NE(shop, nullptr);
    // The first shop is closed and given time to leave before the second is opened on the same
    // hub.
    shop->handleBack();
    harness->advance(1.0f);
    isDiscount = false;
    hub->handleShop();
    EXPECT_FLOAT_EQ(MapShopLayer::getDiscount(), 1.0f);

    MainMapLayer* fresh = openHub(9);
    // Cleared after the hub is open, which shows that the account is checked when the VIP entry is
    // used.
    RQUserDefault::setIntegerForKey("user_id", 0);
    fresh->handleVip();
    EXPECT_EQ(fresh->getChildByTag(MainMapLayer::kVipTag), nullptr);
    EXPECT_EQ(boxText(fresh), Utility::getWordWithFile("ArenaWord.plist", "rank_without_reg"));
}

// Every label text under the node, one after another.
void collectText(engine::Node* node, std::string& out) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) out += label->getString();
    for (engine::Node* child : node->getChildren()) collectText(child, out);
}

// Covers three sources of the text: the stored notice, a fixed sign for an empty one, and the word
// file when isOpenNotice is false.
TEST_F(EntryTest, TheNoticeShowsTheServersTextOnceAndTheFixedWordWhenNoticesAreOff) {
    struct Case {
        const char* stored;
        bool open;
        std::string expected;
    };
    const Case cases[] = {
        {"Maintenance tonight", true, "Maintenance tonight"},
        {"", true, "无"},
        {"Maintenance tonight", false, Utility::getWordWithFile("customWord.plist", "notice")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Stored before the hub opens, in the record that readNotice reads from.
        Record(sServerListKey[2], false).setStringForKey("notice", c.stored);
        isOpenNotice = c.open;
        MainMapLayer* hub = openHub(1);
        // The stored text is returned even when notices are off; only the box replaces it with the
        // fixed word.
        EXPECT_EQ(MainMapLayer::readNotice(), c.stored);
        hub->handleNotice();
        engine::Node* box = hub->getChildByTag(RQNoticePanel::kTag);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getZOrder(), 10000);
        std::string shown;
        collectText(box, shown);
        // Searches in all the collected text, because the box may hold other labels such as a
        // title.
        EXPECT_NE(shown.find(c.expected), std::string::npos) << shown;
    }
    // A newly stored notice opens by itself once, and swallows the next back operation.
    MainMapLayer* hub = openHub(1);
    isShowNotice = true;
    bool opened = false;
    hub->checkShowNotice(opened);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(hub->getIsBackSwallowed());
    // The second call shows that the first one used up isShowNotice; it also has to overwrite the
    // true left in opened.
    hub->checkShowNotice(opened);
    EXPECT_FALSE(opened);
}

TEST_F(EntryTest, TheSupportMailAsksFirst) {
    MainMapLayer* hub = openHub(1);
    hub->handleEMail();
    auto* box = dynamic_cast<ConfirmLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag));
    ASSERT_NE(box, nullptr);
    // This question lies above the boxes for closed buildings and the notice, which use 10000.
    EXPECT_EQ(box->getZOrder(), 20000);
    EXPECT_EQ(boxText(hub), Utility::getWordWithFile("MapSceneWord.plist", "SendEmail"));
}

}  // namespace

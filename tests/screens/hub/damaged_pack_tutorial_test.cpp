// Every content file a new hero's base tutorial reads past the first main map (its steps' scripts,
// the arena lesson, the shop, the hero's equipment and skill screens, the rewards), and every file
// the buildings' tutorials read (the tavern's, the forge's, the market's and the team's), missing
// or cut in half on the device, one at a time: the player is told once that the game data is
// damaged, the tutorial passes the step it cannot show or waits with its record kept, and the
// player ends on a main map that still answers: the hero's head opens the hero screen (or, when
// that screen or the head-up frame is what is damaged, the skill button the skill screen or the
// map the shop), and the back key closes it again. The files are the ones a clean run of the
// tutorials reads, not a typed list; they are shared out among the shards by their place in that
// list.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/file_utils.h"
#include "src/core/configuration.h"
#include "src/core/utility_nodes.h"
#include "src/save/rq_data_base.h"
#include "src/screens/front/play_fake_screen.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/screens/hero/role_skill_layer.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/ui_layer.h"
#include "src/screens/town/map_mercenary_market_layer.h"
#include "src/screens/town/map_shop_layer.h"
#include "src/widgets/damaged_data_box.h"
#include "src/widgets/notice_panel.h"
#include "tests/screens/front/pack_mirror.h"
#include "tests/screens/hub/new_player_road.h"

namespace {

namespace fs = std::filesystem;
using front_test::forgetReadFiles;
using front_test::mirrorWithout;
using front_test::screenOnStage;

constexpr int kShards = 12;
constexpr int kBuildingShards = 8;

// Open findings of the buildings' tutorials, each with its reason: a file here must still stop
// its tutorial, and leaves the list once it no longer does.
const std::set<fs::path> kOpenBuildingFindings = {};

class DamagedPackTutorial : public hub_road::NewPlayerRoad, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        engine::FileUtils::getInstance().setReadObserver({});
        harness->setAssetRoot(RQ_ASSET_BUILD_DIR);
        forgetReadFiles();
        RoleInfoLayer::purgeSharedRoleInfoLayer();
        NewPlayerRoad::TearDown();
    }

    // A new hero on the first main map, its base tutorial not skipped.
    MainMapLayer* newHero() {
        harness->runScene(PlayFakeScreen::scene());
        if (until<MainMenuLayer>() == nullptr) return nullptr;
        harness->advance(0.1f);
        return createHero({}, false);
    }

    // The base tutorial followed as a player until the main map is at rest: the tutorial over, or
    // waiting for a screen it could not open. False when it never came to rest.
    bool followToRest() {
        const auto atRest = [this] {
            if (engine::Scene* scene = engine::Director::shared()->getRunningScene()) {
                boxSeen = boxSeen || scene->getChildByTag(DamagedDataBox::kTag) != nullptr;
            }
            MainMapLayer* hub = screenOnStage<MainMapLayer>();
            return hub != nullptr && !isTeachStatus && teach_steps::overlayOnStage() == nullptr &&
                   teach_steps::prizeOnStage() == nullptr && teach_steps::levelUpPanelOnStage() == nullptr &&
                   !DamagedDataBox::isWanted();
        };
        std::vector<int> records;
        return followTutorial(records, atRest, {}, {}, 120);
    }

    // The main map answers: a screen opens from the head-up frame and the back key closes it.
    void expectTheMainMapAnswers() {
        MainMapLayer* hub = screenOnStage<MainMapLayer>();
        ASSERT_NE(hub, nullptr) << "not on the main map";
        // The first level's prompt frame the tutorial ends on, or a screen it left open.
        for (int i = 0; i < 3 && hub->hasPopup(); ++i) {
            closeByItsBackKey(hub->getChildByTag(MainMapLayer::kPopupTag));
        }
        ASSERT_FALSE(hub->hasPopup()) << "a screen its back key does not close";
        engine::Node* frame = hub->getUILayer() ? hub->getUILayer()->getChildByTag(UILayer::kHeadFrameTag) : nullptr;
        // The head, the skill button, and without the head-up frame the shop on the map.
        const std::vector<engine::Node*> buttons{frame ? Utility::getNodeByTag(frame, "10", 0) : nullptr,
                                                 frame ? Utility::getNodeByTag(frame, "3,0", 0) : nullptr,
                                                 hub->getMapSprite() ? hub->getMapSprite()->getChildByTag(3) : nullptr};
        for (engine::Node* node : buttons) {
            if (node == nullptr) continue;
            const engine::Rect area = Utility::getNodeTouchRect(node);
            harness->tap({area.getMidX(), area.getMidY()});
            harness->advance(0.5f);
            if (hub->hasPopup()) break;
        }
        engine::Node* opened = hub->getChildByTag(MainMapLayer::kPopupTag);
        ASSERT_NE(opened, nullptr) << "neither the hero screen, the skill screen nor the shop opens";
        EXPECT_TRUE(dynamic_cast<RoleInfoLayer*>(opened) || dynamic_cast<RoleSkillLayer*>(opened) ||
                    dynamic_cast<MapShopLayer*>(opened));
        closeByItsBackKey(opened);
        EXPECT_FALSE(hub->hasPopup()) << "the back key leaves the screen open";
    }
    void closeByItsBackKey(engine::Node* screen) {
        if (auto* layer = dynamic_cast<engine::Layer*>(screen)) layer->keyBackClicked();
        harness->advance(0.5f);
    }

    // The buildings' tutorials one after the other, as the hub starts them when each building
    // opens (the market's leads to the team's), each followed to rest and its building closed as
    // a player closes it. False when one never came to rest.
    bool followBuildingTutorials() {
        MainMapLayer* hub = screenOnStage<MainMapLayer>();
        if (hub == nullptr) return false;
        // What they spend: the tavern's completion and the market's hire.
        RQDataBase* data = RQDataBase::sharedDataBase();
        data->saveGoldNum(5000);
        data->saveDiaNum(100);
        for (const int record : {6, 8, 7, 9}) {
            SCOPED_TRACE("tutorial record " + std::to_string(record));
            confirmNotice(hub);
            if (record != 9) {
                data->setTeachRecord(record);
                hub->handleTeach();
            } else if (data->getTeachRecord() != 9) {
                continue;  // the market's tutorial waits: the team's comes after it
            } else if (!isTeachStatus) {
                hub->handleTeach();
            }
            std::vector<int> records;
            const auto atRest = [this, record, data, hub] {
                if (engine::Scene* scene = engine::Director::shared()->getRunningScene()) {
                    boxSeen = boxSeen || scene->getChildByTag(DamagedDataBox::kTag) != nullptr;
                }
                // The market's tutorial ends in the market: closing it starts the team's.
                const bool marketWaits =
                    record == 7 && dynamic_cast<MapMercenaryMarketLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag)) &&
                    teach_steps::findUnder<RQRoleProperty>(teach_steps::stage()) == nullptr &&
                    teach_steps::findUnder<ConfirmLayer>(teach_steps::stage()) == nullptr;
                return screenOnStage<MainMapLayer>() != nullptr &&
                       (!isTeachStatus || data->getTeachRecord() != record || marketWaits) &&
                       teach_steps::overlayOnStage() == nullptr && teach_steps::prizeOnStage() == nullptr &&
                       teach_steps::levelUpPanelOnStage() == nullptr && !DamagedDataBox::isWanted();
            };
            if (!followTutorial(records, atRest, {}, {}, 120)) return false;
            closeBuilding(hub);
        }
        return true;
    }
    // The server's notice, which opens by itself once a screen over the map closes: confirmed.
    void confirmNotice(MainMapLayer* hub) {
        harness->advance(0.5f);
        if (engine::Scene* scene = engine::Director::shared()->getRunningScene()) {
            boxSeen = boxSeen || scene->getChildByTag(DamagedDataBox::kTag) != nullptr;
        }
        confirmDamagedDataBox();  // over the notice
        auto* notice = dynamic_cast<RQNoticePanel*>(hub->getChildByTag(RQNoticePanel::kTag));
        if (notice == nullptr) return;
        for (const widgets::TouchArea& area : notice->getTouchAreas()) {
            if (area.tag == 0) harness->tap({area.rect.getMidX(), area.rect.getMidY()});
        }
        harness->advance(0.5f);
    }
    // The building left open, as a player closes it: its back key, or the market's close area
    // (the market has no back key).
    void closeBuilding(MainMapLayer* hub) {
        engine::Node* building = hub->getChildByTag(MainMapLayer::kPopupTag);
        auto* market = dynamic_cast<MapMercenaryMarketLayer*>(building);
        if (market == nullptr) {
            // A page inside it (the forge's operation page) closes first.
            for (int i = 0; i < 3 && building && hub->getChildByTag(MainMapLayer::kPopupTag) == building; ++i) {
                closeByItsBackKey(building);
            }
            return;
        }
        for (const TouchRect& rect : market->getTouchRects()) {
            if (rect.tag != 0) continue;
            harness->tap({rect.rect.getMidX(), rect.rect.getMidY()});
            harness->advance(0.5f);
            return;
        }
    }

    // Each file of the clean road's reads that falls to this shard, missing or cut in half: the
    // front and `before` stand on the whole pack, then `road` meets the damaged file.
    void damageEachInTurn(const std::set<fs::path>& reads, int shards, const std::set<fs::path>& openFindings,
                          const std::function<bool()>& before, const std::function<bool()>& road) {
        const fs::path pack = harness->writableFolder() / "pack";
        std::size_t i = 0;
        for (const fs::path& file : reads) {
            const std::size_t index = i++;
            if (static_cast<int>(index % static_cast<std::size_t>(shards)) != GetParam()) continue;
            const bool cut = index / static_cast<std::size_t>(shards) % 2 == 1;
            SCOPED_TRACE(file.string() + (cut ? " cut in half" : " missing"));
            TearDown();
            SetUp();
            fs::remove_all(pack);
            mirrorWithout(RQ_ASSET_BUILD_DIR, pack, file, cut);
            // The front reads some of the same files: it stands on the whole pack, so that the
            // hero meets the damaged one where the tutorial first reads it.
            if (!before()) {
                ADD_FAILURE() << "the front did not reach the main map on the whole pack";
                continue;
            }
            harness->setAssetRoot(pack);
            forgetReadFiles();
            DamagedDataBox::install();
            boxSeen = false;
            const bool rested = road();
            if (openFindings.count(file) != 0) {
                EXPECT_FALSE(rested) << "mended: take it off the open findings";
                continue;
            }
            EXPECT_TRUE(rested) << "the tutorial stopped with nothing to tap";
            EXPECT_TRUE(boxSeen || DamagedDataBox::wasWithheld()) << "the player was never told";
            expectTheMainMapAnswers();
        }
    }

    bool boxSeen = false;
};

TEST_P(DamagedPackTutorial, EachFileTheTutorialReadsMissingOrCutLeavesAMainMapThatAnswers) {
    ASSERT_NE(newHero(), nullptr);
    // What the clean tutorial reads past the first main map (the front's files have their own test).
    front_test::ShippedPackReads recorder;
    ASSERT_TRUE(followToRest());
    recorder.stop();
    const std::set<fs::path> reads = recorder.files;
    ASSERT_EQ(RQDataBase::sharedDataBase()->getTeachRecord(), -1) << "the whole pack's tutorial ends";
    ASSERT_GT(reads.size(), 10u);
    expectTheMainMapAnswers();

    damageEachInTurn(reads, kShards, {}, [this] { return newHero() != nullptr; }, [this] { return followToRest(); });
}

INSTANTIATE_TEST_SUITE_P(Shards, DamagedPackTutorial, ::testing::Range(0, kShards));

// The buildings' tutorials on a hero that skipped the base tutorial (the hub starts each when its
// building opens).
class DamagedPackBuildingTutorials : public DamagedPackTutorial {};

TEST_P(DamagedPackBuildingTutorials, EachFileTheyReadMissingOrCutLeavesAMainMapThatAnswers) {
    const auto skipped = [this] {
        harness->runScene(PlayFakeScreen::scene());
        if (until<MainMenuLayer>() == nullptr) return false;
        harness->advance(0.1f);
        return createHeroAndSkipTutorials({}, true) != nullptr;
    };
    ASSERT_TRUE(skipped());
    front_test::ShippedPackReads recorder;
    ASSERT_TRUE(followBuildingTutorials());
    recorder.stop();
    const std::set<fs::path> reads = recorder.files;
    ASSERT_EQ(RQDataBase::sharedDataBase()->getTeachRecord(), -1) << "the whole pack's tutorials end";
    ASSERT_FALSE(isTeachStatus);
    ASSERT_GT(reads.size(), 10u);
    expectTheMainMapAnswers();

    damageEachInTurn(reads, kBuildingShards, kOpenBuildingFindings, skipped, [this] { return followBuildingTutorials(); });
}

INSTANTIATE_TEST_SUITE_P(Shards, DamagedPackBuildingTutorials, ::testing::Range(0, kBuildingShards));

}  // namespace


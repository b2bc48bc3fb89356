// Every content file the front screens read on a new player's way from the logo through the main
// menu and role creation to the first main map, missing or cut in half on the device, one at a
// time: the player is told once that the game data is damaged, confirms it, and goes on to the
// main map, or, where a screen cannot be built, stands on a main menu that still answers. The files
// are the ones a clean run of that way reads, not a typed list; they are shared out among the
// shards by their place in that list, and whether a file goes missing or is cut stays with its
// place, not its shard.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "content/content_digests.h"
#include "engine/resources/file_utils.h"
#include "src/core/utility_nodes.h"
#include "src/screens/front/create_role_layer.h"
#include "src/screens/front/play_fake_screen.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/damaged_data_box.h"
#include "tests/screens/front/front_test_support.h"
#include "tests/screens/front/pack_mirror.h"

namespace {

namespace fs = std::filesystem;
using front_test::forgetReadFiles;
using front_test::mirrorWithout;
using front_test::screenOnStage;

constexpr int kShards = 4;

class DamagedPackTest : public front_test::FrontTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        engine::FileUtils::getInstance().setReadObserver({});
        harness->setAssetRoot(RQ_ASSET_BUILD_DIR);
        forgetReadFiles();
        FrontTest::TearDown();
    }

    // Frames until the predicate holds; a damaged-data box on the way is confirmed by a tap on its
    // button, as a player would. False when the time ran out.
    bool goOnUntil(const std::function<bool()>& reached, double seconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (std::chrono::steady_clock::now() < until) {
            noteBoxes();
            if (reached()) return true;
            harness->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the loopback server's replies
        }
        return reached();
    }
    void noteBoxes() {
        engine::Scene* scene = engine::Director::shared()->getRunningScene();
        if (scene == nullptr) return;
        int boxes = 0;
        ConfirmLayer* box = nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (child->getTag() != DamagedDataBox::kTag) continue;
            ++boxes;
            box = dynamic_cast<ConfirmLayer*>(child);
        }
        EXPECT_LE(boxes, 1) << "one box however many files fail";
        if (box == nullptr || !box->isRunning()) return;
        boxesSeen++;
        const engine::RefPtr<ConfirmLayer> held(box);
        engine::Node* confirm = harness->findByTagPath("1,1", box);
        ASSERT_NE(confirm, nullptr) << "the box has its button";
        const engine::Rect button = Utility::getNodeTouchRect(confirm);
        harness->tap({button.getMidX(), button.getMidY()});
        harness->advance(0.5f);
        EXPECT_FALSE(box->isRunning()) << "the box's button closes it";
    }

    // From the logo to the first main map of a new hero: the stage the way got to.
    std::string walk() {
        harness->runScene(PlayFakeScreen::scene());
        if (!goOnUntil([] { return screenOnStage<MainMenuLayer>() != nullptr; })) return "logo";
        harness->advance(0.1f);
        noteBoxes();
        harness->tap({480, 130});  // start
        const auto refused = [] {
            MainMenuLayer* menu = screenOnStage<MainMenuLayer>();
            return menu != nullptr && menu->getChildByTag(ConfirmLayer::kTag) != nullptr;
        };
        if (!goOnUntil([&] { return screenOnStage<CreateRoleLayer>() != nullptr || refused(); }) ||
            screenOnStage<CreateRoleLayer>() == nullptr) {
            refusedAtStart = refused();
            return "main menu";
        }
        harness->advance(0.5f);
        noteBoxes();
        harness->tap({429, 393});  // a slot of profession 0
        harness->advance(0.5f);
        noteBoxes();
        serverRecord().setBoolForKey("isCompleteBaseTeach", true);
        harness->tap({820, 60});  // confirm
        if (!goOnUntil([] { return screenOnStage<MainMapLayer>() != nullptr; })) return "role creation";
        harness->advance(1.0f);
        noteBoxes();
        return screenOnStage<MainMapLayer>() != nullptr ? "main map" : "main map left";
    }

    int boxesSeen = 0;
    bool refusedAtStart = false;  // the menu's own box: the data-file check failed
};

TEST_P(DamagedPackTest, EachFileTheFrontReadsMissingOrCutShowsTheBoxAndTheWayGoesOn) {
    front_test::ShippedPackReads recorder;
    ASSERT_EQ(walk(), "main map");
    recorder.stop();
    const std::set<fs::path> reads = recorder.files;
    ASSERT_EQ(boxesSeen, 0) << "the whole pack reads";
    ASSERT_GT(reads.size(), 20u);

    std::set<fs::path> tables;
    for (const char* table : rq_content::kTableFiles) tables.insert(table);
    const fs::path pack = harness->writableFolder() / "pack";
    std::size_t i = 0;
    for (const fs::path& file : reads) {
        const std::size_t index = i++;
        if (static_cast<int>(index % static_cast<std::size_t>(kShards)) != GetParam()) continue;
        const bool cut = index % 2 == 1;
        SCOPED_TRACE(file.string() + (cut ? " cut in half" : " missing"));
        TearDown();
        SetUp();
        fs::remove_all(pack);
        mirrorWithout(RQ_ASSET_BUILD_DIR, pack, file, cut);
        harness->setAssetRoot(pack);
        forgetReadFiles();
        boxesSeen = 0;
        refusedAtStart = false;
        const std::string reached = walk();
        if (tables.count(file) != 0) {
            // The game cannot go on without its tables: the start is refused with the menu's own
            // box, the only one.
            EXPECT_EQ(reached, "main menu");
            EXPECT_TRUE(refusedAtStart);
            EXPECT_EQ(boxesSeen, 0);
            continue;
        }
        EXPECT_TRUE(boxesSeen == 1 || DamagedDataBox::wasWithheld()) << boxesSeen << " boxes";
        if (reached == "main map") continue;
        // A screen that cannot be built sends the player back to the main menu. Only a main menu
        // built without its script (no start button at all) may keep the player; its back key
        // still asks to leave the game.
        harness->advance(1.0f);
        MainMenuLayer* menu = screenOnStage<MainMenuLayer>();
        ASSERT_NE(menu, nullptr) << "stuck at " << reached;
        if (reached == "main menu") {
            EXPECT_EQ(harness->findByTagPath("0,0", menu), nullptr) << "a start button that does nothing";
        }
        harness->pressBack();
        harness->advance(0.3f);
        EXPECT_NE(menu->getChildByTag(ConfirmLayer::kTag), nullptr) << "the back key asks to leave";
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, DamagedPackTest, ::testing::Range(0, kShards));

}  // namespace

// Every picture a front screen loads by path, missing or cut in half on the device, one at a time:
// the screen still comes up and runs (the debug build's sanitizers stop at a null sprite's use).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/resources/texture_cache.h"
#include "engine/scene/scene.h"
#include "src/screens/front/create_role_layer.h"
#include "src/screens/front/credits_layer.h"
#include "src/screens/front/main_menu_layer.h"
#include "src/screens/front/play_fake_screen.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/widgets/damaged_data_box.h"
#include "tests/screens/front/pack_mirror.h"
#include "tests/screens/hub/new_player_road.h"

namespace {

namespace fs = std::filesystem;
using front_test::forgetReadFiles;
using front_test::mirrorWithout;
using front_test::screenOnStage;

struct Screen {
    const char* name;
    std::function<engine::Scene*()> make;
    std::function<bool()> standing;
};

class MissingPicturesTest : public hub_road::NewPlayerRoad {
protected:
    // The pack's picture files the screen loads, relative to the pack.
    std::vector<fs::path> picturesOf(const Screen& screen) {
        forgetReadFiles();
        harness->runScene(screen.make());
        harness->advance(1.0f);
        EXPECT_TRUE(screen.standing()) << screen.name << " does not stand on the whole pack";
        std::vector<fs::path> pictures;
        const fs::path shipped = fs::canonical(RQ_ASSET_BUILD_DIR);
        for (const std::string& file : engine::TextureCache::getInstance().cachedFiles()) {
            const fs::path relative = fs::weakly_canonical(file).lexically_relative(shipped);
            if (!relative.empty() && *relative.begin() != "..") pictures.push_back(relative);
        }
        return pictures;
    }

    // Each picture of the screen taken away in turn (every second one cut in half instead).
    void eachPictureMissing(const Screen& screen) {
        const std::vector<fs::path> pictures = picturesOf(screen);
        EXPECT_FALSE(pictures.empty()) << screen.name << " loads pictures by path";
        const fs::path pack = harness->writableFolder() / "pack";
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const bool cut = i % 2 == 1;
            SCOPED_TRACE(std::string(screen.name) + ": " + pictures[i].string() + (cut ? " cut in half" : " missing"));
            fs::remove_all(pack);
            mirrorWithout(RQ_ASSET_BUILD_DIR, pack, pictures[i], cut);
            harness->setAssetRoot(pack);
            forgetReadFiles();
            DamagedDataBox::install();  // no box from the file before
            harness->runScene(screen.make());
            harness->advance(1.0f);
            EXPECT_TRUE(screen.standing());
        }
        harness->setAssetRoot(RQ_ASSET_BUILD_DIR);
        forgetReadFiles();
        DamagedDataBox::install();  // as a new start on a sound pack
    }
};

TEST_F(MissingPicturesTest, EachFrontScreenStandsWithoutAnyOneOfItsPictures) {
    const Screen beforeAHero[] = {
        {"logo", [] { return PlayFakeScreen::scene(); }, [] { return screenOnStage<PlayFakeScreen>() != nullptr; }},
        {"credits",
         [] {
             engine::Scene* scene = engine::Scene::create();
             scene->addChild(CreditsLayer::create());
             return scene;
         },
         [] { return screenOnStage<CreditsLayer>() != nullptr; }},
        {"main menu", [] { return MainMenuLayer::scene(); }, [] { return screenOnStage<MainMenuLayer>() != nullptr; }},
        {"role creation", [] { return CreateRoleLayer::scene(); },
         [this] {
             // A portrait tapped swaps the large picture, the skills and the stars.
             harness->tap({429, 393});
             harness->advance(0.5f);
             return screenOnStage<CreateRoleLayer>() != nullptr;
         }},
    };
    for (const Screen& screen : beforeAHero) eachPictureMissing(screen);

    harness->runScene(PlayFakeScreen::scene());
    ASSERT_NE(until<MainMenuLayer>(), nullptr);
    harness->advance(0.1f);
    ASSERT_NE(createHeroAndSkipTutorials(), nullptr);
    eachPictureMissing({"main map", [] { return MainMapLayer::scene(0); },
                        [] { return screenOnStage<MainMapLayer>() != nullptr; }});
}

}  // namespace

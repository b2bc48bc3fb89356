// The game library fills the lower layers' link slots as it loads; a slot left empty silently
// turns a feature off (no purges, no map helpers, every level on the land map).
#include <gtest/gtest.h>

#include "src/core/display_links.h"
#include "src/core/late_links.h"
#include "src/model/model_services.h"
#include "src/save/save_data_links.h"

namespace {

TEST(WholeGameLinks, TheLoadedLibraryHasFilledTheCoresSlots) {
    const LateLinks& links = lateLinks();
    EXPECT_NE(links.purgeSharedDataBase, nullptr);
    EXPECT_NE(links.jsonParse, nullptr);
    EXPECT_NE(links.mapNumberOfLevel, nullptr);
    EXPECT_NE(links.purgeActionManage, nullptr);
    EXPECT_NE(links.purgesharedRQSpriteCache, nullptr);
    EXPECT_NE(links.loadMap, nullptr);
    EXPECT_NE(links.firstScene, nullptr);
    EXPECT_NE(links.createWaitingLayer, nullptr);
    EXPECT_NE(displayLinks().spriteFileByName, nullptr);
    EXPECT_NE(displayLinks().createLabelPanel, nullptr);
}

TEST(WholeGameLinks, TheDisplayBuildersReadTheGameData) {
    const DisplayLinks& links = displayLinks();
    EXPECT_NE(links.goldNum, nullptr);
    EXPECT_NE(links.diaNum, nullptr);
    EXPECT_NE(links.addGoldNum, nullptr);
    EXPECT_NE(links.addDiaNum, nullptr);
    EXPECT_NE(links.stamina, nullptr);
    EXPECT_NE(links.currentHero, nullptr);
    EXPECT_NE(links.describeHero, nullptr);
    EXPECT_NE(links.heroProfession, nullptr);
    EXPECT_NE(links.heroSex, nullptr);
    EXPECT_NE(links.heroItemCount, nullptr);
    EXPECT_NE(links.describeEquipment, nullptr);
    EXPECT_NE(links.describeTask, nullptr);
}

TEST(WholeGameLinks, BlessedIconsCanRunTheirAnimation) {
    EXPECT_TRUE(static_cast<bool>(ModelServices::shared().runActionAnimation));
    EXPECT_TRUE(static_cast<bool>(SaveDataLinks::shared().runAnimationFile));
}

}  // namespace

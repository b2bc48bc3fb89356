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
    EXPECT_NE(displayLinks().spriteFileByName, nullptr);
    EXPECT_NE(displayLinks().createLabelPanel, nullptr);
}

TEST(WholeGameLinks, BlessedIconsCanRunTheirAnimation) {
    EXPECT_TRUE(static_cast<bool>(ModelServices::shared().runActionAnimation));
    EXPECT_TRUE(static_cast<bool>(SaveDataLinks::shared().runAnimationFile));
}

}  // namespace

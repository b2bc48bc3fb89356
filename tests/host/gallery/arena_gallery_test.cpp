// The gallery of the arena for a registered hero at the top of the game, against the loopback
// server: its three pages (rivals, records, rankings) and its general confirm box; the main map's
// top list, the rank tab under another host, is in the hub's gallery.

#include <gtest/gtest.h>

#include "src/core/configuration.h"
#include "src/core/utility_words.h"
#include "src/save/rq_user_default.h"
#include "src/screens/arena/arena_common.h"
#include "src/screens/arena/arena_layer.h"
#include "src/screens/arena/rank_tab.h"
#include "src/screens/arena/record_tab.h"
#include "src/screens/arena/rivals_tab.h"
#include "src/widgets/prompt_layer.h"
#include "tests/host/gallery/gallery_bed.h"

namespace {

using gallery::onStage;

class ArenaGallery : public gallery::GalleryTest {
protected:
    // The arena entered as a registered player, settled on its first page.
    ArenaLayer* enterArena() {
        richHero();
        registerOnServer();
        harness->runScene(ArenaLayer::scene());
        ArenaLayer* arena = front_test::screenOnStage<ArenaLayer>();
        if (arena == nullptr || !settles(arena)) return nullptr;
        return arena;
    }
    bool settles(ArenaLayer* arena) {
        const bool settled = stepUntil([&] { return arena->getCurrentTab() != nullptr && arena->getAgent() == nullptr && !isConneting; });
        harness->advance(0.5f);
        return settled;
    }
    // The arena drawn as "name" once its page is the tab's.
    template <class Tab>
    void shootTab(ArenaLayer* arena, const std::string& name) {
        EXPECT_NE(dynamic_cast<Tab*>(arena->getCurrentTab()), nullptr) << name;
        shoot<ArenaLayer>(name);
    }
};

TEST_F(ArenaGallery, ItsThreePagesAndItsConfirmBox) {
    ArenaLayer* arena = enterArena();
    ASSERT_NE(arena, nullptr);
    shootTab<RQArenaRivalsTab>(arena, "arena_rivals");

    std::string text = Utility::getWordWithFile("customWord.plist", "spend_dia_for_refresh");
    if (auto at = text.find('@'); at != std::string::npos) text.replace(at, 1, "20");
    arena::showConfirmBox(arena, text, nullptr, arena::kBoxWidth, arena::kBoxHeight, 49);
    harness->advance(0.5f);
    shoot<RQGenralConfirmLayer>("arena_confirm");
    arena->removeChildByTag(10086);

    arena->changeLayer(1);
    ASSERT_TRUE(settles(arena));
    shootTab<RQRecordTab>(arena, "arena_records");

    arena->changeLayer(2);
    ASSERT_TRUE(settles(arena));
    shootTab<RQRankTab>(arena, "arena_rankings");
}

}  // namespace

// The wiring: each provider's installer fills every slot of its struct, and the game library has
// linked the whole game as it loaded. A slot left at its stand-in silently turns a feature off
// (no purges, no map helpers, every level on the land map), so these tests name the slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/board/install_links.h"
#include "src/core/links/links.h"
#include "src/link_whole_game.h"
#include "src/model/install_links.h"
#include "src/net/install_links.h"
#include "src/presentation/install_links.h"
#include "src/save/install_links.h"
#include "src/screens/front/install_links.h"
#include "src/screens/hub/install_links.h"
#include "src/screens/tower/install_links.h"
#include "src/screens/town/install_links.h"
#include "src/widgets/install_links.h"
#include "tests/support/link_slots.h"

namespace {

std::string listed(const std::vector<std::size_t>& slots) {
    std::string text;
    for (std::size_t slot : slots) text += " #" + std::to_string(slot);
    return text.empty() ? "none" : text;
}

template <class Links>
std::string slotsLeft(const Links& links) {
    return listed(rqtest::slotsAtDefault(links));
}

// Runs each installer alone on cleared links and checks its struct, and that it filled nothing
// of any other provider's (one installer per provider).
struct Installer {
    const char* name;
    void (*install)();
    std::vector<std::size_t> (*leftAtDefault)();
};

template <class Links, Links& (*Accessor)()>
std::vector<std::size_t> slotsLeftOf() {
    return rqtest::slotsAtDefault(Accessor());
}

template <class Links, Links& (*Accessor)()>
bool untouched() {
    return rqtest::slotsAtDefault(Accessor()).size() == rqtest::slotCount<Links>();
}

TEST(LinkInstallers, EachFillsEverySlotOfItsOwnStructAndNothingElse) {
    const Installer installers[] = {
        {"installSaveLinks", &installSaveLinks, &slotsLeftOf<SaveLinks, saveLinks>},
        {"installModelLinks", &installModelLinks, &slotsLeftOf<ModelLinks, modelLinks>},
        {"installPresentationLinks", &installPresentationLinks, &slotsLeftOf<PresentationLinks, presentationLinks>},
        {"installWidgetLinks", &installWidgetLinks, &slotsLeftOf<WidgetLinks, widgetLinks>},
        {"installNetLinks", &installNetLinks, &slotsLeftOf<NetLinks, netLinks>},
        {"installTowerLinks", &installTowerLinks, &slotsLeftOf<TowerLinks, towerLinks>},
        {"installTownLinks", &installTownLinks, &slotsLeftOf<TownLinks, townLinks>},
        {"installFrontScreenLinks", &installFrontScreenLinks, &slotsLeftOf<FrontScreenLinks, frontScreenLinks>},
        {"installBoardLinks", &installBoardLinks, &slotsLeftOf<BoardLinks, boardLinks>},
        {"installHubScreenLinks", &installHubScreenLinks, &slotsLeftOf<HubScreenLinks, hubScreenLinks>},
    };
    for (const Installer& installer : installers) {
        clearLinks();
        installer.install();
        EXPECT_EQ(listed(installer.leftAtDefault()), "none") << installer.name << " left slots at their defaults";
        const int untouchedStructs = untouched<SaveLinks, saveLinks>() + untouched<ModelLinks, modelLinks>() +
                                     untouched<PresentationLinks, presentationLinks>() +
                                     untouched<WidgetLinks, widgetLinks>() + untouched<NetLinks, netLinks>() +
                                     untouched<BoardLinks, boardLinks>() +
                                     untouched<FrontScreenLinks, frontScreenLinks>() +
                                     untouched<HubScreenLinks, hubScreenLinks>() + untouched<TownLinks, townLinks>() +
                                     untouched<TowerLinks, towerLinks>();
        EXPECT_EQ(untouchedStructs, 9) << installer.name << " filled slots of another provider";
    }
    clearLinks();
    linkWholeGame();
}

TEST(LinkInstallers, TheCheckSeesASingleSlotLeftAtItsDefault) {
    installSaveLinks();
    saveLinks().goldNum = SaveLinks{}.goldNum;
    EXPECT_EQ(rqtest::slotsAtDefault(saveLinks()), std::vector<std::size_t>{4});
    linkWholeGame();
}

TEST(WholeGameLinks, TheLoadedLibraryHasFilledEverySlot) {
    // Nothing of this test program installs before this test; the library's load did.
    EXPECT_EQ(slotsLeft(saveLinks()), "none");
    EXPECT_EQ(slotsLeft(modelLinks()), "none");
    EXPECT_EQ(slotsLeft(presentationLinks()), "none");
    EXPECT_EQ(slotsLeft(widgetLinks()), "none");
    EXPECT_EQ(slotsLeft(netLinks()), "none");
    EXPECT_EQ(slotsLeft(townLinks()), "none");
    EXPECT_EQ(slotsLeft(frontScreenLinks()), "none");
    EXPECT_EQ(slotsLeft(boardLinks()), "none");
    EXPECT_EQ(slotsLeft(towerLinks()), "none");
    EXPECT_EQ(slotsLeft(hubScreenLinks()), "none");
}

}  // namespace

// The mercenary cell: its look for offers, own mercenaries and empty slots, the member badge, and
// the property sheet its tap opens with the dismissal wired to it.
#include "tests/widgets/widget_test_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "src/widgets/mercenary_list_item.h"
#include "src/widgets/role_property.h"
#include "src/widgets/widget_parts.h"

namespace {

class MercenaryListItemTest : public widget_test::WidgetTest {
protected:
    void SetUp() override {
        // The base sets up the harness and the screen, which the lines below use, so it has to run
        // first.
        WidgetTest::SetUp();
        player = makeHero(20);
        list = RQListWidget::listWidgetWithWidthHeight(600, 500, 300, 100, false, -3);
        list->setPositionInPixels({30, 40});
        screen->addChild(list);
        harness->step();
    }
    // A mercenary of the player's list (the player holds it).
    RQHero* hire(int rank, int price = 0) {
        auto* mercenary = new RQHero(1, "Merc " + std::to_string(rank), 2, 7);
        // The rank goes in through setExp. A value of 2 is what the star tests read as rank 2,
        // with three stars lit.
        mercenary->setExp(rank);
        mercenary->setGold(price);
        player->addMercenary(mercenary);
        // The player's list keeps its own reference, so the one from new is given up here. The
        // returned pointer is good only while the player keeps the mercenary.
        mercenary->release();
        return mercenary;
    }
    RQMercenaryListItem* addCell(RQHero* hero, int mode) {
        auto* cell = new RQMercenaryListItem(hero, mode, 0, 0, 0, 0);
        list->addItem(cell);
        harness->step();
        return cell;
    }
    static int litStars(RQMercenaryListItem* cell) {
        int lit = 0;
        // Adds one for each visible star. It works only for cells with a star row: getStar gives
        // null in a market cell, and this line doesn't check for that.
        for (int k = 0; k < 6; ++k) lit += cell->getStar(k)->isVisible();
        return lit;
    }
    // Null while no sheet is open, and also if the child with that tag is of another type, so
    // tests can compare the result with nullptr directly.
    RQRoleProperty* sheet() const { return dynamic_cast<RQRoleProperty*>(screen->getChildByTag(RQRoleProperty::kTag)); }

    RQHero* player = nullptr;
    RQListWidget* list = nullptr;
};

TEST_F(MercenaryListItemTest, AMarketOfferShowsItsPriceAndNoStars) {
    RQMercenaryListItem* offer = addCell(hire(2, 1800), 1);
    EXPECT_EQ(offer->getPriceLabel()->getString(), "1800");
    EXPECT_TRUE(offer->getPriceLabel()->isVisible());
    EXPECT_EQ(offer->getNameLabel()->getString(), "Merc 2");
    // The 7 is the last constructor argument that hire passes.
    EXPECT_EQ(offer->getLevelLabel()->getString(), "Lv.7");
    EXPECT_EQ(offer->getStar(0), nullptr) << "a market cell has no star row";
}

TEST_F(MercenaryListItemTest, StarsLightOneMoreThanTheRankAndARankOfSixHidesThePicture) {
    // Each pair is a rank and the number of lit stars, one more than the rank: rank 2 lights
    // three. Rank 5 fills the row of six, so rank 6 has no star left to light.
    const std::pair<int, int> cases[] = {{0, 1}, {2, 3}, {5, 6}};
    for (const auto& [rank, lit] : cases) {
        RQMercenaryListItem* cell = addCell(hire(rank), 0);
        EXPECT_EQ(litStars(cell), lit) << "rank " << rank;
        // The sixth backing is visible even at rank 0, because the backings show the whole row and
        // only the stars on top of them count the rank.
        EXPECT_TRUE(cell->getStarBack(5)->isVisible());
        EXPECT_TRUE(cell->getRankPicture()->isVisible());
    }
    RQMercenaryListItem* beyond = addCell(hire(6), 0);
    EXPECT_FALSE(beyond->getRankPicture()->isVisible());
    EXPECT_EQ(litStars(beyond), 0) << "the stars are left as they were";
}

TEST_F(MercenaryListItemTest, EmptyingATeamSlotHidesTheHeroButKeepsTheBadge) {
    RQMercenaryListItem* slot = addCell(hire(3), 0);
    // The badge is set before the slot is emptied, so that the check below shows reset leaving it
    // alone. Rank 3 has four stars lit here, and all must go out.
    slot->setMember(true, 1);
    slot->reset(nullptr, 0);
    EXPECT_EQ(slot->getHero(), nullptr);
    EXPECT_FALSE(slot->getPortrait()->isVisible());
    EXPECT_FALSE(slot->getNameLabel()->isVisible());
    EXPECT_FALSE(slot->getRankPicture()->isVisible());
    EXPECT_EQ(litStars(slot), 0);
    EXPECT_FALSE(slot->getStarBack(0)->isVisible());
    EXPECT_TRUE(slot->getMemberBadge()->isVisible());
    // Filling the slot again must bring back what the empty state hid. Rank 1 lights two stars,
    // fewer than the four before, so none may be left over.
    slot->reset(hire(1), 0);
    EXPECT_TRUE(slot->getPortrait()->isVisible());
    EXPECT_EQ(litStars(slot), 2);
}

TEST_F(MercenaryListItemTest, TheBadgeTakesThePictureOfItsSlot) {
    RQMercenaryListItem* cell = addCell(hire(0), 0);
    const engine::Rect clip3 = widgets::spriteOf("gerenziliao.sprite", "clip3")->getTextureRect();
    const engine::Rect clip4 = widgets::spriteOf("gerenziliao.sprite", "clip4")->getTextureRect();
    // If both clips showed the same part of the picture, the comparisons below couldn't tell slot
    // 1 from slot 2.
    ASSERT_NE(clip3, clip4);
    // The numbers run crosswise: slot 2 uses clip3 and slot 1 uses clip4.
    cell->setMember(true, 2);
    EXPECT_TRUE(cell->getMemberBadge()->isVisible());
    EXPECT_EQ(cell->getMemberBadge()->getTextureRect(), clip3);
    cell->setMember(true, 1);
    EXPECT_EQ(cell->getMemberBadge()->getTextureRect(), clip4);
    cell->setMember(false, 2);
    EXPECT_FALSE(cell->getMemberBadge()->isVisible());
}

// The number a player reads on the badge is its slot's: the picture's description draws each
// number at a point, and the badge of slot k shows the part of the picture around the number k.
TEST_F(MercenaryListItemTest, TheBadgeOfEachSlotReadsTheSlotsNumber) {
    std::vector<std::pair<engine::Point, std::string>> numbers;
    std::ifstream pictures(std::filesystem::path(RQ_TEST_FIXTURES) / ".." / ".." / "assets" / "pictures" / "atlases.pics");
    bool inBadges = false;
    for (std::string line; std::getline(pictures, line);) {
        // A "picture" line opens a section, and the flag holds until the next such line, so only
        // words drawn in the badges' picture are collected.
        if (line.rfind("picture ", 0) == 0) inBadges = line.find("ChessBoardRes/images/gerenziliao.png") != std::string::npos;
        std::istringstream words(line);
        std::string command, colour, quoted;
        float x = 0, y = 0, size = 0;
        // A line counts only if all six fields can be read and the first is "text". The stream
        // stops at spaces, so a quoted text must be a single word to arrive whole.
        if (inBadges && words >> command >> x >> y >> size >> colour >> quoted && command == "text") {
            // Drops the quotes at both ends: "1" with its quotes is three characters long, and
            // substr(1, 1) leaves the digit.
            numbers.push_back({{x, y}, quoted.substr(1, quoted.size() - 2)});
        }
    }
    // A file that can't be opened yields no lines and ends up here too, with a clearer message
    // than a mismatch further down.
    ASSERT_FALSE(numbers.empty()) << "no words in the badges' picture";
    RQMercenaryListItem* cell = addCell(hire(0), 0);
    for (int slot : {1, 2}) {
        cell->setMember(true, slot);
        const engine::Rect shown = cell->getMemberBadge()->getTextureRect();
        std::vector<std::string> read;
        for (const auto& [at, word] : numbers) {
            // The points and the shown rectangle are both positions in the same picture, so they
            // can be compared without conversion.
            if (shown.containsPoint(at)) read.push_back(word);
        }
        // Exactly one number may lie in the clip. A clip covering both numbers, or neither, fails
        // as well as one showing the wrong number.
        EXPECT_EQ(read, std::vector<std::string>{std::to_string(slot)}) << "the badge of slot " << slot;
    }
}

TEST_F(MercenaryListItemTest, ATeamMemberOpensTheSheetWithADisabledButton) {
    RQMercenaryListItem* cell = addCell(hire(1), 0);
    cell->setMember(true, 1);
    harness->tap(centreOf(cell->getChildren()[0]));
    ASSERT_NE(sheet(), nullptr);
    // Mode 2 goes with a hero who is in the team; the dismissal test below, with no member set,
    // gets mode 1.
    EXPECT_EQ(sheet()->getMode(), 2);
    EXPECT_EQ(sheet()->getZOrder(), 1000);
    // The list is placed at (30, 40), so a sheet positioned relative to the list or the cell would
    // miss the origin.
    EXPECT_EQ(sheet()->convertToWorldSpace({0, 0}), (engine::Point{0, 0})) << "the sheet stands at the screen's origin";
}

TEST_F(MercenaryListItemTest, TheSheetsButtonDismissesTheMercenaryAndClosesTheSheet) {
    RQHero* kept = hire(1);
    RQHero* dismissed = hire(2);
    addCell(kept, 0);
    RQMercenaryListItem* cell = addCell(dismissed, 0);
    harness->tap(centreOf(cell->getChildren()[0]));
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->getMode(), 1);
    const engine::Rect button = Utility::getNodeTouchRect(sheet()->getActionButton());
    harness->tap({button.getMidX(), button.getMidY()});
    // Gives the sheet time to close and the cell time to leave the list. From here on dismissed is
    // no longer read, because the player has let go of it.
    harness->advance(0.5f);
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(player->getMercenaryList(), std::vector<RQHero*>{kept});
    EXPECT_EQ(list->getListSize(), 1);
}

}  // namespace

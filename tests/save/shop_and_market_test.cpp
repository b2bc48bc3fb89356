/*
 * Checks that the shop offers and the market's heroes for hire survive being written to the store
 * as text and read back. A list double takes the place of the shop widget behind the shopList
 * hook, so the game data saves from it and rebuilds into it. The market tests go through
 * mercenaryList directly. Both halves also feed in damaged text and check what is kept of it.
 */
#include <gtest/gtest.h>

#include "game_data_fixture.h"
#include "src/core/links/links.h"
#include "src/save/shop_equipment_list.h"

namespace {

// The shop's list widget as the game data sees it: cells holding pieces, with modes and sold marks.
class ListDouble : public ShopEquipmentList {
public:
    struct Cell {
        engine::RefPtr<RQEquipment> piece;
        int mode;
        bool sold;
    };
    int size() const override { return static_cast<int>(cells.size()); }
    // The list keeps its reference; the caller gets a plain pointer that is valid while the cell
    // exists.
    RQEquipment* pieceAt(int i) const override { return cells[i].piece.get(); }
    void addPiece(RQEquipment* piece, int mode, bool sold) override { cells.push_back({engine::RefPtr<RQEquipment>(piece), mode, sold}); }
    std::vector<Cell> cells;
};

class ShopLists : public save_test::GameDataTest {
protected:
    // The hook has no captures, so it reaches the lists through a static array. The array is
    // filled again for each test because the lists are members and a new fixture object has new
    // ones. List 1 is the plain list, and any other number gives the suits.
    void SetUp() override {
        GameDataTest::SetUp();
        static ListDouble* lists[2];
        lists[0] = &plain;
        lists[1] = &suits;
        townLinks().shopList = [](int n) -> ShopEquipmentList* { return n == 1 ? lists[0] : lists[1]; };
    }
    // The cell takes its own reference, after which the one that came with the new piece is given
    // up; the list is then the only owner.
    void offer(ListDouble& list, RQEquipment* piece, int mode) {
        list.addPiece(piece, mode, piece->sold);
        piece->release();
    }
    ListDouble plain, suits;
};

TEST_F(ShopLists, PiecesAreWrittenAndRebuiltWithTheirMarks) {
    RQDataBase* game = data();
    RQEquipment* sword = piece(plainKey(1, 1, 0), {{0, 35, 120}, {9, 12, 120}}, 3);
    RQEquipment* charm = piece(plainKey(1, 1, 5), {{13, 40, 120}});
    // Changing the base attribute makes the charm's text carry one more group at its end,
    // {5,7,120}, which the sword's text does not have.
    charm->baseAttribute1 = {5, 7, 120};
    charm->sold = true;
    offer(plain, sword, 2);
    offer(plain, charm, 2);
    offer(suits, piece(suitKey(1, 3, 1), {{0, 1, 120}, {2, 2, 120}, {4, 3, 120}, {9, 4, 120}}), 3);
    EXPECT_EQ(game->createSaveShopEquFormat(nullptr, 1), "");

    game->saveShopEqu(1);
    game->saveShopEqu(2);
    // The fields are the sold mark, the id, the number of random attributes, the upgrade level and
    // the attributes themselves. The third field is not the mode: both pieces were offered in mode
    // 2, but the charm with its single attribute has 1 there. The mode is not saved and comes back
    // from the list number, 2 for list 1 and 3 for list 2.
    const std::string swordText = "0," + std::to_string(plainKey(1, 1, 0)) + ",2,3,{0,35,120;9,12,120;}|";
    const std::string charmText = "1," + std::to_string(plainKey(1, 1, 5)) + ",1,0,{13,40,120;},{5,7,120}|";
    EXPECT_EQ(store()->getStringForKey("shopEquList"), "{" + swordText + charmText + "}");
    EXPECT_EQ(store()->getStringForKey("shopSuitList"),
              "{0," + std::to_string(suitKey(1, 3, 1)) + ",4,0,{0,1,120;2,2,120;4,3,120;9,4,120;}|}");

    // The copy holds references of its own, so the original pieces stay alive for comparison after
    // the lists are cleared.
    ListDouble written = plain;
    plain.cells.clear();
    suits.cells.clear();
    EXPECT_EQ(game->readShopEquList(1), 1);
    ASSERT_EQ(plain.cells.size(), 2u);
    EXPECT_EQ(plain.cells[0].mode, 2);
    EXPECT_FALSE(plain.cells[0].sold);
    EXPECT_EQ(plain.cells[0].piece->upgradeLevel, 0);  // rebuilt at level 0
    EXPECT_EQ(plain.cells[0].piece->randomAttributes, written.cells[0].piece->randomAttributes);
    EXPECT_EQ(plain.cells[0].piece->baseAttribute1.type, written.cells[0].piece->baseAttribute1.type);
    EXPECT_TRUE(plain.cells[1].sold);
    EXPECT_TRUE(plain.cells[1].piece->sold);
    EXPECT_EQ(plain.cells[1].piece->baseAttribute1, (AttributeValue{5, 7, 120}));
    EXPECT_EQ(game->readShopEquList(2), 1);
    ASSERT_EQ(suits.cells.size(), 1u);
    EXPECT_EQ(suits.cells[0].mode, 3);
    EXPECT_EQ(suits.cells[0].piece->suitId, 23);
}

// The result tells a list that was never saved (0) from one saved empty as "{}" (1). A list number
// other than 1 or 2 also gives 0.
TEST_F(ShopLists, EmptyMissingAndDamagedLists) {
    RQDataBase* game = data();
    EXPECT_EQ(game->readShopEquList(1), 0);
    EXPECT_TRUE(plain.cells.empty());
    game->saveShopEqu(1);
    EXPECT_EQ(store()->getStringForKey("shopEquList"), "{}");
    EXPECT_EQ(game->readShopEquList(1), 1);
    EXPECT_TRUE(plain.cells.empty());
    EXPECT_EQ(game->readShopEquList(3), 0);

    // In order: too few fields, an id without a table row, no attribute group, empty fields, and
    // one complete piece. A bad text is skipped and does not stop the reading of those after it.
    store()->setStringForKey("shopEquList", "{0,1|0,99999,1,0,{}|1,2,0,0|,,,|0," + std::to_string(plainKey(1, 0, 1)) + ",0,0,{}|}");
    EXPECT_EQ(game->readShopEquList(1), 1);
    ASSERT_EQ(plain.cells.size(), 1u);  // only the complete text with a table row
    EXPECT_EQ(plain.cells[0].piece->id, plainKey(1, 0, 1));

    // With no shop list, saving leaves the saved offer alone.
    store()->setStringForKey("shopSuitList", "{0,1,0,0,{}|}");
    // Puts back the hook that a default TownLinks starts with.
    townLinks().shopList = TownLinks{}.shopList;
    game->saveShopEqu(2);
    EXPECT_EQ(store()->getStringForKey("shopSuitList"), "{0,1,0,0,{}|}");
}

class Market : public save_test::GameDataTest {
protected:
    // Returns a new hero to the caller. HP 1500 and a level bonus of 100 are set apart so that the
    // saved text can show them added up to 1600.
    RQHero* offered(const std::string& name, int profession, int gold) {
        auto* hero = new RQHero(1, name, profession, 20);
        hero->setExp(2);
        hero->setGold(gold);
        hero->setDiamond(9);
        hero->setHp(1500);
        hero->levelAdd[ADD_MAX_HP] = 100;  // the market keeps the level bonuses in the values
        hero->setCurrentHp(1200);
        hero->getSkillTypeList() = {4, 8, 15, 16, 23, 42};
        return hero;
    }
};

TEST_F(Market, AHiredPositionStaysEmptyThroughASaveAndARead) {
    RQDataBase* game = data();
    // Position 1 is null, as after a hire, while the others hold heroes with 100 x i gold.
    for (int i = 0; i < 6; ++i) game->mercenaryList.push_back(i == 1 ? nullptr : offered("M" + std::to_string(i), i, 100 * i));
    game->mercenaryShopRefreshTime = 5000;
    game->saveMerShopData();
    const std::string text = store()->getStringForKey("mercenaryShop_List");
    EXPECT_EQ(text.substr(0, 2), "6;");
    // The fields run index, name in brackets, profession, sex, level, experience, gold and maximum
    // HP.
    EXPECT_NE(text.find("{0,(M0),0,1,20,2,0,1600,"), std::string::npos) << text;
    EXPECT_NE(text.find(",1200,"), std::string::npos);
    // The empty position writes nothing but its separator, hence the two semicolons in a row. The
    // skill lists mark it in the same way with "||", which keeps both halves aligned by position.
    EXPECT_NE(text.find(";;2,(M2),2,"), std::string::npos);
    EXPECT_NE(text.find("};{4,8,15,16,23,42,||4,8,15,16,23,42,|"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "};");
    EXPECT_EQ(store()->getDoubleForKey("mercenaryShop_refresh_time"), 5000.0);

    game->resetInit();
    EXPECT_TRUE(game->mercenaryList.empty());
    EXPECT_EQ(game->mercenaryShopRefreshTime, -1);
    game->readMerShopData();
    EXPECT_EQ(game->mercenaryShopRefreshTime, 5000);
    ASSERT_EQ(game->mercenaryList.size(), 6u);
    EXPECT_EQ(game->mercenaryList[1], nullptr);
    RQHero* third = game->mercenaryList[2];
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getRoleName(), "M2");
    EXPECT_EQ(third->getProfession(), 2);
    EXPECT_EQ(third->getGold(), 200);
    // The diamonds are not part of the text, so the 9 set before the save is lost.
    EXPECT_EQ(third->getDiamond(), 0);
    EXPECT_EQ(third->getHp(), 1600);
    EXPECT_EQ(third->getExp(), 2);
    EXPECT_EQ(third->getCurrentHp(), 1200);
    EXPECT_EQ(third->getSkillTypeList(), (std::array<int, 6>{4, 8, 15, 16, 23, 42}));

    // A list that holds entries is never overwritten; the refresh time is read only once.
    store()->setDoubleForKey("mercenaryShop_refresh_time", 9000);
    game->readMerShopData();
    EXPECT_EQ(game->mercenaryList[2], third);
    EXPECT_EQ(game->mercenaryShopRefreshTime, 5000);
}

TEST_F(Market, MismatchedOrShortListsLeaveTheMarketEmpty) {
    RQDataBase* game = data();
    const std::string entry = "0,(A),1,0,20,2,100,1500,100,100,5,4,10,10,10,10,10,10,1200,100";
    struct Case {
        std::string text;
        bool logLine;
        std::size_t entries;
    };
    // The third text has six entries but five skill lists, and this mismatch is what gets logged.
    // In the last one the leading 6 disagrees with its two entries and two skill lists, yet both
    // are read: the halves are compared with each other, not with the count.
    const Case cases[] = {
        {"", false, 0},
        {"6;{" + entry + ";}", false, 0},
        {"6;{" + entry + ";;;;;;};{1,|||||};", true, 0},
        {"6;{" + entry + ";0,(B),1;};{1,|2,|};", false, 2},  // a short entry reads as an empty position
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Needed before each case, because a list that still holds entries would not be read
        // again.
        game->resetInit();
        logLines_.clear();
        store()->setStringForKey("mercenaryShop_List", c.text);
        game->readMerShopData();
        EXPECT_EQ(game->mercenaryList.size(), c.entries);
        EXPECT_EQ(logged("error at mercenaryShop"), c.logLine);
    }
    // Looks at what the last case left behind: the complete entry became a hero and the short one
    // an empty position.
    EXPECT_NE(game->mercenaryList[0], nullptr);
    EXPECT_EQ(game->mercenaryList[1], nullptr);
}

}  // namespace

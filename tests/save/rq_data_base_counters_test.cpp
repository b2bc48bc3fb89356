/*
 * Checks the counters that RQDataBase keeps in the save: their floors and caps, which of them are
 * cached, and which changes mark the hero or save it whole. Most tests change a counter through
 * the game data and read the raw key from the store, so a cached value and a stored one can be
 * told apart. resetInit makes the cached counters read the store again. The later tests cover the
 * covers laid over equipment icons and adders that start from damaged values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "data_base_test_support.h"
#include "src/core/links/links.h"
#include "src/model/hero.h"
#include "src/save/save_settings.h"

namespace {

class SaveCounters : public save_test::DataBaseTest {
protected:
    // The base set-up runs first, since data() is used right after it. isChanged is cleared so
    // that a mark seen later comes from the call under test.
    void SetUp() override {
        DataBaseTest::SetUp();
        data()->mainHero = new RQHero(0, "Ash", 0, 1);
        data()->mainHero->isChanged = false;
    }
    // Whether the whole hero was written since the key was last cleared.
    bool heroSaved() { return !store()->getStringForKey("heroAtt").empty(); }
};

TEST_F(SaveCounters, DiamondCreditsAreCappedFlooredAndCountedAsBought) {
    RQDataBase* game = data();
    unsigned long mark = RQUserDefault::writeCount();
    game->addDiaNum(28001);
    EXPECT_EQ(game->getDiaNum(), 28001);
    EXPECT_EQ(game->getDiamondBuy(), 28001);
    EXPECT_EQ(writesSince(mark), 1u);  // one batch, the hero's save in it
    EXPECT_TRUE(heroSaved());
    EXPECT_FALSE(game->mainHero->isChanged);

    store()->setStringForKey("heroAtt", "");
    // Called for its effect on mark and not for its result: it moves the mark past the write that
    // cleared heroAtt, so the count below starts from zero.
    writesSince(mark);
    game->addDiaNum(28002);  // above iMaxDia: ignored
    // A refused credit changes nothing at all: the balance stays, nothing is written and the hero
    // is not saved.
    EXPECT_EQ(game->getDiaNum(), 28001);
    EXPECT_EQ(writesSince(mark), 0u);
    EXPECT_FALSE(heroSaved());

    // Sets the balance directly, without counting it as bought. Then 30 - 50 is held at 0 and the
    // bought total stays at 28001, since only a credit raises it. The 100 that follows brings it
    // to 28101.
    game->saveDiaNum(30);
    game->addDiaNum(-50);
    EXPECT_EQ(game->getDiaNum(), 0);
    EXPECT_EQ(game->getDiamondBuy(), 28001);
    game->addDiaNum(100);
    EXPECT_EQ(store()->getIntegerForKey("intDiamondBuy"), 28101);
    EXPECT_EQ(store()->getIntegerForKey("intDiaNum"), 100);
}

TEST_F(SaveCounters, AddersFloorAtZeroAndMarkTheHero) {
    RQDataBase* game = data();
    game->saveEquBuy(3);
    // 3 - 5 would be -2, and the floor makes it 0.
    game->addEquBuy(-5);
    EXPECT_EQ(store()->getIntegerForKey("intEquBuy"), 0);
    EXPECT_TRUE(game->mainHero->isChanged);
    // Cleared again so that the mark checked after the next group of adders is theirs.
    game->mainHero->isChanged = false;
    game->addMerBuy(2);
    game->addBlessBuy(1);
    game->addReforgeTimes(4);
    game->addResetTimes(6);
    game->addDiamondSpend(9);
    EXPECT_EQ(store()->getIntegerForKey("intMerBuy") + store()->getIntegerForKey("intBlessBuy"), 3);
    EXPECT_EQ(store()->getIntegerForKey("intReforgeTimes"), 4);
    EXPECT_EQ(store()->getIntegerForKey("intResetTimes"), 6);
    EXPECT_EQ(store()->getIntegerForKey("intDiamondSpend"), 9);
    EXPECT_TRUE(game->mainHero->isChanged);

    // The level gains have no floor and do not mark the hero.
    game->mainHero->isChanged = false;
    game->setLevelAddExp(7);
    EXPECT_EQ(game->getLevelAddExp(), 7);
    game->addLevelAddExp(3);
    EXPECT_EQ(store()->getIntegerForKey("level_add_exp"), 10);
    game->addLevelAddGold(-4);
    // Starts from nothing and stays at -4, where the counters above would have stopped at 0.
    EXPECT_EQ(game->getLevelAddGold(), -4);
    EXPECT_FALSE(game->mainHero->isChanged);
}

TEST_F(SaveCounters, CachedCountersReadTheStoreOnlyOnce) {
    RQDataBase* game = data();
    EXPECT_EQ(game->getGoldNum(), 0);
    store()->setIntegerForKey("intGoldNum", 55);  // behind the cache's back
    EXPECT_EQ(game->getGoldNum(), 0);
    // Forgets the cached values. Without it the getter would go on giving the 0 it read first.
    game->resetInit();
    EXPECT_EQ(game->getGoldNum(), 55);

    game->setGoldNum(70);
    EXPECT_EQ(store()->getIntegerForKey("intGoldNum"), 70);
    EXPECT_TRUE(heroSaved());
    // The hero's save that follows the payment closes the pending mark again.
    EXPECT_EQ(store()->getIntegerForKey("code"), saveSettings().markerVerified);
}

TEST_F(SaveCounters, PlainKeysKeepTheirTypes) {
    RQDataBase* game = data();
    game->saveTowerCurExp(5);
    game->addTowerCurExp(6);
    EXPECT_EQ(game->getTowerCurExp(), 11);
    game->saveTowerHightestFloor(12);
    // The setter and the getter spell the name differently but must meet on this one key. Its odd
    // spelling is what the save holds, so changing it would lose stored floors.
    EXPECT_EQ(store()->getIntegerForKey("tower_hightest_floor"), game->getTowerHighestFloor());
    game->saveTowerIsBuyFastFight(true);
    // A bool is stored as the text "true", not as a number.
    EXPECT_EQ(store()->getStringForKey("tower_fastfight"), "true");
    game->setFirstEnter(true);
    EXPECT_TRUE(game->firstEnter);
    EXPECT_TRUE(game->getFirstEnter());
    game->setTeachRecord(3);
    EXPECT_EQ(game->getTeachRecord(), 3);
    game->setCurServer(4);
    // The setter also updates the global iCurServerId.
    EXPECT_EQ(iCurServerId, 4);
}

}  // namespace

#include "engine/resources/texture_cache.h"
#include "engine/scene/sprite.h"

namespace {

// Lives outside the test so that the link below can write to it without a capture, and so that the
// link stays valid if it is called after the test has ended.
std::string flashedFile;

TEST_F(SaveCounters, EquipmentIconsTakeTheSuitCoverFirst) {
    engine::FileUtils::getInstance().setAssetRoot(RQ_ASSET_BUILD_DIR);
    // Replaces the animation player with a recorder, so the test sees which file was asked for
    // without playing it.
    presentationLinks().runAnimationFile = [](const std::string& file, engine::Node*) { flashedFile = file; };
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    struct Case {
        const char* what;
        int suitId;
        int quality;
        const char* cover;
    };
    // The first two rows share quality 4 and differ only in the suit: with suit 2 the cover is
    // orange, with -1, which stands for no suit, it is violet. This pins down that the suit is
    // looked at first.
    const Case cases[] = {
        {"a suit piece is orange whatever its quality", 2, 4, "UIImages/equipCoverOrange.png"},
        {"quality 4 is violet", -1, 4, "UIImages/equipCoverViolet.png"},
        {"quality 2 is green", -1, 2, "UIImages/equipCoverGreen.png"},
        {"quality 1 has no cover", -1, 1, nullptr},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so an empty text below means that this row asked for no animation.
        flashedFile.clear();
        engine::Sprite* icon = data()->getEquIconSprite("UIImages/equipCover1.png", c.suitId, c.quality, c.cover != nullptr);
        ASSERT_NE(icon, nullptr) << c.what;
        // Without a cover there is no child, so the checks on the first child must be skipped.
        if (!c.cover) {
            EXPECT_EQ(icon->getChildrenCount(), 0u) << c.what;
            EXPECT_EQ(flashedFile, "") << c.what;
            continue;
        }
        ASSERT_EQ(icon->getChildrenCount(), 1u) << c.what;
        auto* frame = dynamic_cast<engine::Sprite*>(icon->getChildren()[0]);
        ASSERT_NE(frame, nullptr) << c.what;
        // Compares texture pointers, so the frame has to use the very texture the cache gives for
        // this cover file.
        EXPECT_EQ(frame->getTexture(), textures.addImage(c.cover)) << c.what;
        EXPECT_EQ(frame->getPositionInPixels().x, 32) << c.what;
        EXPECT_EQ(flashedFile, "skill/fangkuang/fkA.act") << c.what;
    }
}

// A damaged save can hold any int; an adder then gives the sum kept within the int range (and
// within its floor or cap), never an overflow.
TEST_F(SaveCounters, AddersOfDamagedCountersStayInRange) {
    // One adder, the value stored before it runs, the amount added and the value the key must hold
    // afterwards.
    struct Case {
        const char* key;
        std::function<void(RQDataBase&, int)> add;
        int stored;
        int n;
        int expected;
    };
    // The same extreme ends differently by counter. INT_MIN - 1000 gives 0 for intBlessBuy, which
    // has a floor, but INT_MIN for level_add_gold, which has none; INT_MAX + 100 gives the cap of
    // 400 for physical. The level rows call the getter first, so that the damaged value is loaded
    // before the adder uses it.
    const Case cases[] = {
        {"intGoldNum", [](RQDataBase& g, int n) { g.addGoldNum(n); }, INT_MAX, 1000, INT_MAX},
        {"intDiaNum", [](RQDataBase& g, int n) { g.addDiaNum(n); }, INT_MAX, 1000, INT_MAX},
        {"intDiamondBuy", [](RQDataBase& g, int n) { g.addDiamondBuy(n); }, INT_MAX, 1000, INT_MAX},
        {"intDiamondSpend", [](RQDataBase& g, int n) { g.addDiamondSpend(n); }, INT_MAX, 1000, INT_MAX},
        {"intResetTimes", [](RQDataBase& g, int n) { g.addResetTimes(n); }, INT_MAX, 1000, INT_MAX},
        {"intReforgeTimes", [](RQDataBase& g, int n) { g.addReforgeTimes(n); }, INT_MAX, 1000, INT_MAX},
        {"intEquBuy", [](RQDataBase& g, int n) { g.addEquBuy(n); }, INT_MAX, 1000, INT_MAX},
        {"intBlessBuy", [](RQDataBase& g, int n) { g.addBlessBuy(n); }, INT_MIN, -1000, 0},
        {"intMerBuy", [](RQDataBase& g, int n) { g.addMerBuy(n); }, INT_MAX, 1000, INT_MAX},
        {"level_add_exp", [](RQDataBase& g, int n) { g.getLevelAddExp(); g.addLevelAddExp(n); }, INT_MAX, 1000, INT_MAX},
        {"level_add_gold", [](RQDataBase& g, int n) { g.getLevelAddGold(); g.addLevelAddGold(n); }, INT_MIN, -1000, INT_MIN},
        {"level_drop_treasure", [](RQDataBase& g, int n) { g.getLevelDropTreasure(); g.addLevelDropTreasure(n); },
         INT_MAX, 1000, INT_MAX},
        {"tower_cur_exp", [](RQDataBase& g, int n) { g.addTowerCurExp(n); }, INT_MIN, -1000, INT_MIN},
        {"completedTaskCountDay", [](RQDataBase& g, int n) { g.addCompletedTaskCountDay(n); }, INT_MAX, 1, INT_MAX},
        {"physical", [](RQDataBase& g, int n) { g.addPhysical(n); }, INT_MAX, 100, 400},
        {"physical", [](RQDataBase& g, int n) { g.addPhysical(n); }, INT_MIN, -100, 0},
    };
    RQDataBase* game = data();
    for (const Case& c : cases) {
        // The value goes into the store before the reset. The other way round, a counter could be
        // cached again with its old value.
        store()->setIntegerForKey(c.key, c.stored);
        game->resetInit();  // the cached counters read the damaged values
        c.add(*game, c.n);
        EXPECT_EQ(store()->getIntegerForKey(c.key), c.expected) << c.key << " " << c.stored;
    }

    game->addDays_Vip_game(INT_MAX);
    // The first call may already reach INT_MAX, so the second checks that a full counter stays
    // there and does not wrap to a negative number.
    game->addDays_Vip_game(INT_MAX);
    EXPECT_EQ(game->getDays_Vip_game(), INT_MAX);
    game->addDays_Vip_reward(INT_MIN);
    EXPECT_EQ(game->getDays_Vip_reward(), 0);
}

}  // namespace

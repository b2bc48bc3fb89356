// The lottery: entries and the weighted draw over the built-in lists, each type opened and taken
// end to end with its grant saved, the refused tool numbers, and the try-again boost with its reset.
#include "src/screens/town/lottery_sys_layer.h"

#include <array>
#include <map>

#include "engine/scene/label_ttf.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/screens/town/lottery_rules.h"
#include "src/widgets/damaged_data_box.h"
#include "tests/screens/town_services/town_test_support.h"

namespace town_services_test {
namespace {

// The split keeps a braced group whole although it has commas inside: the five groups of kMoney
// come back as five texts, not fifteen.
std::vector<std::string> entriesOf(const std::string& content) { return GameTools::splitArgString(content, ","); }

// Entries that do not parse are dropped without a word, so a wrong list shows up as a shorter
// result. The size check on kMoney guards against that.
std::vector<LotteryData> parsed(const std::string& content) {
    std::vector<LotteryData> entries;
    for (const std::string& text : entriesOf(content)) {
        LotteryData entry;
        if (lottery::parseEntry(text, entry)) entries.push_back(entry);
    }
    return entries;
}

const char kMoney[] = "{10,45,2},{50,35,3},{100,15,4},{500,3,5},{1000,2,5}";
// The weights here add up to 105, unlike the 100 of the money, tool and diamond lists. The last
// entry starts beyond the range of the draw, so its expected share is 0.
const char kMercenary[] = "{0,45,5},{1,30,10},{2,15,15},{3,10,30},{4,5,30}";
const char kTool[] = "{4,35,2},{1,15,3},{6,20,4},{5,20,5},{3,5,5},{7,5,5}";
const char kDiamond[] = "{1,50,2},{2,30,3},{3,16,4},{10,3,5},{30,1,5}";
// Value and weight are 0 throughout, as a box card's prize is a piece of equipment. After opening,
// the card value is just the card's index.
const char kBigBox[] = "{0,0,20},{0,0,30},{0,0,40},{0,0,80},{0,0,80}";

TEST(LotteryRules, EntriesParseAndShortOnesAreRefused) {
    LotteryData entry;
    ASSERT_TRUE(lottery::parseEntry("{10,45,2}", entry));
    EXPECT_EQ(entry.prizeValue, 10);
    EXPECT_EQ(entry.weight, 45);
    EXPECT_EQ(entry.third, 2);
    // A fourth piece is ignored and a piece that is not a number does not refuse the entry. Too
    // few pieces or missing braces do.
    EXPECT_TRUE(lottery::parseEntry("{x,45,2,9}", entry));
    EXPECT_EQ(entry.prizeValue, 0) << "a piece that is no number reads 0";
    EXPECT_FALSE(lottery::parseEntry("{1,2}", entry));
    EXPECT_FALSE(lottery::parseEntry("1,2,3", entry));
    EXPECT_EQ(parsed(kMoney).size(), 5u);
}

TEST(LotteryRules, TheBuiltInListsDrawTheirShares) {
    struct Case {
        const char* list;
        std::map<int, double> shares;  // value -> expected share
    };
    // The shares fit a draw from 0 to 99 that goes to the first entry whose running weight total
    // is not below it. For kMoney the totals are 45, 80, 95, 98 and 100: draws 0 to 45 give 10 its
    // 46 percent, and only 99 is left for 1000. So the first entry gains a point over its weight
    // and the last one loses a point.
    const Case cases[] = {
        {kMoney, {{10, 0.46}, {50, 0.35}, {100, 0.15}, {500, 0.03}, {1000, 0.01}}},
        {kMercenary, {{0, 0.46}, {1, 0.30}, {2, 0.15}, {3, 0.09}, {4, 0.0}}},
        {kTool, {{4, 0.36}, {1, 0.15}, {6, 0.20}, {5, 0.20}, {3, 0.05}, {7, 0.04}}},
        {kDiamond, {{1, 0.51}, {2, 0.30}, {3, 0.16}, {10, 0.03}, {30, 0.0}}},
    };
    // A fixed seed makes the 20000 draws repeat from run to run. It is cleared at the end of the
    // test, as it would otherwise stay in force for the tests after this one.
    GameTools::setFixedRandomSeed(3);
    GameTools::resetRandomSeed();
    const int draws = 20000;
    for (const Case& c : cases) {
        const std::vector<LotteryData> entries = parsed(c.list);
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) ++counts[lottery::drawWeighted(entries)];
        for (const auto& [value, share] : c.shares) {
            // For a share of 0.46 over 20000 draws the standard deviation is about 0.0035, so
            // 0.015 leaves more than four of them as room.
            EXPECT_NEAR(counts[value] / static_cast<double>(draws), share, 0.015) << c.list << " value " << value;
        }
        // The tolerance alone would let up to 300 hits pass for a share of 0, so the entry that
        // cannot be drawn gets an exact check.
        if (c.list == kMercenary) {
            EXPECT_EQ(counts[4], 0) << "rank 4 is never drawn";
        }
    }
    GameTools::clearFixedRandomSeed();
}

TEST(LotteryRules, BoxLevelsFollowTheBoardMap) {
    // Each pair is a map number and the box level expected for it. Maps 1 and 2 share level 10,
    // and map 0 has no level and gives -1.
    const std::pair<int, int> levels[] = {{0, -1}, {1, 10}, {2, 10}, {3, 20}, {7, 30}, {10, 40}, {13, 50}, {16, 60}, {17, 70}};
    for (const auto& [map, level] : levels) EXPECT_EQ(lottery::equipmentLevelOfMap(map), level) << map;
}

class LotteryTest : public TownTest {
protected:
    void SetUp() override {
        TownTest::SetUp();
        hero = makeHero(20);
        // This flag is a global that a closing lottery sets when it was opened with notify, so it
        // is cleared before and after each test.
        isLotteryOver = false;
    }
    void TearDown() override {
        isLotteryOver = false;
        TownTest::TearDown();
    }
    // Puts a lottery of the given type on the screen. A non-empty content replaces the entries
    // after the UI is built; an empty one leaves those the layer dealt itself, which the boost
    // lottery needs. Returns null, after a recorded failure, if no layer could be made.
    LotterySysLayer* open(int type, const std::string& content, bool notify = true) {
        LotterySysLayer* lotteryLayer = LotterySysLayer::node();
        EXPECT_NE(lotteryLayer, nullptr);
        if (!lotteryLayer) return nullptr;
        screen->addChild(lotteryLayer, 100, LotterySysLayer::kTag);
        lotteryLayer->setFatherNode(screen);
        lotteryLayer->setEndSelectorHandler(nullptr, [this] { ++ended; });
        lotteryLayer->createLotteryUI(false, type, notify, false);
        if (!content.empty()) lotteryLayer->decodeLotteryData(entriesOf(content));
        harness->step(0);
        return lotteryLayer;
    }
    // Opens card 2 and then takes it; the layer is kept alive for the checks.
    void openAndTake(LotterySysLayer* lotteryLayer) {
        engine::RefPtr<LotterySysLayer> keep(lotteryLayer);
        lotteryLayer->pressCard(2);
        // The first press turns over all five cards, not just the pressed one. A value of -1 marks
        // a card that is still face down.
        for (int card = 0; card < 5; ++card) EXPECT_NE(lotteryLayer->getCardValue(card), -1) << card;
        lotteryLayer->pressCard(2);
    }
    // Reads the stored value and not the game data in memory, so a grant that was paid but not
    // written would show.
    static int savedInt(const char* key) { return RQUserDefault::sharedUserDefault()->getIntegerForKey(key); }

    RQHero* hero = nullptr;
    // Counts the calls of the end handler over all lotteries opened in one test; open does not set
    // it back to 0.
    int ended = 0;
};

TEST_F(LotteryTest, AGoldLotteryPaysTheChosenCardAndCloses) {
    setMoney(100, 0);
    LotterySysLayer* lotteryLayer = open(0, kMoney);
    ASSERT_NE(lotteryLayer, nullptr);
    engine::RefPtr<LotterySysLayer> keep(lotteryLayer);
    lotteryLayer->pressCard(2);
    // The prize is random, so it is read between the two presses: after the first has revealed it
    // and before the second pays it and closes the layer.
    const int prize = lotteryLayer->getCardValue(2);
    int bonus = 0;  // at most one unchosen card outside the list
    for (int card = 0; card < 5; ++card) {
        const int value = lotteryLayer->getCardValue(card);
        if (card != 2 && (value == 1000 || value == 500)) ++bonus;
    }
    EXPECT_LE(bonus, 2);
    for (int card = 0; card < 5; ++card) {  // every face's amount in dark brown on the pale card
        // The tags of the cards start at 1 while the card index starts at 0, hence the added one
        // in the path.
        engine::Node* face = harness->findByTagPath("6,100,0," + std::to_string(card + 1) + ",4", lotteryLayer);
        ASSERT_NE(face, nullptr) << card;
        engine::LabelTTF* amount = nullptr;
        for (engine::Node* child : face->getChildren()) {
            // The amount is a label with tag 0 one level below a child of the face, so the direct
            // children are searched for one that has it.
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child->getChildByTag(0))) amount = label;
        }
        ASSERT_NE(amount, nullptr) << card;
        EXPECT_EQ(amount->getString(), std::to_string(lotteryLayer->getCardValue(card)));
        const engine::Color3B colour = amount->getColor();
        EXPECT_EQ((std::array<int, 3>{colour.r, colour.g, colour.b}), (std::array<int, 3>{53, 22, 0})) << card;
    }
    lotteryLayer->pressCard(2);
    EXPECT_EQ(data()->getGoldNum(), 100 + prize);
    EXPECT_EQ(savedInt("intGoldNum"), 100 + prize) << "the grant is saved";
    EXPECT_EQ(lotteryLayer->getParent(), nullptr);
    EXPECT_TRUE(isLotteryOver);
    EXPECT_EQ(ended, 1);
}

TEST_F(LotteryTest, GoldAboveFiveThousandAndDiamondsAboveThirtyPayNothing) {
    struct Case {
        int type;
        const char* list;
        int value;
        int gold;
        int diamonds;
    };
    // Both limits are inclusive: 5000 gold and 30 diamonds are paid, one more pays nothing at all
    // and is not cut down to the limit. A single entry of weight 100 makes the draw certain.
    const Case cases[] = {{0, "{5000,100,0}", 5000, 5000, 0}, {0, "{5001,100,0}", 5001, 0, 0},
                          {1, "{30,100,0}", 30, 0, 30}, {1, "{31,100,0}", 31, 0, 0}};
    for (const Case& c : cases) {
        setMoney(0, 0);
        LotterySysLayer* lotteryLayer = open(c.type, c.list, false);
        ASSERT_NE(lotteryLayer, nullptr);
        engine::RefPtr<LotterySysLayer> keep(lotteryLayer);
        lotteryLayer->pressCard(0);
        // The card must show the refused amount as well. Otherwise an unchanged purse could come
        // from a different prize and not from the limit.
        ASSERT_EQ(lotteryLayer->getCardValue(0), c.value);
        lotteryLayer->pressCard(0);
        EXPECT_EQ(data()->getGoldNum(), c.gold) << c.list;
        EXPECT_EQ(data()->getDiaNum(), c.diamonds) << c.list;
        EXPECT_FALSE(isLotteryOver) << "no notify flag";
    }
}

TEST_F(LotteryTest, ToolMercenaryAndBoxPrizesReachTheHero) {
    LotterySysLayer* tools = open(4, kTool);
    ASSERT_NE(tools, nullptr);
    engine::RefPtr<LotterySysLayer> keepTools(tools);
    tools->pressCard(2);
    const int tool = tools->getCardValue(2);
    // Tool numbers run one above the hero's item ids, so tool 4 raises item 3. The count is taken
    // before the press that pays.
    const int before = hero->getItemNum(tool - 1);
    tools->pressCard(2);
    EXPECT_EQ(hero->getItemNum(tool - 1), before + 1);

    const std::size_t mercenaries = hero->getMercenaryList().size();
    LotterySysLayer* mercenary = open(3, kMercenary);
    ASSERT_NE(mercenary, nullptr);
    openAndTake(mercenary);
    EXPECT_EQ(hero->getMercenaryList().size(), mercenaries + 1);

    for (int type : {5, 6}) {
        const std::size_t bag = hero->getStorage().size();
        LotterySysLayer* box = open(type, kBigBox);
        ASSERT_NE(box, nullptr);
        engine::RefPtr<LotterySysLayer> keep(box);
        box->pressCard(2);
        RQEquipment* chosen = box->getCardEquipment(2);
        ASSERT_NE(chosen, nullptr);
        int top = 0;
        for (int card = 0; card < 5; ++card) {
            ASSERT_NE(box->getCardEquipment(card), nullptr) << card;
            EXPECT_EQ(box->getCardValue(card), card);
            // The comparison is made before the addition, so this adds 1 for each card of the
            // box's high quality: 3 for type 5 and 4 for type 6.
            top += box->getCardEquipment(card)->quality == (type == 5 ? 3 : 4);
        }
        EXPECT_LE(top, 3);
        box->pressCard(2);
        ASSERT_EQ(hero->getStorage().size(), bag + 1);
        // Compared by pointer: the bag must receive the very piece the card showed, not another
        // one of the same kind.
        EXPECT_EQ(hero->getStorage().back(), chosen);
    }
}

TEST_F(LotteryTest, ToolNumbersOutsideTheItemsAreRefused) {
    // Less one, these numbers give the item ids 7, 8 and -1, which lie outside the 0 to 6 checked
    // below.
    for (const char* list : {"{8,100,0}", "{9,100,0}", "{0,100,0}"}) {
        DamagedDataBox::install();  // hears of every picture that cannot be read from here on
        LotterySysLayer* lotteryLayer = open(4, list, false);
        ASSERT_NE(lotteryLayer, nullptr);
        std::vector<int> items;
        // All seven counts are noted, so a refused number that is credited to some other item
        // shows up too.
        for (int id = 0; id < 7; ++id) items.push_back(hero->getItemNum(id));
        openAndTake(lotteryLayer);
        for (int id = 0; id < 7; ++id) EXPECT_EQ(hero->getItemNum(id), items[static_cast<std::size_t>(id)]) << list;
        EXPECT_FALSE(DamagedDataBox::isWanted()) << list << ": the refused tool's face asked for a missing icon";
    }
}

TEST_F(LotteryTest, TheTryAgainBoostStaysOpenAndItsResetsCostMoreEachTime) {
    // Fifty diamonds pay for exactly one reset: the first costs 20 and leaves 30, the second would
    // cost 40 and is refused with a box.
    setMoney(0, 50);
    LotterySysLayer* lotteryLayer = open(7, "", false);
    ASSERT_NE(lotteryLayer, nullptr);
    ASSERT_EQ(lotteryLayer->getEntries().size(), 5u) << "the boost lottery deals its own entries";
    for (const LotteryData& entry : lotteryLayer->getEntries()) {
        EXPECT_GE(entry.prizeValue, 1);
        EXPECT_LE(entry.prizeValue, 10);
    }
    EXPECT_FALSE(lotteryLayer->isStartEnabled());
    lotteryLayer->handleStartFight();  // before the boost: nothing
    EXPECT_NE(lotteryLayer->getParent(), nullptr);

    // A copy taken before the boost is applied. Which values change depends on the random kind, so
    // the test asks first only that the array differs.
    const std::array<int, kExtraValueCount> extras = hero->extraValue;
    lotteryLayer->pressCard(1);
    const int kind = lotteryLayer->getCardValue(1);
    const int amount = lotteryLayer->getBoostAmount(1);
    // The smallest boost depends on its kind: 15 for kind 2 and 10 for the others.
    EXPECT_GE(amount, kind == 2 ? 15 : 10);
    lotteryLayer->pressCard(1);
    EXPECT_NE(hero->extraValue, extras) << "kind " << kind << " +" << amount;
    if (kind == 1) {
        EXPECT_GE(hero->extraValue[ADD_MIN_ATTACK], 1);
        EXPECT_GE(hero->extraValue[ADD_MAX_ATTACK], 1);
    }
    EXPECT_TRUE(lotteryLayer->isStartEnabled());
    EXPECT_NE(lotteryLayer->getParent(), nullptr) << "a boost lottery stays open";

    lotteryLayer->handleResetLottery();
    EXPECT_EQ(data()->getDiaNum(), 30);
    EXPECT_EQ(lotteryLayer->getResetCount(), 1);
    EXPECT_FALSE(lotteryLayer->isStartEnabled());
    // A reset turns the cards face down again and takes back the permission to start, so a new
    // card has to be opened and taken first.
    EXPECT_EQ(lotteryLayer->getCardValue(1), -1);
    lotteryLayer->handleResetLottery();
    EXPECT_EQ(data()->getDiaNum(), 30) << "the second reset costs 40";
    EXPECT_EQ(lotteryLayer->getResetCount(), 1);
    EXPECT_NE(lotteryLayer->getChildByTag(ConfirmLayer::kTag), nullptr) << "no_dia";

    // Unlike the card presses of this type, starting the fight removes the layer, so it has to be
    // held for the checks that follow.
    engine::RefPtr<LotterySysLayer> keep(lotteryLayer);
    lotteryLayer->pressCard(0);
    lotteryLayer->pressCard(0);
    lotteryLayer->handleStartFight();
    EXPECT_EQ(lotteryLayer->getParent(), nullptr);
    // One call in total: neither the early start press nor the resets may have run the end
    // handler.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(isLotteryOver);
}

}  // namespace
}  // namespace town_services_test

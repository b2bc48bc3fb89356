// The arena point rule and the settlement of the result popup.
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <string>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "src/core/game_tools_random.h"
#include "src/screens/arena/arena_result_layer.h"
#include "tests/screens/arena/arena_test_support.h"

namespace {

// Settles arena fights directly, without playing them. setFight stores the player and the rival in
// the manager, and settleFight builds the popup, which moves points, gold and counters and queues
// one record. The tests then read the results from the popup, the manager's user and the challenge
// queue. setFight replaces the whole user, so counters start afresh with it and special values
// must be written after it. The queue and the gold are not reset by either helper.
class ArenaResultTest : public arena_test::ArenaTest {
protected:
    // Grades and points are stored as text, so settling has to parse them. A null name leaves the
    // field out altogether, which the tutorial test uses for a rival without a name.
    void setFight(int playerGrade, int playerPoint, int enemyGrade, const char* enemyId = "7", const char* name = "Foe") {
        json::Object user;
        user["_id"] = "5";
        user["name"] = "Tester";
        user["grade"] = std::to_string(playerGrade);
        user["point"] = std::to_string(playerPoint);
        manager()->setUser(user);
        json::Object enemy;
        if (name) enemy["name"] = name;
        enemy["_id"] = enemyId;
        enemy["grade"] = std::to_string(enemyGrade);
        manager()->setCurEnemy(enemy);
    }
    // Returned as a RefPtr because the popup is not added to any scene and something has to keep
    // it while the test reads it. createUI does the settling, so calling it twice would be two
    // fights.
    engine::RefPtr<ArenaResultLayer> settleFight(bool win) {
        engine::RefPtr<ArenaResultLayer> result(ArenaResultLayer::create());
        result->createUI(win);
        return result;
    }
    const json::Array& queue() { return RQNet::NetCache::getInstance()->getChallengeQueue(); }
    // Reads the newest record, so earlier ones may stay in the queue. The -1 for an empty queue
    // cannot be mistaken for a point value, as the records here hold none below zero.
    double queuedNumber(const char* key) {
        return queue().empty() ? -1 : queue()[queue().size() - 1].as<json::Object>()[key].as<json::Number>().value();
    }
};

TEST_F(ArenaResultTest, ThePointRuleFavoursBeatingStrongerOpponents) {
    struct Case {
        int a, b, gain, loss;
    };
    // Every row fits 10 plus or minus two per grade of difference, held between 1 and 20. For 3
    // against 0 that is 10 - 6 = 4 to gain and 10 + 6 = 16 to lose; for 3 against 8 it is 20 and
    // 0, raised to 1. The rows with INT_MIN and INT_MAX have a difference that does not fit into
    // an int, so a plain subtraction would overflow.
    const Case cases[] = {{3, 3, 10, 10}, {3, 8, 20, 1},        {3, 0, 4, 16},       {0, 7, 20, 1},
                          {9, 0, 1, 20},  {INT_MIN, INT_MAX, 20, 1}, {INT_MAX, INT_MIN, 1, 20}, {INT_MAX, INT_MAX, 10, 10}};
    for (const Case& c : cases) {
        int gain = 0, loss = 0;
        ArenaResultLayer::getPoint(c.a, c.b, gain, loss);
        EXPECT_EQ(gain, c.gain) << c.a << " vs " << c.b;
        EXPECT_EQ(loss, c.loss) << c.a << " vs " << c.b;
    }
}

TEST_F(ArenaResultTest, SettlingMovesPointsGoldAndCountersAndQueuesOneRecord) {
    struct Case {
        const char* what;
        int playerGrade, playerPoint, enemyGrade;
        const char* enemyId;
        bool win;
        int change, gold, newPoint, recordPoint;
    };
    // The two rows without points differ only in the rival's id. Against "7" the change is cut to
    // 0, as there is nothing to lose; against "1000" it stays -10 in the popup and 10 in the
    // record, while the stored points still stop at 0. In the last row the rival's grade 16 pays
    // no gold but still moves the points.
    const Case cases[] = {
        {"equal win", 3, 700, 3, "7", true, 10, 24, 710, 10},
        {"equal loss", 3, 700, 3, "7", false, -10, 12, 690, 10},
        {"seven higher, capped", 3, 700, 10, "7", true, 20, 48, 720, 20},
        {"loss to six higher", 3, 700, 9, "7", false, -1, 21, 699, 1},
        {"player with no points", 0, 0, 0, "7", false, 0, 9, 0, 0},
        {"rival with no points", 0, 0, 0, "1000", false, -10, 9, 0, 10},
        {"grade outside the table", 3, 700, 16, "7", true, 20, 0, 720, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RQNet::NetCache::getInstance()->removeAll();
        // Starting from zero makes the balance after the fight equal to the reward.
        data()->saveGoldNum(0);
        setFight(c.playerGrade, c.playerPoint, c.enemyGrade, c.enemyId);
        auto result = settleFight(c.win);
        EXPECT_EQ(result->getPointChange(), c.change);
        EXPECT_EQ(result->getGoldReward(), c.gold);
        EXPECT_EQ(data()->getGoldNum(), c.gold);
        EXPECT_EQ(userInt("point"), c.newPoint);
        // The user made by setFight has no counters, so each row is that player's first fight, and
        // the winning rate can only be 100 or 0.
        EXPECT_EQ(userInt("battleCount"), 1);
        EXPECT_EQ(userInt("winCount"), c.win ? 1 : 0);
        EXPECT_EQ(userInt("winning"), c.win ? 100 : 0);
        ASSERT_EQ(queue().size(), 1u);
        EXPECT_EQ(queuedNumber("point"), c.recordPoint);
        const std::string name = textOf(queue()[0].as<json::Object>(), "e");
        // The id "1000" decides the recorded name, even though setFight also gave this rival the
        // name "Foe".
        EXPECT_EQ(name, std::string(c.enemyId) == "1000" ? "Ladder player" : "Foe");
    }
}

// The popup is the fight results' own: confirm and replay, and after a win the share area,
// hidden while sharing is off; after a loss the tip instead. The numbers sit on their row.
TEST_F(ArenaResultTest, ThePopupHasTheResultButtonsAndItsNumbersOnTheirRow) {
    struct Case {
        bool win;
        std::vector<int> rects;
        float rowBelowMiddle;  // the base's baseline is 20 pixels above the middle
    };
    // After a win the numbers sit 51 - 20 = 31 pixels below the middle, after a loss 103 - 20 =
    // 83.
    for (const Case& c : {Case{true, {0, 3, 55}, 51 - 20}, Case{false, {0, 3}, 103 - 20}}) {
        SCOPED_TRACE(c.win);
        setFight(3, 700, 3);
        auto result = settleFight(c.win);
        std::vector<int> tags;
        for (const TouchRect& area : result->getTouchRects()) tags.push_back(area.tag);
        EXPECT_EQ(tags, c.rects);
        if (c.win) {
            EXPECT_FALSE(result->getChildByTag(SettlementLayer::kShareRect)->isVisible());
        }
        EXPECT_EQ(result->getChildByTag(10001) != nullptr, !c.win) << "the loss tip";
        const float middle = engine::Director::shared()->getWinSizeInPixels().height / 2;
        const std::string gold = std::to_string(result->getGoldReward());
        int found = 0;
        for (engine::Node* child : result->getChildren()) {
            auto* label = dynamic_cast<engine::LabelTTF*>(child);
            // The label is recognised by its text. The gold is 24 or 12 and the point change 10,
            // so no other number can be taken for it and exactly one match is expected.
            if (!label || label->getString() != gold) continue;
            EXPECT_FLOAT_EQ(label->getPositionInPixels().y, middle - c.rowBelowMiddle);
            ++found;
        }
        EXPECT_EQ(found, 1);
    }
}

TEST_F(ArenaResultTest, NumbersFromRepliesAtAnyExtremeSettleInsideTheArenasRanges) {
    const int extremes[] = {INT_MIN, -1, 0, INT_MAX};
    struct Number {
        const char* what;
        int top;  // the table's highest value
    };
    for (const Number number : {Number{"player grade", 15}, Number{"player point", 59999}, Number{"rival grade", 15},
                                Number{"battle count", INT_MAX}, Number{"win count", INT_MAX}}) {
        std::vector<int> values(std::begin(extremes), std::end(extremes));
        // Adds the first value above the table, such as grade 16 or 60000 points. For the counters
        // this is skipped, because INT_MAX + 1 would overflow in the test itself.
        if (number.top != INT_MAX) values.push_back(number.top + 1);
        for (const int value : values) {
            for (const bool win : {true, false}) {
                SCOPED_TRACE(std::string(number.what) + " " + std::to_string(value) + (win ? " won" : " lost"));
                RQNet::NetCache::getInstance()->removeAll();
                const std::string what = number.what;
                setFight(what == "player grade" ? value : 3, what == "player point" ? value : 700,
                         what == "rival grade" ? value : 3);
                // Written after setFight, which would otherwise throw the counter away with the
                // old user.
                if (what == "battle count") manager()->getUser()["battleCount"] = std::to_string(value);
                if (what == "win count") manager()->getUser()["winCount"] = std::to_string(value);
                auto result = settleFight(win);
                EXPECT_GE(result->getPointChange(), -20);
                EXPECT_LE(result->getPointChange(), 20);
                EXPECT_GE(userInt("point"), 0);
                // Leaves room for one win on top of the highest point value: 59999 + 20.
                EXPECT_LE(userInt("point"), 59999 + 20);
                EXPECT_GE(userInt("grade"), 0);
                EXPECT_LE(userInt("grade"), 15);
                // Holds for every starting value: a negative count must not survive, and INT_MAX
                // must not wrap round to a negative number when the fight is added.
                EXPECT_GE(userInt("battleCount"), 1);
                EXPECT_GE(userInt("winning"), 0);
                // A win count of INT_MAX beside a single battle would give a rate far above 100,
                // so the rate has to be limited.
                EXPECT_LE(userInt("winning"), 100);
            }
        }
    }
}

TEST_F(ArenaResultTest, AGradeRisesWithThePointsButNeverFalls) {
    const int threshold = GameTools::convertToPoint(2);
    // Five points below the threshold, a win between equal grades adds 10 and ends five above it,
    // so the grade rises from 1 to 2.
    setFight(1, threshold - 5, 1);
    settleFight(true);
    EXPECT_EQ(userInt("grade"), 2);
    // One point above the threshold, the loss of 10 ends nine below it. The points show that the
    // border was crossed, and still the grade stays at 2.
    setFight(2, threshold + 1, 2);
    settleFight(false);
    EXPECT_LT(userInt("point"), threshold);
    EXPECT_EQ(userInt("grade"), 2) << "a loss keeps the grade";
}

TEST_F(ArenaResultTest, OnlyARivalsPageWinMarksTheSelectedRival) {
    manager()->getArenaParams()["ArenaSelected"] = 14;
    manager()->getArenaParams()["BattleMode"] = "main";
    json::Object defeated;
    json::Array flags;
    // The file starts with ten flags while rival 14 is selected, so settling has to lengthen the
    // array before it can set the mark.
    for (int i = 0; i < 10; ++i) flags.append(false);
    defeated["array"] = flags;
    Utility::writeJsonToFile(defeated, "npcDefeated.json");
    setFight(3, 700, 3);
    settleFight(true);
    json::Object written = Utility::getJsonObject("npcDefeated.json", true);
    const json::Array& array = written["array"].as<json::Array>();
    ASSERT_EQ(array.size(), 15u);
    EXPECT_TRUE(array[14].as<json::Boolean>().value());
    // The array grows to 15 entries, and those between the old end and the selected one are filled
    // with null, not false. Whoever reads the file must expect both.
    EXPECT_TRUE(array[10].is<json::Null>());
    EXPECT_FALSE(array[0].as<json::Boolean>().value());

    manager()->getArenaParams()["BattleMode"] = "rank";
    // Entry 0 is still false, so a mark wrongly set in rank mode would show. The same user and
    // rival are fought again, as the mode is what matters here.
    manager()->getArenaParams()["ArenaSelected"] = 0;
    settleFight(true);
    EXPECT_FALSE(Utility::getJsonObject("npcDefeated.json", true)["array"][0].as<json::Boolean>().value());
}

TEST_F(ArenaResultTest, VipDaysScaleOnlyTheShownChange) {
    data()->setVip("3,3,3,3");
    ASSERT_GT(data()->getDays_Vip_pvp(), 0);
    struct Case {
        int enemyGrade;
        bool win;
        int stored, shown;
    };
    // A shown gain grows by half, 10 to 15 and 4 to 6, and a shown loss is halved, -10 to -5 and
    // -6 to -3. A loss of 1 stays at 1 instead of shrinking to 0.
    const Case cases[] = {{3, true, 10, 15}, {0, true, 4, 6}, {3, false, -10, -5}, {5, false, -6, -3}, {8, false, -1, -1}};
    for (const Case& c : cases) {
        setFight(3, 700, c.enemyGrade);
        auto result = settleFight(c.win);
        EXPECT_EQ(result->getPointChange(), c.stored);
        EXPECT_EQ(result->getShownPointChange(), c.shown);
        // The record carries the unscaled amount without its sign; only the popup shows the scaled
        // one.
        EXPECT_EQ(queuedNumber("point"), std::abs(c.stored));
    }
}

TEST_F(ArenaResultTest, TheTutorialFightShowsItsPopupButSettlesNothing) {
    isTeachStatus = true;
    // The rival has no name here, so the popup must also cope with the missing field.
    setFight(0, 0, 0, "7", nullptr);
    auto result = settleFight(true);
    EXPECT_TRUE(result->isSettled());
    EXPECT_EQ(result->getGoldReward(), 0);
    EXPECT_EQ(data()->getGoldNum(), 0);
    // setFight wrote no counter, so a 0 here means that the fight was not counted at all.
    EXPECT_EQ(userInt("battleCount"), 0);
    EXPECT_EQ(userInt("point"), 0);
    EXPECT_TRUE(queue().empty());
    int zeros = 0;
    for (engine::Node* child : result->getChildren()) {
        if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) zeros += label->getString() == "0" ? 1 : 0;
    }
    // Points and gold each show "0": the labels are built even though nothing was settled.
    EXPECT_EQ(zeros, 2) << "the popup still shows its two numbers";

    // Confirming returns to the tutorial scene, which shows the debriefing.
    data()->setTeachRecord(0);
    result->enterNextScenen();
    // The change of scene takes some frames, so the test steps until the tutorial layer is the
    // first child of the running scene.
    ASSERT_TRUE(stepUntil([] {
        engine::Scene* running = engine::Director::shared()->getRunningScene();
        return running && !running->getChildren().empty() &&
               dynamic_cast<TeachTmpLayer*>(running->getChildren().front()) != nullptr;
    }));
    EXPECT_FALSE(isFinishFight) << "cleared as the scene is built";
}

}  // namespace

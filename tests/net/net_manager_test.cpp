// The network manager's arena caches and their time stamps, on a clock the test moves.

#include "net_test_support.h"

namespace net_test {
namespace {

// Checks when the manager's cached ranks, rivals, user and battle records count as stale, and that
// its getters give access to the stored values. Time is this file-level variable, which
// testClock() reports to the game once SetUp has installed it, so a test ages the caches by adding
// seconds and never has to wait. The variable outlives a single test, so SetUp puts it back to its
// start value, and the base fixture removes the clock afterwards.
std::time_t clockSeconds = 1700000000;
GameTools::ClockReading testClock() { return {clockSeconds, 0}; }

class NetManagerTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        clockSeconds = 1700000000;
        GameTools::setClock(&testClock);
    }
};

TEST_F(NetManagerTest, AFreshManagerCountsEveryCacheAsStale) {
    EXPECT_TRUE(manager()->isRecordTimeout());
    EXPECT_TRUE(manager()->isRivalsTimeOut());
    EXPECT_TRUE(manager()->isUserTimeOut());
    for (int i = 0; i < RQNet::NetManager::kRankListCount; ++i) EXPECT_TRUE(manager()->isRankTimeout(i));
    EXPECT_EQ(manager()->getResponse(), nullptr);
    EXPECT_FALSE(manager()->hasResponse());
}

TEST_F(NetManagerTest, StampsKeepEachCacheFreshForItsTime) {
    json::Array list;
    list.append(parseObject(R"({"name" : "Brisk"})"));
    manager()->setRanks(list, 1);
    manager()->setRivals(list);
    manager()->setUser(parseObject(R"({"_id" : "1001"})"));
    EXPECT_FALSE(manager()->isRankTimeout(1));
    // Each rank list has its own stamp, so filling list 1 leaves list 0 stale.
    EXPECT_TRUE(manager()->isRankTimeout(0));
    EXPECT_FALSE(manager()->isUserTimeOut());

    // Ranks and the user are fresh only within the second of their stamp; one second later both
    // are stale.
    clockSeconds += 1;
    EXPECT_TRUE(manager()->isRankTimeout(1));
    EXPECT_TRUE(manager()->isUserTimeOut());
    EXPECT_FALSE(manager()->isRivalsTimeOut());
    // 1 + 179 makes 180 seconds, at which the rivals are still fresh. The next second, 181, makes
    // them stale.
    clockSeconds += 179;
    EXPECT_FALSE(manager()->isRivalsTimeOut());
    clockSeconds += 1;
    EXPECT_TRUE(manager()->isRivalsTimeOut());

    manager()->clearRanks(2);
    EXPECT_TRUE(manager()->getRanks(2).empty());
    // Clearing a rank list stamps it too, so an empty list counts as fresh. Clearing the battle
    // records below does the opposite and leaves them stale.
    EXPECT_FALSE(manager()->isRankTimeout(2));
}

TEST_F(NetManagerTest, BattleRecordsAppendWithOrWithoutAStamp) {
    json::Array records;
    records.append(parseObject(R"({"e" : "A"})"));
    records.append(parseObject(R"({"e" : "B"})"));
    // With false the records are added but the stamp is left alone, so the cache still counts as
    // stale.
    manager()->addBattleRecords(records, false);
    EXPECT_EQ(manager()->getBattleRecords().size(), 2u);
    EXPECT_TRUE(manager()->isRecordTimeout());
    manager()->addBattleRecords(parseObject(R"({"e" : "C"})"), true);
    EXPECT_EQ(manager()->getBattleRecords().size(), 3u);
    EXPECT_EQ(manager()->getBattleRecords()[2]["e"].as<json::String>().value(), "C");
    EXPECT_FALSE(manager()->isRecordTimeout());
    manager()->clearRecords();
    EXPECT_TRUE(manager()->getBattleRecords().empty());
    EXPECT_TRUE(manager()->isRecordTimeout());
}

TEST_F(NetManagerTest, GettersGiveTheStoredValuesAndANewManagerStartsEmpty) {
    // The getter returns a reference into the manager, so this write is what the later read finds.
    manager()->getArenaParams()["BattleMode"] = json::String("1");
    manager()->setCurEnemy(parseObject(R"({"name" : "Brisk"})"));
    manager()->getUser()["name"] = json::String("Tester");
    EXPECT_EQ(manager()->getArenaParams()["BattleMode"].as<json::String>().value(), "1");
    EXPECT_EQ(manager()->getEnemy()["name"].as<json::String>().value(), "Brisk");
    RQNet::NetManager::delInstance();
    // Has to be asked before manager() is called again, since that call makes a new instance.
    EXPECT_EQ(RQNet::NetManager::existingInstance(), nullptr);
    EXPECT_TRUE(manager()->getArenaParams().empty());
    EXPECT_TRUE(manager()->getEnemy().empty());
    EXPECT_TRUE(manager()->getUser().empty());
}

}  // namespace
}  // namespace net_test

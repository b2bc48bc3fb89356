// The network client's own prompt handlers, each fed a reply through the manager.

#include <memory>
#include <string>

#include "net_test_support.h"
#include "src/net/net_handlers.h"

namespace net_test {
namespace {

class NetHandlersTest : public NetTest {
protected:
    void reply(const std::string& text) {
        manager()->keepResponse(std::shared_ptr<RQNet::Response>(RQNet::CurlNetManager::parseReply(text)), ++serial_);
    }
    RQUserDefault* store() { return RQUserDefault::sharedUserDefault(); }

    std::uint64_t serial_ = 0;
};

TEST_F(NetHandlersTest, TheRefreshHandlerAppliesVersionVipDaysAndTheServerTime) {
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQRefreshChallengeHandler handler;

    reply(R"({"s" : {"version" : "1019", "time" : "1700000000"}})");
    EXPECT_EQ(handler.execute(nullptr), 0);
    EXPECT_FALSE(bNeedUpdate);
    const int dayFromText = store()->getIntegerForKey("lastDay");
    EXPECT_GT(dayFromText, 0);
    EXPECT_EQ(data->getDays_Vip_pvp(), 0);  // no "vip": setVip is not called

    store()->setIntegerForKey("lastDay", 0);
    reply(R"({"s" : {"version" : "1020", "time" : 1700000000, "vip" : "1,2,3,4"}})");
    EXPECT_EQ(handler.execute(nullptr), 0);
    EXPECT_TRUE(bNeedUpdate);
    EXPECT_EQ(store()->getIntegerForKey("lastDay"), dayFromText);
    EXPECT_EQ(data->getDays_Vip_arena_time(), 1);
    EXPECT_EQ(data->getDays_Vip_pvp(), 2);

    // A later reply of an older version never clears the update mark.
    reply(R"({"s" : {"version" : "1000"}})");
    handler.execute(nullptr);
    EXPECT_TRUE(bNeedUpdate);
}

TEST_F(NetHandlersTest, TheBuiltInHandlersCollectTheExtrasInTwoCalls) {
    reply(R"({"s" : {}})");
    // A parsed reply holds at most one "e"; the extras of several are set here directly.
    json::Array extras;
    extras.append(parseObject(R"({"c" : "ConfirmReq", "name" : "Brisk", "career" : "2", "sex" : "1", "level" : "12",
                                  "masterList" : "3,", "giftList" : "", "skills" : "1,2,-1,-1,-1,-1"})"));
    extras.append(parseObject(R"({"c" : "EmpAward", "f" : "Ward", "gold" : 30, "exp" : 7})"));
    extras.append(parseObject(R"({"c" : "ConfirmReq"})"));  // a hero without members still comes back
    extras.append(parseObject(R"({"c" : "EmpAward", "f" : "Bad", "gold" : "30", "exp" : 7})"));
    extras.append(json::UnknownElement(5));
    extras.append(parseObject(R"({"name" : "no command"})"));
    manager()->getResponse()->getExtras() = extras;

    FriendConfirmHandler friends;
    EmplyeeAwardHandler awards;
    EXPECT_EQ(friends.execute(nullptr), 1);
    EXPECT_EQ(awards.execute(nullptr), 1);
    EXPECT_EQ(friends.execute(nullptr), 0);
    EXPECT_EQ(awards.execute(nullptr), 0);

    ASSERT_EQ(friends.getHeroes().size(), 2u);
    EXPECT_EQ(friends.getHeroes()[0]->getRoleName(), "Brisk");
    EXPECT_EQ(friends.getHeroes()[0]->getProfession(), 2);
    EXPECT_EQ(friends.getHeroes()[0]->getLevel(), 12);
    EXPECT_EQ(friends.getHeroes()[1]->getRoleName(), "");
    ASSERT_EQ(awards.getAwards().size(), 1u);
    EXPECT_EQ(awards.getAwards()[0].name, "Ward");
    EXPECT_EQ(awards.getAwards()[0].gold, 30);
    EXPECT_EQ(awards.getAwards()[0].exp, 7);
}

}  // namespace
}  // namespace net_test

// The offline cache: its three files, reloading, the combined upload, emptying, and that each
// account keeps its own queue.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "net_test_support.h"
#include "src/net/install_links.h"
#include "src/net/command.h"
#include "src/net/commands.h"
#include "src/net/json_factory.h"
#include "src/net/net_cache.h"
#include "tests/support/test_game_server.h"

namespace net_test {
namespace {

// Runs the offline cache against real files in a fresh save folder and checks what it writes,
// reloads and offers for upload. Records go in through cache(), read() fetches the text that
// reached the disk, and subCommands() executes the combined command to list what would be sent.
// The global sCurRecordFile ties these together, since it selects the account and prefixes the
// file names. An upload also needs a cached user with an "_id", which knowUser() supplies. The
// last test sends the combined command to a loopback server and reads the record back.
class NetCacheTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        RQUserDefault::initXMLFilePath();
        RQNet::NetCache* loaded = cache();  // follows this test's fresh save folder
        // Set after the cache is fetched and before the explicit reload, so that `logLines` holds
        // just what this reload reports.
        engine::setLogSink(&NetCacheTest::collect, this);
        loaded->reload();
    }
    void TearDown() override {
        // The sink holds a bare pointer to this fixture, so it has to be removed before the
        // fixture is destroyed.
        engine::setLogSink(nullptr, nullptr);
        NetTest::TearDown();
    }

    RQNet::NetCache* cache() { return RQNet::NetCache::getInstance(); }
    // As the main menu switches accounts: the save store reopens on the other record.
    static void switchAccount(const char* recordFile) {
        // The name changes first, so that the store reopens on the new record. The cache is not
        // told; it has to notice the switch at the next cache() call.
        sCurRecordFile = recordFile;
        RQUserDefault::purgeSharedUserDefault();
        RQUserDefault::initXMLFilePath();
    }
    std::filesystem::path file(const std::string& name) const {
        // For the record "a_file_android_1_0" and the name "Comchan.json" this gives
        // "a_file_android_1_0_tmpComchan.json".
        return harness->writableFolder() / (sCurRecordFile + "_tmp" + name);
    }
    std::string read(const std::string& name) const {
        // A missing file reads as an empty string, just like an empty one, so a test that must
        // tell them apart checks for existence itself.
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void knowUser() { manager()->setUser(parseObject(R"({"_id" : "1001", "name" : "Tester"})")); }
    // The "c" of each sub-request of the combined command, or "none".
    std::vector<std::string> subCommands() {
        // The caller owns the returned command, and null means there is nothing to send.
        std::unique_ptr<RQNet::Command> combined(cache()->getCombinedCommand());
        if (!combined) return {"none"};
        std::vector<std::string> names;
        // Kept in a variable because the loop walks a reference into it, which a temporary would
        // not outlive.
        const json::Object request = combined->execute();
        for (const json::UnknownElement& sub : request["d"].as<json::Array>()) {
            names.push_back(sub["c"].as<json::String>().value());
        }
        return names;
    }

    // Static because the sink takes a plain function; `self` is the fixture pointer given in
    // SetUp.
    static void collect(const std::string& line, void* self) { static_cast<NetCacheTest*>(self)->logLines.push_back(line); }
    std::vector<std::string> logLines;
};

TEST_F(NetCacheTest, WithoutFilesTheCacheIsEmptyAndSendsNothing) {
    EXPECT_EQ(logLines, (std::vector<std::string>{"no chanllege cache or parse error", "no play cache or parse error",
                                                  "no misc cache or parse error"}));
    // With the user's id known, "none" can only come from the empty cache and not from a missing
    // id.
    knowUser();
    EXPECT_EQ(subCommands(), std::vector<std::string>{"none"});
}

TEST_F(NetCacheTest, RecordsAndTheHeroMarkAreWrittenThroughAndCombinedInOrder) {
    makeHero(10);
    knowUser();
    cache()->updateHero();
    EXPECT_EQ(read("ComMisc.json"), R"({"update" : true})");
    EXPECT_EQ(subCommands(), std::vector<std::string>{"update"});

    cache()->addChanllengeRecord(parseObject(R"({"e" : "Brisk","win" : 1})"));
    EXPECT_EQ(read("Comchan.json"), "{\"data\" : [\n\t\t{\"e\" : \"Brisk\",\"win\" : 1}\n\t]}");
    // The hero update comes last although it was marked before the record was added.
    EXPECT_EQ(subCommands(), (std::vector<std::string>{"AddChan", "update"}));
    // Asking again gives the same records: nothing is dropped until the upload is confirmed.
    EXPECT_EQ(subCommands(), (std::vector<std::string>{"AddChan", "update"}));

    cache()->addPlayRecord(parseObject(R"({"e" : "Corvin"})"));
    std::unique_ptr<RQNet::Command> combined(cache()->getCombinedCommand());
    const json::Object request = combined->execute();
    // The three entries are the challenge record, the play record and the hero update, in that
    // order whatever order they were added in. The update carries the "_id" of the cached user.
    EXPECT_EQ(request["d"][0]["d"]["name"].as<json::String>().value(), "Tester");
    EXPECT_EQ(request["d"][1]["c"].as<json::String>().value(), "AddPlay");
    EXPECT_EQ(request["d"][2]["d"]["_id"].as<json::String>().value(), "1001");
}

TEST_F(NetCacheTest, AQueueSurvivesARestartAndEmptyingLeavesEmptyFiles) {
    makeHero(10);
    knowUser();
    cache()->addChanllengeRecord(parseObject(R"({"e" : "Brisk"})"));
    // Reading the files again stands for a restart, so the record must already be on disk without
    // any separate save.
    cache()->reload();
    ASSERT_EQ(cache()->getChallengeQueue().size(), 1u);
    // The hero update travels with the record, although this test never calls updateHero().
    EXPECT_EQ(subCommands(), (std::vector<std::string>{"AddChan", "update"}));

    cache()->removeAll();
    for (const char* name : {"Comchan.json", "ComPlay.json", "ComMisc.json"}) {
        EXPECT_TRUE(std::filesystem::exists(file(name))) << name;
        // Emptying leaves the files in place with zero length, and the reload below must take them
        // as an empty cache.
        EXPECT_EQ(std::filesystem::file_size(file(name)), 0u) << name;
    }
    cache()->reload();
    EXPECT_TRUE(cache()->getChallengeQueue().empty());
    EXPECT_FALSE(cache()->isHeroUpdatePending());
}

TEST_F(NetCacheTest, OnlyABooleanUpdateMarkLoads) {
    // The mark is the number 1 instead of true. The unnamed stream closes at the end of its
    // statement, so the text is on disk before the reload.
    std::ofstream(file("ComMisc.json")) << R"({"update" : 1})";
    // The text lacks its closing brace and repeats "data" with an empty list; the one record found
    // below shows that the first list stands.
    std::ofstream(file("ComPlay.json")) << R"({"data" : [{"e" : "A"}], "data" : [])";
    cache()->reload();
    EXPECT_FALSE(cache()->isHeroUpdatePending());
    // A broken file keeps what was read before the error.
    EXPECT_EQ(cache()->getPlayQueue().size(), 1u);
}

TEST_F(NetCacheTest, NothingIsUploadedWhileTheServerIdIsUnknown) {
    makeHero(10);
    cache()->updateHero();
    // The hero and its mark are both there, so the missing "_id" is what holds the upload back.
    manager()->setUser(parseObject(R"({"name" : "Tester"})"));
    EXPECT_EQ(cache()->getCombinedCommand(), nullptr);
    // Asking did not plant members in the cached user.
    EXPECT_EQ(manager()->getUser().size(), 1u);
}

TEST_F(NetCacheTest, EachAccountKeepsItsOwnQueue) {
    cache()->addChanllengeRecord(parseObject(R"({"e" : "of account A"})"));
    switchAccount("a_file_android_1_1");
    // No reload() is called here: the switch alone must hide the first account's record.
    EXPECT_TRUE(cache()->getChallengeQueue().empty());
    cache()->addChanllengeRecord(parseObject(R"({"e" : "of account B"})"));
    EXPECT_EQ(read("Comchan.json"), "{\"data\" : [\n\t\t{\"e\" : \"of account B\"}\n\t]}");

    switchAccount("a_file_android_1_0");
    ASSERT_EQ(cache()->getChallengeQueue().size(), 1u);
    EXPECT_EQ(cache()->getChallengeQueue()[0]["e"].as<json::String>().value(), "of account A");
}

TEST_F(NetCacheTest, OnlyAServerReplyEmptiesTheQueue) {
    cache()->addChanllengeRecord(parseObject(R"({"e" : "Brisk"})"));
    for (auto code : {RQNet::Resource::ERROR_NETWORK, RQNet::Resource::ERROR_HANDLE}) {
        std::unique_ptr<RQNet::Response> failed(RQNet::Response::getErrorResponse(code));
        EXPECT_FALSE(cache()->removeAllAfterReply(failed.get()));
    }
    EXPECT_FALSE(cache()->removeAllAfterReply(nullptr));
    EXPECT_EQ(cache()->getChallengeQueue().size(), 1u);
    // A refusal is still an answer from the server, with error code 0, so it empties the queue
    // even though the response is no success.
    std::unique_ptr<RQNet::Response> refused(RQNet::CurlNetManager::parseReply(R"({"f" : "no user"})"));
    EXPECT_TRUE(cache()->removeAllAfterReply(refused.get()));
    EXPECT_TRUE(cache()->getChallengeQueue().empty());
}

TEST_F(NetCacheTest, ALevelUpMarksTheHeroForUpload) {
    installNetLinks();
    RQHero* hero = makeHero(1);
    // Making a hero at level 1 must not set the mark, otherwise the check after the experience
    // gain would prove nothing.
    EXPECT_FALSE(cache()->isHeroUpdatePending());
    hero->addExp(1000000);
    EXPECT_TRUE(cache()->isHeroUpdatePending());
}

TEST_F(NetCacheTest, TheCombinedUploadReachesTheServersRecords) {
    rqtest::TestGameServer server;
    server.useAsGameServer();
    RQHero* hero = makeHero(10);
    const int id = server.addPlayer("Tester", RQNet::JsonFactory::getInstance()->createJsonObjectForUpdate(*hero));
    manager()->setUser(parseObject(R"({"_id" : ")" + std::to_string(id) + R"(", "name" : "Tester"})"));
    cache()->addChanllengeRecord(RQNet::JsonFactory::getInstance()->createEnemy(parseObject(R"({"name" : "Brisk"})"), 1, 8, 30, 0));
    // The server was given the hero at level 10, so the "11" checked below can only have come with
    // this upload.
    hero->setLevel(11);

    std::unique_ptr<RQNet::Command> combined(cache()->getCombinedCommand());
    ASSERT_NE(combined, nullptr);
    manager()->sendCommand(*combined);
    ASSERT_TRUE(waitForResponse());
    RQNet::Response* response = manager()->getResponse();
    ASSERT_TRUE(response->isSuccess());
    // The 8 points passed to createEnemy come back from the server as text.
    EXPECT_EQ(response->getInfo()["point"].as<json::String>().value(), "8");
    EXPECT_TRUE(cache()->removeAllAfterReply(response));

    EXPECT_EQ(server.recordsOf("Tester").size(), 1u);
    EXPECT_EQ(server.player(id).profile["level"].as<json::String>().value(), "11");
    RQNet::BattleQueryCommand query("Tester", true);
    manager()->sendCommand(query);
    ASSERT_TRUE(waitForResponse());
    const json::Array& records = manager()->getResponse()->getInfo()["array"].as<json::Array>();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["defend"].as<json::String>().value(), "Brisk");
}

}  // namespace
}  // namespace net_test

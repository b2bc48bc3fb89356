// Every request's exact wire body, as the loopback server receives it through the real transport.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net_test_support.h"
#include "src/net/command.h"
#include "src/net/commands.h"
#include "src/net/json_factory.h"
#include "src/net/unused_commands.h"
#include "tests/support/test_game_server.h"

namespace net_test {
namespace {

// Sends commands one at a time through the real manager to the loopback server and compares the
// received body with a literal. Most tests build a command, pass it to bodyOf and let that wait
// for the response before it reads the server's last request. The copying and ownership tests call
// execute() directly, because the request object is enough for them. The comparison is byte for
// byte, so member order, spaces around colons, and tabs and newlines inside arrays all count.
// Tests whose bodies hold the device id or MAC address set those hooks before sending.
class CommandBodyTest : public ServerTest {
protected:
    // The body the server got for the command.
    std::string bodyOf(RQNet::Command& command) {
        // Taken before sending, so the later comparison shows that this call added exactly one
        // request. Otherwise a body left by an earlier command could be returned unnoticed.
        const std::size_t before = server->requestCount();
        // EXPECT is used here because gtest's ASSERT macros need a function that returns void.
        // After a failure the method goes on and returns the body of whatever request came last.
        EXPECT_NE(manager()->sendCommand(command), 0u);
        // The wait must come before the server is read: sending only starts the exchange, and
        // lastRequest() is meaningful once the response has arrived.
        EXPECT_TRUE(waitForResponse());
        EXPECT_EQ(server->requestCount(), before + 1);
        return server->lastRequest().body;
    }
};

// A plain function, since the hook takes a function pointer. Its fixed result lets the Server case
// spell out "device" : "dev-42".
std::string deviceForTest() { return "dev-42"; }
std::string macForTest() { return "00:11:22:33:44:55"; }

TEST_F(CommandBodyTest, EveryCommandGoesOutAsItsExactBody) {
    // Holds a factory instead of a finished command, so each command is built inside the loop,
    // after the device hook is set, and freed before the next one.
    struct Case {
        const char* what;
        std::function<RQNet::Command*()> make;
        const char* body;
    };
    // Numbers and texts follow the constructor arguments: Refresh from 17 sends 17, while AddEmp
    // from "17" sends "17". Escaped literals replace raw ones where an array has elements, because
    // the writer puts each element on its own line, indented by depth. The ids inside "d" get
    // three tabs and a closing bracket after two; the elements of Combine, whose "d" is itself the
    // array, get two and one. An empty array stays "[]".
    const std::vector<Case> cases = {
        {"GetTime has no data", [] { return new RQNet::GetTimeCommand(); },
         R"(message={"c" : "GetTime","pf" : "android"})"},
        {"Server carries the version as a whole number and the device id",
         [] { return new RQNet::GetServerCommand(); },
         R"(message={"c" : "Server","d" : {"myversion" : 1019,"device" : "dev-42"},"pf" : "android"})"},
        {"Refresh", [] { return new RQNet::RefreshCommand(17); },
         R"(message={"c" : "Refresh","d" : {"_id" : 17},"pf" : "android"})"},
        {"Rank1", [] { return new RQNet::Rank1Command(17); },
         R"(message={"c" : "Rank1","d" : {"_id" : 17},"pf" : "android"})"},
        {"Rank2 adds the level", [] { return new RQNet::Rank2Command(17, 33); },
         R"(message={"c" : "Rank2","d" : {"_id" : 17,"level" : 33},"pf" : "android"})"},
        {"Rank3", [] { return new RQNet::Rank3Command(17); },
         R"(message={"c" : "Rank3","d" : {"_id" : 17},"pf" : "android"})"},
        {"a named user-id command", [] { return new RQNet::UserIDSendCommand(-3, "Custom"); },
         R"(message={"c" : "Custom","d" : {"_id" : -3},"pf" : "android"})"},
        {"Rival adds the grade", [] { return new RQNet::RivalCommand(17, 4); },
         R"(message={"c" : "Rival","d" : {"_id" : 17,"grade" : 4},"pf" : "android"})"},
        {"SetVip carries the day list as text", [] { return new RQNet::VipCommand(17, "7,0,0,0"); },
         R"(message={"c" : "SetVip","d" : {"_id" : 17,"vip" : "7,0,0,0"},"pf" : "android"})"},
        {"UserQuery", [] { return new RQNet::UserQueryCommand("Brisk", "Tester"); },
         R"(message={"c" : "UserQuery","d" : {"name" : "Brisk","myname" : "Tester"},"pf" : "android"})"},
        {"Battle with the query flag", [] { return new RQNet::BattleQueryCommand("Tester", true); },
         R"(message={"c" : "Battle","d" : {"name" : "Tester","type" : 1},"pf" : "android"})"},
        {"Battle without it", [] { return new RQNet::BattleQueryCommand("Tester", false); },
         R"(message={"c" : "Battle","d" : {"name" : "Tester","type" : 0},"pf" : "android"})"},
        {"UpdateRivals keeps the ids as strings in order",
         [] { return new RQNet::RivalsUpdateCommand({"1003", "1001"}); },
         "message={\"c\" : \"UpdateRivals\",\"d\" : {\"ids\" : [\n\t\t\t\"1003\",\n\t\t\t\"1001\"\n\t\t]},\"pf\" : \"android\"}"},
        {"UpdateRivals of no ids", [] { return new RQNet::RivalsUpdateCommand({}); },
         R"(message={"c" : "UpdateRivals","d" : {"ids" : []},"pf" : "android"})"},
        {"Rename", [] { return new RQNet::RenameCommand(17, "Nova"); },
         R"(message={"c" : "Rename","d" : {"_id" : 17,"name" : "Nova"},"pf" : "android"})"},
        {"AddChan", [] {
             // The array is local to the lambda and gone before the command is sent, so the
             // command needs its own copy. The last argument picks the name: false gives AddChan,
             // true gives AddPlay.
             json::Array records;
             records.append(parseObject(R"({"e":"Brisk","win":1})"));
             return new RQNet::AddBattleRecordCommand("Tester", records, false);
         },
         "message={\"c\" : \"AddChan\",\"d\" : {\"name\" : \"Tester\",\"enemy\" : [\n\t\t\t{\"e\" : \"Brisk\",\"win\" : 1}\n\t\t]},\"pf\" : \"android\"}"},
        {"AddPlay of no records", [] { return new RQNet::AddBattleRecordCommand("Tester", json::Array(), true); },
         R"(message={"c" : "AddPlay","d" : {"name" : "Tester","enemy" : []},"pf" : "android"})"},
        {"Combine of nothing", [] { return new RQNet::CombineCommand(); },
         R"(message={"c" : "Combine","d" : [],"pf" : "android"})"},
        {"Combine packs complete sub-requests without pf", [] {
             // The combined command takes over these raw pointers and deletes them itself. The
             // platform member is added once, to the outer request, so GetTime appears inside as
             // just {"c" : "GetTime"}.
             return new RQNet::CombineCommand({new RQNet::GetTimeCommand(), new RQNet::Rank1Command(5)});
         },
         "message={\"c\" : \"Combine\",\"d\" : [\n\t\t{\"c\" : \"GetTime\"},\n\t\t{\"c\" : \"Rank1\",\"d\" : {\"_id\" : 5}}\n\t],\"pf\" : \"android\"}"},
        {"AddEmp", [] { return new RQNet::AddEmpRecordCommand("17", {}); },
         R"(message={"c" : "AddEmp","d" : {"_id" : "17","enemy" : []},"pf" : "android"})"},
        {"AddCon", [] { return new RQNet::AddConsumeRecordCommand("17", 30); },
         R"(message={"c" : "AddCon","d" : {"_id" : "17","dia" : 30},"pf" : "android"})"},
        {"Confirm", [] { return new RQNet::ConfirmCommand("17", "Brisk"); },
         R"(message={"c" : "Confirm","d" : {"_id" : "17","f" : "Brisk"},"pf" : "android"})"},
        {"AddFriend", [] { return new RQNet::AddFriendCommand("17", "Brisk"); },
         R"(message={"c" : "AddFriend","d" : {"_id" : "17","f" : "Brisk"},"pf" : "android"})"},
        {"receiveMessage", [] { return new RQNet::ReceiveMessageCommand(17, 1700000000L, 2); },
         R"(message={"c" : "receiveMessage","d" : {"_id" : 17,"time" : 1700000000,"notice" : 2},"pf" : "android"})"},
        {"sendMessage", [] { return new RQNet::SendMessageCommand(17, "hi", 5L); },
         R"(message={"c" : "sendMessage","d" : {"_id" : 17,"content" : "hi","time" : 5},"pf" : "android"})"},
        {"UpdateTurntable_notice", [] { return new RQNet::UpdateTurntable_noticeCommand(17, "gold", "s1"); },
         R"(message={"c" : "UpdateTurntable_notice","d" : {"_id" : 17,"Winning" : "gold","signe" : "s1"},"pf" : "android"})"},
        {"GetTurntable", [] { return new RQNet::GetTurntableCommand(17, "s1", 1, 2, 3); },
         R"(message={"c" : "GetTurntable","d" : {"_id" : 17,"signe" : "s1","type" : 1,"number" : 2,"activities" : 3},"pf" : "android"})"},
        {"Unlock", [] { return new RQNet::UnlockCommand("17", "map2"); },
         R"(message={"c" : "Unlock","d" : {"_id" : "17","name" : "map2"},"pf" : "android"})"},
    };
    townLinks().deviceId = &deviceForTest;
    for (const Case& c : cases) {
        // Names the failing case in the output; since the checks are EXPECTs, one wrong body does
        // not hide the results of the later cases.
        SCOPED_TRACE(c.what);
        std::unique_ptr<RQNet::Command> command(c.make());
        EXPECT_EQ(bodyOf(*command), c.body);
    }
}

// The expected bodies are built from the factory's own output, so this test covers the placing and
// timing of the profile, not its contents. The commands read the hero when sent, so it must
// outlive them and stay unchanged from the profile text below to the last send.
TEST_F(CommandBodyTest, ProfileCommandsCarryTheHeroAsItIsWhenSentWithTheirOwnMemberLast) {
    townLinks().deviceId = &deviceForTest;
    townLinks().macAddress = &macForTest;
    RQHero* hero = makeHero(5, 2, 1);
    RQNet::UpdateCommand update("1001", *hero);
    RQNet::RegisterCommand registration("Tester", *hero);
    hero->setLevel(9);  // after construction: the request shows the hero at sending

    const std::string profile = json::Writer::toString(RQNet::JsonFactory::getInstance()->createJsonObjectForUpdate(*hero));
    // Makes sure the reference text shows the new level; otherwise matching bodies would not prove
    // that the change after construction was seen.
    ASSERT_NE(profile.find(R"("level" : "9")"), std::string::npos);
    // Drops the outer braces so that one more member can follow: {"a" : "1"} has 11 characters,
    // and substr(1, 9) leaves "a" : "1".
    const std::string members = profile.substr(1, profile.size() - 2);
    // The members are spliced in unencoded, which holds while the profile has no &, + or %. It
    // also needs a profile without filled arrays, as their elements would be indented one tab
    // deeper inside "d".
    EXPECT_EQ(bodyOf(update), "message={\"c\" : \"update\",\"d\" : {" + members + ",\"_id\" : \"1001\"},\"pf\" : \"android\"}");
    EXPECT_EQ(bodyOf(registration), "message={\"c\" : \"Register\",\"d\" : {" + members + ",\"name\" : \"Tester\"},\"pf\" : \"android\"}");
}

TEST_F(CommandBodyTest, TheFormBodyEncodesOnlyTheBytesAFormDecoderWouldChange) {
    // A player name with every character that a form decoder reads specially.
    RQNet::RenameCommand command(17, "A&b=c+d%41 e");
    const std::string body = bodyOf(command);
    // Only &, + and % are replaced; the = and the space pass through. The percent sign must be
    // encoded too: a bare %41 would decode to A, while %2541 decodes back to %41.
    EXPECT_EQ(body, R"(message={"c" : "Rename","d" : {"_id" : 17,"name" : "A%26b=c%2Bd%2541 e"},"pf" : "android"})");
    // The server's form decoder gives back the JSON text byte for byte.
    EXPECT_EQ(server->lastRequest().message, R"({"c" : "Rename","d" : {"_id" : 17,"name" : "A&b=c+d%41 e"},"pf" : "android"})");
    EXPECT_EQ(server->lastRequest().contentType, "application/x-www-form-urlencoded");
}

// A command whose request already holds "pf": the member keeps its place and becomes "android".
class PlatformCommand : public RQNet::Command {
public:
    // The "x" after "pf" makes the place visible: removing the member and appending it again would
    // put it behind "x".
    json::Object execute() override { return parseObject(R"({"c":"GetTime","pf":"ios","x":1})"); }
};

TEST_F(CommandBodyTest, AnExistingPlatformMemberKeepsItsPlace) {
    PlatformCommand command;
    EXPECT_EQ(bodyOf(command), R"(message={"c" : "GetTime","pf" : "android","x" : 1})");
}

TEST_F(CommandBodyTest, CommandsCopyTheirArgumentsAtConstruction) {
    json::Array records;
    records.append(parseObject(R"({"e":"Brisk"})"));
    std::vector<std::string> ids = {"1"};
    RQNet::AddBattleRecordCommand add("Tester", records, false);
    RQNet::RivalsUpdateCommand rivals(ids);
    // Both sources grow between construction and execute(), so a command that still referred to
    // them would report two elements instead of one.
    records.append(parseObject(R"({"e":"Other"})"));
    ids.push_back("2");
    EXPECT_EQ(add.execute()["d"]["enemy"].as<json::Array>().size(), 1u);
    EXPECT_EQ(rivals.execute()["d"]["ids"].as<json::Array>().size(), 1u);
}

// Counts its destructions, to show a combined command deletes each sub-command once.
class CountedCommand : public RQNet::Command {
public:
    explicit CountedCommand(int& deaths) : deaths_(deaths) {}
    ~CountedCommand() override { ++deaths_; }
    json::Object execute() override { return RQNet::makeRequest("Counted", nullptr); }

private:
    // A reference to the test's counter, because the count has to be read after the commands are
    // gone. The counter must therefore outlive them.
    int& deaths_;
};

TEST_F(CommandBodyTest, ACombinedCommandDeletesEachSubCommandOnce) {
    // Declared outside the inner block, whose end destroys the combined command. The count is
    // complete only after that point.
    int deaths = 0;
    {
        // Two sub-commands enter through the constructor and one through addCommand, so both ways
        // of handing over ownership are covered: 2 + 1 gives the 3 expected below.
        RQNet::CombineCommand combined({new CountedCommand(deaths), new CountedCommand(deaths)});
        combined.addCommand(new CountedCommand(deaths));
        EXPECT_EQ(combined.execute()["d"].as<json::Array>().size(), 3u);
    }
    EXPECT_EQ(deaths, 3);
}

}  // namespace
}  // namespace net_test

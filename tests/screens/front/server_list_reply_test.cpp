/*
 * Checks how a server-list reply is turned into stored records and global switches, and which
 * parts of it are turned down. The first tests call the checks on hosts, record names and counts
 * directly. The fixture's tests build a JSON object, pass it to applyServerListReply, or a change
 * text to applyRecordEdit, and then look at the records, the globals or the log. Records that
 * prepare a test sit in blocks of their own, so they are closed before the reply is applied.
 * Globals such as isShowNotice and iSaveChange outlive a call, so tests set them beforehand where
 * an old value could mislead.
 */
#include "src/screens/front/server_list_reply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "src/save/save_file_io.h"
#include "src/core/configuration.h"
#include "src/core/json/elements.h"
#include "tests/screens/front/front_test_support.h"

namespace {

using front_test::FrontTest;
using net_test::parseObject;

// A port needs a name before it and a number after it, and 99999 exceeds the largest port, 65535.
// A scheme, a user part, white space, a backslash or a leading hyphen each rule the host out, as
// does a path with no host.
TEST(ServerListChecks, HostsMustBeAHostNameOrAddressWithOptionalPortAndPath) {
    struct Case {
        const char* host;
        bool accepted;
    };
    const Case cases[] = {
        {"game.example.com", true},       {"10.0.0.7:8080", true},         {"127.0.0.1:5000/api", true},
        {"host-1.example.org/a/b", true}, {"", false},                     {"http://evil.example", false},
        {"evil.example com", false},      {"evil\n.example", false},       {"user@evil.example", false},
        {":8080", false},                 {"host:99999", false},           {"host:", false},
        {"/Rivenquest.php", false},       {"host\\path", false},           {"-host", false},
    };
    for (const Case& c : cases) EXPECT_EQ(server_list::isAcceptableHost(c.host), c.accepted) << c.host;
}

// The whole name must match, so a valid beginning followed by "/.." or a backslash is refused. The
// last number is the slot, 0 to 4, which is why 12_4 passes and 1_5 does not. Other records the
// game keeps, such as the notice, cannot be edited either.
TEST(ServerListChecks, OnlyTheKnownRecordsMayBeEdited) {
    struct Case {
        const char* file;
        bool accepted;
    };
    const Case cases[] = {
        {"a_server_android", true},    {"a_file_android_0_0", true},  {"a_file_android_12_4", true},
        {"a_file_android_1_5", false}, {"../x", false},               {"a_server_android/..", false},
        {"sub/a_file_android_0_0", false}, {"a_file_android_0_0\\x", false}, {"name_android", false},
        {"notice_android", false},     {"a_file_android__0", false},  {"/etc/passwd", false},
    };
    for (const Case& c : cases) EXPECT_EQ(server_list::isEditableRecord(c.file), c.accepted) << c.file;
}

// The result is the smaller of the announced count and the listed entries, never below 0 and never
// above the cap. The last call yields kMaxServers only while that cap is at most the 100 entries
// given, so a larger cap needs a larger list here.
TEST(ServerListChecks, TheCountIsBoundedByTheListAndACap) {
    EXPECT_EQ(server_list::boundedServerCount(0, 3), 0);
    EXPECT_EQ(server_list::boundedServerCount(-4, 3), 0);
    EXPECT_EQ(server_list::boundedServerCount(2, 3), 2);
    EXPECT_EQ(server_list::boundedServerCount(3, 2), 2);
    EXPECT_EQ(server_list::boundedServerCount(2000000000, 100), server_list::kMaxServers);
}

class ServerListReply : public FrontTest {
protected:
    // Adds the outer braces, so the tests write bare members. In a full server answer these
    // members sit inside an "s" object; what is built here is that inner object.
    static json::Object reply(const std::string& members) { return parseObject("{" + members + "}"); }
};

// A notice is a version and a text joined by "^". With version 11 stored, "12^..." is new: it is
// saved and flagged for showing.
TEST_F(ServerListReply, ANewNoticeIsStoredOnceAndBrokenNoticesChangeNothing) {
    {
        Record notice("notice_android", false);
        notice.setStringForKey("version", "11");
    }
    server_list::applyServerListReply(reply(R"("notice": "12^Servers move tonight")"));
    EXPECT_TRUE(isShowNotice);
    {
        Record notice("notice_android", false);
        EXPECT_EQ(notice.getStringForKey("version"), "12");
        EXPECT_EQ(notice.getStringForKey("notice"), "Servers move tonight");
    }
    // Three replies that must leave things alone: the version already stored, a version with an
    // empty text, and one without the separator. The flag is cleared each time because the first
    // notice left it true, and the version read at the end shows that neither 13 nor 14 was
    // stored.
    for (const char* member : {R"("notice": "12^Servers move tonight")", R"("notice": "13^")", R"("notice": "14")"}) {
        isShowNotice = false;
        server_list::applyServerListReply(reply(member));
        EXPECT_FALSE(isShowNotice) << member;
    }
    Record notice("notice_android", false);
    EXPECT_EQ(notice.getStringForKey("version"), "12");
}

TEST_F(ServerListReply, SwitchesFollowTheirThresholdsAndSomeAreNeverCleared) {
    server_list::applyServerListReply(reply(R"("check5": "4999", "disvip": "0", "daily": "1", "discount": "1")"));
    EXPECT_FALSE(isOpenVip);
    EXPECT_FALSE(isOpenNotice);
    // Taken after the first reply, so the check that a discount of 11 is ignored does not depend
    // on what the earlier 0 did.
    const int vip = iVipDiscount;
    // One step further in check5, from 4999 to 5000, turns both switches on. The daily packet and
    // the discount now arrive as 0, yet both flags remain true.
    server_list::applyServerListReply(reply(R"("check5": "5000", "disvip": "11", "daily": "0", "discount": "0")"));
    EXPECT_TRUE(isOpenVip);
    EXPECT_TRUE(isOpenNotice);
    EXPECT_EQ(iVipDiscount, vip);
    EXPECT_TRUE(isDailyPacketAvailable);
    EXPECT_TRUE(isDiscount);
    server_list::applyServerListReply(reply(R"("disvip": "1", "save": "1", "plist": "0", "check6": "1")"));
    EXPECT_EQ(iVipDiscount, 1);
    EXPECT_TRUE(isCheckVerify);
    EXPECT_FALSE(isCheckDataFile);
    EXPECT_TRUE(isOpenSL);
    // This switch is also written to the server record, so it can be read back from there and not
    // only from the global.
    EXPECT_TRUE(serverRecord().getBoolForKey("openSL"));
}

// "~" separates the entries and "@" a key from its value. Of the four entries, "tower@" has no
// value and "@7" has no key; both are skipped without spoiling their neighbours, so iSaveChange
// ends at 2.
TEST_F(ServerListReply, TheRecordEditSetsWellFormedEntriesOfAKnownRecord) {
    {
        Record save("a_file_android_0_1", true);
        save.setStringForKey("intGoldNum", "5");
    }
    iSaveChange = 0;
    server_list::applyServerListReply(
        reply(R"("file": "a_file_android_0_1", "change": "intGoldNum@900~tower@~@7~intDiaNum@40")"));
    EXPECT_EQ(iSaveChange, 2);
    Record save("a_file_android_0_1", true);
    EXPECT_EQ(save.getStringForKey("intGoldNum"), "900");
    EXPECT_EQ(save.getStringForKey("intDiaNum"), "40");
    EXPECT_FALSE(save.isExistNode("tower"));
}

TEST_F(ServerListReply, AnEditIsWrittenOnceAndOneBeyondItsBoundsIsRefusedWhole) {
    std::vector<std::string> lines;
    // The lambda captures nothing, so the vector travels through the untyped pointer. The sink
    // must be taken off again before the vector goes out of scope, which the last statement of
    // this test does.
    engine::setLogSink([](const std::string& line, void* to) { static_cast<std::vector<std::string>*>(to)->push_back(line); },
                       &lines);
    // Builds an edit of exact sizes: editOf(2, 4, 3) gives "k0xx@vvv~k1xx@vvv". The index keeps
    // the keys distinct. keyBytes must be at least the length of "k" plus the index, since the
    // unsigned subtraction would otherwise wrap; "k19999" has 6 bytes and fits in 8.
    const auto editOf = [](std::size_t keys, std::size_t keyBytes, std::size_t valueBytes) {
        std::string change;
        for (std::size_t i = 0; i < keys; ++i) {
            const std::string key = "k" + std::to_string(i);
            change += (i ? "~" : "") + key + std::string(keyBytes - key.size(), 'x') + "@" + std::string(valueBytes, 'v');
        }
        return change;
    };
    {
        Record save("a_file_android_0_1", true);
        save.setStringForKey("intGoldNum", "5");
    }
    // Counts the file replacements made during the edit alone: the counter is first read once the
    // record is open, and read again before the record is destroyed. Comparing a full edit with an
    // edit of one key avoids fixing the number of writes itself.
    const auto writesOf = [&](std::size_t keys) {
        Record save("a_file_android_0_1", true);
        const unsigned long before = save_io::replacementCount();
        EXPECT_EQ(server_list::applyRecordEdit(save, editOf(keys, 8, 8)), int(keys));
        return save_io::replacementCount() - before;
    };
    EXPECT_EQ(writesOf(server_list::kMaxEditedKeys), writesOf(1)) << "an edit of many keys writes as often as one of one";

    struct Case {
        const char* what;
        std::string change;
        int result;
    };
    const std::size_t keys = server_list::kMaxEditedKeys, keyBytes = server_list::kMaxEditedKeyBytes,
                      valueBytes = server_list::kMaxEditedValueBytes;
    // The accepted case has to come first. The calls to writesOf leave generated keys in the save,
    // and the file is removed only at the end of a case; a refused case in first place would find
    // those keys and fail its "<k" check.
    const Case cases[] = {
        {"the bounds themselves", editOf(keys, keyBytes, valueBytes), int(keys)},
        {"one key too many", editOf(keys + 1, 8, 8), -1},
        {"20,000 keys", editOf(20000, 8, 8), -1},
        {"a key one byte too long", editOf(2, keyBytes + 1, 8), -1},
        {"a value one byte too long", editOf(2, 8, valueBytes + 1), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        // An arbitrary mark: a refused edit must leave it standing, while an accepted one
        // overwrites it with the number of keys set.
        iSaveChange = 7;
        server_list::applyServerListReply(reply(R"("file": "a_file_android_0_1", "change": ")" + c.change + R"(")"));
        Record save("a_file_android_0_1", true);
        if (c.result < 0) {
            EXPECT_EQ(iSaveChange, 7) << "a refused edit changes nothing";
            // Keys become element names in the serialised save, and each generated key starts with
            // "k", so this one search covers them all. The prepared intGoldNum does not match it.
            EXPECT_EQ(save_xml::serialise(save.document()).find("<k"), std::string::npos) << "nothing of it is set";
            const bool logged = std::any_of(lines.begin(), lines.end(),
                                            [](const std::string& line) { return line.find("is refused") != std::string::npos; });
            EXPECT_TRUE(logged);
        } else {
            EXPECT_EQ(iSaveChange, c.result);
            // Rebuilds the first key as editOf made it, "k0" padded with "x" to the full length,
            // to see that a value of the greatest size is stored uncut.
            EXPECT_EQ(save.getStringForKey(("k0" + std::string(keyBytes - 2, 'x')).c_str()), std::string(valueBytes, 'v'));
        }
        EXPECT_EQ(save.getStringForKey("intGoldNum"), "5");
        // Start every case from an unedited save.
        std::filesystem::remove(harness->writableFolder() / "a_file_android_0_1");
        Record fresh("a_file_android_0_1", true);
        fresh.setStringForKey("intGoldNum", "5");
    }
    engine::setLogSink(nullptr, nullptr);
}

TEST_F(ServerListReply, ANoticeBeyondItsBoundIsNeitherStoredNorShown) {
    isShowNotice = false;
    server_list::applyServerListReply(
        reply(R"("notice": "12^)" + std::string(server_list::kMaxNoticeBytes + 1, 'n') + R"(")"));
    EXPECT_FALSE(isShowNotice);
    {
        Record notice("notice_android", false);
        EXPECT_FALSE(notice.isExistNode("notice"));
        EXPECT_FALSE(notice.isExistNode("version")) << "a later notice of that version still shows";
    }
    // Exactly at the bound, and with the same version 12 as the refused notice: it is accepted
    // because the refusal did not record that version.
    server_list::applyServerListReply(
        reply(R"("notice": "12^)" + std::string(server_list::kMaxNoticeBytes, 'n') + R"(")"));
    EXPECT_TRUE(isShowNotice);
    Record notice("notice_android", false);
    EXPECT_EQ(notice.getStringForKey("notice").size(), server_list::kMaxNoticeBytes);
}

// The file outside is created first, with a known text, so that "../" plus its name leads to
// something real and an edit reaching it would show. The count of two thousand million comes with
// a single entry, so one server is stored.
TEST_F(ServerListReply, AHostileReplyNeitherEditsOutsideTheFolderNorWritesMillionsOfServers) {
    // Beside the writable folder, named after it so that tests running at once do not share it.
    const std::string escapeName = harness->writableFolder().filename().string() + "_outside";
    const std::string outside = harness->writableFolder().parent_path().string() + "/" + escapeName;
    { std::ofstream(outside) << "keep"; }
    iSaveChange = 0;
    server_list::applyServerListReply(reply(
        R"("file": "../)" + escapeName + R"(", "change": "a@1", "count": "2000000000",
           "servers": [{"no": "5", "name": "Only", "host": "game.example.com", "status": "1"}])"));
    EXPECT_EQ(iSaveChange, 0);
    std::ifstream in(outside);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep");
    std::remove(outside.c_str());

    Record record = serverRecord();
    EXPECT_EQ(record.getIntegerForKey("server_count"), 1);
    EXPECT_EQ(record.getStringForKey("server_0_url"), "game.example.com/Rivenquest.php");
    EXPECT_FALSE(record.isExistNode("server_1_id"));
}

// Entries are stored by their place in the list, counted from 0, so the slot list prepared under
// server_1 belongs to the second entry. That entry takes its new name, address and status but
// keeps its slots; the first, which had none, gets five empty ones.
TEST_F(ServerListReply, ServersAreStoredAndExistingSlotListsKept) {
    {
        Record record = serverRecord();
        record.setStringForKey("server_1_account", "a_file_android_1_0,-1,-1,-1,-1");
    }
    server_list::applyServerListReply(reply(
        R"("count": "3", "sversion": "4", "servers": [
             {"no": "1", "name": "North", "host": "north.example.com", "status": "1"},
             {"no": "2", "name": "Renamed", "host": "other.example.com:81", "status": "3"},
             {"no": "3", "name": "Bad", "host": "http://evil.example", "status": "0"}])"));
    Record record = serverRecord();
    EXPECT_EQ(record.getIntegerForKey("server_count"), 3);
    EXPECT_EQ(record.getIntegerForKey("server_version"), 4);
    EXPECT_EQ(record.getStringForKey("server_0_account"), "-1,-1,-1,-1,-1");
    EXPECT_EQ(record.getStringForKey("server_1_account"), "a_file_android_1_0,-1,-1,-1,-1");
    EXPECT_EQ(record.getStringForKey("server_1_name"), "Renamed");
    EXPECT_EQ(record.getIntegerForKey("server_1_status"), 3);
    EXPECT_EQ(record.getStringForKey("server_1_url"), "other.example.com:81/Rivenquest.php");
    // A host with a scheme is not used: the server is kept without an address, so the menu skips it.
    EXPECT_EQ(record.getStringForKey("server_2_url"), "");
    EXPECT_EQ(record.getStringForKey("server_2_name"), "Bad");
}

TEST_F(ServerListReply, ADamagedServerRecordIsRestoredFromItsBackupAndWithoutOneTheDeviceIsNew) {
    server_list::applyServerListReply(reply(R"("count": "1", "servers": [{"no": "4", "name": "A", "host": "a.example", "status": "1"}])"));
    // Each reply is one write; the second, which changes the record, keeps the first as its backup.
    server_list::applyServerListReply(reply(R"("count": "1", "servers": [{"no": "4", "name": "B", "host": "a.example", "status": "1"}])"));
    const std::string main = harness->writableFolder().string() + "/a_server_android";
    ASSERT_TRUE(std::filesystem::exists(main + "_bak"));
    // A record that lost its list: its backup is read in its place.
    {
        // The scratch record is a way to get a well-formed file that lacks the server list. Copied
        // over the main file, it tests a record that reads without error but has lost its content.
        Record partial("scratch", true);
        partial.setStringForKey("openSL", "false");
    }
    std::filesystem::copy_file(harness->writableFolder() / "scratch", main, std::filesystem::copy_options::overwrite_existing);
    // The reply carries no servers, so the list can come only from the backup. The name tells the
    // two apart: "A" is the backup's, while "B" was in the main file that was overwritten.
    EXPECT_TRUE(server_list::applyServerListReply(reply(R"("check5": "0")")));
    EXPECT_EQ(serverRecord().getIntegerForKey("server_0_id"), 4);
    EXPECT_EQ(serverRecord().getStringForKey("server_0_name"), "A");
    // A file damaged outright is read from its whole backup by the save layer itself.
    server_list::applyServerListReply(reply(R"("count": "1", "servers": [{"no": "4", "name": "B", "host": "a.example", "status": "1"}])"));
    { std::ofstream(main, std::ios::trunc) << "damaged"; }
    server_list::applyServerListReply(reply(R"("check5": "0")"));
    EXPECT_EQ(serverRecord().getIntegerForKey("server_0_id"), 4);

    // With the main file and its backup both gone there is nothing to restore from: the call
    // returns false and the record marks a new user.
    std::filesystem::remove(main);
    std::filesystem::remove(main + "_bak");
    EXPECT_FALSE(server_list::applyServerListReply(reply(R"("check5": "0")")));
    EXPECT_TRUE(serverRecord().getBoolForKey("isNewUser"));
}

TEST_F(ServerListReply, AReplyWithoutCountKeepsTheStoredList) {
    {
        Record record = serverRecord();
        record.setIntegerForKey("server_count", 2);
    }
    // The reply lists one server but no count, so the stored count of 2 stands. It is still an
    // answer from the server, hence the game does not go offline.
    server_list::applyServerListReply(reply(R"("servers": [{"no": "9", "name": "X", "host": "x.example", "status": "0"}])"));
    EXPECT_EQ(serverRecord().getIntegerForKey("server_count"), 2);
    EXPECT_FALSE(isOffline);
}

}  // namespace

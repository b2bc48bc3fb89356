// The start-up's migration of the previous save layout and its repair of the slot lists.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "src/core/configuration.h"
#include "src/save/dun_aes.h"
#include "src/save/middle.h"
#include "tests/screens/front/front_test_support.h"

namespace {

using front_test::FrontTest;

// Tests write saves and a server count, run LoadingLayer::restoreRecord() or changeRecord(), and
// read back the slot lists. A list has five comma-separated entries, each a save's file name or
// -1.
class RecordRepair : public FrontTest {
protected:
    std::string w() const { return harness->writableFolder().string() + "/"; }
    bool exists(const std::string& name) const { return std::filesystem::exists(w() + name); }

    // A complete hero save made for the server, slot and edition (area -1: none stored).
    void writeSave(const std::string& name, int serverId, int accountId, int area) {
        // The keys get a dummy "1", because the repair asks whether they are present. As in the
        // game, serverId counts from 0 and accountId from 1, so "a_file_android_1_2" matches
        // server 1 and account 3.
        Record save(name, true);
        for (const char* key : {"heroAtt", "heroEqu", "heroItemList", "heroSkillInfo", "heroMercenary", "intDiaNum",
                                "intGoldNum", "playableMapLevel", "tower_hightest_floor", "user_id", "extra_att"})
            save.setStringForKey(key, "1");
        save.setIntegerForKey("curServerId", serverId);
        save.setIntegerForKey("curAccountId", accountId);
        if (area >= 0) save.setIntegerForKey("area", area);
    }
    // The repair goes through as many servers as are counted here, so a test that forgets this
    // call gets no lists.
    void serverCount(int count) { serverRecord().setIntegerForKey("server_count", count); }
    static std::string slots(int server) {
        return serverRecord().getStringForKey(("server_" + std::to_string(server) + "_account").c_str());
    }
};

TEST_F(RecordRepair, ANewInstallationGetsEmptySlotListsAndASecondStartSkipsTheMigration) {
    LoadingLayer::changeRecord();
    EXPECT_TRUE(exists("a_server_android"));
    // An empty string is a list never filled in, unlike the five -1 entries that the repair writes
    // for a counted server.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(slots(i), "") << i;
    LoadingLayer::restoreRecord();
    EXPECT_EQ(slots(0), "") << "no server counted: nothing to repair";

    // An old-layout file that shows up later is not converted again.
    { std::ofstream(w() + "server_android") << "old"; }
    LoadingLayer::changeRecord();
    EXPECT_TRUE(exists("server_android"));
}

TEST_F(RecordRepair, ASaveIsListedOnlyInTheSlotItWasMadeFor) {
    serverCount(2);
    writeSave("a_file_android_1_2", 1, 3, 3);
    // Account 3 means slot 2, but the name says slot 1. The repair trusts the numbers inside the
    // save, so slot 1 stays -1.
    writeSave("a_file_android_1_1", 1, 3, 3);  // made for slot 2, found under slot 1
    LoadingLayer::restoreRecord();
    EXPECT_EQ(slots(0), "-1,-1,-1,-1,-1");
    EXPECT_EQ(slots(1), "-1,-1,a_file_android_1_2,-1,-1");
    EXPECT_TRUE(exists("a_file_android_1_1")) << "an unlisted save is never deleted";
}

TEST_F(RecordRepair, TheEditionTestMapsTheOldAreaCodes) {
    serverCount(1);
    struct Case {
        int area;
        int language;
        bool listed;
    };
    // Area 3 fits edition 3 directly. The old code 1 also stands for edition 3 and the old code 0
    // for edition 2, while area 2 is refused in edition 3. A save without an area is accepted.
    const Case cases[] = {{3, 3, true}, {1, 3, true}, {0, 3, false}, {0, 2, true}, {-1, 3, true}, {2, 3, false}};
    for (const Case& c : cases) {
        iLanguage = c.language;
        writeSave("a_file_android_0_0", 0, 1, c.area);
        LoadingLayer::restoreRecord();
        // Comparing the match with the expected flag covers listed and refused saves in one check.
        EXPECT_EQ(slots(0) == "a_file_android_0_0,-1,-1,-1,-1", c.listed) << "area " << c.area << " edition " << c.language;
        // Needed because writeSave() stores no area for -1: an area left in the file by the round
        // before would still be read.
        std::filesystem::remove(w() + "a_file_android_0_0");
    }
    iLanguage = 3;
    writeSave("a_file_android_0_0", 0, 1, -1);
    LoadingLayer::restoreRecord();
    EXPECT_EQ(Record("a_file_android_0_0", true).getIntegerForKey("area"), 3) << "a save without area gets the edition";
}

TEST_F(RecordRepair, AnIncompleteSaveIsJudgedByItsBackup) {
    serverCount(1);
    // The backup is whole and says account 1, which fits slot 0. The save itself lacks the hero's
    // keys and says account 4, which does not fit. The slot can therefore be listed only if the
    // backup is the one judged.
    writeSave("a_file_android_0_0_bak", 0, 1, 3);
    {
        Record save("a_file_android_0_0", true);
        save.setIntegerForKey("curServerId", 0);
        save.setIntegerForKey("curAccountId", 4);
    }
    LoadingLayer::restoreRecord();
    EXPECT_EQ(slots(0), "a_file_android_0_0,-1,-1,-1,-1");
    // Repair adds the keys a save may lack.
    Record save("a_file_android_0_0", true);
    EXPECT_TRUE(save.isExistNode("user_id"));
    EXPECT_TRUE(save.isExistNode("extra_att"));
}

TEST_F(RecordRepair, TestModeLooksForThePlainWorkFiles) {
    // Has to be set before writeSave(), since in this mode the record goes to a file ending in
    // "_tmp". The slot list still uses the name without that ending.
    isTestMode = true;
    serverCount(1);
    writeSave("a_file_android_0_1", 0, 2, 3);
    EXPECT_TRUE(exists("a_file_android_0_1_tmp"));
    LoadingLayer::restoreRecord();
    EXPECT_EQ(slots(0), "-1,a_file_android_0_1,-1,-1,-1");
}

TEST_F(RecordRepair, ThePreviousLayoutIsReencryptedUnderTheNewNames) {
    // The previous layout: "server_android" and its saves under the default key.
    const auto oldFile = [&](const std::string& name, const std::string& xml) {
        // The text goes through a temporary plain file, which is encrypted under the old name and
        // then removed, so that the folder holds only what the previous layout would have left.
        const std::string plain = w() + name + ".plain";
        std::ofstream(plain) << xml;
        ASSERT_TRUE(Middle::shared()->getRSA()->Encrypt(plain, w() + name));
        std::filesystem::remove(plain);
    };
    // The old save name appears twice, as a slot entry and as the key of the slot's summary. Both
    // have to gain the "a_" prefix, or the list would point to a summary that is not there.
    oldFile("server_android",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RecordRoot><server_count>1</server_count>"
            "<server_0_account>file_android_0_0,-1,-1,-1,-1</server_0_account>"
            "<file_android_0_0>7,2,30,1,0,</file_android_0_0></RecordRoot>\n");
    oldFile("file_android_0_0",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RecordRoot><heroName>Old</heroName></RecordRoot>\n");
    { std::ofstream(w() + "file_android_0_0_tmpComPlay.json") << "{}"; }
    {
        // The names record is a separate file keyed by save name, so its key has to move too. The
        // braces close it before the migration runs.
        Record names("name_android", false);
        names.setStringForKey("file_android_0_0", "Old");
    }
    LoadingLayer::changeRecord();
    EXPECT_FALSE(exists("server_android"));
    EXPECT_FALSE(exists("file_android_0_0"));
    // The file that belongs to the save is renamed along with it.
    EXPECT_TRUE(exists("a_file_android_0_0_tmpComPlay.json"));
    EXPECT_FALSE(exists("file_android_0_0_tmpComPlay.json"));
    Record record = serverRecord();
    EXPECT_EQ(record.getStringForKey("server_0_account"), "a_file_android_0_0,-1,-1,-1,-1");
    // Only the key changes; the summary's value is carried over as it was, and the old key reads
    // as empty.
    EXPECT_EQ(record.getStringForKey("a_file_android_0_0"), "7,2,30,1,0,");
    EXPECT_EQ(record.getStringForKey("file_android_0_0"), "");
    // Reading the hero's name through Record shows that the save was encrypted anew and not merely
    // renamed.
    EXPECT_EQ(Record("a_file_android_0_0", true).getStringForKey("heroName"), "Old");
    Record names("name_android", false);
    EXPECT_EQ(names.getStringForKey("a_file_android_0_0"), "Old");
    EXPECT_EQ(names.getStringForKey("file_android_0_0"), "");
}

}  // namespace

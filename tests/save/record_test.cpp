/*
 * Checks how Record keeps keys on disk and shares them between objects. With false as its second
 * argument a record stays a readable work file; with true it is encrypted and may have a backup.
 * The tests compare the getters with the raw or decrypted files, so a value that lives only in
 * memory cannot pass for a saved one. They also cover several objects open on one record, files
 * replaced from outside, batches, damaged files and a hero save opened as a record.
 */
#include "src/save/record.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data_base_test_support.h"
#include "save_test_support.h"
#include "src/save/dun_aes.h"
#include "src/save/middle.h"
#include "src/save/rq_data_base.h"
#include "src/save/save_backup_rules.h"

namespace {

class RecordFiles : public save_test::WritableFolderTest {
protected:
    // Decrypts the file without going through Record, so a check on this text proves what was
    // written and not what an open object remembers.
    std::string plain(const std::string& name) { return Middle::shared()->getAES()->decryptText(read(name)); }
    // Sets the keys one at a time. Outside a batch each call writes the file, which is complete
    // only after the last one.
    static void setServerKeys(Record& record, const std::string& value) {
        for (const char* key : sServerKey) record.setStringForKey(key, value);
    }
};

TEST_F(RecordFiles, APlainRecordLivesOnlyAsItsWorkFile) {
    {
        Record names("name_android", false);
        EXPECT_EQ(names.getStringForKey("a_file_android_1_0"), "");
        // The ampersand and angle brackets have to be escaped in the file and come back unchanged
        // from the getter, or the XML would break on such a name.
        names.setStringForKey("a_file_android_1_0", "Rook & <Ash>");
    }
    EXPECT_NE(read("name_android_tmp").find("<a_file_android_1_0>Rook &amp; &lt;Ash&gt;</a_file_android_1_0>"),
              std::string::npos);
    EXPECT_NE(read("name_android_tmp").find("<RecordRoot>"), std::string::npos);
    // Only encrypted records use the bare file name. A plain one keeps the "_tmp" suffix for good.
    EXPECT_FALSE(exists("name_android"));
    Record again("name_android", false);
    EXPECT_EQ(again.getStringForKey("a_file_android_1_0"), "Rook & <Ash>");
}

TEST_F(RecordFiles, AnEncryptedRecordWritesAtOnceAndLeavesNoPlainCopy) {
    {
        Record server("a_server_android", true);
        // Opening a record creates nothing. The first set call does.
        EXPECT_FALSE(exists("a_server_android_tmp"));
        server.setIntegerForKey("timeoffset", 30);
        server.setBoolForKey("IsCheckVip", true);
    }
    EXPECT_NE(plain("a_server_android").find("<IsCheckVip>true</IsCheckVip>"), std::string::npos);
    EXPECT_FALSE(exists("a_server_android_tmp"));
    Record reopened("a_server_android", true);
    EXPECT_EQ(reopened.getIntegerForKey("timeoffset"), 30);
    EXPECT_TRUE(reopened.getBoolForKey("IsCheckVip"));
}

TEST_F(RecordFiles, OnlyTheCompleteServerRecordRefreshesItsBackup) {
    Record server("a_server_android", true);
    setServerKeys(server, "A");
    // The file as it stands with every server key and without openSL. The next write moves exactly
    // this text into the backup, so the backup runs one write behind.
    const std::string fileA = read("a_server_android");
    server.setStringForKey("openSL", "1");
    EXPECT_EQ(read("a_server_android_bak"), fileA);

    // Without "server_0_url" the file is written, the backup stays and the key is logged.
    Record other("another_record", true);
    for (const char* key : sServerKey) {
        if (std::string(key) != "server_0_url") other.setStringForKey(key, "x");
    }
    // One more write after the keys. With a complete record it would refresh the backup, so the
    // missing backup below is due to the absent key.
    other.setBoolForKey("IsCheckVip", true);
    EXPECT_TRUE(exists("another_record"));
    EXPECT_FALSE(exists("another_record_bak"));
    EXPECT_TRUE(logged("server 关键key server_0_url 不存在"));
}

TEST_F(RecordFiles, AReloadWithTheBackupFlagReadsTheBackup) {
    Record server("a_server_android", true);
    setServerKeys(server, "old");
    server.setStringForKey("server_count", "new");  // backup now holds all six as "old"
    // The global flag asks for one reload from the backup. readAndDecrypt clears it again,
    // otherwise later reloads would keep going back to the older values.
    isUserBakRecord = true;
    server.readAndDecrypt(true);
    EXPECT_EQ(server.getStringForKey("server_count"), "old");
    EXPECT_FALSE(isUserBakRecord);
}

TEST_F(RecordFiles, DestroyingARecordNeverWritesAndDamageIsNotOverwritten) {
    { Record untouched("a_server_android", true); }
    // Opening and closing a record with nothing set leaves no file behind.
    EXPECT_FALSE(exists("a_server_android"));

    write("a_server_android", "garbage that is no record");
    Record damaged("a_server_android", true);
    EXPECT_FALSE(damaged.isDocumentLoaded());
    // With no document loaded the value has nowhere to go, so it is dropped: the getter gives an
    // empty text and the damaged bytes stay as they were.
    damaged.setStringForKey("server_count", "3");
    EXPECT_EQ(damaged.getStringForKey("server_count"), "");
    EXPECT_EQ(read("a_server_android"), "garbage that is no record");
}

// Needs the game data as well as the files, so it builds on DataBaseTest and carries its own
// plain.
class ServerRecordWriters : public save_test::DataBaseTest {
protected:
    std::string plain(const std::string& name) { return Middle::shared()->getAES()->decryptText(read(name)); }
};

// Seven keys are set through five objects, some opened before others wrote. If each object saved
// its own copy from the time it was opened, menu would drop openSL when it writes lastServer,
// because reply set that key after menu was opened.
TEST_F(ServerRecordWriters, WritesThroughLongAndShortLivedObjectsOnTheServerRecordKeepEachOthersKeys) {
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->getIsCheckVip();  // the game data's record, opened now and kept
    Record menu("a_server_android", true);  // the main menu's, kept while it stands
    data->setIsCheckVip(true);
    {
        Record reply("a_server_android", true);  // the server list's, for one reply
        reply.setBoolForKey("openSL", true);
    }
    menu.setIntegerForKey("lastServer", 3);
    {
        Record edit("a_server_android", true);  // a record edit
        edit.setStringsForKeys({{"timeoffset", "7"}});
    }
    data->setIsCheckBBS(true);
    {
        Record migration("a_server_android", true);  // the start-up's repair
        migration.setStringForKey("server_0_account", "-1,-1,-1,-1,-1");
    }
    menu.setIntegerForKey("lastAccount", 2);

    const std::string onDisk = plain("a_server_android");
    for (const char* element : {"<IsCheckVip>true</IsCheckVip>", "<openSL>true</openSL>", "<lastServer>3</lastServer>",
                                "<timeoffset>7</timeoffset>", "<IsCheckBBS>true</IsCheckBBS>",
                                "<server_0_account>-1,-1,-1,-1,-1</server_0_account>", "<lastAccount>2</lastAccount>"}) {
        EXPECT_NE(onDisk.find(element), std::string::npos) << element << " was dropped";
    }
    // The last write went through menu, and the game data's record shows it without being reopened
    // or reloaded.
    EXPECT_EQ(data->getServerRecord()->getIntegerForKey("lastAccount"), 2) << "every reader sees every write";
}

TEST_F(RecordFiles, AFileChangedBesideTheRecordsIsReadAgainBeforeTheNextWrite) {
    Record kept("a_server_android", true);
    kept.setStringForKey("timeoffset", "1");
    {
        // Another writer (a second copy of the game data, a migration) puts its own file in place.
        Record other("scratch", true);
        other.setStringForKey("openSL", "true");
    }
    // Copying the file bypasses Record, so no open object is told about the change. kept has to
    // notice it by itself before it writes.
    std::filesystem::copy_file(path("scratch"), path("a_server_android"), std::filesystem::copy_options::overwrite_existing);
    kept.setStringForKey("lastServer", "4");
    const std::string onDisk = plain("a_server_android");
    // openSL was only in the copied file. Had kept written from memory, the key would be gone.
    EXPECT_NE(onDisk.find("<openSL>true</openSL>"), std::string::npos);
    EXPECT_NE(onDisk.find("<lastServer>4</lastServer>"), std::string::npos);
    EXPECT_EQ(Record("a_server_android", true).getStringForKey("openSL"), "true");
}

TEST_F(RecordFiles, ABatchWritesTheRecordOnceWhenItsOutermostBatchCloses) {
    Record server("a_server_android", true);
    {
        // Holds back writes for the record and not just for this one object: the inner batch is
        // opened on another object, and its closing still writes nothing because this one remains
        // open.
        Record::Batch outer(server);
        {
            Record other("a_server_android", true);
            Record::Batch inner(other);
            setServerKeys(other, "A");
        }
        EXPECT_FALSE(exists("a_server_android")) << "nothing is written while a batch is open";
        server.setStringForKey("openSL", "true");
        // There is no file yet, so a newly opened object can get "A" only from state shared in
        // memory with the others.
        EXPECT_EQ(Record("a_server_android", true).getStringForKey("server_0_id"), "A") << "but every object reads it";
        EXPECT_FALSE(exists("a_server_android"));
    }
    const std::string onDisk = plain("a_server_android");
    EXPECT_NE(onDisk.find("<server_count>A</server_count>"), std::string::npos);
    EXPECT_NE(onDisk.find("<openSL>true</openSL>"), std::string::npos);
    EXPECT_FALSE(exists("a_server_android_bak")) << "there was no earlier file to keep";
    { Record::Batch nothingSet(server); }
    // Closing a batch in which nothing was set leaves the stored text the same.
    EXPECT_EQ(plain("a_server_android"), onDisk);
}

TEST_F(RecordFiles, ARecordCanOpenAHeroSave) {
    {
        // The block ends this counter before the save is opened as a record below, so the account
        // keys are on disk by then.
        RQUserDefault::SaveCounter batch;
        for (const char* key : sAccountKey) RQUserDefault::sharedUserDefault()->setStringForKey(key, "1");
    }
    Record save("a_file_android_1_0", true);
    // False means that the account keys were found. The empty record below gives true and logs
    // heroAtt as missing.
    EXPECT_FALSE(Utility::isUseBakRecordFromAccountWirthRecord(&save));
    xmlNode* root = nullptr;
    // Also hands back the root element through its second argument. The root here is
    // "userDefaultRoot" and not the "RecordRoot" of a plain record, so an opened file keeps its
    // own root.
    EXPECT_NE(save.getXMLNodeForKey("user_id", &root, save.document()), nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "userDefaultRoot");

    Record empty("a_file_android_9_9", true);
    EXPECT_TRUE(Utility::isUseBakRecordFromAccountWirthRecord(&empty));
    EXPECT_TRUE(logged("存档withRecord 关键key heroAtt 不存在"));
}

}  // namespace

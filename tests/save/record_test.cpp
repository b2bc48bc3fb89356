#include "src/save/record.h"

#include <gtest/gtest.h>

#include "save_test_support.h"
#include "src/save/dun_aes.h"
#include "src/save/middle.h"
#include "src/save/save_backup_rules.h"

namespace {

class RecordFiles : public save_test::WritableFolderTest {
protected:
    std::string plain(const std::string& name) { return Middle::shared()->getAES()->decryptText(read(name)); }
    static void setServerKeys(Record& record, const std::string& value) {
        for (const char* key : sServerKey) record.setStringForKey(key, value);
    }
};

TEST_F(RecordFiles, APlainRecordLivesOnlyAsItsWorkFile) {
    {
        Record names("name_android", false);
        EXPECT_EQ(names.getStringForKey("a_file_android_1_0"), "");
        names.setStringForKey("a_file_android_1_0", "Rook & <Ash>");
    }
    EXPECT_NE(read("name_android_tmp").find("<a_file_android_1_0>Rook &amp; &lt;Ash&gt;</a_file_android_1_0>"),
              std::string::npos);
    EXPECT_NE(read("name_android_tmp").find("<RecordRoot>"), std::string::npos);
    EXPECT_FALSE(exists("name_android"));
    Record again("name_android", false);
    EXPECT_EQ(again.getStringForKey("a_file_android_1_0"), "Rook & <Ash>");
}

TEST_F(RecordFiles, AnEncryptedRecordWritesAtOnceAndLeavesNoPlainCopy) {
    {
        Record server("a_server_android", true);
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
    const std::string fileA = read("a_server_android");
    server.setStringForKey("openSL", "1");
    EXPECT_EQ(read("a_server_android_bak"), fileA);

    // Without "server_0_url" the file is written, the backup stays and the key is logged.
    Record other("another_record", true);
    for (const char* key : sServerKey) {
        if (std::string(key) != "server_0_url") other.setStringForKey(key, "x");
    }
    other.setBoolForKey("IsCheckVip", true);
    EXPECT_TRUE(exists("another_record"));
    EXPECT_FALSE(exists("another_record_bak"));
    EXPECT_TRUE(logged("server 关键key server_0_url 不存在"));
}

TEST_F(RecordFiles, AReloadWithTheBackupFlagReadsTheBackup) {
    Record server("a_server_android", true);
    setServerKeys(server, "old");
    server.setStringForKey("server_count", "new");  // backup now holds all six as "old"
    isUserBakRecord = true;
    server.readAndDecrypt(true);
    EXPECT_EQ(server.getStringForKey("server_count"), "old");
    EXPECT_FALSE(isUserBakRecord);
}

TEST_F(RecordFiles, DestroyingARecordNeverWritesAndDamageIsNotOverwritten) {
    { Record untouched("a_server_android", true); }
    EXPECT_FALSE(exists("a_server_android"));

    write("a_server_android", "garbage that is no record");
    Record damaged("a_server_android", true);
    EXPECT_FALSE(damaged.isDocumentLoaded());
    damaged.setStringForKey("server_count", "3");
    EXPECT_EQ(damaged.getStringForKey("server_count"), "");
    EXPECT_EQ(read("a_server_android"), "garbage that is no record");
}

TEST_F(RecordFiles, ARecordCanOpenAHeroSave) {
    {
        RQUserDefault::SaveCounter batch;
        for (const char* key : sAccountKey) RQUserDefault::sharedUserDefault()->setStringForKey(key, "1");
    }
    Record save("a_file_android_1_0", true);
    EXPECT_FALSE(Utility::isUseBakRecordFromAccountWirthRecord(&save));
    xmlNode* root = nullptr;
    EXPECT_NE(save.getXMLNodeForKey("user_id", &root, save.document()), nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "userDefaultRoot");

    Record empty("a_file_android_9_9", true);
    EXPECT_TRUE(Utility::isUseBakRecordFromAccountWirthRecord(&empty));
    EXPECT_TRUE(logged("存档withRecord 关键key heroAtt 不存在"));
}

}  // namespace

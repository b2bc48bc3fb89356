/*
 * Tests the key and value store behind the save file: an XML document held in memory and written
 * out encrypted. A set changes the document and writes it at once, unless a SaveCounter is open,
 * in which case the write waits for the outermost counter to close. Before a complete save
 * replaces the file, the previous content becomes the backup. The store keeps the path it was
 * opened with, so changing sCurRecordFile takes effect only after a purge. The tests therefore
 * reopen the store whenever they want to see what reached the disk.
 */
#include "src/save/rq_user_default.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "save_test_support.h"
#include "src/save/dun_aes.h"
#include "src/save/middle.h"
#include "src/save/record.h"
#include "src/save/save_backup_rules.h"

namespace {

constexpr char kSave[] = "a_file_android_1_0";

class SaveStore : public save_test::WritableFolderTest {
protected:
    RQUserDefault* store() { return RQUserDefault::sharedUserDefault(); }
    std::string plainSave(const std::string& name = kSave) {
        return Middle::shared()->getAES()->decryptText(read(name));
    }
    // Dropping the object and fetching it again forces a read from disk, so a check made after
    // this call sees the file and not values left in memory.
    void reopen() {
        RQUserDefault::purgeSharedUserDefault();
        store();
    }
    void setAllAccountKeys(const std::string& value) {
        // The batch puts every account key into a single write. Without it each key would cause
        // its own write, the early ones with an incomplete set, and the backup tests could not
        // tell one save from the next.
        RQUserDefault::SaveCounter batch;
        for (const char* key : sAccountKey) store()->setStringForKey(key, value);
    }
};

TEST_F(SaveStore, ASetOutsideABatchWritesTheEncryptedFileAtOnce) {
    store()->setIntegerForKey("intGoldNum", 120);
    EXPECT_NE(plainSave().find("<intGoldNum>120</intGoldNum>"), std::string::npos);
    EXPECT_NE(plainSave().find("<userDefaultRoot>"), std::string::npos);
    // Outside test mode no plain working file may be left beside the encrypted one.
    EXPECT_FALSE(exists(std::string(kSave) + "_tmp"));
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("intGoldNum"), 120);
}

TEST_F(SaveStore, BatchesWriteOnceAtTheOutermostClose) {
    // The store is opened before the count is taken, so that nothing done by opening it can count
    // as a write of the batch.
    store();
    const unsigned long before = RQUserDefault::writeCount();
    {
        RQUserDefault::SaveCounter outer;
        store()->setIntegerForKey("a", 1);
        {
            RQUserDefault::SaveCounter inner(2);
            store()->setIntegerForKey("b", 2);
        }
        store()->setIntegerForKey("c", 3);
        // The inner counter has closed by now and a third value is set, yet nothing is written and
        // the save file does not exist, because the outer counter is still open.
        EXPECT_EQ(RQUserDefault::writeCount(), before);
        EXPECT_FALSE(exists(kSave));
    }
    EXPECT_EQ(RQUserDefault::writeCount(), before + 1);
    { RQUserDefault::SaveCounter nothingSet(2); }
    { RQUserDefault::SaveCounter nothingSet; }
    // A counter that closes with no change waiting writes nothing.
    EXPECT_EQ(RQUserDefault::writeCount(), before + 1);
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("a") + store()->getIntegerForKey("b") + store()->getIntegerForKey("c"), 6);
}

TEST_F(SaveStore, ValuesKeepTheirEncodingsAndRoundTrip) {
    // This text holds what XML handling easily damages: markup characters, both quotes, the end
    // mark of a CDATA section, multi-byte characters, a line feed and spaces at the end.
    const std::string awkward = "A & B <c> \"q\" 'x' ]]> caf\xC3\xA9 \xE5\xAD\x98\xE6\xA1\xA3 \n  two  ";
    {
        RQUserDefault::SaveCounter batch;
        store()->setDoubleForKey("d", 1.5);
        store()->setFloatForKey("f", 0.25f);
        store()->setIntegerForKey("i", -42);
        store()->setBoolForKey("t", true);
        store()->setBoolForKey("n", false);
        store()->setStringForKey("s", awkward);
        // A value of spaces only needs care, since XML readers often drop text that is all white
        // space.
        store()->setStringForKey("blank", "   ");
        store()->setStringForKey("empty", "");
        store()->setStringForKey("num1", "12abc");
        store()->setStringForKey("num2", "abc");
        store()->setStringForKey("b1", "TRUE");
        store()->setStringForKey("b2", "1");
    }
    reopen();
    // Doubles are stored as text with six decimals, so 1.5 becomes "1.500000" and reads back as
    // 1.5.
    EXPECT_EQ(store()->getStringForKey("d"), "1.500000");
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("d"), 1.5);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("f"), 0.25f);
    EXPECT_EQ(store()->getIntegerForKey("i"), -42);
    EXPECT_TRUE(store()->getBoolForKey("t"));
    EXPECT_EQ(store()->getStringForKey("n"), "false");
    EXPECT_EQ(store()->getStringForKey("s"), awkward);
    EXPECT_EQ(store()->getStringForKey("blank"), "   ");
    EXPECT_TRUE(store()->isExistNode("empty"));
    EXPECT_EQ(store()->getStringForKey("empty"), "");
    // Numbers are read from the leading digits: "12abc" gives 12 and "abc", having none, gives 0.
    EXPECT_EQ(store()->getIntegerForKey("num1"), 12);
    EXPECT_EQ(store()->getIntegerForKey("num2"), 0);
    // Neither "TRUE" nor "1" counts as true, so a flag written as text by hand has to match the
    // store's own spelling.
    EXPECT_FALSE(store()->getBoolForKey("b1"));
    EXPECT_FALSE(store()->getBoolForKey("b2"));
    // Absent keys and a null key read as defaults.
    EXPECT_FALSE(store()->isExistNode("absent"));
    EXPECT_EQ(store()->getStringForKey("absent"), "");
    EXPECT_EQ(store()->getIntegerForKey(nullptr), 0);
    EXPECT_FALSE(store()->getBoolForKey("absent"));
}

TEST_F(SaveStore, TextXmlCannotHoldNeverBlocksLaterWrites) {
    struct Case {
        const char* what;
        std::string value;
        std::string stored;
    };
    // The first literal is split because a hex escape takes in all hex digits that follow, and "b"
    // is one. The length 4 keeps its four characters, and the zero byte is added separately. In
    // the broken sequences each bad byte becomes one replacement character (EF BF BD): the cut
    // sequence of two bytes gives two, the surrogate of three bytes gives three.
    const Case cases[] = {
        {"controls are dropped", std::string("a\x01" "b\x1f", 4) + std::string(1, '\0') + "c", "abc"},
        {"tab, line feed and carriage return stay", "a\tb\nc\rd", "a\tb\nc\rd"},
        {"a stray continuation byte", "x\x80y", "x\xEF\xBF\xBDy"},
        {"a cut sequence", "z\xE5\xAD", "z\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"an encoded surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"four-byte text", "\xF0\x9F\x8E\xB2", "\xF0\x9F\x8E\xB2"},
    };
    for (const Case& c : cases) {
        store()->setStringForKey("v", c.value);
        EXPECT_TRUE(RQUserDefault::lastWriteSucceeded()) << c.what;
        reopen();
        EXPECT_EQ(store()->getStringForKey("v"), c.stored) << c.what;
    }
}

TEST_F(SaveStore, ARecoveredSaveKeepsOnlyItsEntriesAndStaysWritable) {
    // The text breaks off inside an open element and the root is never closed, so only a forgiving
    // read gets anything from it. Of the two gold entries the first, 5, wins.
    const std::string plain = "<?xml version=\"1.0\"?>\n<userDefaultRoot><gold>5</gold><?odd thing?><!-- c -->"
                              "<nested>a<b>c</b>d</nested><gold>6</gold><cut>x";
    write(kSave, Middle::shared()->getAES()->encryptText(plain));
    EXPECT_EQ(store()->getIntegerForKey("gold"), 5);
    // The text of child elements is joined in document order, so "a", "c" and "d" give "acd".
    EXPECT_EQ(store()->getStringForKey("nested"), "acd");
    store()->setIntegerForKey("later", 1);
    EXPECT_TRUE(RQUserDefault::lastWriteSucceeded());
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("later"), 1);
    EXPECT_EQ(store()->getIntegerForKey("gold"), 5);
    // The rewrite keeps only keys and values, so the processing instruction is gone from the file.
    EXPECT_EQ(plainSave().find("odd thing"), std::string::npos);
}

TEST_F(SaveStore, KeysKeepTheirFirstPositionAndBadNamesAreRefused) {
    {
        RQUserDefault::SaveCounter batch;
        store()->setIntegerForKey("first", 1);
        store()->setIntegerForKey("second", 2);
        // Setting a key again replaces its value in place: "first" ends as 3 but still stands
        // ahead of "second".
        store()->setIntegerForKey("first", 3);
        store()->setIntegerForKey("m1_2_3", 4);
        store()->setIntegerForKey("npcPractice.json", 5);
        // Dots, digits and underscores may appear in an XML element name, but spaces may not. The
        // key with spaces is logged and skipped, the null key is ignored, and the rest of the
        // batch is still saved.
        store()->setIntegerForKey("not a name", 6);
        store()->setIntegerForKey(nullptr, 7);
    }
    const std::string text = plainSave();
    EXPECT_LT(text.find("<first>3</first>"), text.find("<second>2</second>"));
    EXPECT_LT(text.find("<second>"), text.find("<m1_2_3>4</m1_2_3>"));
    EXPECT_NE(text.find("<npcPractice.json>5</npcPractice.json>"), std::string::npos);
    EXPECT_TRUE(logged("not a name"));
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("m1_2_3"), 4);
}

TEST_F(SaveStore, OnlyACompleteSaveRefreshesTheBackup) {
    const std::string bak = std::string(kSave) + "_bak";
    setAllAccountKeys("A");
    const std::string fileA = read(kSave);
    setAllAccountKeys("B");
    // The backup is byte for byte the file that stood there before the second write, not a fresh
    // encryption of its values.
    EXPECT_EQ(read(bak), fileA);
    EXPECT_NE(plainSave().find("<user_id>B</user_id>"), std::string::npos);
    // Complete writes A then B: the backup holds A.
    EXPECT_NE(plainSave(bak).find("<user_id>A</user_id>"), std::string::npos);

    // A save without "user_id" is still written but keeps the last complete backup.
    RQUserDefault::purgeSharedUserDefault();
    // The name changes after the purge, because an open store would go on writing to the file it
    // was read from. A complete backup is then put in place by hand for the new name.
    sCurRecordFile = "a_file_android_1_1";
    write("a_file_android_1_1_bak", fileA);
    {
        RQUserDefault::SaveCounter batch;
        for (const char* key : sAccountKey) {
            if (std::string(key) != "user_id") store()->setStringForKey(key, "C");
        }
    }
    // This set is a second write of the incomplete save. It reaches the main file, and the backup
    // again stays as it was.
    store()->setStringForKey("heroAtt", "D");
    EXPECT_NE(plainSave("a_file_android_1_1").find("<heroAtt>D</heroAtt>"), std::string::npos);
    EXPECT_EQ(read("a_file_android_1_1_bak"), fileA);
    EXPECT_TRUE(logged("存档 关键key user_id 不存在"));
}

TEST_F(SaveStore, AWriteThatChangesNothingKeepsTheOlderBackup) {
    setAllAccountKeys("A");
    setAllAccountKeys("B");
    const std::string backupA = read(std::string(kSave) + "_bak");
    // The same values again: the save is written, but the backup still holds A, not a copy of B.
    setAllAccountKeys("B");
    // Had this write refreshed the backup, save and backup would both hold B and the last
    // different state would be lost.
    EXPECT_EQ(read(std::string(kSave) + "_bak"), backupA);
    setAllAccountKeys("C");
    // The next real change moves the backup on by one step: C is in the save, so B is in the
    // backup.
    EXPECT_NE(plainSave(std::string(kSave) + "_bak").find("<user_id>B</user_id>"), std::string::npos);
}

TEST_F(SaveStore, ASetThatSkipsTheCounterNeverWritesByItself) {
    store()->setIntegerForKey("gold", 1);
    const std::string before = read(kSave);
    const unsigned long writes = RQUserDefault::writeCount();
    setValueForKeySkipCounter("gold", "2");
    setValueForKeySkipCounter("fresh", "3");
    setValueForKeySkipCounter(nullptr, "4");
    { RQUserDefault::SaveCounter nothingElseSet; }
    // These sets change the values in memory but mark nothing as waiting, so closing a counter
    // finds no reason to write. The null key is accepted without effect.
    EXPECT_EQ(RQUserDefault::writeCount(), writes);
    EXPECT_EQ(read(kSave), before);
    EXPECT_EQ(store()->getIntegerForKey("gold"), 2);
    EXPECT_EQ(store()->getIntegerForKey("fresh"), 3);
    // The next write that something else causes carries the values along.
    store()->setIntegerForKey("other", 5);
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("gold"), 2);
    EXPECT_EQ(store()->getIntegerForKey("fresh"), 3);
}

TEST_F(SaveStore, AnUnparsableSaveLeavesTheStoreInertAndTheFilesUntouched) {
    write(kSave, "this is not an encrypted save at all, just noise");
    write(std::string(kSave) + "_bak", "backup bytes");
    EXPECT_FALSE(RQUserDefault::sharedUserDefault() == nullptr);
    EXPECT_FALSE(RQUserDefault::isDocumentLoaded());
    const unsigned long before = RQUserDefault::writeCount();
    store()->setIntegerForKey("intGoldNum", 5);
    // With no document loaded a set is dropped, so the value reads as 0. If it were written, a
    // nearly empty save would replace the file that could not be read.
    EXPECT_EQ(store()->getIntegerForKey("intGoldNum"), 0);
    EXPECT_EQ(RQUserDefault::writeCount(), before);
    EXPECT_EQ(read(kSave), "this is not an encrypted save at all, just noise");
    EXPECT_EQ(read(std::string(kSave) + "_bak"), "backup bytes");
    EXPECT_FALSE(exists(std::string(kSave) + "_tmp"));
}

TEST_F(SaveStore, TheBackupIsReadWhenAskedAndTheFlagIsCleared) {
    setAllAccountKeys("old");
    // The second complete write is what leaves "old" in the backup.
    setAllAccountKeys("new");
    // A main file that reads cleanly but lacks the account keys.
    write(kSave, Middle::shared()->getAES()->encryptText("<?xml version=\"1.0\"?>\n<userDefaultRoot><gold>1</gold></userDefaultRoot>\n"));
    RQUserDefault::purgeSharedUserDefault();
    {
        // The save repair's test: the damaged file lacks the account keys, so the backup is read.
        Record check(kSave, true);
        ASSERT_TRUE(Utility::isUseBakRecordFromAccountWirthRecord(&check));
    }
    // The flag is used up by the next opening of the store, which reads the backup and clears it,
    // so later openings go back to the main file.
    isUserBakRecord = true;
    store();
    EXPECT_EQ(store()->getStringForKey("user_id"), "old");
    EXPECT_FALSE(isUserBakRecord);
}

TEST_F(SaveStore, TestModeKeepsThePlainWorkFileAsTheSave) {
    isTestMode = true;
    // The store is opened again after the mode is set, so that it works on the plain file from the
    // start.
    reopen();
    const std::string work = std::string(kSave) + "_tmp";
    store()->setIntegerForKey("x", 1);
    EXPECT_NE(read(work).find("<x>1</x>"), std::string::npos);
    setAllAccountKeys("T");
    EXPECT_NE(read(work).find("<user_id>T</user_id>"), std::string::npos);
    // In test mode the backup equals the file just written, "T" included, whereas the encrypted
    // save keeps the state before it.
    EXPECT_EQ(read(std::string(kSave) + "_bak"), read(work));
    EXPECT_FALSE(exists(kSave));
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("x"), 1);
}

TEST_F(SaveStore, AFailedWriteKeepsThePreviousFileAndStaysPending) {
    store()->setIntegerForKey("gold", 1);
    const std::string before = read(kSave);
    // Something in the way of the temporary file makes the next write fail.
    std::filesystem::create_directory(save_io::partialPathFor(path(kSave)));
    store()->setIntegerForKey("gold", 2);
    EXPECT_FALSE(RQUserDefault::lastWriteSucceeded());
    EXPECT_EQ(read(kSave), before);
    std::filesystem::remove(save_io::partialPathFor(path(kSave)));
    { RQUserDefault::SaveCounter retry; }
    // The counter closed without a new set, yet it wrote, because the failed change was still
    // waiting. The value 2 reaches the disk once the obstacle is gone.
    EXPECT_TRUE(RQUserDefault::lastWriteSucceeded());
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("gold"), 2);
}

TEST_F(SaveStore, WritesGoToTheAccountThatWasRead) {
    store()->setIntegerForKey("gold", 7);
    sCurRecordFile = "a_file_android_2_0";
    store()->setIntegerForKey("gold", 8);
    // Changing the name alone must not redirect writes; otherwise the first account's gold would
    // end up in the second account's file.
    EXPECT_FALSE(exists("a_file_android_2_0"));
    EXPECT_NE(plainSave().find("<gold>8</gold>"), std::string::npos);
    reopen();  // a purge switches accounts
    // The second account has no file yet, so after the purge its gold reads as the default 0.
    EXPECT_EQ(store()->getIntegerForKey("gold"), 0);
    EXPECT_EQ(RQUserDefault::getEncryptFilePath(), path("a_file_android_2_0"));
}

}  // namespace

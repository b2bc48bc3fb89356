// The hero-name record damaged on the device: each damage of its work file, of its backup, or of
// both, keeps the names or reads them as absent, never garbled.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "save_test_support.h"
#include "src/save/record.h"
#include "src/save/save_file_io.h"

namespace {

// Writes names through Record, then changes the work file, the backup or the digest file directly
// by path. Each test does its damage while no Record made here is alive, and opens a new one to
// see what can still be read.
class NameRecordDamage : public save_test::WritableFolderTest {
protected:
    void remove(const std::string& name) { save_io::removeFile(path(name)); }
    // Clears all three files between rounds. A good backup left from an earlier round could
    // otherwise supply the names and hide a failure.
    void removeAll() {
        for (const char* name : {"name_android_tmp", "name_android_bak", "name_android_md5"}) remove(name);
    }
    // Sets the names in two separate calls, so the second name shows whether the backup also holds
    // the latest change and not just the first.
    void writeNames() {
        Record names("name_android", false);
        names.setStringForKey("a_file_android_0_0", "Rook");
        names.setStringForKey("a_file_android_1_0", "Ashveil");
    }
};

using Damage = std::function<std::string(const std::string&)>;

TEST_F(NameRecordDamage, EveryDamageKeepsTheNamesOrReadsThemAsAbsent) {
    const Damage cut = [](const std::string& s) { return s.substr(0, s.size() / 2); };
    // Keeps the length of the text, so a check of the size alone would not notice the damage.
    const Damage garbage = [](const std::string& s) { return std::string(s.size(), '\x9c'); };
    const Damage flipped = [](const std::string& s) {
        std::string t = s;
        // The offset 2 lands on the "h", whose code 0x68 becomes 0x69, an "i". An XML parser
        // accepts the result, so the change shows only when the text is checked against its
        // digest.
        t[t.find("Ashveil") + 2] ^= 0x01;  // "Asiveil": still well-formed
        return t;
    };
    const Damage empty = [](const std::string&) { return std::string(); };
    const struct {
        const char* what;
        Damage damage;
    } damages[] = {{"cut in half", cut}, {"garbage", garbage}, {"a flipped letter", flipped}, {"emptied", empty}};
    int kept = 0, absent = 0;
    for (const auto& d : damages) {
        for (const bool backupToo : {false, true}) {
            SCOPED_TRACE(std::string(d.what) + (backupToo ? ", backup too" : ""));
            removeAll();
            writeNames();
            // The digest file is left as written in every round, so it still describes the
            // undamaged text.
            write("name_android_tmp", d.damage(read("name_android_tmp")));
            // The backup is damaged from its own text with the same function, so neither file
            // holds the full names any more.
            if (backupToo) write("name_android_bak", d.damage(read("name_android_bak")));
            Record names("name_android", false);
            const std::string first = names.getStringForKey("a_file_android_0_0");
            const std::string second = names.getStringForKey("a_file_android_1_0");
            if (backupToo) {
                EXPECT_EQ(first, "");
                EXPECT_EQ(second, "");
                ++absent;
            } else {
                // With only the work file damaged, both names have to come from the backup.
                EXPECT_EQ(first, "Rook");
                EXPECT_EQ(second, "Ashveil");
                ++kept;
            }
        }
    }
    // Four kinds of damage, each with and without the backup, make eight rounds. The counts show
    // that both branches ran for every kind.
    EXPECT_EQ(kept, 4);
    EXPECT_EQ(absent, 4);
}

TEST_F(NameRecordDamage, AMissingWorkFileOrAGarbledDigestFileLosesNoName) {
    writeNames();
    remove("name_android_tmp");
    EXPECT_EQ(Record("name_android", false).getStringForKey("a_file_android_1_0"), "Ashveil");
    // Writing again brings the work file back, so the next case differs from a healthy record only
    // in its digest file.
    writeNames();
    write("name_android_md5", "\x9c\x9c");
    EXPECT_EQ(Record("name_android", false).getStringForKey("a_file_android_1_0"), "Ashveil");
    // A record written before the backup and digests were kept reads as it is.
    removeAll();
    write("name_android_tmp", "<?xml version=\"1.0\"?>\n<RecordRoot><a_file_android_0_0>Old</a_file_android_0_0></RecordRoot>\n");
    EXPECT_EQ(Record("name_android", false).getStringForKey("a_file_android_0_0"), "Old");
}

TEST_F(NameRecordDamage, AWriteCutBetweenItsFilesKeepsTheOldOrTheNewName) {
    writeNames();
    // Kept so that the old text can be put back after the new name is written. What then remains
    // of the later write is its digest file.
    const std::string before = read("name_android_tmp");
    { Record("name_android", false).setStringForKey("a_file_android_1_0", "Quill"); }
    // Cut after the digest: the work file is still the old text, the backup too.
    write("name_android_tmp", before);
    write("name_android_bak", before);
    // The digest file was last written for "Quill", yet the older text must be read and not
    // rejected as damaged.
    EXPECT_EQ(Record("name_android", false).getStringForKey("a_file_android_1_0"), "Ashveil");
}

}  // namespace

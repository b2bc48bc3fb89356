/*
 * Checks the file digest and the file copy against real files in a writable folder. The digest
 * tests cover its text, the comparison with an expected digest and the log line of a mismatch; the
 * copy test covers the contents, the return codes and the printed errors.
 */
#include <gtest/gtest.h>

#include "save_test_support.h"
#include "src/save/middle.h"
#include "src/save/save_backup_rules.h"

namespace {

class FileDigest : public save_test::WritableFolderTest {};

TEST_F(FileDigest, DigestsAreUpperCaseMd5AndEmptyForNothing) {
    write("abc", "abc");
    write("empty", "");
    Middle* middle = Middle::shared();
    EXPECT_EQ(middle->getFileMD5(path("abc")), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(middle->getFileMD5(path("empty")), "");
    EXPECT_EQ(middle->getFileMD5(path("missing")), "");

    EXPECT_TRUE(middle->DunMD5(path("abc"), "900150983CD24FB0D6963F7D28E17F72"));
    // This must come before the mismatch below, whose log line would make it fail.
    EXPECT_FALSE(logged("had changed"));
    EXPECT_FALSE(middle->DunMD5(path("abc"), "900150983cd24fb0d6963f7d28e17f72"));  // exact text only
    EXPECT_TRUE(logged("tobrenk File " + path("abc") + " had changed!"));
    // A missing or empty file never passes, not even against an empty digest.
    EXPECT_FALSE(middle->DunMD5(path("missing"), ""));
    EXPECT_FALSE(middle->DunMD5(path("empty"), ""));
}

TEST_F(FileDigest, CopiesAreWholeAndFailuresSaySo) {
    // The "end" after 10000 equal bytes shows up a copy that loses its tail.
    write("source", std::string(10000, 'z') + "end");
    EXPECT_EQ(Utility::cpfile(path("source"), path("copy")), 0);
    EXPECT_EQ(read("copy"), read("source"));
    EXPECT_TRUE(Utility::isExistFile(path("copy")));

    testing::internal::CaptureStdout();
    EXPECT_EQ(Utility::cpfile(path("missing"), path("copy")), -1);
    EXPECT_EQ(Utility::cpfile(path("source"), path("no_such_folder/copy")), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot open source file.\nCannot open destination file.\n");
    // The failed copy from a missing source named this same target, so it must not have emptied
    // it.
    EXPECT_EQ(read("copy"), read("source"));
    EXPECT_FALSE(Utility::isExistFile(path("missing")));
}

}  // namespace

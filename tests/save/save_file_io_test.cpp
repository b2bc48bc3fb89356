/*
 * Checks how a save file is replaced: the bytes go to a partial file that is then renamed over the
 * target. A folder placed at the target path makes the rename fail, first for the file helpers and
 * then for the store, whose failed write has to show in its status and in the log.
 */
#include "src/save/save_file_io.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "save_test_support.h"

namespace {

class SaveFileIo : public save_test::WritableFolderTest {};

TEST_F(SaveFileIo, AFailedRenameIsReportedAsOneAndLeavesNoTemporaryFile) {
    // A folder cannot be replaced by a file: everything but the rename succeeds.
    std::filesystem::create_directory(path("taken"));
    // Shows afterwards that the failed replacement left the folder's content alone.
    write("taken/inside", "kept");
    EXPECT_EQ(save_io::replaceFile(path("taken"), "new bytes"), save_io::WriteOutcome::RenameFailed);
    EXPECT_STREQ(save_io::describe(save_io::WriteOutcome::RenameFailed), "rename failed");
    EXPECT_FALSE(exists(save_io::partialPathFor("taken")));
    EXPECT_EQ(read("taken/inside"), "kept");
    EXPECT_FALSE(save_io::writeFileAtomically(path("taken"), "new bytes"));

    write("source", "bytes");
    testing::internal::CaptureStdout();
    EXPECT_EQ(save_io::copyFileReporting(path("source"), path("taken")), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot replace destination file.\n");

    // Nothing in the way: written, flushed and renamed.
    EXPECT_EQ(save_io::replaceFile(path("free"), "new bytes"), save_io::WriteOutcome::Written);
    EXPECT_EQ(read("free"), "new bytes");
    EXPECT_FALSE(exists(save_io::partialPathFor("free")));
}

TEST_F(SaveFileIo, AWriteOfAFailedSaveNamesWhatFailed) {
    std::filesystem::create_directory(path(sCurRecordFile));
    // The folder occupies the store's own file name before the store is first opened. Setting one
    // key outside a batch is then enough to cause a write.
    write(sCurRecordFile + "/inside", "kept");
    RQUserDefault::sharedUserDefault()->setIntegerForKey("gold", 1);
    EXPECT_FALSE(RQUserDefault::lastWriteSucceeded());
    EXPECT_TRUE(logged("save write failed (rename failed)"));
}

}  // namespace

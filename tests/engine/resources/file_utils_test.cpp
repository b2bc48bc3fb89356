/*
 * Checks how FileUtils resolves paths, reads files, reports missing ones and prepares the writable
 * folder. Each test gets a temporary folder as asset root, named after the process so that
 * parallel runs stay apart. FileUtils is one shared instance, so settings changed here have to be
 * put back.
 */
#include "engine/resources/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/resources/log_capture.h"

namespace {

using engine::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("file_utils_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "word");
        // The length is given because the data holds a zero byte, and the CR LF pair would reveal
        // any text translation.
        std::ofstream(root_ / "word" / "bytes.bin", std::ios::binary).write("a\0\r\nb", 5);
        previousRoot_ = files().getAssetRoot();
        files().setAssetRoot(root_.string() + "/");
    }
    void TearDown() override {
        files().setAssetRoot(previousRoot_);
        // Restored here so that a test that stops early cannot leave the notice off for later
        // ones.
        files().setPopupNotify(true);
        std::filesystem::remove_all(root_);
    }
    static FileUtils& files() { return FileUtils::getInstance(); }

    std::filesystem::path root_;
    std::string previousRoot_;
};

TEST_F(FileUtilsTest, FullPathPutsRelativePathsBelowTheRootAndKeepsAbsoluteOnes) {
    EXPECT_EQ(files().fullPathFromRelativePath("word/x.plist"), root_.string() + "/word/x.plist");
    EXPECT_EQ(files().fullPathFromRelativePath("/abs/y.png"), "/abs/y.png");
    // An empty path stays empty instead of turning into the root folder.
    EXPECT_EQ(files().fullPathFromRelativePath(""), "");
}

TEST_F(FileUtilsTest, ReadsWholeFilesInBinary) {
    auto data = files().getFileData("word/bytes.bin");
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, std::string("a\0\r\nb", 5));
    EXPECT_TRUE(files().isFileExist("word/bytes.bin"));
    EXPECT_FALSE(files().isFileExist("word"));  // a folder is no file
    EXPECT_FALSE(files().isFileExist("word/none.bin"));
}

TEST_F(FileUtilsTest, MissingFileLogsOnlyWhileTheNoticeIsOn) {
    {
        // This capture must end before the next begins, since its destructor clears the one log
        // sink.
        testing_support::LogCapture log;
        EXPECT_FALSE(files().getFileData("word/none.json"));
        EXPECT_TRUE(log.contains("none.json"));
    }
    files().setPopupNotify(false);
    testing_support::LogCapture log;
    EXPECT_FALSE(files().getFileData("word/none.json"));
    EXPECT_FALSE(files().getFileData("word"));  // folders cannot be read either
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileUtilsTest, WritablePathEndsInSlashAndIsCreated) {
    const std::string previous = files().getWritablePath();
    // Passed without a final slash, which the getter is expected to add.
    files().setWritablePath((root_ / "save").string());
    EXPECT_EQ(files().getWritablePath(), (root_ / "save").string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "save"));
    // Put back before TearDown deletes the folder.
    files().setWritablePath(previous);
}

}  // namespace

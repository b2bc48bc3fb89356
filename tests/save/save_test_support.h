/*
 * Gives the save tests a fixture with its own temporary folder, and helpers that take names
 * relative to it. SetUp points the engine and the store at that folder and gathers log lines for
 * the tests to search; TearDown undoes this and deletes the folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "src/save/rq_user_default.h"
#include "src/core/configuration.h"
#include "src/save/save_file_io.h"
#include "src/core/configuration.h"

namespace save_test {

// A fresh writable folder per test, the save switches off and the store closed on both ends.
class WritableFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rq_save_test_XXXXXX";
        // mkdtemp writes the final name into the array, so the pattern cannot be a string literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        engine::FileUtils::getInstance().setWritablePath(folder_);
        resetConfigurationGlobals();
        sCurRecordFile = "a_file_android_1_0";
        RQUserDefault::purgeSharedUserDefault();
        engine::setLogSink(&WritableFolderTest::collect, this);
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture and has to go before the fixture does.
        engine::setLogSink(nullptr, nullptr);
        RQUserDefault::purgeSharedUserDefault();
        std::filesystem::remove_all(folder_);
    }

    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    bool exists(const std::string& name) const { return save_io::fileExists(path(name)); }
    std::string read(const std::string& name) const { return save_io::readWholeFile(path(name)).value_or("<missing>"); }
    // A failed ASSERT here returns from this helper only; the test goes on, marked as failed.
    void write(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(save_io::writeFileAtomically(path(name), bytes));
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : logLines_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::string folder_;
    std::vector<std::string> logLines_;

private:
    static void collect(const std::string& line, void* self) {
        static_cast<WritableFolderTest*>(self)->logLines_.push_back(line);
    }
};

}  // namespace save_test

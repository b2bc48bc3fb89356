#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "save_test_support.h"

namespace {

constexpr int kKeys = 40;

std::string keyName(int i) { return "key_" + std::to_string(i); }

// One generation: every key holds the same text, so a torn save shows as mixed generations.
void writeGeneration(int generation) {
    RQUserDefault::SaveCounter batch;
    const std::string value = "generation " + std::to_string(generation) + std::string(3000, '.');
    for (int i = 0; i < kKeys; ++i) RQUserDefault::sharedUserDefault()->setStringForKey(keyName(i).c_str(), value);
}

class SaveCrash : public save_test::WritableFolderTest {};

TEST_F(SaveCrash, AKilledWriteLeavesTheOldOrTheNewSaveNeverATornOne) {
    // Kill times are set from how long one write takes here, so that they land before, inside
    // and after writes on a fast machine and a loaded one alike.
    const auto start = std::chrono::steady_clock::now();
    writeGeneration(0);
    const auto oneWrite = std::chrono::steady_clock::now() - start;
    RQUserDefault::purgeSharedUserDefault();
    std::set<std::string> seen;
    for (int round = 0; round < 60; ++round) {
        // The child reports each finished save through a pipe; the kill comes after the first one,
        // so every round has a save of its own to find however slowly a loaded machine writes.
        int finished[2];
        ASSERT_EQ(pipe(finished), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(finished[0]);
            for (int generation = 1;; ++generation) {
                writeGeneration(round * 100000 + generation);
                const char tick = 1;
                if (::write(finished[1], &tick, 1) != 1) _exit(1);
            }
        }
        close(finished[1]);
        char tick = 0;
        ASSERT_EQ(::read(finished[0], &tick, 1), 1) << "round " << round;
        // Kill times spread evenly over 0 to 2 further writes (golden-ratio steps).
        const double phase = round * 0.6180339887 - static_cast<int>(round * 0.6180339887);
        std::this_thread::sleep_for(oneWrite * (2.0 * phase));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        close(finished[0]);  // only now, so the child never dies of a closed pipe instead of the kill

        RQUserDefault::purgeSharedUserDefault();
        RQUserDefault* store = RQUserDefault::sharedUserDefault();
        ASSERT_TRUE(RQUserDefault::isDocumentLoaded()) << "round " << round;
        const std::string first = store->getStringForKey(keyName(0).c_str());
        ASSERT_FALSE(first.empty()) << "round " << round;
        for (int i = 1; i < kKeys; ++i) {
            ASSERT_EQ(store->getStringForKey(keyName(i).c_str()), first) << "round " << round << " key " << i;
        }
        seen.insert(first);
        RQUserDefault::purgeSharedUserDefault();
    }
    // Every round finished a save of its own before the kill, so each load found a different one.
    EXPECT_EQ(seen.size(), 60u);
}

}  // namespace

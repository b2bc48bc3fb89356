/*
 * Captures the written lines to check that switching the log off discards messages for good
 * instead of saving them for later.
 */
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include "tests/engine/resources/log_capture.h"

namespace {

TEST(Log, ASwitchedOffLogDropsEveryLineUntilItIsOnAgain) {
    testing_support::LogCapture capture;
    engine::log("before %d", 1);
    engine::setLogEnabled(false);
    engine::log("while off %d", 2);
    engine::setLogEnabled(true);
    engine::log("after %d", 3);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"before 1", "after 3"}));
}

}  // namespace

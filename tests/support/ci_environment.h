#pragma once

// On CI (the environment variable CI set and not empty) the package list has installed whatever
// the suite needs, so a part of the suite that cannot run there is a fault, not a skip.

#include <gtest/gtest.h>

#include <cstdlib>

namespace rqtest {

inline bool onCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0';
}

}  // namespace rqtest

// Skips the test here, fails it on CI; returns from the calling function either way.
#define RQ_SKIP_OR_FAIL_ON_CI(message)                                                     \
    do {                                                                                     \
        if (rqtest::onCi()) {                                                                \
            GTEST_FAIL() << message << " (CI is set: this part of the suite must run here)"; \
        }                                                                                    \
        GTEST_SKIP() << message;                                                             \
    } while (false)

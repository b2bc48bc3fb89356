/*
 * Gathers engine log lines for tests by installing itself as the log sink on construction and
 * clearing the sink on destruction. An earlier sink is not restored, so captures must follow one
 * another and never nest.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace testing_support {

// Collects the engine log lines written while it lives.
class LogCapture {
public:
    LogCapture() { engine::setLogSink(&LogCapture::collect, this); }
    ~LogCapture() { engine::setLogSink(nullptr, nullptr); }
    // The sink holds this object's address, and a copy's destructor would clear it while the
    // original still listens.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& part) const {
        for (const auto& line : lines_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

private:
    static void collect(const std::string& line, void* self) { static_cast<LogCapture*>(self)->lines_.push_back(line); }
    std::vector<std::string> lines_;
};

}  // namespace testing_support

/*
 * Formats each line on the calling thread, then takes one mutex to write it to standard error, the
 * optional file and the optional sink. The setters for file and sink take the same mutex, so
 * neither changes in the middle of a line.
 */
#include "engine/base/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;  // the network worker logs too
    std::FILE* file = nullptr;
    LogSink sink = nullptr;
    void* sinkContext = nullptr;
};

LogState& state() {
    // Built on first use, so logging works during static initialisation as well.
    static LogState s;
    return s;
}

std::atomic<bool> logEnabled{true};
}  // namespace

// Relaxed order is enough: the flag guards no other data.
void setLogEnabled(bool enabled) { logEnabled.store(enabled, std::memory_order_relaxed); }

void log(const char* format, ...) {
    if (!logEnabled.load(std::memory_order_relaxed)) {
        return;
    }
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf, which only measures, uses up its argument list, so the second needs its
    // own.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);

    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s\n", line.c_str());
        std::fflush(s.file);
    }
    if (s.sink) {
        // Runs with the mutex held, so a sink must not call log() or the setters.
        s.sink(line, s.sinkContext);
    }
}

bool setLogFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The old file is closed first, so a failed open leaves no file copy at all.
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) {
        return true;
    }
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void setLogSink(LogSink sink, void* context) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = sink;
    s.sinkContext = context;
}

}  // namespace engine

#pragma once

#include <string>

namespace engine {

// The platform log: printf-style lines to standard error and, when one is set, to a log file.
// A line end is added after each call.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Appends every later line to this file too; an empty path stops the copy. Returns false when the
// file cannot be opened.
bool setLogFile(const std::string& path);

// Benchmarks switch the log off, so that their timed loops neither format nor write lines; while
// it is off every line is dropped, for the file and the sink too. On by default.
void setLogEnabled(bool enabled);

// Tests capture the log: every line also goes to this sink while it is set.
using LogSink = void (*)(const std::string& line, void* context);
void setLogSink(LogSink sink, void* context);

}  // namespace engine

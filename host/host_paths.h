#pragma once

#include <string>

#include "host/host_options.h"

namespace host {

// Checks the folders and the log file the command line names before anything starts: an asset
// folder that is missing, empty or a file, a writable folder that is a file, cannot be made or
// cannot be written, and a log file that cannot be opened would otherwise start a game that shows
// nothing or loses its saves. Makes a missing writable folder (as the start would) and writes the
// run's first line to the log file (a write is the only sure test of it). False with the reason in `error`. Only paths given are checked; the built-in
// defaults are the build's and the user's own.
bool checkHostPaths(const HostOptions& options, std::string& error);

}  // namespace host

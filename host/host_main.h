#pragma once

namespace host {

// The host's whole run from its command line, as main() does it: the exit status is 0 for a run
// that ended well, 1 when nothing could be drawn or the screenshot failed, and 2 for a command
// line that names an unknown option, a bad value or an unusable folder or log file.
int runHost(int argc, const char* const* argv);

}  // namespace host

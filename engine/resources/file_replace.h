#pragma once

#include <string>
#include <string_view>

namespace engine {

// Puts `bytes` at `path` so that a failed write never costs what was there: a regular file (or
// none) is replaced by a temporary file written beside it and renamed over it; a device or pipe
// that already exists there is written into as it stands, never removed or replaced. A symbolic
// link is followed. False, with the reason in `why`, when the bytes did not all arrive; the path
// then still holds what it held before (a device or pipe may have taken part of them).
bool replaceFileContents(const std::string& path, std::string_view bytes, std::string& why);

}  // namespace engine

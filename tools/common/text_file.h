// Writing one generated file of the content pack.
#pragma once

#include <string>

namespace content_tools {

// Writes `text` to `root/relativePath`, creating folders; false with a message on failure.
bool writeTextFile(const std::string& root, const std::string& relativePath, const std::string& text);

}  // namespace content_tools

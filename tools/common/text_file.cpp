/*
 * Writes a text below a root folder, replacing any earlier file.
 */
#include "tools/common/text_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace content_tools {

bool writeTextFile(const std::string& root, const std::string& relativePath, const std::string& text) {
  const std::filesystem::path path = std::filesystem::path(root) / relativePath;
  // With an error code, a folder that cannot be made does not throw; opening the stream then fails
  // instead.
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) std::fprintf(stderr, "cannot write %s/%s\n", root.c_str(), relativePath.c_str());
  return static_cast<bool>(out);
}

}  // namespace content_tools

/*
 * Turns numbers into short decimal strings and saves a finished table as tab-indented JSON,
 * replacing whatever the path held.
 */
#include "tools/tables/table_writer.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace tables {

std::string decimal(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", std::round(value * 100.0) / 100.0);
  std::string out = buffer;
  while (!out.empty() && out.back() == '0') out.pop_back();
  // The format always prints two decimals, so stripping zeros stops at the point: 100.00 gives
  // 100, not 1.
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out == "-0" ? "0" : out;
}

bool writeTable(const std::string& root, const std::string& relativePath, const Json& table) {
  const std::filesystem::path path = std::filesystem::path(root) / relativePath;
  std::error_code error;
  // The error goes untested here because a missing folder makes the open below fail.
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  out << table.dump(1, '\t') << '\n';
  return static_cast<bool>(out);
}

}  // namespace tables

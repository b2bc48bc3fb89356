#pragma once

#include <string>

namespace engine {

// Whether every table a TrueType or OpenType file lists (for a collection: its first font's) lies
// inside the file. FreeType opens a file cut short without an error and quietly drops the tables
// it lost, the glyph outlines among them, so that every character then draws as nothing. Files of
// other kinds are left to FreeType's own checks (true).
bool fontTablesAreWhole(const std::string& path);

}  // namespace engine

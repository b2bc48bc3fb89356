#pragma once

// Small conversions shared by the readers of animation, sheet, map and sprite files.

#include <string>

namespace presentation {

// The part of a path after its last "/" or "\" and before its last "."; to the end without a ".".
// "a/b/fire.plist" and "fire.plist" are both "fire".
std::string baseNameOfPath(const std::string& path);

// A number truncated toward zero into an int; values beyond the int range are clamped and NaN is
// 0, so that asset text can never make the conversion undefined.
int truncatedInt(double value);

}  // namespace presentation

// Writing a canvas as an 8-bit RGBA PNG file.
#pragma once

#include "tools/pictures/canvas.h"

#include <string>

namespace pictures {

// Creates missing folders; returns false with a message on failure.
bool writePng(const Canvas& canvas, const std::string& path);

}  // namespace pictures

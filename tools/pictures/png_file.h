// Writing a canvas as an 8-bit PNG file: RGB when every pixel is opaque, RGBA otherwise.
#pragma once

#include "tools/pictures/canvas.h"

#include <string>

namespace pictures {

// Creates missing folders; returns false with a message on failure.
bool writePng(const Canvas& canvas, const std::string& path);

// Reads an 8-bit RGBA copy of any PNG; false when the file is not one.
bool readPng(const std::string& path, Canvas& out);

}  // namespace pictures

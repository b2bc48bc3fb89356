#pragma once

// ImageTools: grey and colour-inverted copies of pictures, kept in the texture cache under derived
// names ("a.png_gray", "a.png_opposition", "a.png_color" + r + g + b) so each is made once.

#include <string>

#include "engine/resources/image.h"
#include "engine/resources/texture.h"

namespace ImageTools {

// In place; alpha unchanged. grey = 0.3 x blue + 0.59 x green + 0.11 x red (red weighs 0.11),
// summed in that order in double precision and truncated.
void convertToGray(engine::Image* image);
// In place: each colour channel becomes alpha - channel (255 - channel without alpha).
void convertToOpposition(engine::Image* image);

// The name with its first variant suffix ("_opposition", else "_gray", else "_color") cut off.
std::string basePathOf(const std::string& name);

// The cached texture of the name's base path, or null; loads nothing.
engine::Texture2D* getTexture(const std::string& name);
// The grey or inverted variant of the name's base image, made and cached on first use and rebuilt
// after a lost graphics context. Null when the base image cannot be decoded. The cache owns it.
engine::Texture2D* getGrayTexture(const std::string& name);
engine::Texture2D* getOppositionTexture(const std::string& name);
// An inverted copy cached under name + "_color" + r + g + b; the numbers only tell such copies
// apart. Not rebuilt after a lost graphics context.
engine::Texture2D* getColorTexture(const std::string& name, int r, int g, int b);
// Always decodes the file, greys it and stores it under the key (rebuilt after a context loss).
engine::Texture2D* getGrayTexture(const std::string& imageFile, const std::string& cacheKey);

}  // namespace ImageTools

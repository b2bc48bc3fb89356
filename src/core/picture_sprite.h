#pragma once

// Sprites of pictures that a screen loads by path. A screen must stand when one of its pictures is
// missing or damaged on the device, so these never give null.

#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Sprite;
}

namespace Utility {

// The picture's sprite, or, when the file is missing or cannot be decoded, an empty sprite (no
// texture, no size: it draws nothing) that callers may place, scale and add like the real one.
// Each such path is logged once per run. Autoreleased.
engine::Sprite* pictureSprite(const std::string& imageFile);
// The same for a sub-rectangle (in points) of the picture.
engine::Sprite* pictureSprite(const std::string& imageFile, const engine::Rect& rectInPoints);

}  // namespace Utility

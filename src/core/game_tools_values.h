#pragma once

// Pixel/point conversions of the 960 x 640 design coordinates and the typed readers of the
// string-keyed dictionaries that scripts and tables are read into. The readers never fail: a null
// dictionary, a missing key or a malformed value gives "", 0, false or the zero value.

#include <string>

#include "engine/base/dictionary.h"
#include "engine/base/geometry.h"

namespace GameTools {

// On Android (iPlatfrom 0) these multiply by the director's content scale factor (points to
// pixels) or divide by it (pixels to points); on other platforms they return the argument.
float RQ_NUM_POINTS_TO_PIXELS(float value);
float RQ_NUM_PIXELS_TO_POINTS(float value);
engine::Point RQ_POINT_POINTS_TO_PIXELS(engine::Point point);
engine::Point RQ_POINT_PIXELS_TO_POINTS(engine::Point point);
engine::Size RQ_SIZE_POINTS_TO_PIXELS(engine::Size size);
engine::Size RQ_SIZE_PIXELS_TO_POINTS(engine::Size size);
engine::Rect RQ_RECT_POINTS_TO_PIXELS(engine::Rect rect);
engine::Rect RQ_RECT_PIXELS_TO_POINTS(engine::Rect rect);
// On Android the rectangle grown by the margin on every side; elsewhere unchanged.
engine::Rect RQ_SCALE_TOUCHRECT(engine::Rect rect, int margin);

// The stored text; "" when the dictionary is null, the key is missing or the value is no text.
std::string valueForKey(const std::string& key, const engine::Dictionary* dictionary);
int intForKey(const std::string& key, const engine::Dictionary* dictionary);      // atoi
float floatForKey(const std::string& key, const engine::Dictionary* dictionary);  // strtod
bool boolForKey(const std::string& key, const engine::Dictionary* dictionary);    // atoi != 0: "true" is false
// "r,g,b", each component cut to its low 8 bits.
engine::Color3B ccc3ForKey(const std::string& key, const engine::Dictionary* dictionary);
engine::Point pointForKey(const std::string& key, const engine::Dictionary* dictionary);  // "x,y"
engine::Rect rectForKey(const std::string& key, const engine::Dictionary* dictionary);    // "x,y,w,h"
engine::Point ccPointForKey(const std::string& key, const engine::Dictionary* dictionary);  // "{x,y}"
engine::Rect ccRectForKey(const std::string& key, const engine::Dictionary* dictionary);    // "{x,y,w,h}"

}  // namespace GameTools

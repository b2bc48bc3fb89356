/*
 * Converts lengths between points and pixels and turns dictionary texts into numbers, flags,
 * colours and geometry. The point, size and rectangle conversions all come down to the two scalar
 * ones, which ask for the platform and the scale factor on each call. The typed readers fetch
 * their text through valueForKey, the one place that checks for a null dictionary, and leave the
 * parsing to the text helpers, where unreadable numbers become 0.
 */
#include "src/core/game_tools_values.h"

#include <vector>

#include "engine/director/director.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"

namespace GameTools {

namespace {

bool convertsUnits() { return iPlatfrom == 0; }

float scaleFactor() { return engine::Director::shared()->getContentScaleFactor(); }

// Up to count floats from the pieces of text at ","; missing numbers are 0.
std::vector<float> readFloats(const std::string& text, std::size_t count) {
    // Filling the vector to its full count first lets callers index it without a size check,
    // however short the text is. Pieces beyond count are ignored.
    std::vector<float> numbers(count, 0.0f);
    const std::vector<std::string> pieces = splitString(text, ",");
    for (std::size_t i = 0; i < count && i < pieces.size(); ++i) numbers[i] = leadingFloat(pieces[i]);
    return numbers;
}

// The check matters because substr(1) throws on an empty text, which is what a missing key yields.
std::string withoutFirstCharacter(const std::string& text) { return text.empty() ? text : text.substr(1); }

engine::Rect rectFromText(const std::string& text) {
    const std::vector<float> n = readFloats(text, 4);
    return {n[0], n[1], n[2], n[3]};
}

}  // namespace

float RQ_NUM_POINTS_TO_PIXELS(float value) { return convertsUnits() ? value * scaleFactor() : value; }
float RQ_NUM_PIXELS_TO_POINTS(float value) { return convertsUnits() ? value / scaleFactor() : value; }

engine::Point RQ_POINT_POINTS_TO_PIXELS(engine::Point point) {
    return {RQ_NUM_POINTS_TO_PIXELS(point.x), RQ_NUM_POINTS_TO_PIXELS(point.y)};
}
engine::Point RQ_POINT_PIXELS_TO_POINTS(engine::Point point) {
    return {RQ_NUM_PIXELS_TO_POINTS(point.x), RQ_NUM_PIXELS_TO_POINTS(point.y)};
}
engine::Size RQ_SIZE_POINTS_TO_PIXELS(engine::Size size) {
    return {RQ_NUM_POINTS_TO_PIXELS(size.width), RQ_NUM_POINTS_TO_PIXELS(size.height)};
}
engine::Size RQ_SIZE_PIXELS_TO_POINTS(engine::Size size) {
    return {RQ_NUM_PIXELS_TO_POINTS(size.width), RQ_NUM_PIXELS_TO_POINTS(size.height)};
}
engine::Rect RQ_RECT_POINTS_TO_PIXELS(engine::Rect rect) {
    return {RQ_POINT_POINTS_TO_PIXELS(rect.origin), RQ_SIZE_POINTS_TO_PIXELS(rect.size)};
}
engine::Rect RQ_RECT_PIXELS_TO_POINTS(engine::Rect rect) {
    return {RQ_POINT_PIXELS_TO_POINTS(rect.origin), RQ_SIZE_PIXELS_TO_POINTS(rect.size)};
}

engine::Rect RQ_SCALE_TOUCHRECT(engine::Rect rect, int margin) {
    if (!convertsUnits()) return rect;
    const float m = static_cast<float>(margin);
    // The origin moves by the margin and the size grows by twice as much, so the centre stays:
    // margin 10 turns (50, 50, 20, 20) into (40, 40, 40, 40). The margin itself is not scaled.
    return {rect.origin.x - m, rect.origin.y - m, rect.size.width + 2 * m, rect.size.height + 2 * m};
}

std::string valueForKey(const std::string& key, const engine::Dictionary* dictionary) {
    if (dictionary == nullptr) return "";
    return dictionary->textForKey(key);
}

int intForKey(const std::string& key, const engine::Dictionary* dictionary) {
    return leadingInt(valueForKey(key, dictionary));
}

float floatForKey(const std::string& key, const engine::Dictionary* dictionary) {
    return leadingFloat(valueForKey(key, dictionary));
}

bool boolForKey(const std::string& key, const engine::Dictionary* dictionary) {
    // Goes through the integer reader, so "-3" is true but "0.5" is false, as reading stops at the
    // point.
    return intForKey(key, dictionary) != 0;
}

engine::Color3B ccc3ForKey(const std::string& key, const engine::Dictionary* dictionary) {
    const std::vector<std::string> pieces = splitString(valueForKey(key, dictionary), ",");
    unsigned char components[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 3 && i < pieces.size(); ++i) {
        // Out-of-range components wrap instead of being clamped: 300 becomes 44 and -1 becomes
        // 255. Missing ones keep the 0 set above.
        components[i] = static_cast<unsigned char>(static_cast<unsigned>(leadingInt(pieces[i])) & 0xFF);
    }
    return {components[0], components[1], components[2]};
}

engine::Point pointForKey(const std::string& key, const engine::Dictionary* dictionary) {
    const std::vector<float> n = readFloats(valueForKey(key, dictionary), 2);
    return {n[0], n[1]};
}

engine::Rect rectForKey(const std::string& key, const engine::Dictionary* dictionary) {
    return rectFromText(valueForKey(key, dictionary));
}

engine::Point ccPointForKey(const std::string& key, const engine::Dictionary* dictionary) {
    // The first character is dropped whatever it is, so "12,5" without a brace reads as (2, 5);
    // use pointForKey for such texts.
    return pointFromString(valueForKey(key, dictionary));
}

engine::Rect ccRectForKey(const std::string& key, const engine::Dictionary* dictionary) {
    // Only the opening brace is removed. The closing one stays on the last piece, where "40}"
    // still reads as 40.
    return rectFromText(withoutFirstCharacter(valueForKey(key, dictionary)));
}

}  // namespace GameTools

/*
 * Turns server and metadata objects into values the arena screens can use directly, and holds
 * their shared boxes, challenge count and scene change. The readers look members up with find, so
 * a missing one is not inserted, and a missing or mistyped member becomes zero, an empty text or
 * an empty object. Picture names are built from clamped numbers or checked codes, so odd input
 * still leads to a fixed set of entries or a fallback.
 */
#include "src/screens/arena/arena_common.h"

#include <algorithm>
#include <cctype>

#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/sprite_files.h"
#include "src/model/hero_tables.h"
#include "src/core/utility_json.h"
#include "src/core/utility_words.h"
#include "src/save/rq_user_default.h"
#include "src/screens/arena/arena_layer.h"
#include "src/screens/front/loading_layer.h"
#include "src/model/hero.h"
#include "src/screens/front/scene_codes.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/prompt_layer.h"

namespace arena {

namespace {
// Two entries for each career, one per sex, so portraitEntry accepts careers 0 to 10.
constexpr int kPortraitEntries = 22;  // "clip0" .. "clip21"
}

std::string word(const std::string& key) { return Utility::getWordWithFile(sWordFile, key); }

int intOf(const json::Object& object, const std::string& key) {
    auto found = object.find(key);
    return found == object.end() ? 0 : Utility::getIntFromJsonString(found->element);
}

// A grade of 99 becomes 15 and one of -3 becomes 0; a missing grade also reads as 0.
int gradeOf(const json::Object& object) { return std::clamp(intOf(object, "grade"), 0, kHighestGrade); }
int pointOf(const json::Object& object) { return std::clamp(intOf(object, "point"), 0, kMostArenaPoints); }

std::string textOf(const json::Object& object, const std::string& key) {
    auto found = object.find(key);
    if (found == object.end() || !found->element.is<json::String>()) return {};
    return found->element.as<json::String>().value();
}

// The size is checked before either index is used, and values after the second are ignored: [300,
// 40, 7] gives (300, 40), [300] gives (0, 0).
engine::Point pairOf(const json::Object& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || !found->element.is<json::Array>()) return {};
    const json::Array& values = found->element.as<json::Array>();
    if (values.size() < 2 || !values[0].is<json::Number>() || !values[1].is<json::Number>()) return {};
    return {static_cast<float>(values[0].as<json::Number>().value()),
            static_cast<float>(values[1].as<json::Number>().value())};
}

// The result refers into the object passed in, so it must not outlive that object. The empty
// fallback is static to keep the reference valid after the return.
const json::Object& objectOf(const json::Object& object, const char* key) {
    static const json::Object empty;
    auto found = object.find(key);
    return found != object.end() && found->element.is<json::Object>() ? found->element.as<json::Object>() : empty;
}

// Fractions of the sizes are cut off. The caller owns the extra reference and must release it.
RQListWidget* makeRetainedList(const json::Object& params) {
    const engine::Point view = pairOf(params, "listSize");
    const engine::Point item = pairOf(params, "itemSize");
    RQListWidget* list = RQListWidget::listWidgetWithWidthHeight(static_cast<int>(view.x), static_cast<int>(view.y),
                                                                 static_cast<int>(item.x), static_cast<int>(item.y), false, -1);
    if (list) list->retain();
    return list;
}

int numberOf(const json::Object& object, const std::string& key) {
    auto found = object.find(key);
    if (found == object.end() || !found->element.is<json::Number>()) return 0;
    const double value = found->element.as<json::Number>().value();
    // Converting a double outside int's range is undefined, so 3e9 reads as 0. The condition is
    // written negated so that NaN, which fails both comparisons, is refused as well.
    if (!(value > -2e9 && value < 2e9)) return 0;
    return static_cast<int>(value);
}

std::string portraitEntry(int career, int sex) {
    // Sex picks within a career's pair: career 3 and sex 1 give 1 + 2 * 3, "clip7". Clamping
    // before multiplying keeps the index within 0 to 21, so career 40 and sex 5 give "clip21".
    const long index = static_cast<long>(std::clamp(sex, 0, 1)) + 2L * std::clamp(career, 0, kPortraitEntries / 2 - 1);
    return "clip" + std::to_string(index);
}

std::string gradeEntry(int grade) { return "clip" + std::to_string(std::clamp(grade, 0, kHighestGrade)); }

engine::Sprite* checkedSprite(const std::string& spriteFile, const std::string& entry) {
    engine::Sprite* sprite = Utility::spriteWithSpriteFile(spriteFile, entry);
    return sprite ? sprite : engine::Sprite::create();
}

std::string flagImagePath(const std::string& country) {
    // The text becomes part of a file path, so only capitals A to Z pass: "USA" is used as it is,
    // while "us" or a text with slashes or dots falls back to "KKK".
    const bool isCode = (country.size() == 2 || country.size() == 3) &&
                        std::all_of(country.begin(), country.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    auto exists = [](const std::string& path) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        return files.isFileExist(files.fullPathFromRelativePath(path));
    };
    std::string path = "flag/" + (isCode ? country : std::string("KKK")) + ".png";
    if (exists(path)) return path;
    path = "flag/ZZZ.png";
    return exists(path) ? path : std::string();
}

namespace {
// Half the space left on each axis: a 550 by 250 box in a 960 by 640 window goes to (205, 195).
void centre(RQGenralConfirmLayer* box, int width, int height) {
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    box->setPositionInPixels({(window.width - width) / 2, (window.height - height) / 2});
}
}  // namespace

// Without a host the box is returned neither centred nor added, so the caller has to place it. A
// negative tag selects the box class's own tag.
RQGenralConfirmLayer* showInfoBox(engine::Layer* host, const std::string& text, IPromptHandler* handler, int z,
                                  int tag) {
    RQGenralConfirmLayer* box = RQGenralConfirmLayer::infolayerWithHandlers(host, handler, kBoxWidth, kBoxHeight, text);
    if (!box || !host) return box;
    centre(box, kBoxWidth, kBoxHeight);
    host->addChild(box, z, tag < 0 ? RQGenralConfirmLayer::kTag : tag);
    return box;
}

RQGenralConfirmLayer* showConfirmBox(engine::Layer* host, const std::string& text, IPromptHandler* confirm, int width,
                                     int height, int z) {
    RQGenralConfirmLayer* box = RQGenralConfirmLayer::layerWithHandlers(host, confirm, nullptr, width, height, text);
    if (!box || !host) return box;
    centre(box, width, height);
    host->addChild(box, z, 10086);
    return box;
}

void countChallenge() {
    const int used = RQUserDefault::getIntegerForKey("chTime");
    // At the limit the count stays put, so paid extra fights do not push it higher.
    RQUserDefault::setIntegerForKey("chTime", std::min(used + 1, iMaxChanllengePerDay));
}

void enterThroughLoading(int code, RQHero* hero) {
    // The loading hub holds the rival while it waits; this reference is ours to give back.
    LoadingLayer::goTo(code, hero);
    // Must follow goTo: released earlier, the hero could be destroyed before the hub holds it.
    if (hero) hero->release();
}

}  // namespace arena

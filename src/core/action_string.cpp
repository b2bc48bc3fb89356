/*
 * Turns action texts into engine actions by recursion over names. decode splits a text into verb
 * and arguments; composite verbs pass their names to decodeNamed, which looks each text up in the
 * same action list and calls decode again. One DecodeBudget, new for each top-level call, goes by
 * reference through the whole recursion and bounds both its depth and its total work.
 * getRunActionWithActionFile fills the action list from a file before decoding, while
 * readSpriteActionFile passes the file's entry on to setSpriteDatInfo.
 */
#include "src/core/action_string.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/base/dictionary.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/plist_reader.h"
#include "engine/scene/sprite.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/utility_nodes.h"

namespace Utility {

namespace {

// Composite names are resolved by recursion; scripts are outside input, so a name that refers to
// itself, or a list that fans out exponentially, must end instead of exhausting the stack or time.
constexpr int kMaxNameDepth = 32;
// The depth limit alone does not bound the work: if each Sequence names the next one twice, 20
// levels, well within the depth limit, already ask for over a million decodes.
constexpr int kMaxDecodes = 4096;

// depth rises and falls with the recursion, so sibling names do not add to each other's depth;
// decodes only grows, so siblings do share that count.
struct DecodeBudget {
    int depth = 0;
    int decodes = 0;
};

engine::Action* decode(const std::string& text, const ActionDataList& actions, DecodeBudget& budget);

engine::Action* decodeNamed(const std::string& name, const ActionDataList& actions, DecodeBudget& budget) {
    // Ends self-reference: with "Item 0" defined as "Sequence(Item 0)" the recursion goes 32 names
    // deep, then null comes back through each composite on the way up.
    if (budget.depth >= kMaxNameDepth) return nullptr;
    ++budget.depth;
    engine::Action* action = decode(getSActionWithName(name, actions), actions, budget);
    --budget.depth;
    return action;
}

float number(const std::string& text) { return GameTools::leadingFloat(text); }

engine::Point point(const std::string& text) {
    return GameTools::RQ_POINT_PIXELS_TO_POINTS(GameTools::pointFromString(text));
}

// strtod's value truncated toward zero into the unsigned range (negative and NaN give 0).
unsigned truncatedUnsigned(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    // Written as a negated test so that NaN, which fails every comparison, also ends here; value
    // <= 0 would let it through to the cast.
    if (!(value > 0)) return 0;
    // Converting a double outside the unsigned range is undefined, so large values and infinity
    // are clamped before the cast.
    if (value >= static_cast<double>(std::numeric_limits<unsigned>::max())) return std::numeric_limits<unsigned>::max();
    return static_cast<unsigned>(value);
}

// Wraps instead of clamping: "300" gives 44, "256" gives 0 and "-1" gives 255.
std::uint8_t lowByteOfInt(const std::string& text) {
    return static_cast<std::uint8_t>(static_cast<unsigned>(GameTools::leadingInt(text)) & 0xFFu);
}

// Signed, unlike the TintTo channels, because TintBy takes differences: "-50" stays -50 and lowers
// the channel.
std::int16_t narrowedInt16(const std::string& text) { return static_cast<std::int16_t>(GameTools::leadingInt(text)); }

engine::Action* composite(const std::string& verb, const std::vector<std::string>& names, const ActionDataList& actions,
                          DecodeBudget& budget) {
    std::vector<engine::Action*> parts;
    parts.reserve(names.size());
    for (const std::string& name : names) {
        engine::Action* part = decodeNamed(name, actions, budget);
        // One unreadable part discards the whole composite, so a Sequence or Spawn never runs with
        // a step missing.
        if (part == nullptr) return nullptr;
        parts.push_back(part);
    }
    if (parts.empty()) return nullptr;
    if (verb == "Sequence") return engine::Sequence::create(parts);
    return engine::Spawn::create(parts);
}

engine::Action* decode(const std::string& text, const ActionDataList& actions, DecodeBudget& budget) {
    // The 4096th decode still passes and the 4097th fails. The count is never lowered, so from
    // then on every further decode under the same top-level call fails too.
    if (++budget.decodes > kMaxDecodes) return nullptr;
    const std::size_t open = text.find('(');
    if (open == std::string::npos) return nullptr;
    const std::string verb = text.substr(0, open);
    // Verbs with a single argument read whole, the text between the brackets taken as one piece;
    // verbs with several read args by position.
    const std::string whole = GameTools::getSubStr(text, std::string("("), std::string(")"));
    const std::vector<std::string> args = GameTools::splitString(text, "(", ")");

    if (verb == "Sequence" || verb == "Spawn") return composite(verb, args, actions, budget);
    if (verb == "Repeat") {
        if (args.size() < 2) return nullptr;
        engine::Action* inner = decodeNamed(args[0], actions, budget);
        const int times = GameTools::leadingInt(args[1]);
        // A negative count cast straight to unsigned would become a huge number of repeats, so
        // anything below 1 is passed as 0.
        return engine::Repeat::create(inner, times > 0 ? static_cast<unsigned>(times) : 0u);
    }
    if (verb == "RepeatForever") return engine::RepeatForever::create(decodeNamed(whole, actions, budget));
    if (verb == "Reverse") {
        engine::Action* inner = decodeNamed(whole, actions, budget);
        // The null test is needed here because reverse is called on the inner action itself.
        return inner ? inner->reverse() : nullptr;
    }
    if (verb == "Animation") {
        engine::Animation* animation = engine::AnimationCache::getInstance().animationByName(whole);
        return animation ? engine::Animate::create(animation, false) : nullptr;
    }
    if (verb == "Place") return engine::Place::create(point(whole));
    if (verb == "Delay") return engine::Delay::create(number(whole));
    if (verb == "FadeIn") return engine::FadeIn::create(number(whole));
    if (verb == "FadeOut") return engine::FadeOut::create(number(whole));
    if (verb == "Hide") return engine::Hide::create();
    if (verb == "Show") return engine::Show::create();
    if (verb == "ActOver") {
        // The call target is an empty sprite the action keeps alive, as the button effects expect.
        return engine::CallFunction::create([] { ActionCallFun::actionOver(); }, engine::Sprite::create());
    }

    const std::size_t n = args.size();
    // From here on a verb with too few arguments fails its test, falls through the remaining ones
    // and reaches the null at the end; surplus arguments are ignored.
    if (verb == "MoveTo" && n >= 2) return engine::MoveTo::create(number(args[0]), point(args[1]));
    if (verb == "MoveBy" && n >= 2) return engine::MoveBy::create(number(args[0]), point(args[1]));
    if (verb == "ScaleTo" || verb == "ScaleBy") {
        if (n < 2) return nullptr;
        const float sx = number(args[1]);
        // A single factor serves both axes: ScaleTo(0.3,1.2) uses 1.2 for x and y,
        // ScaleTo(0.3,1.2,0.8) uses 1.2 and 0.8.
        const float sy = n == 2 ? sx : number(args[2]);
        if (verb == "ScaleTo") return engine::ScaleTo::create(number(args[0]), sx, sy);
        return engine::ScaleBy::create(number(args[0]), sx, sy);
    }
    if (verb == "RotateTo" && n >= 2) return engine::RotateTo::create(number(args[0]), number(args[1]));
    if (verb == "RotateBy" && n >= 2) return engine::RotateBy::create(number(args[0]), number(args[1]));
    if (verb == "FadeTo" && n >= 2) {
        // Truncated first, then cut to the low byte: "127.9" gives 127, "-5" gives 0 and "300"
        // gives 44.
        return engine::FadeTo::create(number(args[0]), static_cast<std::uint8_t>(truncatedUnsigned(args[1]) & 0xFFu));
    }
    if (verb == "SkewTo" && n >= 3) return engine::SkewTo::create(number(args[0]), number(args[1]), number(args[2]));
    if (verb == "SkewBy" && n >= 3) return engine::SkewBy::create(number(args[0]), number(args[1]), number(args[2]));
    if (verb == "Blink" && n >= 2) return engine::Blink::create(number(args[0]), truncatedUnsigned(args[1]));
    if (verb == "TintTo" && n >= 4) {
        return engine::TintTo::create(number(args[0]), lowByteOfInt(args[1]), lowByteOfInt(args[2]),
                                      lowByteOfInt(args[3]));
    }
    if (verb == "TintBy" && n >= 4) {
        return engine::TintBy::create(number(args[0]), narrowedInt16(args[1]), narrowedInt16(args[2]),
                                      narrowedInt16(args[3]));
    }
    // "RemoveSelf" is a verb of the language but builds nothing; unknown verbs likewise.
    return nullptr;
}

}  // namespace

engine::Action* decodeStringToAction(const std::string& text, const ActionDataList& actions) {
    DecodeBudget budget;
    return decode(text, actions, budget);
}

engine::Action* getRunActionWithActionFile(const std::string& actionFile) {
    engine::Dictionary* file = engine::plist::dictionaryWithContentsOfFile(actionFile);
    if (file == nullptr) return nullptr;
    ActionDataList actions;
    createActions(file, actions);
    const std::string runAction = GameTools::valueForKey("runAction", file);
    if (runAction.empty()) return nullptr;
    // runAction holds a name, not an action text, so it is resolved through the list that
    // createActions has just filled. This first lookup bypasses decodeNamed and uses up no depth.
    return decodeStringToAction(getSActionWithName(runAction, actions), actions);
}

void readSpriteActionFile(const std::string& actionFile, engine::Sprite* sprite, const std::string& key) {
    // Tested before the file is read, so a call without a sprite loads nothing.
    if (sprite == nullptr) return;
    engine::Dictionary* file = engine::plist::dictionaryWithContentsOfFile(actionFile);
    if (file == nullptr) return;
    // An empty key selects the root dictionary itself. When no entry comes back for a key, the
    // sprite is left untouched.
    engine::Dictionary* entry = key.empty() ? file : file->dictionaryForKey(key);
    if (entry != nullptr) setSpriteDatInfo(sprite, entry);
}

}  // namespace Utility

// The bracketed action language of node scripts: texts such as
//   (sequence:(moveBy:1,10,0);(delayTime:0.5);(fadeOut:1))
// become engine action trees. Positions are pixels of the design, turned into points; durations
// are seconds, angles degrees, opacities and colours 0..255, progress values percent.

#include <cstdio>

#include "engine/actions/actions.h"
#include "engine/resources/sprite_frame.h"
#include "engine/resources/texture_cache.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/image_tools.h"
#include "src/presentation/action_text.h"
#include "src/presentation/rq_action_script.h"
#include "src/presentation/rq_animation_cache.h"
#include "src/presentation/rq_particle_cache.h"
#include "src/presentation/script_call_action.h"

using action_text::Values;
using engine::Action;
using engine::Point;

namespace {

Point pixelsToPoints(float x, float y) { return GameTools::RQ_POINT_PIXELS_TO_POINTS(Point(x, y)); }

// A negative count becomes 0; a plain cast would turn -1 into 4294967295 repeats or jumps where
// unsigned has 32 bits.
unsigned nonNegative(int count) { return count < 0 ? 0u : static_cast<unsigned>(count); }

// One easing keyword and how its arguments are read. makeInterval compares whole keywords, so
// easeIn and easeInOut do not clash and the order of the rows does not matter. Scripts must use
// the spelling of the table.
struct EaseKeyword {
    const char* keyword;
    engine::EaseCurve curve;
    bool takesParameter;  // a rate pair "(action);rate"; otherwise the whole text is the action
};

constexpr EaseKeyword kEases[] = {
    {"easeIn", engine::EaseCurve::In, true},
    {"easeOut", engine::EaseCurve::Out, true},
    {"easeInOut", engine::EaseCurve::InOut, true},
    {"easeExponentialIn", engine::EaseCurve::ExponentialIn, false},
    {"easeExponentialOut", engine::EaseCurve::ExponentialOut, false},
    {"easeExponentialInOut", engine::EaseCurve::ExponentialInOut, false},
    {"easeSineIn", engine::EaseCurve::SineIn, false},
    {"easeSineOut", engine::EaseCurve::SineOut, false},
    {"easeSineInOut", engine::EaseCurve::SineInOut, false},
    {"eseElasticIn", engine::EaseCurve::ElasticIn, true},
    {"eseElasticOut", engine::EaseCurve::ElasticOut, true},
    {"easeBounceIn", engine::EaseCurve::BounceIn, false},
    {"easeBounceOut", engine::EaseCurve::BounceOut, false},
    {"easeBounceInOut", engine::EaseCurve::BounceInOut, false},
};

}  // namespace

// Tries the three families of actions in turn. Each gives null for a keyword that is not its own,
// and no keyword belongs to two families, so the order does not change which action is made. Text
// without brackets is printed and gives null; a caller such as setActionWith then ends up with no
// action at all.
Action* RQActionScript::creatAction(const std::string& text) {
    if (!action_text::hasBrackets(text)) {
        std::printf("%s语法错误，缺少括号\n", text.c_str());
        std::fflush(stdout);
        return nullptr;
    }
    if (Action* action = creatFiniteTimeAction(text)) return action;
    if (Action* action = creatInstantAction(text)) return action;
    return creatIntervalAction(text);
}

// Builds a sequence or a spawn from a list of bracketed elements and calls itself for lists nested
// in them. Any other keyword gives null, which sends the caller on to the next family.
Action* RQActionScript::creatFiniteTimeAction(const std::string& text) {
    const action_text::Parts parts = action_text::split(text);
    const bool sequence = parts.keyword == "sequence";
    if (!sequence && parts.keyword != "spawn") {
        return nullptr;
    }
    std::vector<Action*> actions;
    // From "(moveBy:1,10,0);(unknown:1);(fadeOut:1)" two actions remain, and the fade follows the
    // move directly.
    for (const std::string& element : action_text::splitActionList(parts.arguments)) {
        Action* action = creatIntervalAction(element);
        if (!action) action = creatInstantAction(element);
        if (!action) action = creatFiniteTimeAction(element);
        if (action) actions.push_back(action);  // an element that yields nothing is left out
    }
    if (actions.empty()) return nullptr;
    // A single remaining action is returned bare: "(spawn:(fadeIn:1))" is simply the fade.
    if (actions.size() == 1) return actions.front();
    return sequence ? static_cast<Action*>(engine::Sequence::create(actions)) : engine::Spawn::create(actions);
}

Action* RQActionScript::creatInstantAction(const std::string& text) {
    const action_text::Parts parts = action_text::split(text);
    return makeInstant(parts.keyword, parts.arguments);
}

// Builds the actions that take no time. Those that change a picture, play a sound or start a
// script become a ScriptCallAction aimed at this script, with its data prepared here while the
// text is read. For frame and effectFrameWithFile the picture is therefore fixed now, and a
// missing one yields null; effectFrame picks its picture only when it runs, from what the sprite
// then shows.
Action* RQActionScript::makeInstant(const std::string& keyword, const std::string& arguments) {
    if (keyword == "show") return engine::Show::create();
    if (keyword == "hide") return engine::Hide::create();
    if (keyword == "toggleVisibility") return engine::ToggleVisibility::create();
    const Values values(arguments);
    if (keyword == "place") return engine::Place::create(pixelsToPoints(values.number(0), values.number(1)));
    if (keyword == "flipX") return engine::FlipX::create(values.integer(0) != 0);
    if (keyword == "flipY") return engine::FlipY::create(values.integer(0) != 0);

    if (keyword == "frame") {
        // Two values are an animation file and a frame index, so "walk.plist,3" is the fourth
        // frame. With any other number of values the first one is taken as an image file.
        if (values.size() == 2) {
            // The index counts the animation's frames from 0; one beyond them yields nothing.
            engine::Animation* animation = RQAnimationCache::sharedAnimationCache()->addAnimationWithFile(values.text(0));
            const int index = values.integer(1);
            if (!animation || index < 0 || static_cast<std::size_t>(index) >= animation->getFrameCount()) return nullptr;
            engine::SpriteFrame* frame = animation->getFrames()[static_cast<std::size_t>(index)].get();
            return ScriptCallAction::create(this, &RQActionScript::frameCallBack1, frame);
        }
        engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(values.text(0));
        return texture ? ScriptCallAction::create(this, &RQActionScript::frameCallBack2, texture) : nullptr;
    }
    if (keyword == "effectFrameWithFile") {
        engine::Texture2D* texture = nullptr;
        // Four values are a path and three colour values; two are a path and a mode, so "a.png,0"
        // goes to getOppositionTexture and "a.png,1" to getGrayTexture. Any other form leaves the
        // texture null, and no action is made.
        if (values.size() == 4) {
            texture = ImageTools::getColorTexture(values.text(0), values.integer(1), values.integer(2), values.integer(3));
        } else if (values.size() == 2 && values.integer(1) == 0) {
            texture = ImageTools::getOppositionTexture(values.text(0));
        } else if (values.size() == 2 && values.integer(1) == 1) {
            texture = ImageTools::getGrayTexture(values.text(0));
        }
        return texture ? ScriptCallAction::create(this, &RQActionScript::frameCallBack2, texture) : nullptr;
    }

    // The keywords whose whole argument text is their data.
    ScriptCallAction::Callback callback = nullptr;
    if (keyword == "effectFrame") {
        callback = &RQActionScript::effectframeCallBack2;
    } else if (keyword == "playSound") {
        callback = &RQActionScript::soundCallBack;
    } else if (keyword == "playBackSound") {
        callback = &RQActionScript::backSoundCallBack;
    } else if (keyword == "particeSystemOnOff") {
        callback = &RQActionScript::particeSystemCallBack;
    } else if (keyword == "script") {
        if (arguments.empty()) return nullptr;
        // Loaded now so that running only looks it up. A file that starts itself is still being
        // read here and gives nothing yet; the lookup at run time then finds it.
        RQParticleCache::getActionAni(arguments);
        callback = &RQActionScript::scriptCallBack;
    } else {
        return nullptr;
    }
    // The text is passed on unsplit, commas included. The script keeps the String because the
    // callback is handed only a raw pointer to it.
    return ScriptCallAction::create(this, callback, keepCallbackText(arguments));
}

Action* RQActionScript::creatIntervalAction(const std::string& text) {
    const action_text::Parts parts = action_text::split(text);
    return makeInterval(parts.keyword, parts.arguments);
}

// Builds the actions that last. Eases and repeats come first because their arguments hold further
// bracketed actions, which are parsed by recursion; the keywords after them take plain values
// separated by commas, the first being the duration except for animate.
Action* RQActionScript::makeInterval(const std::string& keyword, const std::string& arguments) {
    for (const EaseKeyword& ease : kEases) {
        if (keyword != ease.keyword) continue;
        if (!ease.takesParameter) {
            // The inner text goes to creatIntervalAction alone, so a sequence, a spawn or an
            // instant action inside an ease yields null here. The same holds for the eases with a
            // rate below.
            return engine::Ease::create(ease.curve, creatIntervalAction(arguments));
        }
        // "(moveBy:1,10,0);2" is split into the action "(moveBy:1,10,0)" and the rate 2.
        const std::vector<std::string> pair = action_text::splitRatePair(arguments);
        const Values rate(pair.size() > 1 ? pair[1] : std::string());
        return engine::Ease::create(ease.curve, creatIntervalAction(pair.empty() ? std::string() : pair[0]), rate.number(0));
    }

    if (keyword == "repeat" || keyword == "repeatForever") {
        const bool forever = keyword == "repeatForever";
        // repeatForever takes its whole text as the action. repeat is split into the action and a
        // count, so "(rotateBy:1,90);3" makes a quarter turn three times.
        const std::vector<std::string> list =
            forever ? std::vector<std::string>{arguments} : action_text::splitActionList(arguments);
        const std::string& inner = list.front();
        // Unlike an ease, a repeat accepts all three families, so a whole sequence can be
        // repeated.
        Action* action = creatFiniteTimeAction(inner);
        if (!action) action = creatInstantAction(inner);
        if (!action) action = creatIntervalAction(inner);
        if (forever) return engine::RepeatForever::create(action);
        return engine::Repeat::create(action, nonNegative(Values(list.size() > 1 ? list[1] : std::string()).integer(0)));
    }

    const Values v(arguments);
    // Shared by the timed keywords below. For animate the first value is the reverse flag, and
    // this number is not used.
    const float seconds = v.number(0);
    if (keyword == "moveTo") return engine::MoveTo::create(seconds, pixelsToPoints(v.number(1), v.number(2)));
    if (keyword == "moveBy") return engine::MoveBy::create(seconds, pixelsToPoints(v.number(1), v.number(2)));
    if (keyword == "scaleTo") return engine::ScaleTo::create(seconds, v.number(1), v.number(2));
    if (keyword == "scaleBy") return engine::ScaleBy::create(seconds, v.number(1), v.number(2));
    if (keyword == "rotateTo") return engine::RotateTo::create(seconds, v.number(1));
    if (keyword == "rotateBy") return engine::RotateBy::create(seconds, v.number(1));
    if (keyword == "bezierBy" || keyword == "bezierTo") {
        // Values 1 to 6 form three pixel pairs, handed to the members of BezierConfig in the order
        // written.
        const engine::BezierConfig path{pixelsToPoints(v.number(1), v.number(2)), pixelsToPoints(v.number(3), v.number(4)),
                                        pixelsToPoints(v.number(5), v.number(6))};
        if (keyword == "bezierBy") return engine::BezierBy::create(seconds, path);
        return engine::BezierTo::create(seconds, path);
    }
    // The duration is the only argument, so the text is read directly as one number, as for
    // fadeOut and delayTime.
    if (keyword == "fadeIn") return engine::FadeIn::create(GameTools::leadingFloat(arguments));
    if (keyword == "fadeOut") return engine::FadeOut::create(GameTools::leadingFloat(arguments));
    // The cast keeps the low eight bits: 256 becomes 0 and 300 becomes 44, so a script has to stay
    // within 0..255. The same goes for the channels of tintTo.
    if (keyword == "fadeTo") return engine::FadeTo::create(seconds, static_cast<std::uint8_t>(v.integer(1)));
    if (keyword == "tintBy") {
        // Signed, because these are changes and not target values: -50 lowers a channel by 50.
        return engine::TintBy::create(seconds, static_cast<std::int16_t>(v.integer(1)), static_cast<std::int16_t>(v.integer(2)),
                                      static_cast<std::int16_t>(v.integer(3)));
    }
    if (keyword == "tintTo") {
        return engine::TintTo::create(seconds, static_cast<std::uint8_t>(v.integer(1)), static_cast<std::uint8_t>(v.integer(2)),
                                      static_cast<std::uint8_t>(v.integer(3)));
    }
    if (keyword == "skewBy") return engine::SkewBy::create(seconds, v.number(1), v.number(2));
    if (keyword == "skewTo") return engine::SkewTo::create(seconds, v.number(1), v.number(2));
    // The jump height is already in points.
    if (keyword == "jumpBy") {
        return engine::JumpBy::create(seconds, pixelsToPoints(v.number(1), v.number(2)), static_cast<float>(v.integer(3)),
                                      nonNegative(v.integer(4)));
    }
    if (keyword == "jumpTo") {
        return engine::JumpTo::create(seconds, pixelsToPoints(v.number(1), v.number(2)), static_cast<float>(v.integer(3)),
                                      nonNegative(v.integer(4)));
    }
    if (keyword == "delayTime") return engine::Delay::create(GameTools::leadingFloat(arguments));
    if (keyword == "blink") return engine::Blink::create(seconds, nonNegative(v.integer(1)));
    if (keyword == "progressFromTo") return engine::ProgressFromTo::create(seconds, v.number(1), v.number(2));
    if (keyword == "progressTo") return engine::ProgressTo::create(seconds, v.number(1));
    if (keyword == "animate") {
        RQAnimationCache* cache = RQAnimationCache::sharedAnimationCache();
        // Three values are reverse flag, file and delay, as in "0,run.plist,0.1". Otherwise two
        // integers for the cache stand between file and delay, as in "1,run.png,4,2,0.1", which
        // moves the delay from value 2 to value 4.
        const bool sheet = v.size() == 3;
        engine::Animation* animation = sheet ? cache->addAnimationWithFile(v.text(1))
                                             : cache->addAnimationWithFile(v.text(1), v.integer(2), v.integer(3));
        if (!animation) return nullptr;
        // Written into the cached animation: every later user of the entry plays at this delay.
        animation->setDelayPerUnit(v.number(sheet ? 2 : 4));
        // Only the text "1" asks for the reversed animation; any other first value plays it
        // forwards.
        if (v.text(0) == "1") animation = cache->reverseAnimationByAni(animation);
        return engine::Animate::create(animation);
    }
    // An unknown keyword. A surrounding list leaves the element out, and creatAction, which tries
    // this family last, returns the null to its caller.
    return nullptr;
}

// The built-in looping effects that known decoration sprites of board maps get when the map's
// display layer is built. Effects play animations of the engine's animation cache (the board puts
// them there before it builds the map); one whose animation or frame is missing is left out.
// Random delays are drawn once, when the effect is attached, so each sprite keeps its own phase.

#include <cmath>
#include <string>

#include "engine/actions/actions.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/sprite.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_values.h"
#include "src/core/utility_map_layers.h"
#include "src/core/utility_nodes.h"
#include "src/presentation/file_names.h"
#include "src/presentation/rq_map.h"

using engine::Action;
using engine::Point;

namespace {

// A finite count lets these rounds stand as the last step of a Sequence, after a first leg of a
// different length.
constexpr int kForeverTimes = 10000;  // the swims and rises "forever" are this many rounds

// Gives null for a name that is not cached; callers test for it before they pass the result to
// play.
engine::Animation* cachedAnimation(const std::string& name) {
    return engine::AnimationCache::getInstance().animationByName(name);
}

// Makes a new action on each call, so one animation can fill several places of a sequence.
Action* play(engine::Animation* animation) { return engine::Animate::create(animation); }

// Forever: wait d (at most maxDelay seconds), show, play the animation `times` times, hide.
Action* blinkLoop(engine::Animation* animation, unsigned times, int maxDelay) {
    // The drawn delay is fixed for the life of the loop: a draw of 3 means a pause of 3 seconds in
    // every round. In the first round the sprite keeps its present visibility during that pause,
    // since Hide comes only at the end.
    const float delay = GameTools::getRandom(maxDelay);
    return engine::RepeatForever::create(engine::Sequence::create(engine::Delay::create(delay), engine::Show::create(),
                                                                  engine::Repeat::create(play(animation), times),
                                                                  engine::Hide::create()));
}

void runBlinkLoop(engine::Sprite* sprite, const std::string& animationName, unsigned times, int maxDelay) {
    if (engine::Animation* animation = cachedAnimation(animationName)) sprite->runAction(blinkLoop(animation, times, maxDelay));
}

// Unlike the blink loop this has no pause and no random delay, so sprites started together stay in
// step.
void runForever(engine::Sprite* sprite, const std::string& animationName) {
    if (engine::Animation* animation = cachedAnimation(animationName)) {
        sprite->runAction(engine::RepeatForever::create(play(animation)));
    }
}

// One round rises 40 pixels while fading in and 40 more while fading out, 80 pixels in 4 seconds.
// The closing steps prepare the next round: opacity 0 lets Show start from nothing, and Place
// undoes the rise, without which the smoke would climb 80 pixels further each time. The return
// position is read here, so the sprite must already be in its place.
void smoke(engine::Sprite* sprite) {
    const float delay = GameTools::getRandom(4);
    // MoveBy works in points, so the pixel distance is converted first.
    const Point rise = GameTools::RQ_POINT_PIXELS_TO_POINTS(Point(0, 40));
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Delay::create(delay), engine::Show::create(),
        engine::Spawn::create(engine::MoveBy::create(2, rise), engine::FadeIn::create(2)),
        engine::Spawn::create(engine::MoveBy::create(2, rise), engine::FadeOut::create(2)), engine::Hide::create(),
        engine::FadeTo::create(0, 0), engine::Place::create(sprite->getPosition()))));
}

void seaBubbles(engine::Sprite* sprite) {
    engine::Animation* bubble = cachedAnimation("sea_bubble");
    if (!bubble) return;
    // Keeps the bubble unseen during the first delay; in later rounds the fade-out at the end has
    // the same effect. A round plays the animation seven times: once fading in, five times in full
    // view and once fading out.
    sprite->setOpacity(0);
    const float delay = GameTools::getRandom(5);
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Delay::create(delay), engine::Spawn::create(play(bubble), engine::FadeIn::create(0.5f)),
        engine::Repeat::create(play(bubble), 5), engine::Spawn::create(play(bubble), engine::FadeOut::create(0.5f)))));
}

void seaStar(engine::Sprite* sprite) {
    // Rotation and scaling work around the anchor, so it has to be the centre for the star to spin
    // and shrink in place.
    Utility::setExistNodeAnchorPoint(sprite, Point(0.5f, 0.5f));
    const float delay = GameTools::getRandom(5);
    // The spin takes 10 times 0.5, or 5 seconds, and the other branch the delay plus 2. A round
    // lasts as long as the longer branch: with a delay of 4 it takes 6 seconds, and the star stops
    // turning for the last one.
    sprite->runAction(engine::RepeatForever::create(engine::Spawn::create(
        engine::Repeat::create(engine::RotateBy::create(0.5f, 360), 10),
        engine::Sequence::create(engine::Delay::create(delay), engine::FadeIn::create(0.5f), engine::ScaleTo::create(0.5f, 0),
                                 engine::ScaleTo::create(0.5f, 1), engine::FadeOut::create(0.5f)))));
}

// A fish crosses the map, then crosses it again and again from the edge it left by. Positions
// are the sprite's pixels taken as they stand.
void fish(engine::Sprite* sprite, const std::string& animationName, bool swimsRightUnflipped, float mapWidth) {
    engine::Animation* animation = cachedAnimation(animationName);
    if (!animation) return;
    sprite->runAction(engine::RepeatForever::create(play(animation)));

    // A flip reverses the direction of the picture. A fish drawn facing left (false) swims left
    // unflipped and right when flipped; one drawn facing right (true) does the opposite.
    const bool rightward = sprite->isFlipX() != swimsRightUnflipped;
    const auto speed = static_cast<float>(GameTools::getIntRandom(50, 100));
    const Point start = sprite->getPositionInPixels();
    // Signed distance from the start to the edge ahead. On a map 1000 wide with the fish at 300,
    // it is 700 to the right or -300 to the left; at speed 50 these take 14 or 6 seconds.
    const float firstLeg = rightward ? mapWidth - start.x : -start.x;
    const float firstSeconds = std::fabs(std::trunc(firstLeg)) / speed;
    // The later crossings begin and end 20 outside the map, so the jump back to the start happens
    // out of view for a fish no wider than that margin. With a width of 1000 a rightward fish goes
    // from -20 to 1020, at the height where it began.
    const Point from(rightward ? -20.0f : mapWidth + 20, start.y);
    const Point to(rightward ? mapWidth + 20 : -20.0f, start.y);
    sprite->runAction(engine::Sequence::create(
        engine::MoveBy::create(firstSeconds, Point(firstLeg, 0)),
        engine::Repeat::create(engine::Sequence::create(engine::Place::create(from), engine::MoveTo::create(mapWidth / speed, to)),
                               kForeverTimes)));
}

// A jellyfish rises in steps of 50 to the top, then again and again from the bottom.
void jellyfish(engine::Sprite* sprite, int mapHeight) {
    engine::Animation* animation = cachedAnimation("sea_jellyfish");
    if (!animation) return;
    const Point start = sprite->getPositionInPixels();
    // Builds a new step on each call because the first rise and the later rounds each need an
    // action of their own. The animation plays alongside the 0.6 second move.
    auto step = [animation] {
        return engine::Spawn::create(play(animation),
                                     engine::Ease::create(engine::EaseCurve::In, engine::MoveBy::create(0.6f, Point(0, 50)), 0.3f));
    };
    // Only whole steps count. On a map 640 high with the start at 200, 440 / 50 gives 8 steps up
    // to 600; each later round takes 640 / 50, or 12 steps, from 0 to 600.
    const int firstSteps = presentation::truncatedInt(static_cast<float>(mapHeight) - start.y) / 50;
    const int roundSteps = mapHeight / 50;
    // A start above the top gives a negative count. It becomes 0 here, since a direct conversion
    // to unsigned would turn it into a huge number of repeats.
    auto steps = [](int count) { return count > 0 ? static_cast<unsigned>(count) : 0u; };
    sprite->runAction(engine::Sequence::create(
        engine::Repeat::create(step(), steps(firstSteps)),
        engine::Repeat::create(
            engine::Sequence::create(engine::Place::create(Point(start.x, 0)), engine::Repeat::create(step(), steps(roundSteps))),
            kForeverTimes)));
}

}  // namespace

// Gives the sprite at most one effect, chosen by its file together with its name; a pair that
// matches no branch leaves it unchanged. The fish and the jellyfish use the map's width and
// height, so these must be set before the call.
void RQMap::setSpriteAction(engine::Sprite* sprite, const std::string& file, const std::string& name) {
    if (!sprite) return;
    const bool clip0 = name == "clip0";
    if (file == "icon" && name == "return") {
        Utility::setExistSpriteAnchorPoint(sprite, Point(0.5f, 0.5f));
        sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(2, 360)));
    } else if (file == "donghua-light" && clip0) {
        sprite->runAction(engine::Sequence::create(engine::FadeOut::create(2), engine::FadeIn::create(2)));
    } else if (file == "donghua-star" && clip0) {
        // The play count sets how rarely the sprite disappears: here it hides and waits once after
        // every 100 plays, for the bubbles and flowers below once after every 500.
        runBlinkLoop(sprite, "mapani_star", 100, 2);
    } else if (file == "donghua-zhaozepao" && clip0) {
        runBlinkLoop(sprite, "mapani_marsh_bubble", 500, 5);
    } else if ((file == "mapani_flower1" || file == "mapani_flower2" || file == "mapani_flower3") && clip0) {
        // The animation has the same name as the file. Anchor, flip and angle are set even when
        // that animation is missing, so flowers with the same picture still differ from each
        // other.
        runBlinkLoop(sprite, file, 500, 5);
        Utility::setExistSpriteAnchorPoint(sprite, Point(0.5f, 0.5f));
        sprite->setFlipX(GameTools::getRandom(1) < 0.5f);
        sprite->setRotation(GameTools::getRandom(360));
    } else if (file == "cas" && name == "clip13") {
        if (engine::Sprite* light = engine::Sprite::create("ChessBoardRes/images/light-1.png")) {
            // As a child the light moves and disappears together with the sprite. It pulses
            // between about half and full opacity, 3 seconds for each round.
            sprite->addChild(light);
            light->setPositionInPixels(Point(20, 50));
            light->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::FadeTo::create(1.5f, 127), engine::FadeTo::create(1.5f, 255))));
        }
    } else if (file == "cas" && name == "clip14") {
        engine::Animation* fire = cachedAnimation("mapani_fire");
        engine::Sprite* flame = engine::Sprite::createWithSpriteFrameName("map_fire1");
        // Both parts are needed: without the animation or its first frame no flame is added.
        if (fire && flame) {
            sprite->addChild(flame);
            flame->setPositionInPixels(Point(58, 115));
            // The point of the flame placed at (58, 115) is its middle across and 23 percent along
            // its height.
            flame->setAnchorPoint(Point(0.5f, 0.23f));
            flame->runAction(engine::RepeatForever::create(play(fire)));
        }
    } else if (file == "mapani_ice_water" && clip0) {
        runForever(sprite, "mapani_ice_water");
    } else if (file == "donghua-huoshanpao" && clip0) {
        runBlinkLoop(sprite, "mapani_volcano_bubble", 500, 5);
    } else if (file == "map_smoke" && clip0) {
        smoke(sprite);
    } else if (file == "sea-cao" && clip0) {
        runForever(sprite, "sea_grass");
    } else if (file == "sea-paopao" && clip0) {
        seaBubbles(sprite);
    } else if (file == "sea-star" && clip0) {
        seaStar(sprite);
    } else if (file.rfind("fish-", 0) == 0 && file.size() == 6 && file[5] >= '1' && file[5] <= '5' && clip0) {
        static const char* const kFishAnimations[] = {"sea_a_fish", "sea_b_fish", "sea_c_fish", "sea_d_fish", "sea_shoal"};
        // "fish-3" gives 3, which selects index 2, "sea_c_fish"; being odd it passes false and
        // swims left unless flipped.
        const int number = file[5] - '0';
        // Fish 1, 3 and 5 face left and fish 2 and 4 right in their pictures; a flip turns them.
        fish(sprite, kFishAnimations[number - 1], number % 2 == 0, static_cast<float>(getMapWidth()));
    } else if (file == "mu" && clip0) {
        jellyfish(sprite, getMapHeight());
    }
}

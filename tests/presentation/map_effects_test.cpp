// The built-in effects of known decoration sprites on board maps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/actions/actions.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/sprite.h"
#include "src/core/game_tools_random.h"
#include "src/presentation/rq_map.h"
#include "tests/presentation/presentation_fixture.h"

namespace {

class MapEffects : public rqtest::PresentationTest {
protected:
    MapEffects() {
        // A 960 x 640 map.
        map.initRQMap(rqtest::makeDictionary({{"mapInfo", rqtest::Dict{{"gridInfo", "{64,64,15,10}"}}}}));
        engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("images/sheet.png");
        frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 16, 32));
        engine::SpriteFrameCache::getInstance().addSpriteFrame(frame, "map_fire1");
        for (const char* name : {"mapani_star", "mapani_flower1", "mapani_fire", "sea_a_fish", "sea_b_fish", "sea_jellyfish",
                                 "sea_bubble", "sea_grass", "mapani_volcano_bubble", "mapani_ice_water"}) {
            engine::AnimationCache::getInstance().addAnimation(engine::Animation::createWithSpriteFrames({frame}, 0.1f), name);
        }
    }
    engine::Sprite* attach(const std::string& file, const std::string& name, engine::Point pixels = {}) {
        engine::Sprite* sprite = engine::Sprite::create();
        stage()->addChild(sprite);
        sprite->setPositionInPixels(pixels);
        map.setSpriteAction(sprite, file, name);
        return sprite;
    }
    RQMap map;
    engine::SpriteFrame* frame = nullptr;
};

TEST_F(MapEffects, OnlyKnownPairsGetAnEffect) {
    EXPECT_EQ(attach("mapani_flower1", "clip1")->numberOfRunningActions(), 0u);
    EXPECT_EQ(attach("icon", "clip0")->numberOfRunningActions(), 0u);
    EXPECT_EQ(attach("cas", "clip0")->getChildrenCount(), 0u);
    // An effect whose animation the engine does not hold is left out.
    EXPECT_EQ(attach("donghua-zhaozepao", "clip0")->numberOfRunningActions(), 0u);
}

// One pass of each effect's action lasts its fixed part plus the delay drawn when it was attached
// (at most the effect's cap), every animation here being one frame of 0.1 s; so the counts, caps
// and durations of the table show in the pass's length.
TEST_F(MapEffects, EachEffectLoopsWithItsCountsAndDelayCap) {
    struct Case {
        const char* file;
        const char* name;
        bool onChild;       // the effect runs on a child it adds
        float fixed;        // seconds of one pass besides the delay
        int maxDelay;       // the cap of the drawn delay; 0 draws none
        float atLeast = 0;  // a spawn lasts at least this long
    };
    const Case cases[] = {
        {"icon", "return", false, 2, 0},
        {"donghua-light", "clip0", false, 4, 0},
        {"donghua-star", "clip0", false, 100 * 0.1f, 2},
        {"mapani_flower1", "clip0", false, 500 * 0.1f, 5},
        {"donghua-huoshanpao", "clip0", false, 500 * 0.1f, 5},
        {"cas", "clip13", true, 3, 0},
        {"cas", "clip14", true, 0.1f, 0},
        {"mapani_ice_water", "clip0", false, 0.1f, 0},
        {"map_smoke", "clip0", false, 4, 4},
        {"sea-cao", "clip0", false, 0.1f, 0},
        {"sea-paopao", "clip0", false, 0.5f + 5 * 0.1f + 0.5f, 5},
        {"sea-star", "clip0", false, 2, 5, 10 * 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.name);
        srand48(21);
        engine::Sprite* sprite = attach(c.file, c.name);
        srand48(21);
        const float delay = c.maxDelay > 0 ? GameTools::getRandom(c.maxDelay) : 0;
        engine::Node* runner = sprite;
        if (c.onChild) {
            ASSERT_EQ(sprite->getChildrenCount(), 1u);
            runner = sprite->getChildren()[0];
        }
        ASSERT_EQ(runner->numberOfRunningActions(), 1u);
        EXPECT_NEAR(runner->getActionByTag(engine::Action::kNoTag)->getDuration(), std::max(c.atLeast, c.fixed + delay), 1e-3f);
    }
}

// A fish swims at a speed of 50 to 100 pixels a second drawn once, first to the edge it faces.
TEST_F(MapEffects, FishSwimAtTheirDrawnSpeed) {
    srand48(9);
    engine::Sprite* leftward = attach("fish-1", "clip0", {480, 300});
    srand48(9);
    const float leftSpeed = static_cast<float>(GameTools::getIntRandom(50, 100));
    srand48(17);
    engine::Sprite* rightward = attach("fish-2", "clip0", {480, 100});
    srand48(17);
    const float rightSpeed = static_cast<float>(GameTools::getIntRandom(50, 100));
    play(2.0f);
    EXPECT_NEAR(leftward->getPosition().x, 480 - 2 * leftSpeed, 0.5f);
    EXPECT_NEAR(rightward->getPosition().x, 480 + 2 * rightSpeed, 0.5f);
    // The first leg ends at the edge; the next crossing starts 20 pixels beyond the other edge.
    play(480 / leftSpeed - 2 + 0.05f);
    EXPECT_NEAR(leftward->getPosition().x, 980 - 0.05f * leftSpeed, 2.5f);
}

TEST_F(MapEffects, LoopsTurnsAndFades) {
    engine::Sprite* icon = attach("icon", "return");
    EXPECT_EQ(icon->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    engine::Sprite* light = attach("donghua-light", "clip0");
    engine::Sprite* star = attach("donghua-star", "clip0");
    play(1.0f);
    EXPECT_NEAR(icon->getRotation(), 180, 0.5f);
    EXPECT_LT(light->getOpacity(), 255);
    EXPECT_EQ(star->numberOfRunningActions(), 1u);
    play(3.2f);
    EXPECT_EQ(light->getOpacity(), 255);  // out over 2 s and back in over 2 s, once
    EXPECT_EQ(light->numberOfRunningActions(), 0u);
    EXPECT_EQ(icon->numberOfRunningActions(), 1u);  // forever
}

TEST_F(MapEffects, FlowersTurnAndFlipAtRandom) {
    srand48(11);
    engine::Sprite* flower = attach("mapani_flower1", "clip0");
    EXPECT_EQ(flower->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    EXPECT_GE(flower->getRotation(), 0);
    EXPECT_LE(flower->getRotation(), 360);
    EXPECT_EQ(flower->numberOfRunningActions(), 1u);
    srand48(11);
    engine::Sprite* again = attach("mapani_flower1", "clip0");
    EXPECT_FLOAT_EQ(again->getRotation(), flower->getRotation());  // the draws repeat with the seed
    EXPECT_EQ(again->isFlipX(), flower->isFlipX());
}

TEST_F(MapEffects, TheCastleGetsALightAndAFire) {
    engine::Sprite* tower = attach("cas", "clip13");
    ASSERT_EQ(tower->getChildrenCount(), 1u);
    EXPECT_EQ(tower->getChildren()[0]->getPositionInPixels(), engine::Point(20, 50));
    engine::Sprite* gate = attach("cas", "clip14");
    ASSERT_EQ(gate->getChildrenCount(), 1u);
    auto* fire = static_cast<engine::Sprite*>(gate->getChildren()[0]);
    EXPECT_EQ(fire->getAnchorPoint(), engine::Point(0.5f, 0.23f));
    EXPECT_EQ(fire->getPositionInPixels(), engine::Point(58, 115));
    EXPECT_EQ(fire->numberOfRunningActions(), 1u);
    play(1.5f);
    EXPECT_NEAR(static_cast<engine::Sprite*>(tower->getChildren()[0])->getOpacity(), 127, 2);
}

TEST_F(MapEffects, SmokeRisesFadesAndComesBack) {
    srand48(3);
    engine::Sprite* smoke = attach("map_smoke", "clip0", {200, 100});
    play(4.0f);  // within the first wait of at most 4 s, or rising
    play(4.1f);  // past the rise whatever the wait: back at its place
    play(4.1f);
    EXPECT_GE(smoke->getPosition().y, 100);
    EXPECT_LE(smoke->getPosition().y, 180);
    EXPECT_EQ(smoke->numberOfRunningActions(), 1u);
}

TEST_F(MapEffects, FishSwimByTheirFlipAndKeepCrossing) {
    srand48(5);
    engine::Sprite* leftward = attach("fish-1", "clip0", {480, 300});  // fish 1 unflipped swims left
    EXPECT_EQ(leftward->numberOfRunningActions(), 2u);
    engine::Sprite* flipped = engine::Sprite::create();
    stage()->addChild(flipped);
    flipped->setPositionInPixels({480, 200});
    flipped->setFlipX(true);
    map.setSpriteAction(flipped, "fish-1", "clip0");  // flipped fish 1 swims right
    engine::Sprite* rightward = attach("fish-2", "clip0", {480, 100});  // fish 2 unflipped swims right
    play(1.0f);
    EXPECT_LT(leftward->getPosition().x, 480);
    EXPECT_GT(flipped->getPosition().x, 480);
    EXPECT_GT(rightward->getPosition().x, 480);
    EXPECT_FLOAT_EQ(leftward->getPosition().y, 300);
    play(30.0f);  // at 50 to 100 pixels a second the first leg is over; they cross again
    EXPECT_GE(leftward->getPosition().x, -20);
    EXPECT_LE(leftward->getPosition().x, 980);
    EXPECT_EQ(leftward->numberOfRunningActions(), 2u);
}

TEST_F(MapEffects, JellyfishRiseInStepsAndStartAgainAtTheBottom) {
    engine::Sprite* jelly = attach("mu", "clip0", {100, 540});
    play(0.6f);
    EXPECT_NEAR(jelly->getPosition().y, 590, 0.5f);  // one step of 50
    play(0.6f);  // the second step reaches 640, the top; the next round starts at 0
    play(0.05f);
    EXPECT_LT(jelly->getPosition().y, 50);
    EXPECT_FLOAT_EQ(jelly->getPosition().x, 100);
}

TEST_F(MapEffects, SeaBubblesStartInvisibleAndStarsSpin) {
    engine::Sprite* bubbles = attach("sea-paopao", "clip0");
    EXPECT_EQ(bubbles->getOpacity(), 0);
    EXPECT_EQ(bubbles->numberOfRunningActions(), 1u);
    engine::Sprite* star = attach("sea-star", "clip0");
    play(0.25f);
    EXPECT_NEAR(star->getRotation(), 180, 1);
    EXPECT_EQ(attach("sea-cao", "clip0")->numberOfRunningActions(), 1u);
}

}  // namespace

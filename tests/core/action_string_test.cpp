/*
 * Decodes action texts such as Sequence(Item 0,Item 1), runs the resulting actions on a sprite and
 * reads the outcome from the sprite. Composite verbs name other entries of a list, which a helper
 * builds from plain texts, and a second helper decodes, runs and advances time in one call. The
 * fixture's content scale decides how pixels relate to the engine's points, so positions are
 * checked in both units. Within a test the sprite keeps what earlier actions did to it, so the
 * order of the calls is part of several expected values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/resources/animation.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/core/action_string.h"
#include "src/core/configuration.h"
#include "tests/support/engine_harness.h"

namespace {

// Entries are named by position, Item 0, Item 1 and so on, and other texts refer to them by
// exactly that name. The list owns its entries through unique pointers, so it is moved out and not
// copied.
ActionDataList makeList(const std::vector<std::string>& texts) {
    ActionDataList list;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto data = std::make_unique<ActionData>();
        data->name = "Item " + std::to_string(i);
        data->text = texts[i];
        list.push_back(std::move(data));
    }
    return list;
}

// A sprite on a running scene at the given content scale; point arguments are design pixels.
class ActionStringAt : public ::testing::Test {
protected:
    // The size grows with the scale, to 1920 by 1280 at scale 2, so that dividing by the scale
    // gives 960 by 640 in both cases.
    explicit ActionStringAt(float scale) : harness_({960 * scale, 640 * scale}, scale) {}
    void SetUp() override {
        resetConfigurationGlobals();
        harness_.setAssetRoot(RQ_TEST_FIXTURES "/core");
        scene_ = engine::Scene::create();
        // The scene must be running before actions are played, since the actions of a node that is
        // not running stand still.
        harness_.runScene(scene_);
        sprite_ = engine::Sprite::create();
        scene_->addChild(sprite_);
    }
    // Decodes the text with the list, runs it on the sprite and plays `seconds` (at least one
    // frame). Returns the action's duration, -1 when the text yields none.
    float play(const std::string& text, const ActionDataList& list, float seconds) {
        engine::Action* action = Utility::decodeStringToAction(text, list);
        const float duration = action ? action->getDuration() : -1.0f;
        if (action != nullptr) sprite_->runAction(action);
        if (seconds > 0) {
            harness_.advance(seconds);
        } else {
            harness_.step();
        }
        return duration;
    }

    rqtest::EngineHarness harness_;
    engine::Scene* scene_ = nullptr;
    engine::Sprite* sprite_ = nullptr;
};

// Content scale 2: point arguments arrive halved.
class ActionString : public ActionStringAt {
protected:
    ActionString() : ActionStringAt(2.0f) {}
};

// The verbs that take design pixels, at content scale 1 and 2.
class PixelVerbs : public ActionStringAt, public ::testing::WithParamInterface<float> {
protected:
    PixelVerbs() : ActionStringAt(GetParam()) {}
};

TEST_P(PixelVerbs, PointsAreDesignPixelsAtEveryScale) {
    struct Case {
        const char* text;
        engine::Point end;  // design pixels, from (40, 30)
    };
    // From (40, 30), Item 0 adds (30, -10) and ends on (70, 20), and its reverse ends on (10, 40).
    // The sequence first places the sprite on (5, 6) and then moves it, giving (35, -4), so the
    // start drops out.
    const ActionDataList list = makeList({"MoveBy(0.5,{30,-10})", "Place({5,6})"});
    const Case cases[] = {
        {"Place({10,20})", {10, 20}},
        {"MoveTo(0.5,{100,50})", {100, 50}},
        {"MoveBy(0.5,{30,-10})", {70, 20}},
        {"Reverse(Item 0)", {10, 40}},
        {"Sequence(Item 1,Item 0)", {35, -4}},
    };
    const float scale = GetParam();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts with no action left over and from (40, 30), because the relative moves
        // would otherwise add to the last case's end.
        sprite_->stopAllActions();
        sprite_->setPositionInPixels({40, 30});
        play(c.text, list, 1.0f);
        EXPECT_NEAR(sprite_->getPositionInPixels().x, c.end.x, 1e-3f);
        EXPECT_NEAR(sprite_->getPositionInPixels().y, c.end.y, 1e-3f);
        // The same place in points: at scale 2 the pixel position (70, 20) reads as (35, 10).
        EXPECT_NEAR(sprite_->getPosition().x, c.end.x / scale, 1e-3f);
        EXPECT_NEAR(sprite_->getPosition().y, c.end.y / scale, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(ContentScale, PixelVerbs, ::testing::Values(1.0f, 2.0f));

TEST_F(ActionString, TextsThatYieldNoAction) {
    // Item 0 is a valid move, so the composites below that use it fail for their own reason. Item
    // 1's text is a bare name without parentheses and decodes to nothing, which is what the last
    // case repeats.
    const ActionDataList list = makeList({"MoveBy(1,{10,0})", "Item 0"});
    const char* const texts[] = {
        "",                              // empty
        "Hide",                          // no parenthesis
        "Jump(1,{1,1})",                 // unknown verb
        "RemoveSelf()",                  // recognised, builds nothing
        "MoveTo(1)",                     // too few arguments
        "ScaleTo(1)",                    //
        "TintTo(1,2,3)",                 //
        "SkewBy(1,2)",                   //
        "Animation(not_cached)",         // not in the animation cache
        "Sequence(Item 0, Item 0)",      // " Item 0" is no name of the list
        "Spawn(Item 0,Item 9)",          // a part that does not exist
        "Reverse(Item 7)",               //
        "Repeat(Item 0)",                // no count
        "RepeatForever(Item 1)",         // names a text that is no action
    };
    for (const char* text : texts) EXPECT_EQ(Utility::decodeStringToAction(text, list), nullptr) << text;
}

TEST_F(ActionString, SelfReferencesEndInsteadOfRecursing) {
    // An entry that names itself, and below it two entries that name each other: both must come
    // back as null, not exhaust the stack.
    const ActionDataList self = makeList({"Sequence(Item 0,Item 0)"});
    EXPECT_EQ(Utility::decodeStringToAction(self[0]->text, self), nullptr);
    const ActionDataList loop = makeList({"Repeat(Item 1,2)", "Reverse(Item 0)"});
    EXPECT_EQ(Utility::decodeStringToAction(loop[0]->text, loop), nullptr);
    // Each name doubles the work: 2^30 decodes without a budget.
    std::vector<std::string> fan;
    fan.push_back("Delay(0)");
    // This chain has no cycle and is just 30 entries deep, so noticing names that are already
    // being decoded would not stop it. The work itself has to be limited, and a text that exceeds
    // the limit gives null.
    for (int i = 1; i < 30; ++i) fan.push_back("Sequence(Item " + std::to_string(i - 1) + ",Item " + std::to_string(i - 1) + ")");
    const ActionDataList wide = makeList(fan);
    EXPECT_EQ(Utility::decodeStringToAction(wide.back()->text, wide), nullptr);
}

TEST_F(ActionString, MovesTakeDesignPixels) {
    play("MoveTo(0.5,{100,50})", {}, 0.5f);
    EXPECT_EQ(sprite_->getPositionInPixels(), (engine::Point{100, 50}));
    EXPECT_EQ(sprite_->getPosition(), (engine::Point{50, 25}));
    play("Place({10,20})", {}, 0);
    EXPECT_EQ(sprite_->getPositionInPixels(), (engine::Point{10, 20}));
}

TEST_F(ActionString, CompositesNameOtherItems) {
    const ActionDataList list = makeList({"MoveBy(1,{10,0})", "Sequence(Item 0,Item 0)", "Repeat(Item 0,3)",
                                          "RepeatForever(Item 0)", "Reverse(Item 0)"});
    // The duration of a sequence is the sum of its parts, 1 + 1 = 2 seconds, and two moves of 10
    // pixels bring the sprite to x = 20.
    EXPECT_FLOAT_EQ(play(list[1]->text, list, 2.0f), 2.0f);
    EXPECT_NEAR(sprite_->getPositionInPixels().x, 20.0f, 1e-3f);

    // The repeated actions are inspected but not run, so the sprite is still at 20 when the
    // reversed move below takes it back to 10.
    engine::Action* thrice = Utility::decodeStringToAction(list[2]->text, list);
    ASSERT_NE(thrice, nullptr);
    EXPECT_FLOAT_EQ(thrice->getDuration(), 3.0f);
    engine::Action* forever = Utility::decodeStringToAction(list[3]->text, list);
    ASSERT_NE(forever, nullptr);
    EXPECT_FALSE(forever->isDone());
    EXPECT_NE(dynamic_cast<engine::RepeatForever*>(forever), nullptr);

    play(list[4]->text, list, 1.0f);  // back by 10 pixels
    EXPECT_NEAR(sprite_->getPositionInPixels().x, 10.0f, 1e-3f);
}

TEST_F(ActionString, ScalesFadesAndTintsNarrowTheirNumbers) {
    // A single factor applies to both axes; with two, the first is for x and the second for y.
    play("ScaleTo(0.2,1.5)", {}, 0.2f);
    EXPECT_FLOAT_EQ(sprite_->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(sprite_->getScaleY(), 1.5f);
    play("ScaleTo(0.2,1.5,0.5)", {}, 0.2f);
    EXPECT_FLOAT_EQ(sprite_->getScaleY(), 0.5f);
    // The opacity is kept in 8 bits, so 300 wraps to 300 - 256 = 44. In the same way the red value
    // of 256 in the tint below becomes 0.
    play("FadeTo(1,300)", {}, 1.0f);
    EXPECT_EQ(sprite_->getOpacity(), 44);
    play("TintTo(1,256,0,0)", {}, 1.0f);
    EXPECT_EQ(sprite_->getColor(), (engine::Color3B{0, 0, 0}));
    // TintBy adds to the present colour, which the TintTo before it left black, so the sums equal
    // the arguments. The value wraps as 65546 - 65536 = 10.
    play("TintBy(0,65546,20,30)", {}, 0.0f);  // 65546 narrows to 10 as a 16-bit value
    EXPECT_EQ(sprite_->getColor(), (engine::Color3B{10, 20, 30}));
    play("RotateBy(0.5,30)", {}, 0.5f);
    EXPECT_FLOAT_EQ(sprite_->getRotation(), 30.0f);
    play("SkewTo(0.5,10,20)", {}, 0.5f);
    EXPECT_FLOAT_EQ(sprite_->getSkewY(), 20.0f);
}

TEST_F(ActionString, InstantVerbsAndTheEndMark) {
    play("Hide()", {}, 0);
    EXPECT_FALSE(sprite_->isVisible());
    // The argument is ignored, as this verb takes none.
    play("Show(ignored)", {}, 0);
    EXPECT_TRUE(sprite_->isVisible());

    // The flag is cleared first because it is shared state. ActOver must set it when the action
    // runs on a node: set while decoding, it would report the end before the actions ahead of it
    // had played.
    isActionOver = false;
    engine::Action* over = Utility::decodeStringToAction("ActOver()", {});
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(isActionOver);  // not when decoded
    sprite_->runAction(over);
    harness_.step();
    EXPECT_TRUE(isActionOver);
}

TEST_F(ActionString, AnimationsComeFromTheCacheAndStayOnTheLastFrame) {
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("UIImages/box.png");
    ASSERT_NE(texture, nullptr);
    // The two frames are neighbouring 20 by 20 areas of one texture, so just the area tells them
    // apart.
    engine::SpriteFrame* first = engine::SpriteFrame::createWithTexture(texture, {0, 0, 20, 20});
    engine::SpriteFrame* last = engine::SpriteFrame::createWithTexture(texture, {20, 0, 20, 20});
    engine::AnimationCache::getInstance().addAnimation(engine::Animation::createWithSpriteFrames({first, last}, 0.1f),
                                                       "glow");
    // Two frames of 0.1 s last 0.2 s, so after 0.5 s the animation is long over. The sprite must
    // still show the last frame and not return to what it showed before. The argument is the name
    // used in the cache.
    play("Animation(glow)", {}, 0.5f);
    EXPECT_TRUE(sprite_->isFrameDisplayed(last));
}

TEST_F(ActionString, ActionFilesGiveTheirRunAction) {
    engine::Action* effect = Utility::getRunActionWithActionFile("ChessBoardRes/actions/btnEffect.plist");
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->getDuration(), 0.1f);
    // A file without a run action and a file that does not exist both give null, so a caller has
    // to check before running the result.
    EXPECT_EQ(Utility::getRunActionWithActionFile("ChessBoardRes/actions/no_action.plist"), nullptr);
    EXPECT_EQ(Utility::getRunActionWithActionFile("ChessBoardRes/actions/missing.plist"), nullptr);

    // This call also starts the action on the sprite. The tag is there at once, while the opacity
    // needs the action's 0.1 s to arrive.
    Utility::readSpriteActionFile("ChessBoardRes/actions/btnEffect.plist", sprite_, "glow");
    EXPECT_EQ(sprite_->getTag(), 77);
    harness_.advance(0.1f);
    EXPECT_EQ(sprite_->getOpacity(), 44);
}

}  // namespace

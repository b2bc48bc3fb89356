// The bracketed action language: what each text makes, how long it lasts and where it leaves the
// node, the bracket check on standard output, and the call-function actions.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "src/presentation/rq_action_script.h"
#include "src/presentation/rq_animation_cache.h"
#include "tests/presentation/presentation_fixture.h"

namespace {

using engine::Point;

class ActionText : public rqtest::PresentationTest {
protected:
    explicit ActionText(float contentScaleFactor = 1.0f) : PresentationTest(contentScaleFactor) {}
    // A sprite at (100, 100) points on the stage, running a fresh copy of the text's action.
    engine::Sprite* runOnSprite(engine::Action* action) {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setPosition(100, 100);
        stage()->addChild(sprite);
        sprite->runAction(action->clone());
        return sprite;
    }
    engine::RefPtr<RQActionScript> script{new RQActionScript()};
};

struct EndState {
    const char* text;
    float duration;
    Point position;  // points, from (100, 100)
    float rotation;
    float scaleX;
    int opacity;
    bool visible;
};

// What each keyword makes: its duration and the state it leaves a sprite in once it has run.
TEST_F(ActionText, TextsBuildActionsOfTheirDurationAndEndState) {
    const EndState cases[] = {
        {"(show:)", 0, {100, 100}, 0, 1, 255, true},
        {"(hide:)", 0, {100, 100}, 0, 1, 255, false},
        {"(toggleVisibility:)", 0, {100, 100}, 0, 1, 255, false},
        {"(place:20,10)", 0, {20, 10}, 0, 1, 255, true},
        {"(moveTo:1,10,20)", 1, {10, 20}, 0, 1, 255, true},
        {"(moveBy:1,10,0)", 1, {110, 100}, 0, 1, 255, true},
        {"(scaleTo:0.5,2,3)", 0.5f, {100, 100}, 0, 2, 255, true},
        {"(scaleBy:0.5,2,3)", 0.5f, {100, 100}, 0, 2, 255, true},
        {"(rotateTo:1,45)", 1, {100, 100}, 45, 1, 255, true},
        {"(rotateBy:1,30)", 1, {100, 100}, 30, 1, 255, true},
        {"(bezierBy:1,50,0,10,10,40,10)", 1, {150, 100}, 0, 1, 255, true},
        {"(bezierTo:1,50,0,10,10,40,10)", 1, {50, 0}, 0, 1, 255, true},
        {"(fadeOut:0.5)", 0.5f, {100, 100}, 0, 1, 0, true},
        {"(fadeTo:1,300)", 1, {100, 100}, 0, 1, 44, true},  // only the low 8 bits count
        {"(jumpBy:1,0,0,30,2)", 1, {100, 100}, 0, 1, 255, true},
        {"(jumpTo:1,5,6,30,2)", 1, {5, 6}, 0, 1, 255, true},
        {"(delayTime:0.75)", 0.75f, {100, 100}, 0, 1, 255, true},
        {"(blink:1,3)", 1, {100, 100}, 0, 1, 255, true},
        {"(sequence:(moveBy:1,10,0);(delayTime:0.5);(fadeOut:1))", 2.5f, {110, 100}, 0, 1, 0, true},
        {"(spawn:(moveBy:1,10,0);(rotateBy:2,90))", 2, {110, 100}, 90, 1, 255, true},
        {"(sequence:(repeat:(moveBy:1,10,0);2);(hide:))", 2, {120, 100}, 0, 1, 255, false},
        {"(repeat:(rotateBy:0.5,90);4)", 2, {100, 100}, 360, 1, 255, true},
        {"(easeIn:(moveTo:1,100,100);2)", 1, {100, 100}, 0, 1, 255, true},
        {"(easeBounceOut:(moveBy:1,0,40))", 1, {100, 140}, 0, 1, 255, true},
        {"(eseElasticOut:(rotateBy:1,90);0.3)", 1, {100, 100}, 90, 1, 255, true},
        {"(easeExponentialInOut:(repeat:(moveBy:0.5,5,0);2))", 1, {110, 100}, 0, 1, 255, true},
    };
    for (const EndState& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Action* action = script->creatAction(c.text);
        ASSERT_NE(action, nullptr);
        EXPECT_NEAR(action->getDuration(), c.duration, 1e-5f);
        engine::Sprite* sprite = runOnSprite(action);
        play(c.duration + 0.1f);
        EXPECT_NEAR(sprite->getPosition().x, c.position.x, 1e-3f);
        EXPECT_NEAR(sprite->getPosition().y, c.position.y, 1e-3f);
        EXPECT_NEAR(sprite->getRotation(), c.rotation, 1e-3f);
        EXPECT_NEAR(sprite->getScaleX(), c.scaleX, 1e-4f);
        EXPECT_EQ(sprite->getOpacity(), c.opacity);
        EXPECT_EQ(sprite->isVisible(), c.visible);
        sprite->removeFromParent();
    }
}

TEST_F(ActionText, ColoursKeepTheirLowBitsOrSignedDeltas) {
    engine::Sprite* to = runOnSprite(script->creatAction("(tintTo:0.5,300,20,-1)"));
    engine::Sprite* by = runOnSprite(script->creatAction("(tintBy:0.5,-55,0,0)"));
    play(0.6f);
    EXPECT_EQ(to->getColor(), (engine::Color3B{44, 20, 255}));
    EXPECT_EQ(by->getColor(), (engine::Color3B{200, 255, 255}));
}

TEST_F(ActionText, ProgressKeywordsFillATimer) {
    engine::ProgressTimer* timer = engine::ProgressTimer::create(engine::Sprite::create());
    stage()->addChild(timer);
    timer->runAction(script->creatAction("(sequence:(progressFromTo:0.5,10,60);(progressTo:0.5,25))")->clone());
    play(0.5f);
    EXPECT_NEAR(timer->getPercentage(), 60, 1e-3f);
    play(0.6f);
    EXPECT_NEAR(timer->getPercentage(), 25, 1e-3f);
}

TEST_F(ActionText, RepeatForeverRunsUntilStopped) {
    engine::Action* action = script->creatAction("(repeatForever:(rotateBy:1,90))");
    ASSERT_NE(action, nullptr);
    engine::Sprite* sprite = runOnSprite(action);
    play(3.5f);
    EXPECT_NEAR(sprite->getRotation(), 315, 1e-2f);
    EXPECT_FALSE(sprite->getActionByTag(engine::Action::kNoTag)->isDone());
}

TEST_F(ActionText, ListsSplitOnlyAtTopLevelAndRatePairsAtEverySemicolon) {
    auto* sequence = dynamic_cast<engine::Sequence*>(script->creatAction("(sequence:(repeat:(moveBy:1,10,0);2);(show:))"));
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->size(), 2u);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 2);

    auto* ease = dynamic_cast<engine::Ease*>(script->creatAction("(easeIn:(moveTo:1,100,100);2)"));
    ASSERT_NE(ease, nullptr);
    EXPECT_EQ(ease->getCurve(), engine::EaseCurve::In);
    EXPECT_FLOAT_EQ(ease->getParameter(), 2);
    // A rate pair has no room for a list: the inner text is cut at its first ";".
    EXPECT_EQ(script->creatAction("(easeIn:(sequence:(moveBy:1,1,1);(show:));2)"), nullptr);
    // One element is that element's own action.
    EXPECT_NE(dynamic_cast<engine::MoveBy*>(script->creatAction("(sequence:(moveBy:1,10,0))")), nullptr);
}

TEST_F(ActionText, BracketsAreCheckedOnTheWholeTextOnly) {
    struct Case {
        const char* text;
        bool makesAction;
        const char* printed;
    };
    const Case cases[] = {
        {"(show:)", true, ""},
        {"(show)", false, ""},  // no ":" makes "show)" the keyword
        {"show:)", false, "show:)语法错误，缺少括号\n"},
        {"(show:", false, "(show:语法错误，缺少括号\n"},
        {"", false, "语法错误，缺少括号\n"},
        {"(wobble:1,2)", false, ""},
        {"(sequence:moveBy:1,10,0))", false, ""},  // nested texts are not checked, just not understood
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing::internal::CaptureStdout();
        engine::Action* action = script->creatAction(c.text);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_EQ(action != nullptr, c.makesAction);
    }
}

TEST_F(ActionText, PixelsBecomePointsButJumpHeightsStayPoints) {
    // With the platform's pixel conversion on a surface of two pixels per point.
    harness_.director()->setContentScaleFactor(2);
    auto* move = dynamic_cast<engine::MoveTo*>(script->creatAction("(moveTo:1,100,60)"));
    ASSERT_NE(move, nullptr);
    engine::Sprite* sprite = runOnSprite(move);
    engine::Sprite* jumper = runOnSprite(script->creatAction("(jumpBy:1,0,0,30,1)"));
    play(0.5f);
    EXPECT_NEAR(jumper->getPosition().y, 130, 1e-3f);  // the top of a one-jump arc
    play(0.6f);
    EXPECT_NEAR(sprite->getPosition().x, 50, 1e-3f);
    EXPECT_NEAR(sprite->getPosition().y, 30, 1e-3f);
}

// The keywords that take design pixels, at content scale 1 and 2.
class PixelKeywords : public ActionText, public ::testing::WithParamInterface<float> {
protected:
    PixelKeywords() : ActionText(GetParam()) {}
};

TEST_P(PixelKeywords, PixelsBecomePointsAtEveryScaleAndJumpHeightsStayPoints) {
    struct Case {
        const char* text;
        bool relative;     // the end and the half-way point are offsets from the start
        Point end;         // pixels
        bool checkHalfWay;
        Point halfWay;     // pixels, at half the duration
        float jumpHeight;  // points, added to the half-way y
    };
    const Case cases[] = {
        {"(place:20,10)", false, {20, 10}, false, {}, 0},
        {"(moveTo:1,10,20)", false, {10, 20}, true, {}, 0},
        {"(moveBy:1,10,-6)", true, {10, -6}, true, {5, -3}, 0},
        // Half way along a cubic path: 3/8 of each control point and 1/8 of the end.
        {"(bezierBy:1,50,0,10,10,40,10)", true, {50, 0}, true, {25, 7.5f}, 0},
        {"(bezierTo:1,50,0,10,10,40,10)", false, {50, 0}, false, {}, 0},
        {"(jumpBy:1,30,-6,25,1)", true, {30, -6}, true, {15, -3}, 25},
        {"(jumpTo:1,5,6,25,2)", false, {5, 6}, false, {}, 0},
        {"(easeIn:(moveBy:1,8,4);2)", true, {8, 4}, false, {}, 0},
        {"(sequence:(place:20,10);(moveBy:1,10,-6))", false, {30, 4}, false, {}, 0},
    };
    const float scale = GetParam();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Action* action = script->creatAction(c.text);
        ASSERT_NE(action, nullptr);
        engine::Sprite* sprite = runOnSprite(action);  // at (100, 100) points
        const Point start = c.relative ? Point(100 * scale, 100 * scale) : Point(0, 0);
        if (c.checkHalfWay) {
            play(0.5f);
            // moveTo's half-way point lies between the start and the end.
            const Point half = c.relative ? c.halfWay : Point((100 * scale + c.end.x) / 2, (100 * scale + c.end.y) / 2);
            EXPECT_NEAR(sprite->getPositionInPixels().x, start.x + half.x, 1e-2f);
            EXPECT_NEAR(sprite->getPositionInPixels().y, start.y + half.y + c.jumpHeight * scale, 1e-2f);
        }
        play(1.1f);
        EXPECT_NEAR(sprite->getPositionInPixels().x, start.x + c.end.x, 1e-3f);
        EXPECT_NEAR(sprite->getPositionInPixels().y, start.y + c.end.y, 1e-3f);
        EXPECT_NEAR(sprite->getPosition().x, (start.x + c.end.x) / scale, 1e-3f);
        sprite->removeFromParent();
    }
}

INSTANTIATE_TEST_SUITE_P(ContentScale, PixelKeywords, ::testing::Values(1.0f, 2.0f));

TEST_F(ActionText, AnimateSharesTheCachedAnimationAndItsLastDelay) {
    engine::Action* first = script->creatAction("(animate:0,images/grid.png,30,32,0.2)");
    engine::Action* second = script->creatAction("(animate:0,images/grid.png,30,32,0.05)");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    engine::Animation* cached = RQAnimationCache::sharedAnimationCache()->animationByName("grid");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->getFrameCount(), 6u);  // 100 x 64 in cells of 30 x 32: three columns, two rows
    EXPECT_FLOAT_EQ(cached->getDelayPerUnit(), 0.05f);
    EXPECT_EQ(static_cast<engine::Animate*>(first)->getAnimation(), cached);

    auto* reversed = dynamic_cast<engine::Animate*>(script->creatAction("(animate:1,images/grid.png,30,32,0.1)"));
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(reversed->getAnimation()->getName(), "grid_reverse");
    EXPECT_EQ(reversed->getAnimation()->getFrames().front(), cached->getFrames().back());

    engine::Sprite* sprite = runOnSprite(reversed);
    play(0.05f);
    EXPECT_TRUE(sprite->isFrameDisplayed(cached->getFrames().back().get()));
    play(0.6f);
    EXPECT_TRUE(sprite->isFrameDisplayed(cached->getFrames().front().get()));
}

TEST_F(ActionText, GridCellsOfZeroYieldNoAnimation) {
    EXPECT_EQ(script->creatAction("(animate:0,images/grid.png,0,32,0.1)"), nullptr);
    EXPECT_EQ(script->creatAction("(animate:0,images/grid.png,abc,32,0.1)"), nullptr);
    EXPECT_EQ(RQAnimationCache::sharedAnimationCache()->animationByName("grid"), nullptr);
}

TEST_F(ActionText, FrameKeywordsSwapWhatASpriteShows) {
    engine::Sprite* sprite = runOnSprite(script->creatAction("(frame:images/hit.png)"));
    play(0.02f);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 16, 8));

    // A sheet's frames by index from 0; an index past them gives no action.
    RQAnimationCache::sharedAnimationCache()->addAnimationWithFile("images/grid.png", 50, 32);
    engine::Animation* grid = RQAnimationCache::sharedAnimationCache()->animationByName("grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(script->creatAction("(frame:images/missing.plist,0)"), nullptr);
    // fire.plist's animation holds fire1 and fire2: index 1 shows fire2, index 2 is past the end.
    engine::Sprite* framed = runOnSprite(script->creatAction("(frame:images/fire.plist,1)"));
    play(0.02f);
    EXPECT_TRUE(framed->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName("fire2")));
    EXPECT_EQ(script->creatAction("(frame:images/fire.plist,2)"), nullptr);

    engine::Sprite* tinted = runOnSprite(script->creatAction("(effectFrameWithFile:images/hit.png,1)"));
    play(0.02f);
    ASSERT_NE(tinted->getTexture(), nullptr);
    EXPECT_NE(tinted->getTexture(), sprite->getTexture());
    EXPECT_EQ(script->creatAction("(effectFrameWithFile:images/hit.png,7)"), nullptr);
    EXPECT_EQ(script->creatAction("(frame:images/missing.png)"), nullptr);
}

TEST_F(ActionText, SoundKeywordsPlayTheirFilesOnce) {
    auto& backend = static_cast<engine::RecordingAudioBackend&>(engine::AudioEngine::getInstance().backend());
    backend.clear();
    runOnSprite(script->creatAction("(sequence:(playSound:sound/hit.wav);(playBackSound:sound/theme.mp3))"));
    play(0.1f);
    ASSERT_GE(backend.calls().size(), 2u);
    bool effect = false, music = false;
    for (const auto& call : backend.calls()) {
        if (call.action == "playEffect" && call.path.ends_with("sound/hit.wav")) effect = !call.loop;
        if (call.action == "playMusic" && call.path.ends_with("sound/theme.mp3")) music = !call.loop;
    }
    EXPECT_TRUE(effect);
    EXPECT_TRUE(music);
}

TEST_F(ActionText, ParticleSwitchStopsAndHidesOrRestartsAndShows) {
    engine::ParticleSystem* system = engine::ParticleSystem::createWithTotalParticles(10);
    stage()->addChild(system);
    system->runAction(script->creatAction("(particeSystemOnOff:0)")->clone());
    play(0.02f);
    EXPECT_FALSE(system->isActive());
    EXPECT_FALSE(system->isVisible());
    system->runAction(script->creatAction("(particeSystemOnOff:1)")->clone());
    play(0.02f);
    EXPECT_TRUE(system->isActive());
    EXPECT_TRUE(system->isVisible());
}

// The script owns the texts its callbacks get; the copies that run hold the script, but the
// script's own action does not, so a script and its action never keep each other alive.
TEST_F(ActionText, CallbackDataLivesWithTheScriptAndRunningCopiesHoldIt) {
    auto* owner = new RQActionScript();
    owner->retain();
    owner->setActionWith("(sequence:(delayTime:0.5);(playSound:a.wav);(playSound:b.wav))");
    EXPECT_EQ(owner->getCallbackDataCount(), 2u);
    EXPECT_EQ(owner->retainCount(), 2u);  // ours and the pool's; none from its own action

    engine::Sprite* sprite = engine::Sprite::create();
    stage()->addChild(sprite);
    owner->runScriptBy(sprite);
    EXPECT_EQ(owner->retainCount(), 4u);  // each call in the running copy holds it
    owner->release();
    play(0.6f);  // the pool drains: only the running copy holds the script, and it runs to its end
    auto& backend = static_cast<engine::RecordingAudioBackend&>(engine::AudioEngine::getInstance().backend());
    ASSERT_FALSE(backend.calls().empty());
    EXPECT_TRUE(backend.calls().back().path.ends_with("b.wav"));
}

}  // namespace

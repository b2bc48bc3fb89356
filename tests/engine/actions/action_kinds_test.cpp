/*
 * Runs each kind of action on a test node and compares what the node shows with values worked out
 * by hand. A table pairs a factory with a reader and the values expected at the start, the middle
 * and the end, and one test drives the whole table through the harness. Further tests cover
 * reverse(), nodes that have no colour or opacity to change, and frame animation. Time moves only
 * when a test steps the harness, so the values at each moment are fixed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/actions.h"
#include "engine/resources/animation.h"
#include "engine/resources/image.h"
#include "engine/resources/sprite_frame.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/engine/actions/action_test_node.h"
#include "tests/support/engine_harness.h"

using namespace engine;
using rqtest::ActionTestNode;

namespace {

// One row of the table. The factory is called inside the test rather than when the table is built,
// so the action is created while the harness exists.
struct KindCase {
    const char* name;
    std::function<Action*()> make;
    float duration;
    std::function<float(ActionTestNode*)> read;
    // Read after a step of 0, after half the duration and after the other half. An instant action
    // has done its work in the step of 0, so its three values are equal.
    float atStart, atMiddle, atEnd;
};

float x(ActionTestNode* n) { return n->getPosition().x; }
float y(ActionTestNode* n) { return n->getPosition().y; }
// Opacity and colour are whole numbers, so a halfway value such as 127.5 shows up in the table as
// 127.
float opacity(ActionTestNode* n) { return n->getOpacity(); }
float red(ActionTestNode* n) { return n->getColor().r; }
float visible(ActionTestNode* n) { return n->isVisible() ? 1.0f : 0.0f; }

// Values start from the node of addNode(), at (10, 20). RotateTo 270 goes the short way, to -90.
// JumpTo with two jumps is between them at the middle, so y is just half of 20. A Bezier lists its
// end point first: midway BezierBy has y = 20 + 3/8 * 100 + 3/8 * 100 = 95. TintBy gives 255 - 150
// = 105, then stops at 0 instead of -45. For eases at half time, EaseIn gives 0.5 squared = 0.25,
// so x is 35, and EaseOut gives the square root, 0.7071. ElasticOut overshoots the end and BackIn
// first goes below the start.
const KindCase kKinds[] = {
    {"MoveBy", [] { return MoveBy::create(2, {100, 0}); }, 2, x, 10, 60, 110},
    {"MoveTo", [] { return MoveTo::create(2, {110, 20}); }, 2, x, 10, 60, 110},
    {"ScaleTo", [] { return ScaleTo::create(2, 3); }, 2, [](ActionTestNode* n) { return n->getScaleY(); }, 1, 2, 3},
    {"ScaleBy xy", [] { return ScaleBy::create(2, 3, 5); }, 2, [](ActionTestNode* n) { return n->getScaleY(); }, 1, 3, 5},
    {"RotateTo the short way", [] { return RotateTo::create(2, 270); }, 2, [](ActionTestNode* n) { return n->getRotation(); }, 0, -45, -90},
    {"RotateBy", [] { return RotateBy::create(2, 270); }, 2, [](ActionTestNode* n) { return n->getRotation(); }, 0, 135, 270},
    {"SkewTo", [] { return SkewTo::create(2, 40, 10); }, 2, [](ActionTestNode* n) { return n->getSkewX(); }, 0, 20, 40},
    {"SkewBy", [] { return SkewBy::create(2, 0, -30); }, 2, [](ActionTestNode* n) { return n->getSkewY(); }, 0, -15, -30},
    {"JumpBy peaks midway", [] { return JumpBy::create(2, {100, 0}, 50, 1); }, 2, y, 20, 70, 20},
    {"JumpTo lands", [] { return JumpTo::create(2, {0, 0}, 50, 2); }, 2, y, 20, 10, 0},
    {"BezierBy", [] { return BezierBy::create(2, {{100, 0}, {0, 100}, {100, 100}}); }, 2, y, 20, 95, 20},
    {"BezierTo", [] { return BezierTo::create(2, {{110, 20}, {10, 120}, {110, 120}}); }, 2, x, 10, 60, 110},
    {"FadeIn starts from 0", [] { return FadeIn::create(2); }, 2, opacity, 0, 127, 255},
    {"FadeOut", [] { return FadeOut::create(2); }, 2, opacity, 255, 127, 0},
    {"FadeTo", [] { return FadeTo::create(2, 55); }, 2, opacity, 255, 155, 55},
    {"TintTo", [] { return TintTo::create(2, 55, 0, 0); }, 2, red, 255, 155, 55},
    {"TintBy stays in range", [] { return TintBy::create(2, -300, 0, 0); }, 2, red, 255, 105, 0},
    {"Blink restores visibility", [] { return Blink::create(2, 2); }, 2, visible, 0, 0, 1},
    {"Delay", [] { return Delay::create(2); }, 2, x, 10, 10, 10},
    {"ProgressTo", [] { return ProgressTo::create(2, 80); }, 2, [](ActionTestNode* n) { return n->getPercentage(); }, 0, 40, 80},
    {"ProgressFromTo", [] { return ProgressFromTo::create(2, 20, 80); }, 2, [](ActionTestNode* n) { return n->getPercentage(); }, 20, 50, 80},
    {"Show", [] { return Sequence::create(Hide::create(), Show::create()); }, 0, visible, 1, 1, 1},
    {"Hide", [] { return Hide::create(); }, 0, visible, 0, 0, 0},
    {"ToggleVisibility", [] { return ToggleVisibility::create(); }, 0, visible, 0, 0, 0},
    {"Place", [] { return Place::create({-5, 7}); }, 0, x, -5, -5, -5},
    {"FlipX", [] { return FlipX::create(true); }, 0, [](ActionTestNode* n) { return n->isFlipX() ? 1.0f : 0.0f; }, 1, 1, 1},
    {"FlipY", [] { return FlipY::create(true); }, 0, [](ActionTestNode* n) { return n->isFlipY() ? 1.0f : 0.0f; }, 1, 1, 1},
    {"Sequence runs parts in turn", [] { return Sequence::create(MoveBy::create(1, {100, 0}), MoveBy::create(1, {0, 50})); }, 2, x, 10, 110, 110},
    {"Spawn runs parts together", [] { return Spawn::create(MoveBy::create(2, {100, 0}), ScaleTo::create(1, 3)); }, 2, x, 10, 60, 110},
    {"Repeat", [] { return Repeat::create(MoveBy::create(1, {50, 0}), 2); }, 2, x, 10, 60, 110},
    {"EaseIn rate 2", [] { return Ease::create(EaseCurve::In, MoveBy::create(2, {100, 0}), 2); }, 2, x, 10, 35, 110},
    {"EaseOut rate 2", [] { return Ease::create(EaseCurve::Out, MoveBy::create(2, {100, 0}), 2); }, 2, x, 10, 10 + 100 * 0.70710678f, 110},
    {"EaseInOut rate 2", [] { return Ease::create(EaseCurve::InOut, MoveBy::create(2, {100, 0}), 2); }, 2, x, 10, 60, 110},
    {"ExponentialOut", [] { return Ease::create(EaseCurve::ExponentialOut, MoveBy::create(2, {100, 0})); }, 2, x, 10, 10 + 100 * (1 - 1 / 32.0f), 110},
    {"SineInOut", [] { return Ease::create(EaseCurve::SineInOut, MoveBy::create(2, {100, 0})); }, 2, x, 10, 60, 110},
    {"ElasticOut", [] { return Ease::create(EaseCurve::ElasticOut, MoveBy::create(2, {100, 0}), 0.3f); }, 2, x, 10, 110 + 100 / 32.0f * 0.5f, 110},
    {"BounceOut", [] { return Ease::create(EaseCurve::BounceOut, MoveBy::create(2, {100, 0})); }, 2, x, 10, 10 + 76.5625f, 110},
    {"BackIn dips first", [] { return Ease::create(EaseCurve::BackIn, MoveBy::create(2, {100, 0})); }, 2, x, 10, 10 + 100 * 0.25f * (2.70158f * 0.5f - 1.70158f), 110},
};

class ActionKinds : public ::testing::Test {
protected:
    rqtest::EngineHarness harness;
    Scene* scene = nullptr;

    void SetUp() override {
        scene = Scene::create();
        harness.runScene(scene);
    }

    // The start is away from the origin so that relative and absolute kinds need different
    // arguments: MoveBy 100 and MoveTo 110 both end at x = 110.
    ActionTestNode* addNode() {
        ActionTestNode* node = ActionTestNode::create();
        node->setPosition(10, 20);
        scene->addChild(node);
        return node;
    }
};

}  // namespace

TEST_F(ActionKinds, EachKindAtStartMiddleAndEnd) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        ActionTestNode* node = addNode();
        Action* action = c.make();
        ASSERT_NE(action, nullptr);
        // Composite rows are built to last 2 s as well: a sequence adds 1 + 1, a repeat takes 1 *
        // 2 and a spawn takes the longer of 2 and 1.
        EXPECT_FLOAT_EQ(action->getDuration(), c.duration);
        node->runAction(action);
        // A step of no time starts the action without moving it on. FadeIn already shows here, as
        // it sets the opacity to 0 before it climbs.
        harness.step(0);
        EXPECT_NEAR(c.read(node), c.atStart, 0.5f) << "start";
        harness.step(c.duration / 2);
        EXPECT_NEAR(c.read(node), c.atMiddle, 0.5f) << "middle";
        harness.step(c.duration / 2);
        EXPECT_NEAR(c.read(node), c.atEnd, 0.5f) << "end";
        // An action that reached its end must also have left the manager, not just stopped
        // changing the node.
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << "finished";
        node->removeFromParent();
    }
}

// Each kind here lasts 1 s, so forward and reverse fill the 2 s exactly. The frame of 0.125 s is
// exact in binary, and 16 of them add up to 2 without rounding.
TEST_F(ActionKinds, ReverseUndoesTheRelativeKinds) {
    const std::function<Action*()> kinds[] = {
        [] { return MoveBy::create(1, {40, -30}); },
        [] { return ScaleBy::create(1, 2, 4); },
        [] { return RotateBy::create(1, 75); },
        [] { return SkewBy::create(1, 10, 20); },
        [] { return JumpBy::create(1, {30, 0}, 20, 3); },
        [] { return BezierBy::create(1, {{50, 10}, {0, 60}, {40, 80}}); },
        [] { return TintBy::create(1, -100, -50, -25); },
        [] { return Sequence::create(MoveBy::create(0.5f, {10, 0}), RotateBy::create(0.5f, 30)); },
        [] { return Ease::create(EaseCurve::BackIn, RotateBy::create(1, 90)); },
        [] { return Repeat::create(MoveBy::create(0.25f, {5, 5}), 4); },
    };
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(i);
        ActionTestNode* node = addNode();
        Action* forward = kinds[i]();
        // The reverse is made before the forward action has started, so it can rely only on the
        // arguments and not on the node's state.
        node->runAction(Sequence::create(forward, forward->reverse()));
        harness.advance(2.0f, 0.125f);
        EXPECT_NEAR(node->getPosition().x, 10, 1e-3);
        EXPECT_NEAR(node->getPosition().y, 20, 1e-3);
        // Scale is undone by factors, not differences: times 2 and 4, then times 1/2 and 1/4.
        EXPECT_NEAR(node->getScaleX(), 1, 1e-4);
        EXPECT_NEAR(node->getScaleY(), 1, 1e-4);
        EXPECT_NEAR(node->getRotation(), 0, 1e-3);
        EXPECT_NEAR(node->getSkewX(), 0, 1e-3);
        // Exact equality works because no channel reaches a limit: the largest change is 255 - 100
        // = 155. A clamped channel would not come back to 255.
        EXPECT_EQ(node->getColor(), colors::white);
        node->removeFromParent();
    }
}

TEST_F(ActionKinds, ReversePairsTheAbsoluteAndInstantKinds) {
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<FadeIn*>(FadeOut::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Show*>(Hide::create()->reverse()), nullptr);
    auto* ease = dynamic_cast<Ease*>(Ease::create(EaseCurve::BounceIn, MoveBy::create(1, {1, 1}))->reverse());
    ASSERT_NE(ease, nullptr);
    // The curve is swapped for its partner, so an ease that bounced at the start now bounces at
    // the end.
    EXPECT_EQ(ease->getCurve(), EaseCurve::BounceOut);
    auto* inRate = dynamic_cast<Ease*>(Ease::create(EaseCurve::In, MoveBy::create(1, {1, 1}), 4)->reverse());
    ASSERT_NE(inRate, nullptr);
    // Rate curves keep their kind and invert the rate instead: 1 / 4 = 0.25.
    EXPECT_FLOAT_EQ(inRate->getParameter(), 0.25f);
    // An absolute action has no inverse: its reverse is another copy heading for the same value.
    ActionTestNode* node = addNode();
    node->runAction(MoveTo::create(1, {50, 50})->reverse());
    harness.advance(1);
    EXPECT_NEAR(node->getPosition().x, 50, 1e-3);
    EXPECT_NEAR(node->getPosition().y, 50, 1e-3);
}

// A plain Layer has none of the features these actions write to. They must still take their time
// and finish: the parts add up to 2 s, and the 3 s advance runs past that.
TEST_F(ActionKinds, FadesAndTintsLeaveNodesWithoutColourAlone) {
    Layer* plain = Layer::create();
    scene->addChild(plain);
    plain->runAction(Sequence::create(TintTo::create(0, 128, 128, 128), FadeOut::create(0.5f), TintBy::create(0.5f, 5, 5, 5),
                                      FadeTo::create(0.5f, 10), FlipX::create(true), ProgressTo::create(0.5f, 50)));
    harness.advance(3);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
    EXPECT_TRUE(plain->isVisible());
}

TEST_F(ActionKinds, AnimateShowsEachFrameInTurnAndStaysOnTheLast) {
    // A minimal target for Animate: it implements FrameDisplay and holds the shown frame by
    // reference count.
    struct FrameNode : public Node, public FrameDisplay {
        void setDisplayFrame(SpriteFrame* frame) override { shown = frame; }
        SpriteFrame* getDisplayFrame() const override { return shown.get(); }
        RefPtr<SpriteFrame> shown;
    };
    const unsigned char pixel[4] = {255, 0, 0, 255};
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithRawData(pixel, 1, 1, true));
    Texture2D* texture = Texture2D::createWithImage(image);
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) {
        // The frames share one texture and one rectangle, so only their addresses tell them apart
        // in the checks below.
        frames.push_back(SpriteFrame::createWithTexture(texture, {0, 0, 1, 1}));
    }
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.25f);
    const RefPtr<Animation> keepAnimation(animation);  // the test reuses it after frames drained the pool

    auto* node = new FrameNode();
    node->autorelease();
    SpriteFrame* original = SpriteFrame::createWithTexture(texture, {0, 0, 1, 1});
    node->setDisplayFrame(original);
    scene->addChild(node);

    Animate* animate = Animate::create(animation);
    // The delay changes after the action was created, and the new one must apply: 4 frames of 0.5
    // s last 2 s, not 1 s.
    animation->setDelayPerUnit(0.5f);  // read when the action starts
    node->runAction(animate);
    harness.step(0);
    EXPECT_EQ(node->shown.get(), frames[0]);
    harness.step(0.5f);
    EXPECT_EQ(node->shown.get(), frames[1]);
    harness.step(1.0f);
    // 1.5 s have passed, and 1.5 / 0.5 = 3 is the index of the last frame. At 2 s the index would
    // be 4, past the end, so frame 3 has to stay.
    EXPECT_EQ(node->shown.get(), frames[3]);
    harness.step(0.5f);
    EXPECT_EQ(node->shown.get(), frames[3]) << "stays on the last frame";
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // This run starts from frames[3], which the first run left on the node, and not from original.
    // The 2.5 s advance runs past its 2 s length.
    node->runAction(Animate::create(animation, true));
    harness.advance(2.5f);
    EXPECT_EQ(node->shown.get(), frames[3]) << "restores the frame it started from";
    // No animation means no action, so callers must check the result before they run it.
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

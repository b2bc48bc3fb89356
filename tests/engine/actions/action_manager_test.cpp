/*
 * Checks how the action manager runs, repeats, copies, pauses and drops actions on nodes.
 * Callbacks made by record() append a name to a shared list, so a test can read off which parts
 * ran and in what order. Several tests remove nodes or stop actions in the middle of a run, where
 * the manager has to keep objects alive until the current step is done. The harness supplies the
 * frames, and its pool is drained as they pass, so a test that needs an object for longer holds it
 * in a RefPtr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/director/scheduler.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/engine/actions/action_test_node.h"
#include "tests/support/engine_harness.h"

using namespace engine;
using rqtest::ActionTestNode;

namespace {

class ActionManagement : public ::testing::Test {
protected:
    // Members are destroyed in reverse order. Actions still alive when the harness goes hold
    // callbacks that point at this fixture, so the list they write to must go last.
    std::vector<std::string> calls;  // outlives the harness
    rqtest::EngineHarness harness;
    Scene* scene = nullptr;

    void SetUp() override {
        scene = Scene::create();
        harness.runScene(scene);
    }

    // Without a parent the node goes straight into the running scene, which is what lets its
    // actions advance.
    ActionTestNode* addNode(Node* parent = nullptr) {
        ActionTestNode* node = ActionTestNode::create();
        (parent ? parent : scene)->addChild(node);
        return node;
    }

    // The name is captured by value, so a clone of the action carries its own copy, while this
    // fixture is captured by pointer.
    CallFunction* record(std::string name) {
        return CallFunction::create([this, name] { calls.push_back(name); });
    }
};

// A panel whose button callback removes the panel (or its parent) and then still uses its fields.
class Popup : public Layer {
public:
    // The pool takes over the reference from new, so the popup lives past the next drain only if a
    // parent or a RefPtr holds it.
    static Popup* create() {
        auto* popup = new Popup();
        popup->autorelease();
        return popup;
    }
    void closeSelf(Node*) {
        removeFromParent(true);
        closedAt = getPosition().x + 1;  // fields must still be there
    }
    void closeParent(Node*) {
        // Removes the popup's parent rather than the popup: the popup and its button leave the
        // stage along with it, while the button's own sequence is still running.
        getParent()->removeFromParent(true);
        closedAt = 2;
    }
    float closedAt = 0;
};

}  // namespace

TEST_F(ActionManagement, InstantActionsInsideASequenceActAtOnce) {
    // The press feedback: grey at once, 0.1 s, the handler, white at once, the end of the press.
    ActionTestNode* button = addNode();
    Action* press = Sequence::create(TintTo::create(0, 128, 128, 128), Delay::create(0.1f), record("handler"),
                                     TintTo::create(0, 255, 255, 255), record("over"));
    // Only the delay has length; the tints of 0 s and the callbacks add nothing.
    EXPECT_FLOAT_EQ(press->getDuration(), 0.1f);
    press->setTag(123456789);
    button->runAction(press);

    // The first tint happens in a step of no time, but the sequence then waits at the delay, so
    // the handler has not run.
    harness.step(0);
    EXPECT_EQ(button->getColor(), (Color3B{128, 128, 128}));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(button->getActionByTag(123456789), press);

    // Five frames are 5/60 = 0.083 s, still short of the 0.1 s delay.
    harness.advance(5 * rqtest::EngineHarness::kFrame);
    EXPECT_TRUE(calls.empty());
    harness.step();  // the sixth frame of 1/60 s ends the delay, although the float sum is short
    EXPECT_EQ(calls, (std::vector<std::string>{"handler", "over"})) << "the rest runs in the step that ends the delay";
    EXPECT_EQ(button->getColor(), colors::white);
    EXPECT_EQ(button->getActionByTag(123456789), nullptr);
}

TEST_F(ActionManagement, CompositeDurations) {
    const struct {
        const char* name;
        Action* action;
        float duration;
    } cases[] = {
        {"sequence sums", Sequence::create(Delay::create(1), Show::create(), MoveBy::create(1.5f, {1, 1})), 2.5f},
        {"spawn takes the longest", Spawn::create(Delay::create(0.5f), ScaleTo::create(2, 3), Hide::create()), 2},
        {"repeat multiplies", Repeat::create(Sequence::create(Delay::create(0.25f), FadeOut::create(0.25f)), 3), 1.5f},
        {"ease keeps the inner", Ease::create(EaseCurve::SineIn, Delay::create(0.75f)), 0.75f},
        {"empty sequence", Sequence::create(std::vector<Action*>{}), 0},
    };
    // The actions are only measured and not run. A copy must report the same length, which also
    // shows that its inner actions were copied.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.action->getDuration(), c.duration) << c.name;
        EXPECT_FLOAT_EQ(c.action->clone()->getDuration(), c.duration) << c.name << " (copy)";
    }
}

TEST_F(ActionManagement, RepeatRunsItsPassesAndRepeatForeverCarriesOverrunIntoTheNextPass) {
    ActionTestNode* node = addNode();
    node->runAction(Repeat::create(Sequence::create(Delay::create(0.25f), record("pass")), 3));
    // Passes of 0.25 s end at 0.25 and 0.5, so two callbacks have come; the long advance that
    // follows must add just one more.
    harness.advance(0.5f, 0.125f);
    EXPECT_EQ(calls.size(), 2u);
    harness.advance(2, 0.125f);
    EXPECT_EQ(calls.size(), 3u) << "exactly three passes";
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    calls.clear();
    ActionTestNode* spinner = addNode();
    spinner->runAction(RepeatForever::create(RotateBy::create(0.25f, 15)));
    spinner->runAction(RepeatForever::create(Sequence::create(Delay::create(0.25f), record("tick"))));
    // The first frame ends one pass and has 0.125 s left over. If that were dropped at each pass,
    // fewer than four passes would fit in the second. Carried over, they make 4 passes and 4 * 15
    // = 60 degrees.
    harness.advance(1, 0.375f);  // frames that do not line up with the passes
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_NEAR(spinner->getRotation(), 60, 1e-3);
    EXPECT_EQ(spinner->numberOfRunningActions(), 2u);
}

// A pass without length uses up none of the frame's time, so a repeat that looped until the time
// was spent would not return. One pass a frame is the rule, and five frames give five calls.
TEST_F(ActionManagement, RepeatForeverOfAPassOfNoLengthRunsItOnceAFrame) {
    // An instant action and a timed one that lasts no time take different ways through a repeat.
    const struct {
        const char* name;
        Action* (*pass)(Action* call);
    } cases[] = {
        {"instant", [](Action* call) { return call; }},
        {"sequence of instants", [](Action* call) -> Action* { return Sequence::create(call, Show::create()); }},
        {"zero delay then the call", [](Action* call) -> Action* { return Sequence::create(Delay::create(0), call); }},
    };
    for (const auto& c : cases) {
        calls.clear();
        ActionTestNode* node = addNode();
        node->runAction(RepeatForever::create(c.pass(record("pass"))));
        harness.advance(5 * rqtest::EngineHarness::kFrame);
        EXPECT_EQ(calls.size(), 5u) << c.name;
        EXPECT_EQ(node->numberOfRunningActions(), 1u) << c.name;
        node->stopAllActions();
        // One more frame shows that a stopped repeat leaves no pass waiting.
        harness.step();
        EXPECT_EQ(calls.size(), 5u) << c.name << ": stopped";
    }
}

TEST_F(ActionManagement, CopiesAreDeepAndIndependent) {
    Action* original = Sequence::create(MoveBy::create(1, {100, 0}), record("done"));
    Action* copy = original->clone();
    ActionTestNode* a = addNode();
    ActionTestNode* b = addNode();
    b->setPosition(0, 50);
    a->runAction(original);
    b->runAction(copy);
    // The copy is already running on b, so the second start is refused with null and the first one
    // goes on undisturbed.
    EXPECT_EQ(b->runAction(copy), nullptr) << "an action runs on one node at a time";
    harness.advance(0.5f);
    // Stopped at half time, a stays at x = 50 and its callback does not run. The single done in
    // the list comes from b's copy.
    a->stopAllActions();
    harness.advance(0.5f);
    EXPECT_NEAR(a->getPosition().x, 50, 1e-3);
    EXPECT_FLOAT_EQ(b->getPosition().x, 100);
    EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
}

TEST_F(ActionManagement, CallActionsAndTheirCopiesKeepTheirTargetAlive) {
    Node* holder = Node::create();  // like the empty sprite a button script holds its handler on
    const unsigned before = holder->retainCount();
    Action* call = CallFunction::create(holder, &Node::stopAllActions);
    const RefPtr<Action> copy(call->clone());
    // One reference belongs to the action and one to its clone.
    EXPECT_EQ(holder->retainCount(), before + 2);
    // The first action was held by the pool alone, so it goes with the drain and gives up its hold
    // on the node. One reference is left, the clone's.
    harness.step(0);  // drains the pool: only the actions hold it now
    EXPECT_EQ(holder->retainCount(), 1u);
    ActionTestNode* node = addNode();
    node->runAction(copy.get());
    harness.step(0);
    EXPECT_EQ(holder->retainCount(), 1u) << "the copy still holds it";
}

TEST_F(ActionManagement, ACallbackThatRemovesItsOwnNodeRunsClean) {
    Popup* popup = Popup::create();
    popup->setPosition(41, 0);
    scene->addChild(popup);
    // The button sits inside the popup, so removing the popup with clean-up stops the button's
    // actions too, including the sequence that is making the call.
    Node* button = addNode(popup);
    button->runAction(Sequence::create(Delay::create(0.1f), CallFunctionWithNode::create(popup, &Popup::closeSelf),
                                       MoveBy::create(1, {5, 5})));
    popup->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    float closedAt = 0;
    popup->runAction(Sequence::create(Delay::create(0.2f), CallFunction::create([&] { closedAt = popup->closedAt; })));
    // Keeps the popup readable after the scene has let go of it.
    const RefPtr<Popup> watch(popup);
    harness.advance(0.1f);
    EXPECT_EQ(popup->getParent(), nullptr);
    // closeSelf() read the position after the removal: 41 + 1 = 42.
    EXPECT_FLOAT_EQ(popup->closedAt, 42);
    EXPECT_EQ(button->numberOfRunningActions(), 0u) << "clean-up stopped the rest of the sequence";
    EXPECT_EQ(popup->numberOfRunningActions(), 0u);
    harness.advance(1);
    // That callback was due at 0.2 s, but the popup was removed at 0.1 s.
    EXPECT_FLOAT_EQ(closedAt, 0) << "the popup's own later callback never ran";
}

TEST_F(ActionManagement, ACallbackThatRemovesAnAncestorRunsCleanAndFreesIt) {
    Layer* screen = Layer::create();
    scene->addChild(screen);
    Popup* popup = Popup::create();
    screen->addChild(popup);
    ActionTestNode* button = addNode(popup);
    // The node's own data pointer survives too: the callback gets it after removing everything.
    button->runAction(Sequence::create(record("before"), CallFunctionWithNode::create(popup, &Popup::closeParent),
                                       record("after")));
    // The sequence goes from before to closeParent() within this one step. The removal cuts it off
    // there, so after is not recorded.
    harness.step(0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(calls, (std::vector<std::string>{"before"}));
    harness.step(0.1f);  // everything removed was freed by now; the sanitizers watch this
    EXPECT_EQ(calls, (std::vector<std::string>{"before"}));
}

TEST_F(ActionManagement, ActionsOnANodeOffTheStageWaitUntilItEnters) {
    // No parent holds the node yet, so without this reference a drain would free it during the
    // first advance.
    const RefPtr<ActionTestNode> node(ActionTestNode::create());
    node->runAction(MoveBy::create(1, {100, 0}));
    harness.advance(0.5f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 0);
    scene->addChild(node.get());
    harness.advance(0.5f);
    // Time spent off the stage does not count: 1 s has passed in total, but only the 0.5 s since
    // entering moved the node.
    EXPECT_NEAR(node->getPosition().x, 50, 1e-3);
    harness.advance(0.5f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 100);
}

TEST_F(ActionManagement, TheTimeScaleSpeedsUpActionsAndTicks) {
    // Adds up the time it is given, which shows the scaled time directly.
    struct Ticker : public Node {
        void run(float dt) { seen += dt; }
        float seen = 0;
    };
    auto* ticker = new Ticker();
    ticker->autorelease();
    scene->addChild(ticker);
    ticker->schedule(&Ticker::run);
    ActionTestNode* node = addNode();
    node->runAction(MoveBy::create(3, {300, 0}));
    harness.director()->getScheduler()->setTimeScale(3.0f);
    harness.advance(0.5f, 0.125f);
    // The node moves 300 / 3 = 100 a second, and 0.5 s at scale 3 counts as 1.5 s, so x is 150.
    // Back at scale 1 the next 0.5 s adds 50.
    EXPECT_FLOAT_EQ(node->getPosition().x, 150);
    EXPECT_FLOAT_EQ(ticker->seen, 1.5f);
    harness.director()->getScheduler()->setTimeScale(1.0f);
    harness.advance(0.5f, 0.125f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 200);
}

TEST_F(ActionManagement, TagsAndStopping) {
    ActionTestNode* a = addNode();
    ActionTestNode* b = addNode();
    Action* tagged = a->runAction(MoveBy::create(1, {10, 0}));
    // The tag is set after the action has started, so a lookup has to read the action's current
    // tag.
    tagged->setTag(7);
    a->runAction(RotateBy::create(1, 90));
    b->runAction(RotateBy::create(1, 90));
    EXPECT_EQ(a->getActionByTag(7), tagged);
    a->stopActionByTag(7);
    EXPECT_EQ(a->getActionByTag(7), nullptr);
    EXPECT_EQ(a->numberOfRunningActions(), 1u);
    harness.director()->getActionManager()->removeAllActions();
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
    EXPECT_EQ(b->numberOfRunningActions(), 0u);
    harness.advance(1);
    // No step ran before the removal, so even the first bit of rotation must be missing.
    EXPECT_FLOAT_EQ(a->getRotation(), 0);
}

// Twelve of the 48 nodes keep their actions and 36 lose them. The survivors must stay in front in
// their old order, with the returning nodes behind them: 0, 4, 8 up to 44, then 1, 2, 3, 5 and so
// on.
TEST_F(ActionManagement, TargetsThatLeaveInBulkKeepTheOthersRunningInTheirOrderOfArrival) {
    std::vector<ActionTestNode*> nodes;
    for (int i = 0; i < 48; ++i) {
        nodes.push_back(addNode());
        nodes.back()->runAction(MoveBy::create(10, {10, 0}));
    }
    harness.step(1);
    // The nodes have moved equally far so far, so one value serves for comparing them all.
    const float before = nodes[0]->getPosition().x;
    // Three of every four lose their actions one by one, as a scene's clean-up drops them.
    for (int i = 0; i < 48; ++i) {
        if (i % 4 != 0) nodes[i]->stopAllActions();
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 48; i += 4) expected.push_back(std::to_string(i));
    for (int i = 0; i < 48; ++i) {
        if (i % 4 != 0) expected.push_back(std::to_string(i));  // back in the order they return
    }
    // Each node gets an instant callback with its number, so the list shows the order in which the
    // manager visits its targets.
    for (int i = 0; i < 48; ++i) nodes[i]->runAction(record(std::to_string(i)));
    harness.step(1);
    EXPECT_EQ(calls, expected);
    for (int i = 0; i < 48; ++i) {
        if (i % 4 == 0) {
            EXPECT_GT(nodes[i]->getPosition().x, before) << i;
        } else {
            EXPECT_FLOAT_EQ(nodes[i]->getPosition().x, before) << i;
        }
        // The callbacks are finished after one step, which leaves just the 10 s moves of the
        // survivors.
        EXPECT_EQ(nodes[i]->numberOfRunningActions(), i % 4 == 0 ? 1u : 0u) << i;
    }
}

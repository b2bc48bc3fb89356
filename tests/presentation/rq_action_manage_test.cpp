// Timed playback: when steps open and end and when items start, call by call, and that a
// recording replays with exactly the same per-call results.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "src/presentation/rq_action_ani.h"
#include "src/presentation/rq_action_manage.h"
#include "src/presentation/rq_action_script.h"
#include "tests/presentation/presentation_fixture.h"

namespace {

// An animation of the given duration that turns the node it runs on by one degree, so that a test
// can count the starts of each item on its own node.
RQActionAni* turnByOne(float duration) {
    auto* script = new RQActionScript();
    script->setActionWith("(rotateBy:0,1)");
    return new RQActionAni(script, duration);
}

class TimedPlayback : public rqtest::PresentationTest {
protected:
    TimedPlayback() {
        root = engine::Node::create();
        stage()->addChild(root);
        manage->clear();
        manage->setRootNode(root);
    }

    // A child of the root (or of a parent) with the tag.
    engine::Node* child(int tag, engine::Node* parent = nullptr) {
        engine::Node* node = engine::Node::create();
        (parent ? parent : root)->addChild(node, 0, tag);
        return node;
    }

    // Each call's result, running step and the items started so far (one letter per node turned).
    struct Call {
        int result;
        int runningStep;
        std::string started;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> run(int calls, float dt, const std::vector<std::pair<char, engine::Node*>>& items) {
        std::vector<Call> log;
        for (int i = 0; i < calls; ++i) {
            const int result = manage->runActionAni(dt);
            harness_.step(0);  // the started rotations act in the engine's next frame
            std::string started;
            for (const auto& [name, node] : items) {
                for (int turns = static_cast<int>(node->getRotation() + 0.5f); turns > 0; --turns) started += name;
            }
            log.push_back({result, manage->getRunningPos(), started});
        }
        return log;
    }

    RQActionManage* manage = RQActionManage::sharedActionManage();
    engine::Node* root = nullptr;
};

TEST_F(TimedPlayback, NothingRecordedRunsOutAtOnce) {
    EXPECT_EQ(manage->runActionAni(0.25f), 0);
    EXPECT_EQ(manage->getRunningPos(), -1);
    EXPECT_TRUE(manage->isRunOut());
}

// Item A (delay 0, lasting 1.0) and item B (delay 0.5, lasting 0.2) in one step of 1.0 s.
TEST_F(TimedPlayback, OpensAStepWithoutTimeAndStartsItemsWhenTheirDelayIsReached) {
    engine::Node* a = child(1);
    engine::Node* b = child(2);
    manage->addCurrentAction(a, turnByOne(1.0f), 0);
    manage->addCurrentAction(b, turnByOne(0.2f), 0.5f);
    EXPECT_EQ(manage->getCurrentPos(), 0);  // the first item opened step 0

    const std::vector<Call> expected = {
        {1, 0, ""},    // opens the step: no time, nothing starts
        {1, 0, "A"},   // 0.25: A's delay 0 is reached
        {1, 0, "AB"},  // 0.5
        {1, 0, "AB"},  // 0.75
        {1, 0, "AB"},  // 1.0: not yet over the duration
        {1, 0, "AB"},  // 1.25 is added only after the test, so the step still runs
        {0, 0, "AB"},  // 1.25 > 1.0 and it was the last step
        {0, 0, "AB"},
    };
    EXPECT_EQ(run(8, 0.25f, {{'A', a}, {'B', b}}), expected);
    EXPECT_FLOAT_EQ(manage->getStepDuration(), 1.0f);
}

TEST_F(TimedPlayback, EmptyStepsTakeOneCallToOpenAndOneToPass) {
    engine::Node* a = child(1);
    manage->proceed();
    manage->proceed();
    manage->addCurrentAction(a, turnByOne(0), 0);
    const std::vector<Call> expected = {
        {1, 0, ""},   // opens the empty step 0 (duration 0)
        {1, 0, ""},   // adds time: 0.1 > 0
        {1, 1, ""},   // opens step 1
        {1, 1, "A"},  // starts A at 0.1
        {0, 1, "A"},
    };
    EXPECT_EQ(run(5, 0.1f, {{'A', a}}), expected);
}

TEST_F(TimedPlayback, AStepLastsAsLongAsItsLongestItemWithItsDelay) {
    engine::Node* a = child(1);
    engine::Node* b = child(2);
    manage->addCurrentAction(a, turnByOne(0.25f), 0);
    manage->proceed();
    manage->addCurrentAction(b, turnByOne(0.125f), 0.5f);
    // Steps of 1/8 s add up exactly. Step 0 (0.25 s) opens on call 1 and takes calls 2 to 4 up to
    // 0.375; step 1 (0.5 + 0.125 s) opens on call 5, B starts on call 9 (0.5), call 11 still adds
    // time (0.625 is not over 0.625) and call 12 finds the recording run out.
    const std::vector<Call> log = run(12, 0.125f, {{'A', a}, {'B', b}});
    EXPECT_EQ(log[3], (Call{1, 0, "A"}));
    EXPECT_EQ(log[4], (Call{1, 1, "A"}));
    EXPECT_EQ(log[7], (Call{1, 1, "A"}));
    EXPECT_EQ(log[8], (Call{1, 1, "AB"}));
    EXPECT_EQ(log[10].result, 1);
    EXPECT_FLOAT_EQ(manage->getElapsedTime(), 0.75f);
    EXPECT_EQ(log[11].result, 0);
}

// The battle simulates first and replays its recording: a second run must match the first call
// for call, and so must a run after a rewind in the middle.
TEST_F(TimedPlayback, ARecordingReplaysWithTheSamePerCallResults) {
    engine::Node* hero = child(10);
    engine::Node* heroHead = child(3, hero);
    engine::Node* enemy = child(20);
    manage->addCurrentAction(hero, turnByOne(0.6f), 0);
    manage->addCurrentAction(enemy, turnByOne(0.2f), 0.35f);
    manage->proceed();
    manage->addCurrentAction(heroHead, turnByOne(0.1f), 0.2f);
    manage->proceed();
    manage->proceed();
    manage->addCurrentAction(root, turnByOne(0.5f), 0.1f);
    const std::vector<std::pair<char, engine::Node*>> items = {{'H', hero}, {'h', heroHead}, {'E', enemy}, {'R', root}};

    const std::vector<Call> first = run(40, 0.05f, items);
    EXPECT_EQ(first.back().result, 0);
    EXPECT_EQ(first.back().started, "HhER");

    for (const auto& [name, node] : items) node->setRotation(0);
    manage->replay();
    EXPECT_EQ(manage->getRunningPos(), -1);
    EXPECT_EQ(run(40, 0.05f, items), first);

    for (const auto& [name, node] : items) node->setRotation(0);
    manage->replay();
    std::vector<Call> rewound = run(7, 0.05f, items);
    for (const auto& [name, node] : items) node->setRotation(0);
    manage->replay();
    manage->replay();  // twice in a row changes nothing
    rewound = run(40, 0.05f, items);
    EXPECT_EQ(rewound, first);
}

TEST_F(TimedPlayback, ItemsFindTheirNodesByTagPathsFromTheRoot) {
    engine::Node* hero = child(10);
    engine::Node* head = child(3, hero);
    manage->addCurrentAction(head, turnByOne(0), 0);
    manage->addCurrentAction(root, turnByOne(0), 0);
    const auto* step = manage->getSteps()->objectAs<engine::Array>(0);
    ASSERT_EQ(step->count(), 2u);
    EXPECT_EQ(step->objectAs<RQActionData>(0)->getTagPath(), (std::vector<std::int32_t>{3, 10}));
    EXPECT_TRUE(step->objectAs<RQActionData>(1)->getTagPath().empty());

    // A new node put under the same tags when the item is due is the one that plays.
    head->removeFromParent();
    engine::Node* newHead = child(3, hero);
    run(2, 0.1f, {});
    EXPECT_FLOAT_EQ(newHead->getRotation(), 1);
    EXPECT_FLOAT_EQ(root->getRotation(), 1);
}

TEST_F(TimedPlayback, NodesOutsideTheRootAndNullsRecordNothing) {
    engine::Node* stranger = engine::Node::create();
    stage()->addChild(stranger);
    manage->addCurrentAction(stranger, turnByOne(1), 0);
    manage->addCurrentAction(nullptr, turnByOne(1), 0);
    EXPECT_EQ(manage->getCurrentPos(), -1);
    EXPECT_EQ(manage->getSteps()->count(), 0u);

    // An item whose path leads nowhere when it is due plays nothing, and the playback goes on.
    engine::Node* gone = child(7);
    manage->addCurrentAction(gone, turnByOne(0.1f), 0);
    gone->removeFromParent();
    EXPECT_EQ(run(4, 0.1f, {}).back().result, 0);
}

TEST_F(TimedPlayback, StepsRecordedWhilePlayingArePlayedToo) {
    engine::Node* a = child(1);
    manage->addCurrentAction(a, turnByOne(0.1f), 0);
    EXPECT_EQ(run(3, 0.1f, {}).back().result, 1);
    manage->proceed();
    manage->addCurrentAction(a, turnByOne(0), 0);
    const std::vector<Call> log = run(4, 0.1f, {{'A', a}});
    EXPECT_EQ(log[0], (Call{1, 1, "A"}));
    EXPECT_EQ(log[1], (Call{1, 1, "AA"}));
    EXPECT_EQ(log[3].result, 0);

    manage->clear();
    EXPECT_EQ(manage->getCurrentPos(), -1);
    EXPECT_EQ(manage->getRunningPos(), -1);
    EXPECT_EQ(manage->getRootNode(), root);
    EXPECT_EQ(manage->runActionAni(0.1f), 0);
}

}  // namespace

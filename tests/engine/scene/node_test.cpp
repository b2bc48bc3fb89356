/*
 * Exercises the scene graph's base node: child order, ownership, entering and leaving the stage,
 * scheduled callbacks, coordinate spaces and drawing order. Each test builds its own harness, and
 * the lifecycle tests run a scene in it and step frames by hand. A recording node writes its
 * notifications to a log that the test owns, while the drawing tests read the renderer's counts or
 * a recorder. Nodes come from create() autoreleased, so a test that needs one beyond its parent's
 * hold takes its own reference.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "tests/engine/scene/draw_recorder.h"
#include "tests/support/engine_harness.h"

using engine::Node;
using engine::Point;

namespace {

// Records every notification it gets, in order, into a shared log.
class RecordingNode : public Node {
public:
    // The log is borrowed and is written to on exit as well, so it must outlive the node.
    RecordingNode(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    // The caller gets no reference of its own: the node has to be given to a parent or retained
    // before the pool drains.
    static RecordingNode* create(std::vector<std::string>* log, std::string name) {
        auto* node = new RecordingNode(log, std::move(name));
        node->autorelease();
        return node;
    }
    // Logs before calling the base, which enters the children, so a parent's line comes ahead of
    // theirs.
    void onEnter() override {
        log_->push_back("enter " + name_);
        Node::onEnter();
    }
    // Logs before the base passes the exit on to the children, so here too the parent's line comes
    // first.
    void onExit() override {
        log_->push_back("exit " + name_);
        Node::onExit();
    }
    void tick(float dt) {
        ++ticks;
        lastDt = dt;
    }
    int ticks = 0;
    float lastDt = 0;

private:
    std::vector<std::string>* log_;
    std::string name_;
};

// Lists the tags in child order, so that a whole ordering can be compared in one line.
std::vector<int> tagsOf(const Node* parent) {
    std::vector<int> tags;
    for (const Node* child : parent->getChildren()) {
        tags.push_back(child->getTag());
    }
    return tags;
}

}  // namespace

TEST(NodeTree, ChildrenSortByZAndKeepOrderOfArrivalWithinOneZ) {
    rqtest::EngineHarness harness;
    Node* parent = Node::create();
    // The tags are chosen so that the sorted result reads in rising order: z -1 gives 1, z 0 gives
    // 2 and 3, z 1 gives 10 and 11.
    parent->addChild(Node::create(), 1, 10);
    parent->addChild(Node::create(), 0, 2);
    parent->addChild(Node::create(), 1, 11);
    parent->addChild(Node::create(), -1, 1);
    parent->addChild(Node::create(), 0, 3);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 2, 3, 10, 11}));

    // Reordering to the same z puts the child behind its equals, as if just added.
    parent->reorderChild(parent->getChildByTag(10), 1);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 2, 3, 11, 10}));
    parent->reorderChild(parent->getChildByTag(11), -5);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{11, 1, 2, 3, 10}));
    EXPECT_EQ(parent->getChildByTag(11)->getZOrder(), -5);
}

TEST(NodeTree, GetChildByTagGivesTheFirstInChildOrderAndTagsAreFull32Bit) {
    rqtest::EngineHarness harness;
    Node* parent = Node::create();
    Node* late = Node::create();
    Node* early = Node::create();
    // Added first but with the higher z, so it comes second in child order. Both lookup and
    // removal by tag must therefore hit the other node first.
    parent->addChild(late, 5, 123456789);
    parent->addChild(early, 0, 123456789);
    EXPECT_EQ(parent->getChildByTag(123456789), early);
    parent->removeChildByTag(123456789);
    EXPECT_EQ(parent->getChildByTag(123456789), late);
    // The smallest 32-bit int, written as a subtraction because 2147483648 does not fit an int and
    // could not simply be negated.
    EXPECT_EQ(parent->getChildByTag(-2147483647 - 1), nullptr);
}

TEST(NodeTree, ANodeWithAParentIsRefusedAndRemovalReleases) {
    rqtest::EngineHarness harness;
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    // Our own reference keeps the child alive after its removal, so its parent and count can still
    // be read.
    child->retain();
    a->addChild(child);
    // The refused call changes nothing: the child stays with its first parent, and no further
    // reference is taken.
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(child->retainCount(), 3u);  // ours, the pool's, a's
    a->removeChild(child);
    EXPECT_EQ(child->getParent(), nullptr);
    // Removal gives back the parent's reference, 3 - 1 = 2, leaving ours and the pool's.
    EXPECT_EQ(child->retainCount(), 2u);
    child->release();
}

TEST(NodeLifecycle, EnterAndExitFollowChildOrderAndStageChanges) {
    std::vector<std::string> log;  // outlives the harness, which exits the nodes last
    rqtest::EngineHarness harness;
    engine::Scene* scene = engine::Scene::create();
    RecordingNode* root = RecordingNode::create(&log, "root");
    root->addChild(RecordingNode::create(&log, "z1"), 1);
    root->addChild(RecordingNode::create(&log, "z0-first"), 0);
    root->addChild(RecordingNode::create(&log, "z0-second"), 0);
    scene->addChild(root);
    // The scene is not running yet, so building the tree sends no notifications.
    EXPECT_TRUE(log.empty());

    harness.runScene(scene);
    // Siblings enter in z order, not in order of adding: z1 was added first and enters last.
    EXPECT_EQ(log, (std::vector<std::string>{"enter root", "enter z0-first", "enter z0-second", "enter z1"}));
    EXPECT_TRUE(root->isRunning());

    log.clear();
    root->addChild(RecordingNode::create(&log, "late"));
    // A child added to a running parent enters at once, without waiting for a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"enter late"}));

    log.clear();
    // The scene's reference goes with the removal; this one lets the test still ask the node for
    // its state.
    engine::RefPtr<Node> keep(root);
    root->removeFromParent();
    EXPECT_EQ(log.front(), "exit root");
    // The root and its four children, the late one included, exit once each.
    EXPECT_EQ(log.size(), 5u);
    EXPECT_FALSE(root->isRunning());
}

TEST(NodeLifecycle, TicksRunOnlyWhileRunningAndStopOnCleanup) {
    std::vector<std::string> log;  // outlives the harness, which exits the nodes last
    rqtest::EngineHarness harness;
    engine::Scene* scene = engine::Scene::create();
    harness.runScene(scene);

    RecordingNode* node = RecordingNode::create(&log, "n");
    node->retain();  // it spends frames off the stage
    // Scheduling before the node is on stage is allowed; the callback is kept until the node runs.
    node->schedule(&RecordingNode::tick);
    harness.step(0.1f);
    EXPECT_EQ(node->ticks, 0) << "a node off the stage waits";

    scene->addChild(node);
    harness.step(0.1f);
    EXPECT_EQ(node->ticks, 1);
    EXPECT_FLOAT_EQ(node->lastDt, 0.1f);

    node->removeFromParent(false);  // no clean-up: the tick survives and runs again once back
    harness.step(0.1f);
    EXPECT_EQ(node->ticks, 1);
    scene->addChild(node);
    harness.step(0.1f);
    EXPECT_EQ(node->ticks, 2);

    // With clean-up the schedule itself is dropped, so coming back on stage no longer resumes it
    // and the count stays at 2.
    node->removeFromParent(true);
    scene->addChild(node);
    harness.step(0.1f);
    EXPECT_EQ(node->ticks, 2) << "clean-up unscheduled it";
    EXPECT_FALSE(node->isScheduled(&RecordingNode::tick));
    node->release();
}

TEST(NodeLifecycle, ANodeEnteredByHandRunsItsCallbacks) {
    std::vector<std::string> log;  // outlives the harness, which exits the nodes last
    rqtest::EngineHarness harness;
    RecordingNode* agent = RecordingNode::create(&log, "agent");
    // With no parent to hold the node, this reference keeps it alive while a frame is stepped.
    agent->retain();
    agent->schedule(&RecordingNode::tick);
    agent->onEnter();
    harness.step(0.25f);
    EXPECT_EQ(agent->ticks, 1);
    // No parent sends this node its notifications, so the test also ends what it began: it exits
    // the node, drops its schedule and only then gives up the reference.
    agent->onExit();
    agent->cleanup();
    agent->release();
}

TEST(NodeGeometry, WorldAndNodeSpaceFollowPositionAnchorScaleAndRotation) {
    rqtest::EngineHarness harness;
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    parent->addChild(child);

    // The anchor sits at the position, so the content's corner is half the size further down-left.
    Point corner = child->convertToWorldSpace({0, 0});
    // The anchor is 0.5 * 40 = 20 in from the corner, so in the parent the corner is at 10 - 20 =
    // -10. Scaled by 2 and moved by 100, that is 80.
    EXPECT_FLOAT_EQ(corner.x, 100 + 2 * (10 - 20));
    EXPECT_FLOAT_EQ(corner.y, 50 + 2 * (10 - 10));

    child->setRotation(90);  // clockwise: the content's +x goes to world -y
    // This point is 20 to the right of the anchor at (20, 10). Turned clockwise the offset becomes
    // (0, -20), which is (10, -10) in the parent, and then 100 + 2 * 10 = 120 and 50 - 2 * 10 =
    // 30.
    Point tip = child->convertToWorldSpace({40, 10});
    EXPECT_NEAR(tip.x, 120, 1e-4);
    EXPECT_NEAR(tip.y, 30, 1e-4);
    Point back = child->convertToNodeSpace(tip);
    EXPECT_NEAR(back.x, 40, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);

    // The box is in the parent's space: the quarter turn swaps 40 x 20 to 20 x 40, and the
    // parent's own scale of 2 does not enter.
    engine::Rect box = child->boundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 40, 1e-4);
}

TEST(NodeGeometry, LayersKeepTheirCornerAtTheirPositionButScaleAroundTheCentre) {
    rqtest::EngineHarness harness;
    engine::Layer* layer = engine::Layer::create();
    // A plain layer takes the window's size, which is 960 x 640 in a default harness; an unsized
    // one stays empty.
    EXPECT_EQ(layer->getContentSize(), (engine::Size{960, 640}));
    EXPECT_EQ(engine::Layer::createUnsized()->getContentSize(), (engine::Size{0, 0}));
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), (Point{10, 20}));
    layer->setScale(0.5f);
    Point corner = layer->convertToWorldSpace({0, 0});
    // Shrinking around the centre moves each edge in by half of the lost size: (960 - 480) / 2 =
    // 240 and (640 - 320) / 2 = 160.
    EXPECT_FLOAT_EQ(corner.x, 10 + 240);
    EXPECT_FLOAT_EQ(corner.y, 20 + 160);
}

TEST(NodeGeometry, PixelValuesGoThroughTheContentScaleFactor) {
    // The size given is in points, so with a factor of 2 the window is 1920 x 1280 pixels.
    rqtest::EngineHarness harness({960, 640}, 2.0f);
    Node* node = Node::create();
    node->setPositionInPixels({100, 50});
    EXPECT_EQ(node->getPosition(), (Point{50, 25}));
    EXPECT_EQ(node->getPositionInPixels(), (Point{100, 50}));
    node->setContentSize({30, 40});
    EXPECT_EQ(node->getContentSizeInPixels(), (engine::Size{60, 80}));
    EXPECT_EQ(harness.director()->getWinSize(), (engine::Size{960, 640}));
    EXPECT_EQ(harness.director()->getWinSizeInPixels(), (engine::Size{1920, 1280}));
}

TEST(NodeDrawing, VisitSkipsInvisibleSubtreesAndDrawsColourLayersStretchedToTheSurface) {
    rqtest::EngineHarness harness({1920, 960});
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* shown = engine::LayerColor::create({0, 0, 0, 128}, 100, 100);
    engine::LayerColor* hidden = engine::LayerColor::create({0, 0, 0, 128}, 100, 100);
    // This child is visible itself; it stays undrawn only because the visit stops at its hidden
    // parent.
    hidden->addChild(engine::LayerColor::create({255, 255, 255, 255}, 10, 10));
    hidden->setVisible(false);
    scene->addChild(shown);
    scene->addChild(hidden);
    harness.runScene(scene);
    // Clears whatever starting the scene may have drawn, so the count covers exactly the one frame
    // stepped next.
    harness.renderer().resetCounts();
    harness.step();
    EXPECT_EQ(harness.renderer().rectsDrawn(), 1u);
    EXPECT_EQ(harness.renderer().surfaceSize(), (engine::Size{1920, 960}));
}

// The order in which a node and its own children reach the renderer: children below z 0 first (in
// child order), then the node itself, then the rest; a child's subtree draws where the child does.
TEST(NodeDrawing, ChildrenBelowZeroDrawBeforeTheirParentAndTheRestAfter) {
    // Ids travel in the red byte of a layer's colour, so they must lie between 0 and 255, and no
    // child may use this one.
    constexpr int kParent = 100;
    struct Child {
        int z;
        int id;
        // That node must come earlier in the list, because the lookup knows only nodes already
        // built.
        int under;  // the id of the node it is added to; kParent for the drawing parent
    };
    struct Reorder {
        int id;
        int z;
    };
    // One tree and its expected drawing order: the children are added in sequence, the reorders
    // applied after that, and the result compared.
    struct Case {
        const char* name;
        std::vector<Child> children;  // in the order of adding
        std::vector<Reorder> reorders;
        std::vector<int> order;  // ids as the renderer receives them
    };
    // Traced for the last case: the children sort as 3, 1, 2. Moving 2 to z -1 puts it behind 3,
    // giving 3, 2, 1, and moving 3 to z 4 gives 2, 1, 3. Only 2 is now below zero, so the drawing
    // order is 2, the parent, 1, 3. In the grandchildren case node 1 draws its own subtree as 3,
    // 1, 2 before the parent is reached.
    const Case cases[] = {
        {"below, at and above zero, added out of order",
         {{3, 1, kParent}, {0, 2, kParent}, {-1, 3, kParent}, {0, 4, kParent}, {-2, 5, kParent}},
         {},
         {5, 3, kParent, 2, 4, 1}},
        {"only children below zero", {{-1, 1, kParent}, {-1, 2, kParent}}, {}, {1, 2, kParent}},
        {"a child at zero comes after its parent", {{0, 1, kParent}}, {}, {kParent, 1}},
        {"grandchildren keep to their own parent's place",
         {{-1, 1, kParent}, {2, 2, 1}, {-3, 3, 1}, {0, 4, kParent}},
         {},
         {3, 1, 2, kParent, 4}},
        {"reordering moves a child across its parent",
         {{0, 1, kParent}, {0, 2, kParent}, {-1, 3, kParent}},
         {{2, -1}, {3, 4}},
         {2, kParent, 1, 3}},
    };
    rqtest::EngineHarness harness;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = [](int id) { return engine::LayerColor::create({static_cast<std::uint8_t>(id), 0, 0, 255}, 10, 10); };
        engine::LayerColor* parent = layer(kParent);
        std::vector<std::pair<int, Node*>> nodes{{kParent, parent}};
        auto find = [&nodes](int id) {
            for (const auto& [known, node] : nodes) {
                if (known == id) return node;
            }
            // The cast is needed because all returns of a lambda without a stated type must agree,
            // and a bare nullptr has a type of its own.
            return static_cast<Node*>(nullptr);
        };
        for (const Child& child : c.children) {
            engine::LayerColor* node = layer(child.id);
            find(child.under)->addChild(node, child.z);
            nodes.emplace_back(child.id, node);
        }
        // Reorders go to the drawing parent, so they may name only its direct children.
        for (const Reorder& r : c.reorders) parent->reorderChild(find(r.id), r.z);

        rqtest::DrawRecorder recorder;
        // Visiting walks the whole subtree, where draw() would show only the node itself; no
        // running scene is needed for it.
        parent->visit(recorder, engine::AffineTransform::identity());
        std::vector<int> order;
        for (const auto& rect : recorder.rects) order.push_back(rect.color.r);
        EXPECT_EQ(order, c.order);
    }
}

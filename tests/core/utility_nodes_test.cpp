/*
 * Checks the tree helpers of Utility on a small tree: a root, a node of tag 3 at (100, 50) and
 * under it a node of tag 0 at (10, 5). Lookups walk a tag path such as 3,0 down from the root, and
 * the position, rectangle and scale tests read values along that same path. Some tests also change
 * shared flags or the hook that builds the waiting layer, so these are put back before the next
 * test can see them.
 */
#include <gtest/gtest.h>

#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "src/core/configuration.h"
#include "src/core/links/links.h"
#include "src/core/utility_nodes.h"
#include "tests/support/engine_harness.h"

namespace {

// The parent keeps the node alive, so the returned pointer is borrowed and is good for as long as
// the parent holds the node.
engine::Node* child(engine::Node* parent, int tag, engine::Point position = {}) {
    engine::Node* node = engine::Node::create();
    node->setPosition(position);
    parent->addChild(node, 0, tag);
    return node;
}

class NodeLookup : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = engine::RefPtr<engine::Node>(engine::Node::create());
        three_ = child(root_.get(), 3, {100, 50});
        zero_ = child(three_, 0, {10, 5});
        child(three_, 0, {99, 99});  // a second tag 0: the first one wins
    }
    void TearDown() override { resetConfigurationGlobals(); }

    // Declared before root_, so it is destroyed after it: the tree is released while the harness
    // still exists.
    rqtest::EngineHarness harness_;
    engine::RefPtr<engine::Node> root_;
    engine::Node* three_ = nullptr;
    engine::Node* zero_ = nullptr;
};

TEST_F(NodeLookup, TagPathsReachNodesOrNull) {
    EXPECT_EQ(Utility::getNodeByTag(root_.get(), "3,0", 0), zero_);
    // The walk starts at index 1, so the leading 7 is skipped and the tags used are 3 and then 0.
    EXPECT_EQ(Utility::getNodeByTag(root_.get(), std::vector<int>{7, 3, 0}, 1), zero_);
    EXPECT_EQ(Utility::getNodeByTag(root_.get(), "3", 0), three_);
    struct Broken {
        // A path can fail at its last tag (3,1), at its first (4,0), below a leaf (3,0,0) or by
        // not being a number (x).
        const char* path;
    } broken[] = {{"3,1"}, {"4,0"}, {""}, {"3,0,0"}, {"x"}};
    for (const Broken& b : broken) EXPECT_EQ(Utility::getNodeByTag(root_.get(), b.path, 0), nullptr) << b.path;
    EXPECT_EQ(Utility::getNodeByTag(nullptr, "3", 0), nullptr);
    // Index 1 is already past the end of a one-tag path, which gives null rather than the root
    // itself.
    EXPECT_EQ(Utility::getNodeByTag(root_.get(), std::vector<int>{3}, 1), nullptr);
    EXPECT_EQ(Utility::getNodeByTag(root_.get(), std::vector<int>{3}, -1), nullptr);
    EXPECT_EQ(Utility::getMapLayerSpriteWithTag(root_.get(), 3, 0), zero_);
    EXPECT_EQ(Utility::getMapLayerSpriteWithTag(root_.get(), 3, 9), nullptr);
    EXPECT_EQ(Utility::getMapLayerSpriteWithTag(nullptr, 3, 0), nullptr);
}

TEST_F(NodeLookup, PositionsAlongAPath) {
    root_->setPosition(1, 1);
    // The root's own offset counts here: 1 + 100 + 10 = 111 and 1 + 50 + 5 = 56.
    EXPECT_EQ(Utility::getabsolutePos(zero_), (engine::Point{111, 56}));
    EXPECT_EQ(Utility::getabsolutePos(nullptr), (engine::Point{}));
    // The point passed in takes the place of the root's position: 1 + 100 + 10 = 111 and 2 + 50 +
    // 5 = 57.
    EXPECT_EQ(Utility::getPositionByTag(root_.get(), {1, 2}, "3,0", 0), (engine::Point{111, 57}));
    EXPECT_EQ(Utility::getPositionByTag(root_.get(), {1, 2}, "3,5", 0), (engine::Point{}));
    zero_->setContentSize({20, 10});
    zero_->setAnchorPoint({0.5f, 0.5f});
    // The anchor's share of the size comes off the summed position: 110 - 20 * 0.5 = 100 and 55 -
    // 10 * 0.5 = 50.
    EXPECT_EQ(Utility::getLeftPositionByTag(root_.get(), {0, 0}, "3,0", 0), (engine::Point{100, 50}));
    EXPECT_EQ(Utility::getNodeRectInScreen(root_.get(), std::vector<int>{3, 0}, 0), (engine::Rect{10, 5, 20, 10}));
    EXPECT_EQ(Utility::getNodeRectInScreen(root_.get(), std::vector<int>{3, 8}, 0), (engine::Rect{}));
}

TEST_F(NodeLookup, ParentScales) {
    three_->setScale(0.5f);
    EXPECT_FLOAT_EQ(Utility::getParentScaleX(zero_), 0.5f);
    zero_->setScale(2);
    // The node's own scale wins here over the parent's; a product would give 0.5 * 2 = 1.
    EXPECT_FLOAT_EQ(Utility::getParentScaleY(zero_), 2.0f);
    three_->setScale(1);
    zero_->setScale(1);
    EXPECT_FLOAT_EQ(Utility::getParentScaleX(zero_), 1.0f);
    EXPECT_FLOAT_EQ(Utility::getParentScaleX(nullptr), 1.0f);
}

TEST_F(NodeLookup, TouchRectOfAScaledParent) {
    three_->setScale(0.5f);
    zero_->setContentSize({100, 40});
    const engine::Rect rect = Utility::getNodeRectInScreen(root_.get(), {}, "3,0", 0);
    EXPECT_EQ(rect.size, (engine::Size{50, 20}));
    EXPECT_EQ(rect.origin, three_->convertToWorldSpace(zero_->getPosition()));
    EXPECT_EQ(Utility::getNodeTouchRect(nullptr), (engine::Rect{}));
}

TEST_F(NodeLookup, AnAnchorChangeDoesNotMoveTheNode) {
    engine::Node* sprite = child(root_.get(), 8, {200, 100});
    sprite->setContentSize({100, 40});
    sprite->setAnchorPoint({0.5f, 0.5f});
    const engine::Point before = sprite->convertToWorldSpace({0, 0});
    Utility::setExistNodeAnchorPoint(sprite, {0, 0});
    // The position makes up for the moved anchor: 200 - 100 * 0.5 = 150 and 100 - 40 * 0.5 = 80.
    EXPECT_EQ(sprite->getPosition(), (engine::Point{150, 80}));
    EXPECT_EQ(sprite->getAnchorPoint(), (engine::Point{0, 0}));
    EXPECT_EQ(sprite->convertToWorldSpace({0, 0}), before);
    sprite->setScale(2);
    const engine::Point scaled = sprite->convertToWorldSpace({0, 0});
    // At scale 2 the shift must use the scaled size, 200 by 80, or the corner would jump.
    Utility::setExistNodeAnchorPoint(sprite, {1, 1});
    EXPECT_EQ(sprite->convertToWorldSpace({0, 0}), scaled);
}

TEST_F(NodeLookup, WaitOverlay) {
    Utility::removeWaitLayer(root_.get());  // none there: nothing happens
    EXPECT_EQ(root_->getChildrenCount(), 1u);
    frontScreenLinks().createWaitingLayer = [] { return static_cast<engine::Node*>(engine::Layer::create()); };
    Utility::addWaitLayer(root_.get());
    // Restored ahead of the ASSERT, which leaves the test at once when it fails.
    frontScreenLinks().createWaitingLayer = FrontScreenLinks{}.createWaitingLayer;
    ASSERT_NE(root_->getChildByTag(Utility::kWaitLayerTag), nullptr);
    Utility::removeWaitLayer(root_.get());
    EXPECT_EQ(root_->getChildByTag(Utility::kWaitLayerTag), nullptr);
}

TEST(ActionCallbacks, SetAndClearTheirFlags) {
    isActionOver = false;
    ActionCallFun::actionOver();
    EXPECT_TRUE(isActionOver);
    isButtonActing = true;
    ActionCallFun::btnActOver();
    EXPECT_FALSE(isButtonActing);
    // This test has no fixture to reset the flags for it.
    resetConfigurationGlobals();
}

TEST(Digests, Md5OfAText) {
    EXPECT_EQ(Utility::getMD5FromString(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Utility::getMD5FromString("abc"), "900150983CD24FB0D6963F7D28E17F72");
    const LotteryData line(500, 30, 7);
    EXPECT_EQ(line.weight, 30);
    EXPECT_EQ(LotteryData().prizeValue, 0);
}

}  // namespace

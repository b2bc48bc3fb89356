#include "src/screens/tower/teach_layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/appearance_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/director/transition_scene.h"
#include "engine/scene/colorable.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/shared_constants.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/screens/tower/teach_box_place.h"
#include "src/widgets/widget_parts.h"

namespace {

constexpr int kDebugRectZ = 100;
constexpr int kDebugRectBaseTag = 999999;
constexpr char kClickSound[] = "UI_click.wav";

// The callback types of a rectangle's callback text.
enum CallBackType { kOther = 0, kClose = 1, kPassAndEnd = 2, kExtend = 3, kReplace = 4, kPass = 5 };

// The nodes of a tutorial script's hole, under the script's layer: the four dimmer bands around
// it (below, above, left, right), the frame of a button, the four edges of an area (bottom, top,
// left, right) and the pointing hand.
constexpr int kScriptLayerTag = TeachLayer::kScriptLayerTag;
constexpr int kFrameTag = 5;
constexpr int kHandTag = TeachLayer::kHandTag;
constexpr int kDimTags[4] = {7, 8, 9, 10};
constexpr int kEdgeTags[4] = {11, 12, 13, 14};
constexpr float kEdgeWidth = 4;
// Room around the target, so that the frame does not cover the button's own border.
constexpr float kHoleMargin = 6;
// The tapping hand presses this far towards the middle of the hole and back.
constexpr float kNod = 10;
constexpr float kNodTime = 0.4f;
// A dragging hand's trip from the source to the target, and its rest at each end.
constexpr float kDragTime = 1.2f;
constexpr float kDragRest = 0.4f;
// Room the box keeps from what it must not cover.
constexpr float kBoxGap = 4;

// The hand presses towards the hole's middle for as long as the step shows.
void nod(engine::Node* hand) {
    hand->stopAllActions();
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(kNodTime, {-kNod, kNod}), engine::MoveBy::create(kNodTime, {kNod, -kNod}))));
}

// The hand carries the dragged thing from its source to its target, over and over.
void drag(engine::Node* hand, engine::Point from, engine::Point to) {
    hand->stopAllActions();
    hand->setPosition(from);
    hand->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Place::create(from), engine::Delay::create(kDragRest),
                                 engine::MoveTo::create(kDragTime, to), engine::Delay::create(kDragRest))));
}

bool hasArea(const engine::Rect& rect) { return rect.size.width > 0 && rect.size.height > 0; }

// The node's own box on the window (anchor, scale and every parent's transform applied).
engine::Rect boxOnWindow(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Point corners[4] = {node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({size.width, 0}),
                                      node->convertToWorldSpace({0, size.height}),
                                      node->convertToWorldSpace({size.width, size.height})};
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const engine::Point& p : corners) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    return {left, bottom, right - left, top - bottom};
}

engine::Rect around(const engine::Rect& a, const engine::Rect& b) {
    if (!hasArea(a)) return b;
    if (!hasArea(b)) return a;
    const float left = std::min(a.getMinX(), b.getMinX()), bottom = std::min(a.getMinY(), b.getMinY());
    return {left, bottom, std::max(a.getMaxX(), b.getMaxX()) - left, std::max(a.getMaxY(), b.getMaxY()) - bottom};
}

// What a visible node and its visible children draw, on the window.
engine::Rect drawnOnWindow(const engine::Node* node) {
    if (!node->isVisible()) return {};
    // A plain node or layer draws nothing of its own (a list cell is a window-sized layer).
    const bool draws = dynamic_cast<const engine::Colorable*>(node) != nullptr ||
                       dynamic_cast<const engine::ProgressTimer*>(node) != nullptr;
    engine::Rect drawn = draws ? boxOnWindow(node) : engine::Rect{};
    for (const engine::Node* child : node->getChildren()) drawn = around(drawn, drawnOnWindow(child));
    return drawn;
}

engine::Rect grown(const engine::Rect& rect, float by) {
    return {rect.getMinX() - by, rect.getMinY() - by, rect.size.width + 2 * by, rect.size.height + 2 * by};
}

void placeBand(engine::Node* band, engine::Point origin, engine::Size size) {
    if (band == nullptr) return;
    band->setPosition(origin);
    band->setContentSize({std::max(0.0f, size.width), std::max(0.0f, size.height)});
}

bool sameRect(const engine::Rect& a, const engine::Rect& b) {
    return std::fabs(a.getMinX() - b.getMinX()) < 1 && std::fabs(a.getMinY() - b.getMinY()) < 1 &&
           std::fabs(a.size.width - b.size.width) < 1 && std::fabs(a.size.height - b.size.height) < 1;
}

}  // namespace

TeachLayer* TeachLayer::layerWithScript(engine::Node* node, const std::string& name) {
    auto* overlay = new TeachLayer();
    if (!overlay->init()) {
        delete overlay;
        return nullptr;
    }
    overlay->autorelease();
    overlay->ownerNode = node;
    overlay->buildScript(name);
    return overlay;
}

TeachLayer::~TeachLayer() { widgets::releaseChildrenAndTextures(this); }

bool TeachLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    ownerNode = nullptr;
    endTarget = nullptr;
    endSelector = nullptr;
    return true;
}

void TeachLayer::buildScript(const std::string& name) {
    // One box at a time: the nodes of the step this one extends go, since the next script's nodes
    // join the same layer (its box would stay over the new one). What a remaining touch area still
    // presses only stops showing; the areas stay in front, as they always have.
    if (engine::Node* layer = scriptLayer()) {
        for (engine::Node* node : std::vector<engine::Node*>(layer->getChildren())) {
            const bool pressed = std::any_of(touchRects.begin(), touchRects.end(),
                                             [node](const TouchRect& rect) { return rect.node == node; });
            if (pressed) {
                node->setVisible(false);
                node->setTag(-1);
            } else {
                node->removeFromParent(true);
            }
        }
    }
    const std::string path = std::string(sPathTeachScript) + name;
    boxMoved_ = {0, 0};
    unread_ = !Utility::addChildFromScript(this, path);
    if (unread_) {
        // A step that cannot be shown would swallow every touch with nothing to tap: it passes as
        // if read, once on the stage, and the tutorial goes on from its end.
        scriptName_ = name;
        schedule(&TeachLayer::passUnreadableStep);
        return;
    }
    Utility::addTouchRectFromScript(path, this, touchRects);
    scriptName_ = name;
    settleHand();
    if (holeFinder_) holdHoleOver(holeFinder_(name));
    keepBoxClear();
    if (isShowTeachTouchRect) {
        Utility::showTouchRect(this, touchRects, kDebugRectZ, kDebugRectBaseTag);
    }
}

void TeachLayer::setHoleFinder(HoleFinder finder) {
    holeFinder_ = std::move(finder);
    if (holeFinder_) holdHoleOver(holeFinder_(scriptName_));
}

void TeachLayer::setDragFinder(DragFinder finder) {
    dragFinder_ = std::move(finder);
    settleHand();
    keepBoxClear();
}

// Every script adds a layer tagged 2, but its nodes join the first one: the one their tag paths
// reach. The later layers stay empty.
engine::Node* TeachLayer::scriptLayer() const { return getChildByTag(kScriptLayerTag); }

engine::Node* TeachLayer::holeLayer() const {
    engine::Node* layer = scriptLayer();
    return layer && layer->getChildByTag(kDimTags[0]) ? layer : nullptr;
}

void TeachLayer::settleHand() {
    gesture_ = {};
    engine::Node* layer = scriptLayer();
    engine::Node* hand = layer ? layer->getChildByTag(kHandTag) : nullptr;
    if (hand == nullptr) return;
    gesture_.shown = true;
    const Drag dragged = dragFinder_ ? dragFinder_(scriptName_) : Drag{};
    if (hasArea(dragged.from) && hasArea(dragged.to)) {
        gesture_.drag = true;
        gesture_.from = {dragged.from.getMidX(), dragged.from.getMidY()};
        gesture_.to = {dragged.to.getMidX(), dragged.to.getMidY()};
        drag(hand, layer->convertToNodeSpace(gesture_.from), layer->convertToNodeSpace(gesture_.to));
        return;
    }
    // A tap in the lower right of the hole, pressing towards its middle: the hand's picture then
    // leaves most of what it points at in sight.
    engine::Node* dims[4] = {};
    for (int i = 0; i < 4; ++i) dims[i] = layer->getChildByTag(kDimTags[i]);
    if (dims[0] && dims[1] && dims[2] && dims[3]) {
        const float left = dims[2]->getContentSize().width, bottom = dims[0]->getContentSize().height;
        const float right = dims[3]->getPosition().x, top = dims[1]->getPosition().y;
        hand->setPosition({left + (right - left) * 3 / 4, bottom + (top - bottom) / 4});
    }
    gesture_.from = gesture_.to = hand->getParent()->convertToWorldSpace(hand->getPosition());
    nod(hand);
}

void TeachLayer::keepBoxClear() {
    engine::Node* layer = scriptLayer();
    engine::Node* box = layer ? layer->getChildByTag(kBoxTag) : nullptr;
    if (box == nullptr) return;
    std::vector<engine::Node*> group{box};
    for (int tag : {kTextTag, kHintTag}) {
        if (engine::Node* part = layer->getChildByTag(tag)) group.push_back(part);
    }
    const auto moveBy = [&group](engine::Point by) {
        for (engine::Node* part : group) {
            const engine::Point at = part->getParent()->convertToWorldSpace(part->getPosition());
            part->setPosition(part->getParent()->convertToNodeSpace({at.x + by.x, at.y + by.y}));
        }
    };
    // From the script's own place each time: a hole that moved away leaves it clear again.
    moveBy({-boxMoved_.x, -boxMoved_.y});
    boxMoved_ = {0, 0};
    engine::Rect boxArea;
    for (const engine::Node* part : group) boxArea = around(boxArea, boxOnWindow(part));

    std::vector<engine::Rect> keep;
    if (engine::Node* holed = holeLayer(); holed == layer) {
        engine::Node* dims[4] = {};
        for (int i = 0; i < 4; ++i) dims[i] = layer->getChildByTag(kDimTags[i]);
        if (dims[0] && dims[1] && dims[2] && dims[3]) {
            const engine::Point low = layer->convertToWorldSpace({dims[2]->getContentSize().width, dims[0]->getContentSize().height});
            const engine::Point high = layer->convertToWorldSpace({dims[3]->getPosition().x, dims[1]->getPosition().y});
            keep.push_back(grown({low.x, low.y, high.x - low.x, high.y - low.y}, kEdgeWidth + kBoxGap));
        }
    }
    if (engine::Node* hand = layer->getChildByTag(kHandTag); hand && gesture_.shown) {
        // The hand's picture at both ends of its gesture (and of its nod).
        const engine::Rect drawn = boxOnWindow(hand);
        const engine::Point at = hand->getParent()->convertToWorldSpace(hand->getPosition());
        const engine::Point ends[2] = {gesture_.from, gesture_.drag ? gesture_.to : engine::Point{gesture_.from.x - kNod, gesture_.from.y + kNod}};
        for (const engine::Point& end : ends) {
            keep.push_back(grown({drawn.getMinX() + end.x - at.x, drawn.getMinY() + end.y - at.y, drawn.size.width,
                                  drawn.size.height}, kBoxGap));
        }
    }
    if (gesture_.drag && dragFinder_) keep.push_back(grown(dragFinder_(scriptName_).to, kBoxGap));
    // What the opener drew over the dimmer (copies of the nodes a step shows).
    for (const engine::Node* child : getChildren()) {
        if (child->getTag() == kScriptLayerTag) continue;
        if (dynamic_cast<const engine::Layer*>(child) == nullptr) {
            keep.push_back(drawnOnWindow(child));
        } else {
            // A layer is window-sized: only what it holds is drawn.
            for (const engine::Node* part : child->getChildren()) keep.push_back(drawnOnWindow(part));
        }
    }

    const engine::Point move =
        teach_box::clearingMove(boxArea, keep, engine::Director::shared()->getWinSize());
    if (move.x == 0 && move.y == 0) return;
    moveBy(move);
    boxMoved_ = move;
}

engine::Rect TeachLayer::shownArea(const engine::Node* node) {
    if (node == nullptr) return {};
    return around(Utility::getNodeTouchRect(node), drawnOnWindow(node));
}

engine::Rect TeachLayer::shownArea(const engine::Rect& touchArea, const engine::Node* node) {
    return node ? around(touchArea, drawnOnWindow(node)) : touchArea;
}

void TeachLayer::setEndCallBack(engine::Ref* target, std::function<void()> selector) {
    endTarget = target;
    endSelector = std::move(selector);
}

void TeachLayer::handleBack() {
    engine::RefPtr<TeachLayer> self(this);
    removeFromParent(true);
    if (endSelector) {
        // A copy: the callback may replace or drop this overlay's own.
        std::function<void()> callback = endSelector;
        callback();
    }
}

void TeachLayer::runScript() { buildScript(nextScriptName); }

void TeachLayer::passUnreadableStep(float /*dt*/) {
    // Its end may change the scene, which waits for a fade in progress to finish.
    if (dynamic_cast<engine::TransitionScene*>(engine::Director::shared()->getRunningScene()) != nullptr) return;
    unschedule(&TeachLayer::passUnreadableStep);
    handleBack();
}

void TeachLayer::runScriptAndRemoveOldScript(engine::Node* /*node*/, void* /*data*/) {
    engine::RefPtr<TeachLayer> self(this);
    removeAllChildren(true);
    touchRects.clear();
    TeachLayer* next = layerWithScript(ownerNode, nextScriptName);
    if (next) {
        next->setEndCallBack(endTarget, endSelector);
        next->setHoleFinder(holeFinder_);
        next->setDragFinder(dragFinder_);
        if (ownerNode) ownerNode->addChild(next, kZOrder, kTag);
    }
    removeFromParent(true);
}

bool TeachLayer::handleTouchSpritePool(engine::Point point) {
    const TouchRect* touched = nullptr;
    for (const TouchRect& rect : touchRects) {
        if (rect.rect.containsPoint(point)) {
            touched = &rect;
            break;
        }
    }
    if (!touched) {
        return true;
    }
    // Kept aside: an extending step removes the rectangle from the list.
    TouchRect parsed = *touched;
    const std::vector<int> types = parsed.getCallBackType();
    const int tag = parsed.tag;
    auto* sprite = dynamic_cast<engine::Sprite*>(parsed.node);
    const std::string nextScript = parsed.getNextScriptPath();

    // A step may end the overlay; it must outlive this loop.
    engine::RefPtr<TeachLayer> self(this);
    bool passOn = false;
    for (int type : types) {
        switch (type) {
            case kExtend:
                nextScriptName = nextScript;
                Utility::removeTouchRect(tag, touchRects);
                Utility::handleBtnCallBack(sprite, this, &TeachLayer::runScript, Utility::kKeepAnchor, kClickSound);
                break;
            case kReplace:
                nextScriptName = nextScript;
                Utility::handleBtnCallBack(sprite, this, &TeachLayer::runScriptAndRemoveOldScript,
                                           const_cast<char*>(nextScriptName.c_str()), engine::Point{0.5f, 0.5f},
                                           kClickSound);
                break;
            case kPassAndEnd:
                handleBack();
                passOn = true;
                break;
            case kPass:
                passOn = true;
                break;
            case kClose:
            case kOther:
            default:
                Utility::handleBtnCallBack(sprite, this, &TeachLayer::handleBack, Utility::kKeepAnchor, kClickSound);
                break;
        }
    }
    return !passOn;
}

engine::Rect TeachLayer::holdHoleOver(const engine::Node* target) {
    if (target == nullptr) return {};
    return holdHoleOver(shownArea(target));
}

engine::Rect TeachLayer::holdHoleOver(engine::Rect area) {
    if (area.size.width <= 0 || area.size.height <= 0) return {};
    engine::Node* layer = holeLayer();
    engine::Node* dims[4] = {};
    for (int i = 0; i < 4; ++i) dims[i] = layer ? layer->getChildByTag(kDimTags[i]) : nullptr;
    if (dims[0] == nullptr || dims[1] == nullptr || dims[2] == nullptr || dims[3] == nullptr) return {};

    // The hole as the bands leave it now, in the layer's points: what the step's touch area holds.
    const engine::Rect before{dims[2]->getContentSize().width, dims[0]->getContentSize().height,
                              dims[3]->getPosition().x - dims[2]->getContentSize().width,
                              dims[1]->getPosition().y - dims[0]->getContentSize().height};

    const engine::Size window = engine::Director::shared()->getWinSize();
    const engine::Point low = layer->convertToNodeSpace({area.getMinX(), area.getMinY()});
    const engine::Point high = layer->convertToNodeSpace({area.getMaxX(), area.getMaxY()});
    const float left = std::clamp(low.x - kHoleMargin, 0.0f, window.width);
    const float bottom = std::clamp(low.y - kHoleMargin, 0.0f, window.height);
    const float right = std::clamp(high.x + kHoleMargin, left, window.width);
    const float top = std::clamp(high.y + kHoleMargin, bottom, window.height);
    const engine::Rect hole{left, bottom, right - left, top - bottom};

    engine::Node* frame = layer->getChildByTag(kFrameTag);
    placeBand(dims[0], {0, 0}, {window.width, bottom});
    placeBand(dims[1], {0, top}, {window.width, window.height - top});
    placeBand(dims[2], {0, bottom}, {left, hole.size.height});
    placeBand(dims[3], {right, bottom}, {window.width - right, hole.size.height});
    if (frame) {
        const engine::Size picture = frame->getContentSize();
        frame->setPosition({hole.getMidX(), hole.getMidY()});
        if (picture.width > 0 && picture.height > 0) {
            frame->setScaleX(hole.size.width / picture.width);
            frame->setScaleY(hole.size.height / picture.height);
        }
    }
    const engine::Rect edges[4] = {{left - kEdgeWidth, bottom - kEdgeWidth, hole.size.width + 2 * kEdgeWidth, kEdgeWidth},
                                   {left - kEdgeWidth, top, hole.size.width + 2 * kEdgeWidth, kEdgeWidth},
                                   {left - kEdgeWidth, bottom, kEdgeWidth, hole.size.height},
                                   {right, bottom, kEdgeWidth, hole.size.height}};
    for (int i = 0; i < 4; ++i) {
        placeBand(layer->getChildByTag(kEdgeTags[i]), edges[i].origin, edges[i].size);
    }

    // The touch areas follow in screen points.
    const engine::Point screenLow = layer->convertToWorldSpace(before.origin);
    const engine::Rect beforeOnScreen{screenLow.x, screenLow.y, before.size.width, before.size.height};
    const engine::Point holeLow = layer->convertToWorldSpace(hole.origin);
    const engine::Rect holeOnScreen{holeLow.x, holeLow.y, hole.size.width, hole.size.height};
    // The script's area reads as window points, the bands lie in the layer's: an overlay built
    // before it joins a moved screen has them apart, and its hole is put again once it has joined.
    // The frame's own area is the hole's too, even when its picture could not be read (its
    // stand-in's size is not the hole's).
    for (TouchRect& rect : touchRects) {
        if ((frame && rect.node == frame) || sameRect(rect.rect, beforeOnScreen) || sameRect(rect.rect, before) ||
            (hasArea(placedHole_) && sameRect(rect.rect, placedHole_))) {
            rect.rect = holeOnScreen;
        }
    }
    placedHole_ = holeOnScreen;
    if (layer == scriptLayer()) settleHand();
    keepBoxClear();
    return holeOnScreen;
}

namespace {

// A tutorial step's overlay; the ten-level prompt and other overlays built from scripts of their
// own are none.
bool isTutorialStep(const TeachLayer* overlay) {
    const std::string& name = overlay->getScriptName();
    const std::size_t slash = name.rfind('/');
    return name.compare(slash == std::string::npos ? 0 : slash + 1, 5, "teach") == 0;
}

void collectSteps(engine::Node* node, const TeachLayer* except, std::vector<TeachLayer*>& out) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* overlay = dynamic_cast<TeachLayer*>(child); overlay && overlay != except && isTutorialStep(overlay)) {
            out.push_back(overlay);
        }
        collectSteps(child, except, out);
    }
}

}  // namespace

void TeachLayer::onEnter() {
    // One box at a time: a step left up by the path that led here goes, without its end callback
    // (this step is what comes after it).
    if (isTutorialStep(this)) {
        engine::Node* root = this;
        while (root->getParent()) root = root->getParent();
        std::vector<TeachLayer*> others;
        collectSteps(root, this, others);
        for (TeachLayer* other : others) other->removeFromParent(true);
    }
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    Layer::onEnter();
    // Built before it joined its screen, it put its hole and hand in the window's points; the
    // screen may stand elsewhere.
    if (holeFinder_) holdHoleOver(holeFinder_(scriptName_));
    settleHand();
    keepBoxClear();
}

void TeachLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

bool TeachLayer::ccTouchBegan(engine::Touch* touch) { return handleTouchSpritePool(touch->getLocation()); }

void TeachLayer::ccTouchEnded(engine::Touch* /*touch*/) {}

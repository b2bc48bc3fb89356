#include "src/screens/tower/teach_layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/shared_constants.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/widgets/widget_parts.h"

namespace {

constexpr int kDebugRectZ = 100;
constexpr int kDebugRectBaseTag = 999999;
constexpr char kClickSound[] = "UI_click.wav";

// The callback types of a rectangle's callback text.
enum CallBackType { kOther = 0, kClose = 1, kPassAndEnd = 2, kExtend = 3, kReplace = 4, kPass = 5 };

// The nodes of a tutorial script's hole, under the script's layer (tag 2): the four dimmer bands
// around it (below, above, left, right), the frame of a button, the four edges of an area
// (bottom, top, left, right) and the pointing hand.
constexpr int kScriptLayerTag = 2;
constexpr int kFrameTag = 5;
constexpr int kHandTag = 6;
constexpr int kDimTags[4] = {7, 8, 9, 10};
constexpr int kEdgeTags[4] = {11, 12, 13, 14};
constexpr float kEdgeWidth = 4;
// Room around the target, so that the frame does not cover the button's own border.
constexpr float kHoleMargin = 6;

// The hand nods towards the hole for as long as the step shows. It is started here and not by the
// script, so that a hand moved over a laid-out button nods from its new place.
void nod(engine::Node* hand) {
    hand->stopAllActions();
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.4f, {12, -12}), engine::MoveBy::create(0.4f, {-12, 12}))));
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
    const std::string path = std::string(sPathTeachScript) + name;
    Utility::addChildFromScript(this, path);
    Utility::addTouchRectFromScript(path, this, touchRects);
    if (engine::Node* hand = Utility::getNodeByTag(this, "2,6", 0)) nod(hand);
    scriptName_ = name;
    if (holeFinder_) holdHoleOver(holeFinder_(name));
    if (isShowTeachTouchRect) {
        Utility::showTouchRect(this, touchRects, kDebugRectZ, kDebugRectBaseTag);
    }
}

void TeachLayer::setHoleFinder(HoleFinder finder) {
    holeFinder_ = std::move(finder);
    if (holeFinder_) holdHoleOver(holeFinder_(scriptName_));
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

void TeachLayer::runScriptAndRemoveOldScript(engine::Node* /*node*/, void* /*data*/) {
    engine::RefPtr<TeachLayer> self(this);
    removeAllChildren(true);
    touchRects.clear();
    TeachLayer* next = layerWithScript(ownerNode, nextScriptName);
    if (next) {
        next->setEndCallBack(endTarget, endSelector);
        next->setHoleFinder(holeFinder_);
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
    return holdHoleOver(Utility::getNodeTouchRect(target));
}

engine::Rect TeachLayer::holdHoleOver(engine::Rect area) {
    if (area.size.width <= 0 || area.size.height <= 0) return {};
    // An extended overlay holds one script layer per script: the newest one's hole moves.
    engine::Node* layer = nullptr;
    const std::vector<engine::Node*>& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend() && layer == nullptr; ++it) {
        if ((*it)->getTag() == kScriptLayerTag && (*it)->getChildByTag(kDimTags[0])) layer = *it;
    }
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

    placeBand(dims[0], {0, 0}, {window.width, bottom});
    placeBand(dims[1], {0, top}, {window.width, window.height - top});
    placeBand(dims[2], {0, bottom}, {left, hole.size.height});
    placeBand(dims[3], {right, bottom}, {window.width - right, hole.size.height});
    if (engine::Node* frame = layer->getChildByTag(kFrameTag)) {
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
    if (engine::Node* hand = layer->getChildByTag(kHandTag)) {
        hand->setPosition({left + hole.size.width * 3 / 4, bottom + hole.size.height / 4});
        nod(hand);
    }

    // The touch areas follow in screen points.
    const engine::Point screenLow = layer->convertToWorldSpace(before.origin);
    const engine::Rect beforeOnScreen{screenLow.x, screenLow.y, before.size.width, before.size.height};
    const engine::Point holeLow = layer->convertToWorldSpace(hole.origin);
    const engine::Rect holeOnScreen{holeLow.x, holeLow.y, hole.size.width, hole.size.height};
    for (TouchRect& rect : touchRects) {
        if (sameRect(rect.rect, beforeOnScreen)) rect.rect = holeOnScreen;
    }
    return holeOnScreen;
}

void TeachLayer::onEnter() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    Layer::onEnter();
}

void TeachLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

bool TeachLayer::ccTouchBegan(engine::Touch* touch) { return handleTouchSpritePool(touch->getLocation()); }

void TeachLayer::ccTouchEnded(engine::Touch* /*touch*/) {}

#include "src/screens/tower/teach_layer.h"

#include <vector>

#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/shared_constants.h"
#include "src/core/ui_script.h"
#include "src/widgets/widget_parts.h"

namespace {

constexpr int kDebugRectZ = 100;
constexpr int kDebugRectBaseTag = 999999;
constexpr char kClickSound[] = "UI_click.wav";

// The callback types of a rectangle's callback text.
enum CallBackType { kOther = 0, kClose = 1, kPassAndEnd = 2, kExtend = 3, kReplace = 4, kPass = 5 };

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
    if (isShowTeachTouchRect) {
        Utility::showTouchRect(this, touchRects, kDebugRectZ, kDebugRectBaseTag);
    }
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

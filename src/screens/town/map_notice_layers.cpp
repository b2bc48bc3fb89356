/*
 * Builds two popup layers from UI scripts and turns touches into closing them. While on stage each
 * layer is registered with the touch dispatcher as a swallowing delegate, and ccTouchBegan accepts
 * whatever arrives, so the popup behaves as modal. A lift goes from ccTouchEnded to
 * handleTouchSpritePool, which looks the point up in the rectangles gathered by init and reacts to
 * tag 10 alone. The friend panel then removes itself directly, while the notice page goes through
 * the shared button feedback and afterwards runs the callback its opener left.
 */
#include "src/screens/town/map_notice_layers.h"

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_words.h"
#include "src/core/name_families.h"
#include "src/core/ui_script.h"
#include "src/core/utility_words.h"
#include "src/widgets/widget_parts.h"

namespace {

// A failed init is answered with delete because the object is not yet in the autorelease pool. On
// success the caller owns no reference, so it must add the layer to a parent or retain it before
// the pool drains.
template <class T>
T* created() {
    auto* layer = new T();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void registerSwallowing(engine::Layer* layer) {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(layer, 0, true);
}

void unregister(engine::Layer* layer) {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(layer));
}

// The result points into the list and is good only until that list changes. Where rectangles
// overlap, the one added first wins.
const TouchRect* firstContaining(const TouchRectList& rects, engine::Point point) {
    for (const TouchRect& rect : rects) {
        if (rect.rect.containsPoint(point)) return &rect;
    }
    return nullptr;
}

void buildScript(engine::Layer* layer, const char* script, TouchRectList& rects) {
    const std::string path = std::string("UI/uiScript/") + script;
    Utility::addChildFromScript(layer, path);
    Utility::addTouchRectFromScript(path, layer, rects);
}

}  // namespace

MapFriendLayer* MapFriendLayer::node() { return created<MapFriendLayer>(); }

MapFriendLayer::~MapFriendLayer() { widgets::releaseChildrenAndTextures(this); }

bool MapFriendLayer::init() {
    if (!Layer::init()) return false;
    buildScript(this, "script_map_friend.plist", touchRects);
    schedule(&MapFriendLayer::run);
    return true;
}

void MapFriendLayer::handleBack() {
    engine::Node* parent = fatherNode ? fatherNode : getParent();
    // Nothing may touch the layer after this call, since the parent can hold the last reference.
    if (parent) parent->removeChild(this, true);
}

void MapFriendLayer::handleTouchSpritePool(engine::Point point) {
    const TouchRect* hit = firstContaining(touchRects, point);
    if (hit && hit->tag == 10) handleBack();
}

void MapFriendLayer::run(float dt) { elapsedTime += dt; }
void MapFriendLayer::onEnter() {
    registerSwallowing(this);
    Layer::onEnter();
}
void MapFriendLayer::onExit() {
    unregister(this);
    Layer::onExit();
}
bool MapFriendLayer::ccTouchBegan(engine::Touch* /*touch*/) { return true; }
void MapFriendLayer::ccTouchMoved(engine::Touch* /*touch*/) {}
void MapFriendLayer::ccTouchEnded(engine::Touch* touch) { handleTouchSpritePool(touch->getLocation()); }

MapNoticeLayer* MapNoticeLayer::node() { return created<MapNoticeLayer>(); }

MapNoticeLayer::~MapNoticeLayer() { widgets::releaseChildrenAndTextures(this); }

bool MapNoticeLayer::init() {
    if (!Layer::init()) return false;
    buildScript(this, "script_map_notice.plist", touchRects);
    schedule(&MapNoticeLayer::run);
    if (engine::LabelTTF* title = engine::LabelTTF::create(Utility::getWordWithFile("noticeWord.plist", "title"),
                                                          "Helvetica", float(custom_font_size[11]))) {
        // Anchored at the left edge and vertical middle, so a longer translation grows to the
        // right and its start stays at x 170.
        title->setAnchorPoint({0, 0.5f});
        title->setPositionInPixels({170, 565});
        title->setColor({252, 164, 4});
        addChild(title);
    }
    // The gaps are uneven on purpose of the separators below: 420 falls between 450 and 400, 340
    // between 370 and 320, and 290 lies under the last line.
    const float lineY[5] = {480, 450, 400, 370, 320};
    for (int i = 0; i < 5; ++i) {
        if (engine::LabelTTF* line = GameTools::createWord(
                Utility::getWordWithFile(name_families::kNoticeLine.where, name_families::kNoticeLine.name(i + 1)),
                iFontSize[18])) {
            line->setAnchorPoint({0, 0.5f});
            line->setPositionInPixels({140, lineY[i]});
            addChild(line);
        }
    }
    for (float y : {420.0f, 340.0f, 290.0f}) {
        // A sprite without an image serves as a coloured bar, 650 wide and 1 high.
        engine::Sprite* separator = engine::Sprite::create();
        separator->setTextureRect({0, 0, 650, 1});
        separator->setColor({66, 45, 0});
        separator->setAnchorPoint({0, 0.5f});
        separator->setPositionInPixels({140, y});
        addChild(separator);
    }
    return true;
}

// The target is kept as a plain pointer without a reference, so it must outlive the popup.
void MapNoticeLayer::setCloseCallback(engine::Ref* target, std::function<void()> callback) {
    closeTarget = target;
    closeSelector = std::move(callback);
}

void MapNoticeLayer::handleBack() {
    // Removal can drop the last reference, so this one keeps the members readable until the
    // callback has run. The callback therefore finds the popup already off the screen.
    const engine::RefPtr<MapNoticeLayer> keep(this);
    const std::function<void()> callback = closeSelector;
    removeFromParent(true);
    if (closeTarget && callback) callback();
}

void MapNoticeLayer::handleTouchSpritePool(engine::Point point) {
    const TouchRect* hit = firstContaining(touchRects, point);
    if (!hit || hit->tag != 10) return;
    Utility::handleBtnCallBack(dynamic_cast<engine::Sprite*>(hit->node), this, &MapNoticeLayer::handleBack,
                               engine::Point{0.5f, 0.5f}, "UI_click.wav");
}

void MapNoticeLayer::run(float dt) {
    elapsedTime += dt;
    // Resetting instead of subtracting keeps getElapsedTime below 1, at the cost of the fraction
    // past the second.
    if (elapsedTime >= 1.0f) elapsedTime = 0;
}
void MapNoticeLayer::onEnter() {
    registerSwallowing(this);
    Layer::onEnter();
}
void MapNoticeLayer::onExit() {
    unregister(this);
    Layer::onExit();
}
bool MapNoticeLayer::ccTouchBegan(engine::Touch* /*touch*/) { return true; }
void MapNoticeLayer::ccTouchMoved(engine::Touch* /*touch*/) {}
void MapNoticeLayer::ccTouchEnded(engine::Touch* touch) { handleTouchSpritePool(touch->getLocation()); }

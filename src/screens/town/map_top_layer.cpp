/*
 * Shows a ranking popup over a dimmed background and leaves the ranking itself to a tab object.
 * The tab comes from a replaceable factory, draws into this layer and receives each released touch
 * as a tag. The popup handles the close button itself. It claims all touches while it is on stage,
 * and the tab must be destroyed before the layer's children.
 */
#include "src/screens/town/map_top_layer.h"
#include "src/screens/arena/rank_tab.h"

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/sprite_files.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/widgets/widget_parts.h"

// May be replaced before node() is called; init() also accepts null here and then builds the popup
// without a tab.
MapTopLayer::TabFactory MapTopLayer::rankTabFactory = &MapTopLayer::arenaRankTab;

std::unique_ptr<TopListTab> MapTopLayer::arenaRankTab(engine::Layer* host) { return std::make_unique<RQRankTab>(host, true); }

// The result is autoreleased, so the caller has to add it to a parent or retain it. A failed
// init() deletes the layer and yields null.
MapTopLayer* MapTopLayer::node() {
    auto* layer = new MapTopLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

MapTopLayer::~MapTopLayer() {
    // The tab draws into the popup's children, so it goes first.
    rankTab.reset();
    widgets::releaseChildrenAndTextures(this);
}

bool MapTopLayer::init() {
    if (!Layer::init()) return false;
    addChild(engine::LayerColor::create({0, 0, 0, 170}), -1, kDimTag);
    Utility::addChildFromScript(this, "UI/uiScript/script_arena_top.plist");
    Utility::addTouchRectFromScript("UI/uiScript/script_arena_top.plist", this, touchRects);
    engine::Node* board = getChildByTag(3);
    if (board) board->setVisible(true);
    if (rankTabFactory) {
        // The tab gets this layer as its host, so the script's nodes are built first for it to
        // draw into.
        rankTab = rankTabFactory(this);
        if (rankTab) {
            rankTab->init();
            rankTab->onEnter();
        }
    }
    if (engine::Sprite* close = Utility::spriteWithSpriteFile("zhujiemian.sprite", "clip2"); close && board) {
        close->setPositionInPixels({791, 538});
        board->addChild(close, 0, kCloseTag);
        // The area is found through the tag path from this layer, so the button must already be a
        // child of the board when it is measured.
        Utility::addTouchRect(Utility::getNodeRectInScreen(this, {}, "3,201", 0), kCloseTag, close, touchRects);
    }
    schedule(&MapTopLayer::run);
    return true;
}

void MapTopLayer::handleTouchSpritePool(engine::Point point) {
    // Stays -1 when no area is hit, and the tab is told of that as well.
    int tag = -1;
    for (const TouchRect& rect : touchRects) {
        if (rect.rect.containsPoint(point)) {
            tag = rect.tag;
            break;
        }
    }
    if (rankTab) rankTab->handle_touch(tag);
    // Comes last because closing can destroy this layer and the tab with it; no member may be used
    // afterwards.
    if (tag == kCloseTag) handleBack();
}

void MapTopLayer::handleBack() {
    // An explicitly set father takes precedence over the actual parent. With neither, the call
    // does nothing.
    engine::Node* parent = fatherNode ? fatherNode : getParent();
    if (parent) parent->removeChild(this, true);
}

void MapTopLayer::run(float dt) { elapsedTime += dt; }

void MapTopLayer::onEnter() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    Layer::onEnter();
}

void MapTopLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

// Claims the touch wherever it lands, so that ccTouchEnded() follows; the action happens on
// release.
bool MapTopLayer::ccTouchBegan(engine::Touch* /*touch*/) { return true; }

void MapTopLayer::ccTouchMoved(engine::Touch* /*touch*/) {}

void MapTopLayer::ccTouchEnded(engine::Touch* touch) { handleTouchSpritePool(touch->getLocation()); }

void MapTopLayer::keyBackClicked() {
    // The back key does nothing during the tutorial or while a child with either of these tags is
    // present.
    if (isTeachStatus || getChildByTag(10086) || getChildByTag(100112)) return;
    handleBack();
}

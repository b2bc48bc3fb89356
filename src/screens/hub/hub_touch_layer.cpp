/*
 * Connects the hub's layers to the touch dispatcher and turns a tap on a button into a call of a
 * hub handler. The building presses choose that handler from the hub's open flags, so the flags
 * must be current before a tap arrives.
 */
#include "src/screens/hub/hub_touch_layer.h"

#include <cstdint>

#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/utility_nodes.h"
#include "src/save/rq_data_base.h"
#include "src/screens/hub/main_map_layer.h"

namespace {
constexpr const char* kPressAction = "ChessBoardRes/actions/btnEffect.plist";
}

void HubTouchLayer::onEnter() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    Layer::onEnter();
}

void HubTouchLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

int firstTouchTag(const TouchRectList& list, engine::Point point, engine::Node** node) {
    for (const TouchRect& rect : list) {
        if (rect.rect.containsPoint(point)) {
            if (node) *node = rect.node;
            return rect.tag;
        }
    }
    // Clears the node on a miss, where HubMapLayer::hitTest leaves it untouched.
    if (node) *node = nullptr;
    return -1;
}

void HubPress::operator()(void (MainMapLayer::*handler)(), const char* sound, bool wait) const {
    // The chosen handler has to see that the overlay comes down again, as handleForge does first;
    // pass wait only for handlers that do.
    if (wait) Utility::addWaitLayer(hub);
    Utility::handleBtnCallBack(kPressAction, button, hub, handler, {0.5f, 0.5f}, sound);
}

void HubPress::forge() const {
    if (!hub->isOpenCast) {
        // 12 selects the forge's text in handleOpenTownCondition, as 9 does the market's.
        with(&MainMapLayer::handleOpenTownCondition, 12, "UI_click.wav");
    } else if (RQDataBase::sharedDataBase()->getIsOpenNewCast()) {
        (*this)(&MainMapLayer::handleForge, "map_forge.mp3", true);
    } else {
        (*this)(&MainMapLayer::handleUnLockNewCast, "map_forge.mp3");
    }
}

void HubPress::market() const {
    if (hub->isOpenMercenary) {
        (*this)(&MainMapLayer::handleMercenaryMarket, "map_mercenary.mp3", true);
    } else {
        with(&MainMapLayer::handleOpenTownCondition, 9, "UI_click.wav");
    }
}

void HubPress::tower() const {
    if (hub->isOpenTower) {
        (*this)(&MainMapLayer::handleTower, "map_tower.mp3", true);
    } else {
        (*this)(&MainMapLayer::handleOpenTowerCondition, "UI_click.wav");
    }
}

void HubPress::with(void (MainMapLayer::*handler)(engine::Node*, void*), int data, const char* sound) const {
    // The number travels as the pointer's value, not as an address: the handler casts it back and
    // must not dereference it.
    Utility::handleBtnCallBack(kPressAction, button, hub, handler,
                               reinterpret_cast<void*>(static_cast<std::intptr_t>(data)), {0.5f, 0.5f}, sound);
}

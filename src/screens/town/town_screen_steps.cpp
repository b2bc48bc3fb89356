/*
 * Shared steps for touch registration, opening the diamond shop and finding a touch area by tag.
 */
#include "src/screens/town/town_screen_steps.h"

#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "src/screens/town/charge_layer.h"

namespace town {

void registerTouches(engine::Layer* screen) {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(screen, 0, true);
}

void unregisterTouches(engine::Layer* screen) {
    // The cast hands over the screen as a targeted delegate, the role it was registered in.
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(screen));
}

ChargeLayer* openDiamondShop(engine::Node* holder, int z, engine::Node* father) {
    if (!holder) return nullptr;
    // The priority is static, so it is set before the shop is built.
    ChargeLayer::setTouchPriority(-100);
    ChargeLayer* charge = ChargeLayer::node();
    if (!charge) return nullptr;
    holder->addChild(charge, z, 50);
    charge->setFatherNode(father);
    return charge;
}

engine::Rect touchAreaOf(const TouchRectList& rects, int tag) {
    for (const TouchRect& rect : rects) {
        // With duplicate tags the first rectangle in the list wins.
        if (rect.tag == tag) return rect.rect;
    }
    return {};
}

}  // namespace town

/*
 * Lays out a scrollable panel at the window's right edge and turns taps on its buttons, or on two
 * separate buttons beside it, into calls on MainMapLayer. ccTouchBegan() claims the touch and
 * records where the panel stands, ccTouchMoved() scrolls it and marks a long enough move, and
 * ccTouchEnded() presses a button only when no such mark was set. The hub pointer must have been
 * set before a tap can have an effect. Sizes and positions are laid out in pixels, while hits are
 * tested in points.
 */
#include "src/screens/hub/shortcut_bar_layer.h"

#include <cmath>
#include <cstdint>

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/sprite_files.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/save/rq_data_base.h"
#include "src/screens/hub/main_map_layer.h"

namespace {

// The buttons below the panel's child 0, in the order they are tested.
constexpr int kButtons[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

engine::Sprite* arrowSprite(bool flipped, float pictureHeight) {
    engine::Sprite* arrow = engine::Sprite::create("UIImages/shortcut_arrow.png");
    if (!arrow) return nullptr;
    arrow->setFlipY(flipped);
    arrow->setAnchorPoint({0, flipped ? 1.0f : 0.0f});
    // Measured inside the cap picture: the plain arrow stands 20 pixels above its bottom, and the
    // flipped one hangs 20 below its top, at y = 100 for a picture 120 high.
    arrow->setPositionInPixels({20, flipped ? pictureHeight - 20 : 20});
    return arrow;
}

}  // namespace

bool ShortcutBarLayer::init() {
    if (!Layer::init()) return false;
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    Utility::addChildFromScript(this, "UI/uiScript/script_map_shortcut.plist");
    panel = getChildByTag(kPanelTag);
    // The layer still counts as initialised without a panel; ccTouchBegan() then refuses each
    // touch.
    if (!panel) return true;
    panel->setContentSizeInPixels({100, iLanguage == 5 ? 1050.0f : 1150.0f});
    const engine::Size size = panel->getContentSizeInPixels();
    panel->setAnchorPoint({0, 0});
    // Aligns the panel's top with the window's top and lets the rest hang below: a window 768 high
    // and a panel 1150 high give y = -382. Scrolling raises y from there towards 0.
    panel->setPositionInPixels({window.width - size.width, window.height - size.height});
    const float panelX = window.width - size.width;

    // The shade and the caps are children of this layer, not of the panel, so they stay in place
    // while the panel scrolls.
    engine::LayerColor* shade = engine::LayerColor::create({0, 0, 0, 153});
    shade->setContentSizeInPixels({size.width, window.height});
    shade->setPositionInPixels({panelX, 0});
    addChild(shade, -1);
    for (int end = 0; end < 2; ++end) {
        engine::Sprite* cap = engine::Sprite::create("UIImages/shortcut_bg.png");
        if (!cap) continue;
        // The first pass makes the top cap, the second the same picture flipped for the bottom;
        // both are anchored to the right edge.
        const bool bottom = end == 1;
        cap->setFlipY(bottom);
        cap->setAnchorPoint({1, bottom ? 0.0f : 1.0f});
        cap->setPositionInPixels({window.width, bottom ? 0 : window.height});
        if (engine::Sprite* arrow = arrowSprite(bottom, cap->getContentSizeInPixels().height)) cap->addChild(arrow);
        addChild(cap, 5);
    }
    if ((noticeBtn = Utility::spriteWithSpriteFile("kuaijierukou3.sprite", "clip6"))) {
        noticeBtn->setAnchorPoint({0.5f, 0.5f});
        noticeBtn->setPositionInPixels({panelX - 200, window.height - 50});
        addChild(noticeBtn);
    }
    // In language 4 the condition stops before the assignment and shareBtn stays null. In the
    // others the button exists even when openShare is false, but is hidden, so the touch handlers
    // test openShare as well.
    if (iLanguage != 4 && (shareBtn = Utility::spriteWithSpriteFile("kuaijierukou3.sprite", "clip7"))) {
        shareBtn->setAnchorPoint({0.5f, 0.5f});
        shareBtn->setPositionInPixels({panelX - 100, window.height - 50});
        shareBtn->setVisible(openShare);
        addChild(shareBtn);
    }
    return true;
}

bool ShortcutBarLayer::ccTouchBegan(engine::Touch* touch) {
    isMoved = false;
    if (!panel) return false;
    startPos = panel->getPositionInPixels();
    const engine::Point point = touch->getLocation();
    // Touch locations are in points, so this rectangle is too, whereas startPos is kept in pixels
    // for ccTouchMoved().
    const engine::Rect panelRect{panel->getPosition(), panel->getContentSize()};
    return panelRect.containsPoint(point) || (noticeBtn && noticeBtn->boundingBox().containsPoint(point)) ||
           (shareBtn && openShare && shareBtn->boundingBox().containsPoint(point));
}

// The panel follows the finger vertically from where it stood at the touch's start; a move that
// would uncover the window's top or bottom is refused. A scroll of more than 10 pixels from the
// start marks the touch as a scroll.
void ShortcutBarLayer::ccTouchMoved(engine::Touch* touch) {
    if (!panel || (mainMapLayer && mainMapLayer->getIsUnlocking())) return;
    const float scale = engine::Director::shared()->getContentScaleFactor();
    // The finger's movement comes in points and is scaled to the panel's pixels: 8 points at a
    // scale of 2 move it by 16.
    const float dy = (touch->getLocation().y - touch->getPreviousLocation().y) * scale;
    if (dy == 0) return;
    const float windowHeight = engine::Director::shared()->getWinSizeInPixels().height;
    const engine::Point at = panel->getPositionInPixels();
    const float y = at.y + dy;
    // With a window 768 high and a panel 1150 high, y must stay within -382 and 0. A step beyond
    // is dropped whole, not shortened, so a fast drag can stop a little before the edge. A panel
    // lower than the window cannot move at all.
    if (y > 0 || y < windowHeight - panel->getContentSizeInPixels().height) return;
    panel->setPositionInPixels({at.x, y});
    // The distance is taken from the panel's accepted positions, so pulling against a limit does
    // not count as a scroll. Once set, the mark stays until the next touch begins, even if the
    // panel returns to its start.
    if (std::fabs(y - startPos.y) > 10) {
        isMoved = true;
        if (mainMapLayer) mainMapLayer->checkShortCutBar();
    }
}

void ShortcutBarLayer::ccTouchEnded(engine::Touch* touch) {
    if (!mainMapLayer || mainMapLayer->getIsUnlocking() || isMoved || mainMapLayer->hasPopup() || !panel) return;
    const engine::Point point = touch->getLocation();
    engine::Node* buttons = panel->getChildByTag(0);
    // The buttons' boxes are in the space of their parent, child 0, so the tap is converted once
    // for all of them. The notice and share buttons belong to this layer and are tested with the
    // unconverted point.
    const engine::Point inPanel = buttons ? buttons->convertToNodeSpace(point) : engine::Point{};
    for (int n : kButtons) {
        auto* button = dynamic_cast<engine::Sprite*>(buttons ? buttons->getChildByTag(n) : nullptr);
        if (button && button->boundingBox().containsPoint(inPanel)) {
            pressButton(n, button);
            return;
        }
    }
    if (noticeBtn && noticeBtn->boundingBox().containsPoint(point)) {
        HubPress{mainMapLayer, noticeBtn}(&MainMapLayer::handleNotice, "UI_click.wav");
    } else if (shareBtn && openShare && shareBtn->boundingBox().containsPoint(point)) {
        HubPress{mainMapLayer, shareBtn}(&MainMapLayer::handleShare, "UI_click.wav");
    }
}

void ShortcutBarLayer::pressButton(int n, engine::Sprite* button) {
    MainMapLayer* hub = mainMapLayer;
    const HubPress press{hub, button};
    // Wraps handlers that take a number with the press; only the arena entry needs it, passing 13
    // to popPromptFrameLayer().
    const auto pressWith = [&](void (MainMapLayer::*handler)(engine::Node*, void*), int data, const char* sound) {
        press.with(handler, data, sound);
    };
    switch (n) {
        case 0: press(&MainMapLayer::handleRewardHouse, "map_dayly.mp3", true); break;
        case 2: press(&MainMapLayer::handleRoleHead, "UI_click.wav", true); break;
        case 3: press(&MainMapLayer::handleRoleSkill, "UI_click.wav", true); break;
        case 4: pressWith(&MainMapLayer::popPromptFrameLayer, 13, "map_arena.mp3"); break;
        case 5: press(&MainMapLayer::handleTask, "UI_click.wav", false); break;
        case 6: press(&MainMapLayer::handleTop, "UI_click.wav", false); break;
        case 7: press(&MainMapLayer::handleShop, "map_shop.mp3", true); break;
        case 8: press.forge(); break;
        case 9: press.market(); break;
        case 10: press(&MainMapLayer::handleExit, "UI_click.wav", false); break;
        case 11: press(&MainMapLayer::handleEMail, "UI_click.wav", false); break;
        case 12: press.tower(); break;
        case 13: press(&MainMapLayer::handleBBS, "UI_click.wav", false); break;
        default: break;
    }
}

/*
 * Assembles the hub's overlay: the shortcut bar, the hero's info frame, an optional VIP button and
 * a tip that scrolls past and then removes itself. initLayer() creates the nodes first and
 * registers touch rectangles afterwards, because several are found by looking up those nodes.
 * Touches are answered as soon as they begin: the tag of the rectangle hit selects a MainMapLayer
 * handler, and the returned value tells whether the touch was taken. The hub pointer should be set
 * before initLayer(), which passes it on to the bar.
 */
#include "src/screens/hub/ui_layer.h"

#include "engine/actions/appearance_actions.h"
#include "engine/actions/call_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/clip_layer.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_values.h"
#include "src/core/game_tools_words.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/save/rq_data_base.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/shortcut_bar_layer.h"

namespace {

constexpr const char* kScript = "UI/uiScript/script_bank.plist";
constexpr const char* kPressAction = "ChessBoardRes/actions/btnEffect.plist";

}  // namespace

void UILayer::initLayer() {
    Utility::addChildFromScript(this, kScript);
    auto* bar = new ShortcutBarLayer();
    bar->setMainMapLayer(mainMapLayer);
    if (bar->init()) {
        bar->autorelease();
        addChild(bar, 2, kShortcutBarTag);
    } else {
        // A bar that failed to initialise was neither autoreleased nor added, so it is deleted by
        // hand.
        delete bar;
    }
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    RQDataBase* data = RQDataBase::sharedDataBase();
    engine::Layer* frame = GameTools::createRoleInfoFrame(data->getHero(), false, true, true, false, true);
    if (frame) {
        frame->setPositionInPixels({35, window.height - 110});
        addChild(frame, 2, kHeadFrameTag);
    }
    // Cleared first, so that the hub keeps no button from before when VIP is off or the picture
    // cannot be loaded.
    if (mainMapLayer) mainMapLayer->vipButton = nullptr;
    engine::Sprite* vip = nullptr;
    // The button also needs the frame, since its position is derived from it: in a window 768 high
    // the frame stands at (35, 658) and the button at (55, 588).
    if (isOpenVip && frame) {
        const bool isVip = data->getIsVip();
        vip = engine::Sprite::create(isVip ? "UIImages/vip_hl.png" : "UIImages/vip_grey.png");
        if (vip) {
            const engine::Point at = frame->getPositionInPixels();
            vip->setPositionInPixels({at.x + 20, at.y - 70});
            if (engine::Sprite* glow = engine::Sprite::create("UIImages/vip_hl2.png")) {
                glow->setAnchorPoint({0, 0});
                auto* fade = engine::FadeIn::create(1.0f);
                // One second of fading in followed by its reverse gives a pulse of two seconds. It
                // runs in either case, but the glow is visible only for a VIP.
                glow->runAction(engine::RepeatForever::create(engine::Sequence::create(fade, fade->reverse())));
                glow->setVisible(isVip);
                vip->addChild(glow, 0, 0);
            }
            addChild(vip, 2);
            if (mainMapLayer) mainMapLayer->vipButton = vip;
        }
    }
    if (engine::Layer* strip = GameTools::createRoleInfoBg(int(window.width))) addChild(strip);
    createTip();

    Utility::addTouchRectFromScript(kScript, this, touchRects);
    Utility::addTouchRect(-2, this, "1002,3,0", touchRects);
    if (engine::Node* head = Utility::getNodeByTag(this, "1002,10", 0)) {
        // The node's origin is converted to world space because the rectangle is built by hand
        // here from the origin and the content size.
        const engine::Point origin = head->convertToWorldSpace({0, 0});
        Utility::addTouchRect({origin, head->getContentSize()}, 0, head, touchRects);
    }
    if (engine::Node* stamina = Utility::getNodeByTag(this, "1002,5,0", 0)) {
        engine::Rect rect = Utility::getNodeTouchRect(stamina);
        // Keeps the node's position but fixes the tap area at 41 by 41 pixels, converted to
        // points. The rectangle is registered with a null node, unlike the head's and the VIP
        // button's.
        rect.size = GameTools::RQ_SIZE_PIXELS_TO_POINTS({41, 41});
        Utility::addTouchRect(rect, -5, nullptr, touchRects);
    }
    if (isOpenVip && vip) Utility::addTouchRect(-7, vip, touchRects);
}

void UILayer::createTip() {
    // The clip starts at x = 366 and takes the rest of the width: 658 pixels in a window 1024
    // wide.
    const int w = int(engine::Director::shared()->getWinSizeInPixels().width) - 366;
    tipClip = ClipLayer::layerWithClipWidthHeight(w, 37);
    if (!tipClip) return;
    tipClip->setPositionInPixels({366, 18});
    engine::LayerColor* shade = engine::LayerColor::create({0, 0, 0, 153}, float(w), 37);
    tipClip->addChild(shade);
    if (engine::LabelTTF* tip = GameTools::createWord(Utility::getWordWithFile("MapSceneWord.plist", "tip"), "Helvetica",
                                                      iFontSize[18], {255, 255, 255})) {
        tip->setAnchorPoint({0, 0.5f});
        // The tip starts at the clip's right edge, just out of sight, with its left end anchored
        // there.
        tip->setPositionInPixels({float(w), 18});
        const float width = tip->getContentSizeInPixels().width;
        // Each pass moves the tip by its own width plus the clip's: with 658 and a tip 200 wide it
        // goes from x = 658 to -200, fully out on the left, and Place puts it back. A pass takes
        // 30 s whatever the length, so a longer tip runs faster. After two passes, one minute,
        // disappearTip() is called.
        auto* pass = engine::Sequence::create(
            engine::MoveBy::create(30, GameTools::RQ_POINT_PIXELS_TO_POINTS({-width - float(w), 0})),
            engine::Place::create(GameTools::RQ_POINT_PIXELS_TO_POINTS({float(w), 18})));
        tip->runAction(engine::Sequence::create(engine::Repeat::create(pass, 2),
                                                engine::CallFunction::create(this, &UILayer::disappearTip)));
        shade->addChild(tip);
    }
    addChild(tipClip);
}

void UILayer::disappearTip() {
    if (tipClip) tipClip->removeFromParent();
    // Cleared so that a later call finds nothing to remove.
    tipClip = nullptr;
}

bool UILayer::handleTouchSpritePool(engine::Point point) {
    engine::Node* node = nullptr;
    const int tag = firstTouchTag(touchRects, point, &node);
    if (!mainMapLayer) return false;
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    MainMapLayer* hub = mainMapLayer;
    const engine::Point centre{0.5f, 0.5f};
    switch (tag) {
        case 0:
            // For the head and the skill button a wait layer is put on the hub before the press
            // starts; the other cases do without one.
            Utility::addWaitLayer(hub);
            Utility::handleBtnCallBack(kPressAction, sprite, hub, &MainMapLayer::handleRoleHead, centre, "UI_click.wav");
            return true;
        case 1:
            Utility::handleBtnCallBack(sprite, hub, &MainMapLayer::handleCharge, centre, "UI_click.wav");
            // Called right here after the press is started, not left to handleCharge().
            hub->checkCharge();
            return true;
        case -2:
            Utility::addWaitLayer(hub);
            Utility::handleBtnCallBack(kPressAction, sprite, hub, &MainMapLayer::handleRoleSkill, centre, "UI_click.wav");
            return true;
        case -5:
            Utility::handleBtnCallBack(kPressAction, sprite, hub, &MainMapLayer::handlePhysical, centre, "UI_click.wav");
            return true;
        case -7:
            Utility::handleBtnCallBack(kPressAction, sprite, hub, &MainMapLayer::handleVip, centre, "UI_click.wav");
            return true;
        default:
            // A touch outside the known tags is not claimed, so it can go on to other layers.
            return false;
    }
}

bool UILayer::ccTouchBegan(engine::Touch* touch) {
    // During an unlock the touch is claimed but nothing is done with it, so no button reacts.
    if (mainMapLayer && mainMapLayer->getIsUnlocking()) return true;
    return handleTouchSpritePool(touch->getLocation());
}

/*
 * Builds a popup whose frame is sized from the description text, with the buttons that its mode
 * calls for and, on request, a second box for the worn piece. The constructor does all the
 * building; the owner then attaches actions through the selector setters and adds the popup to a
 * parent. While it is on stage, a touch outside the frame closes it, and a touch on a live button
 * plays the press feedback and reaches the owner's callback through handleBtn1 or handleBtn2.
 * Buttons are placed in the frame's coordinates, so touches are converted to those before they are
 * tested.
 */
#include "src/widgets/equip_infor_panel.h"

#include <string>

#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/widget_parts.h"
#include "src/widgets/shop_screen.h"

namespace {

// Callers think in pixels while LayerColor takes points, hence the conversion. Alpha 255 makes the
// box opaque over the dimmed screen.
engine::LayerColor* colourBox(engine::Color3B color, int widthPixels, int heightPixels) {
    const engine::Size size =
        GameTools::RQ_SIZE_PIXELS_TO_POINTS({static_cast<float>(widthPixels), static_cast<float>(heightPixels)});
    return engine::LayerColor::create({color.r, color.g, color.b, 255}, size.width, size.height);
}

engine::Sprite* framePiece(const char* entry, engine::Point anchor, float x, float y, engine::Node* parent) {
    engine::Sprite* piece = widgets::spriteOf("map_ui.sprite", entry);
    piece->setAnchorPoint(anchor);
    piece->setPositionInPixels({x, y});
    parent->addChild(piece);
    return piece;
}

// A plain TTF caption: white, unlike the shop cell's cream "buy".
engine::LabelTTF* caption(const std::string& key, engine::Point at, engine::Node* parent) {
    engine::LabelTTF* label = engine::LabelTTF::create(Utility::getWordWithFile("customWord.plist", key), "Helvetica-Bold",
                                                       static_cast<float>(custom_font_size[2]));
    label->setPositionInPixels(at);
    parent->addChild(label);
    return label;
}

}  // namespace

RQEquipInforPanel::RQEquipInforPanel(RQEquipment* piece, int popupMode, bool compare)
    : equipment(piece), mode(popupMode) {
    init();
    // The popup joins the autorelease pool at once, so the caller has to add it to a parent before
    // the pool drains or it is freed.
    autorelease();
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();

    infoPanel = widgets::equipmentPanel(piece);
    const int h = infoPanel->getHeight();
    // The text hangs down from its position, so this puts its top at the frame's top and leaves
    // 100 pixels below for the buttons. A text of 300 by 240 gives a frame of 320 by 340, with the
    // text running from 340 down to 100.
    infoPanel->setPositionInPixels({10, static_cast<float>(h + 100)});
    frameWidth = infoPanel->getWidth() + 20;
    frameHeight = h + 100;
    const float W = static_cast<float>(frameWidth);
    const float H = static_cast<float>(frameHeight);

    frameLayer = colourBox({14, 21, 48}, frameWidth, frameHeight);
    frameLayer->addChild(infoPanel);

    // The top border stands on the frame's upper edge, outside its height. The right corner is
    // anchored at its top, so the left corner's height is added to bring both tops level.
    engine::Sprite* topLeft = framePiece("clip0", {0, 0}, 0, H, frameLayer);
    const engine::Size topLeftSize = topLeft->getContentSizeInPixels();
    framePiece("clip4", {0, 0}, topLeftSize.width, H, frameLayer)->setScaleX(1.1f);
    engine::Sprite* topRight = framePiece("clip1", {1, 1}, W, H + topLeftSize.height, frameLayer);
    // The close mark has no touch test of its own; ccTouchBegan looks only at the two buttons and
    // the keep-open rectangle.
    closeBox = widgets::spriteOf("zhujiemian.sprite", "clip2");
    closeBox->setAnchorPoint({1, 1});
    const engine::Point corner = topRight->getPositionInPixels();
    closeBox->setPositionInPixels({corner.x - 7, corner.y - 6});
    frameLayer->addChild(closeBox);

    engine::Sprite* bottomLeft = framePiece("clip2", {0, 1}, 0, 0, frameLayer);
    const float bottomHeight = bottomLeft->getContentSizeInPixels().height;
    framePiece("clip5", {0, 1}, bottomLeft->getContentSizeInPixels().width, 0, frameLayer)->setScaleX(1.1f);
    framePiece("clip3", {1, 1}, W, 0, frameLayer);
    // The bottom border hangs below the frame's zero line, so the frame is raised by the border's
    // height to put the border's lower edge on the popup's origin.
    frameLayer->setPositionInPixels({0, bottomHeight});

    // These are button centres from integer division: a frame 330 wide gives 82 for the quarter
    // and 165 for the middle, and mode 2 puts its second button at 3 * 82 = 246.
    const engine::Point quarter{static_cast<float>(frameWidth / 4), 50};
    const engine::Point middle{static_cast<float>(frameWidth / 2), 50};
    button1 = widgets::buttonOf("buy-1.sprite", "clip4", widgets::kRoundedButtonPixels);
    button1->setAnchorPoint({0.5f, 0.5f});
    button1->setPositionInPixels(quarter);
    frameLayer->addChild(button1);
    engine::LabelTTF* caption1 = caption("buy", quarter, frameLayer);

    switch (mode) {
        case 1:
            button1->setPositionInPixels(middle);
            caption1->setPositionInPixels(middle);
            break;
        case 2: {
            caption1->setString(Utility::getWordWithFile("customWord.plist", "load"));
            engine::Sprite* coin = widgets::spriteOf("gongyong1.sprite", "clip6");
            coin->setAnchorPoint({0, 0.5f});
            coin->setPositionInPixels({200, 90});
            frameLayer->addChild(coin, 400);
            // Selling pays half the gold price, truncated.
            engine::LabelTTF* price = engine::LabelTTF::create(GameTools::intToString(piece->goldPrice / 2), "Helvetica",
                                                               static_cast<float>(iFontSize[20]));
            price->setAnchorPoint({0, 0.5f});
            price->setPositionInPixels({230, 90});
            price->setColor({255, 241, 210});
            frameLayer->addChild(price);
            const engine::Point threeQuarters{static_cast<float>(3 * (frameWidth / 4)), 50};
            // The second button exists in this mode alone; setSelector2 and ccTouchBegan rely on
            // the pointer being null in the others.
            button2 = widgets::buttonOf("buy-1.sprite", "clip4", widgets::kRoundedButtonPixels);
            button2->setAnchorPoint({0.5f, 0.5f});
            button2->setPositionInPixels(threeQuarters);
            frameLayer->addChild(button2);
            caption("sell", threeQuarters, frameLayer);
            // The wear button is shown disabled if the hero is absent or can't wear the piece;
            // ccTouchBegan makes the same check before it runs the action.
            if (!hero || !hero->canEquipment(piece)) GameTools::setButtonIsEnable(button1, caption1, false);
            break;
        }
        case 3:
            button1->setPositionInPixels(middle);
            caption1->setPositionInPixels(middle);
            caption1->setString(Utility::getWordWithFile("customWord.plist", "unload"));
            break;
        default:  // 0 and 4
            // Hiding the button also turns off its touches, since buttonHolds rejects an invisible
            // one.
            button1->setVisible(false);
            caption1->setVisible(false);
            break;
    }

    // equipmentType is the index into the worn list, so it is held to 0 to 5 before the lookup. An
    // empty slot simply gives no comparison.
    if (compare && hero && piece->equipmentType >= 0 && piece->equipmentType < 6) {
        RQEquipment* worn = hero->getEquipmentList()[static_cast<std::size_t>(piece->equipmentType)];
        if (worn) {
            RQLabelPanel* wornPanel = widgets::equipmentPanel(worn);
            const int h2 = wornPanel->getHeight();
            wornPanel->setPositionInPixels({10, static_cast<float>(h2 + 100)});
            engine::LayerColor* box = colourBox({58, 24, 25}, wornPanel->getWidth() + 20, h2 + 100);
            box->addChild(wornPanel);
            // The y lines up the tops of both boxes: with H = 340 and h2 = 160 the box is 260 high
            // and starts at 80. The x is minus the frame's width, so the boxes touch when both are
            // equally wide.
            box->setPositionInPixels({-W, H - static_cast<float>(h2 + 100)});
            frameLayer->addChild(box);
            comparisonBox = box;
            if (iPlatfrom == 0) {
                const engine::Point at = frameLayer->getPositionInPixels();
                frameLayer->setPositionInPixels({at.x + 40, at.y});
            }
        }
    }

    const engine::Size window = widgets::winSizeInPixels();
    const engine::Size dimSize = GameTools::RQ_SIZE_PIXELS_TO_POINTS({window.width * 2, window.height * 2});
    engine::LayerColor* dim = engine::LayerColor::create({0, 0, 0, 128}, dimSize.width, dimSize.height);
    // The dim layer reaches one window to each side of the popup's origin, so it still covers the
    // screen when the popup is moved. In a window 960 wide, a popup at x 200 dims from -760 to
    // 1160.
    dim->setPositionInPixels({-window.width, -window.height});
    addChild(dim);
    addChild(frameLayer);
    setTag(kTag);
}

RQEquipInforPanel::~RQEquipInforPanel() = default;

void RQEquipInforPanel::setSelector1(engine::Ref* target, Callback callback) {
    // The target is kept as a plain pointer and only tested for null, so it has to outlive the
    // popup.
    btn1Target = target;
    btn1Callback = std::move(callback);
}

void RQEquipInforPanel::setSelector2(engine::Ref* target, Callback callback) {
    if (!button2) return;
    btn2Target = target;
    btn2Callback = std::move(callback);
}

void RQEquipInforPanel::handleBtn1() {
    // The callback usually removes the popup from its parent, which could free it, and the running
    // callback with it; this reference holds it until the call returns.
    engine::RefPtr<RQEquipInforPanel> keepAlive(this);
    if (btn1Target && btn1Callback) btn1Callback(this);
}

void RQEquipInforPanel::handleBtn2() {
    engine::RefPtr<RQEquipInforPanel> keepAlive(this);
    if (btn2Target && btn2Callback) btn2Callback(this);
}

void RQEquipInforPanel::onEnter() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    Layer::onEnter();
}

void RQEquipInforPanel::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

void RQEquipInforPanel::close() {
    engine::RefPtr<RQEquipInforPanel> keepAlive(this);
    // The parent is read before the removal, which clears it.
    engine::Node* shop = getParent();
    GameTools::playSysSoundEffect("UI_click.wav");
    removeFromParent(true);
    ShopScreen* shopScreen = shopScreenOf(shop);
    // Modes 1 and 4 are the ones a shop cell opens; the cell sets the shop's panel flag then, and
    // this clears it again.
    if ((mode == 1 || mode == 4) && shopScreen) shopScreen->setIsShowPanel(false);
}

bool RQEquipInforPanel::buttonHolds(engine::Sprite* button, engine::Point local) const {
    if (!button || !button->isVisible()) return false;
    const engine::Point at = button->getPositionInPixels();
    const engine::Size size = button->getContentSizeInPixels();
    // The button is anchored at its centre, so half its size comes off to get the corner: a centre
    // of (80, 50) and a size of 120 by 48 start at (20, 26).
    const engine::Rect rect =
        GameTools::RQ_RECT_PIXELS_TO_POINTS({at.x - size.width / 2, at.y - size.height / 2, size.width, size.height});
    return widgets::rectHolds(rect, local);
}

bool RQEquipInforPanel::ccTouchBegan(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    // The popup's own origin anchors the keep-open rectangle; it does not follow the frame's
    // shifts (the bottom border and the comparison box).
    const engine::Point origin = GameTools::RQ_POINT_POINTS_TO_PIXELS(Utility::getabsolutePos(this));
    const engine::Rect frameRect = GameTools::RQ_RECT_PIXELS_TO_POINTS(
        {origin.x, origin.y, static_cast<float>(frameWidth), static_cast<float>(frameHeight)});
    // Tested before the buttons, so a touch outside the rectangle closes the popup and never
    // reaches them.
    if (!widgets::rectHolds(frameRect, point)) {
        close();
        return true;
    }
    // The frame's real origin is used here, so the button areas do follow its shifts.
    const engine::Point frameOrigin = Utility::getabsolutePos(frameLayer);
    const engine::Point local{point.x - frameOrigin.x, point.y - frameOrigin.y};
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    if (buttonHolds(button1, local)) {
        // The hero has to be able to wear the piece except in mode 1: a piece can be bought
        // without being wearable.
        if (btn1Target && ((hero && hero->canEquipment(equipment)) || mode == 1)) {
            Utility::handleBtnCallBack(button1, this, &RQEquipInforPanel::handleBtn1, Utility::kKeepAnchor, "UI_click.wav");
        }
    } else if (button2 && btn2Target && buttonHolds(button2, local)) {
        Utility::handleBtnCallBack(button2, this, &RQEquipInforPanel::handleBtn2, Utility::kKeepAnchor, "UI_click.wav");
    }
    return true;
}

void RQEquipInforPanel::keyBackClicked() {
    // This check holds back the back key alone; a touch outside the frame doesn't consult it.
    if (RQDataBase::sharedDataBase()->getTeachReward() == 2) return;
    close();
}

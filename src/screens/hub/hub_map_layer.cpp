/*
 * Places the name flags on the map picture, finds the rectangle under a touch and copies the
 * save's town states into the hub. Flags are children of the picture and move with it, while the
 * rectangles lie in a separate list that hitTest shifts and scales on each call. A layer therefore
 * fills that list, calls makeMapRelative once, and only then hit-tests.
 */
#include "src/screens/hub/hub_map_layer.h"

#include <algorithm>

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_values.h"
#include "src/core/game_tools_words.h"
#include "src/core/utility_words.h"
#include "src/save/rq_data_base.h"
#include "src/screens/hub/main_map_layer.h"

int HubMapLayer::openLevelCount() {
    if (isOpenAllLevel) return 17;
    const int n = RQDataBase::sharedDataBase()->getMaxLevel(ChessBoard::readPlayableMapLevel());
    return n == 0 ? 1 : n;
}

// Claims the touch even while takesTaps is false; as the layer is registered to swallow, the tap
// does not pass to layers behind it.
bool HubMapLayer::ccTouchBegan(engine::Touch* /*touch*/) { return true; }

bool HubMapLayer::takesTaps() const {
    return mainMapLayer && !mainMapLayer->getIsUnlocking() && !isTeachStatus && !mainMapLayer->hasPopup();
}

void HubMapLayer::buildLevelFlag(int index, int tag, const std::string& wordKey, engine::Point position, int slices,
                              int markerTag, bool open, const std::string& openBanner, int numberCell, bool hideMarker) {
    engine::Sprite* banner = MainMapLayer::createFlag(open ? openBanner : "UIImages/map_flag_close.png", 27, 47, 31,
                                                      slices, open ? 1.0f : 0.7f);
    engine::Sprite* number = nullptr;
    if (numberCell >= 0) {
        number = engine::Sprite::create(open ? "UIImages/mainmap_level_open.png" : "UIImages/mainmap_level_unopen.png",
                                        GameTools::RQ_RECT_PIXELS_TO_POINTS({float(numberCell), 0, 54, 30}));
    }
    if (!open && hideMarker && mapSprite) {
        if (engine::Node* marker = mapSprite->getChildByTag(markerTag)) {
            marker->setVisible(false);
            marker->stopAllActions();
        }
    }
    (void)index;
    // The width repeats the 27, 47 and 31 given to createFlag, so both must change together: 2
    // slices make 27 + 31 + 94 = 152.
    placeFlag(banner, float(27 + 31 + slices * 47), wordKey, open ? engine::Color3B{237, 212, 136} : engine::Color3B{149, 149, 149}, position, tag,
              number);
}

void HubMapLayer::placeFlag(engine::Sprite* banner, float w, const std::string& wordKey, engine::Color3B colour,
                         engine::Point position, int tag, engine::Sprite* number) {
    if (!banner || !mapSprite) return;
    banner->setScale(0.7f);
    const float h = banner->getContentSizeInPixels().height;
    if (engine::LabelTTF* name =
            GameTools::createWord(Utility::getWordWithFile("MapSceneWord.plist", wordKey), iFontSize[18], colour)) {
        name->setPositionInPixels({w / 2, h / 2 + 3});
        banner->addChild(name);
    }
    // The position is the centre of the shrunken flag, but the anchor is its lower left corner: a
    // width of 152 gives int(106.4) / 2 = 53, so the flag starts 53 pixels further left.
    banner->setAnchorPoint({0, 0});
    banner->setPositionInPixels({position.x - float(int(w * 0.7f) / 2), position.y - float(int(h * 0.7f) / 2)});
    if (number) {
        number->setAnchorPoint({1, 0.5f});
        number->setPositionInPixels({0, float(int(h * 0.7f) / 2 + 8)});
        banner->addChild(number);
    }
    mapSprite->addChild(banner, 2, tag);
}

int HubMapLayer::hitTest(engine::Point point, engine::Node** node) const {
    const float scale = mainMapLayer ? mainMapLayer->getMapScale() : 1.0f;
    const engine::Point at = mapSprite ? mapSprite->getPosition() : engine::Point{};
    for (const TouchRect& touchRect : touchRects) {
        engine::Rect rect = touchRect.rect;
        // Tags 8 to 31 are stored relative to the unscaled picture: at scale 1.5 with the picture
        // at x = -100, an origin of 300 and a width of 80 become 350 and 120. Other tags stay
        // fixed on the screen.
        if (touchRect.tag >= 8 && touchRect.tag <= 31) {
            rect = {rect.origin.x * scale + at.x, rect.origin.y * scale + at.y, rect.size.width * scale,
                    rect.size.height * scale};
        }
        if (rect.containsPoint(point)) {
            if (node) *node = touchRect.node;
            return touchRect.tag;
        }
    }
    return -1;
}

// Not repeatable: a second call on the same rectangles would subtract the position twice. Sizes
// are left alone, so the rectangles must be measured at scale 1.
void HubMapLayer::makeMapRelative() {
    const engine::Point at = mapSprite ? mapSprite->getPosition() : engine::Point{};
    for (TouchRect& touchRect : touchRects) {
        if (touchRect.tag >= 8 && touchRect.tag <= 31) {
            touchRect.rect.origin.x -= at.x;
            touchRect.rect.origin.y -= at.y;
        }
    }
}

void HubMapLayer::setBuildingFlags(bool removeClosedRects) {
    if (!mainMapLayer) return;
    RQDataBase* data = RQDataBase::sharedDataBase();
    mainMapLayer->isOpenCast = mainMapLayer->isOpenMercenary = mainMapLayer->isOpenTower =
        mainMapLayer->isOpenTavern = true;
    // Town numbers and rectangle tags differ: town 1 is the market with tag 7, while town 7 is the
    // tower. Tavern and tower keep their rectangles even when closed.
    if (!data->isOpenedTown(5)) {
        if (removeClosedRects) Utility::removeTouchRect(5, touchRects);
        mainMapLayer->isOpenCast = false;
    }
    if (!data->isOpenedTown(1)) {
        if (removeClosedRects) Utility::removeTouchRect(7, touchRects);
        mainMapLayer->isOpenMercenary = false;
    }
    if (!data->isOpenedTown(3)) mainMapLayer->isOpenTavern = false;
    if (!data->isOpenedTown(7)) mainMapLayer->isOpenTower = false;
}

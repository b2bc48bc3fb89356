/*
 * Draws one item as a list cell and reacts to a tap on it. The picture and the touch rectangle are
 * both centred on the cell's origin and must stay in step. When a touch ends inside, the cell
 * replaces the note box in the list's parent and moves the highlight to itself, reaching the other
 * cells through the list's content layer by their tags. Each step checks for absent nodes, and a
 * null item gives an empty cell.
 */
#include "src/widgets/equ_item.h"

#include <string>

#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/model/item.h"
#include "src/widgets/widget_parts.h"

namespace {

// Takes the width in pixels and converts it, as the label expects points. The height of 0 sets no
// fixed height.
engine::LabelTTF* text(const std::string& words, int fontSize, float boxWidth, engine::TextAlignment alignment) {
    const engine::Size box = GameTools::RQ_SIZE_PIXELS_TO_POINTS({boxWidth, 0});
    return engine::LabelTTF::create(words, "Helvetica", static_cast<float>(fontSize), box, alignment);
}

}  // namespace

// The base starts with an empty rectangle, which creatEquipmentSprite fills in. The count is the
// number of cells to go through when the highlight moves, not the amount printed on the cell.
RQEquItem::RQEquItem(RQItem* shown, int count, bool highlighted)
    : RQListItem(0, 0, 0, 0), item(shown), itemCount(count), isHighlighted(highlighted) {
    creatEquipmentSprite(shown);
}

void RQEquItem::creatEquipmentSprite(RQItem* shown) {
    engine::Sprite* content = widgets::solidSprite({0, 0, 305, 66}, {0, 0, 0});
    const engine::Size size = content->getContentSizeInPixels();
    // For a plate of 305 by 66 this gives x -152 (-152.5 cut towards zero), y -33, width 305 and
    // height 66.
    collx = static_cast<int>(-size.width / 2);
    colly = static_cast<int>(-size.height / 2);
    collw = static_cast<int>(size.width);
    collh = static_cast<int>(size.height);

    engine::Sprite* highlight = widgets::imageSprite("UIImages/beibao-2.png");
    highlight->setAnchorPoint({0, 0});
    highlight->setPositionInPixels({0, 0});
    // The highlight is added even when hidden, because touchEndedCallBack only switches the
    // visibility of an existing one.
    highlight->setVisible(isHighlighted);
    content->addChild(highlight, 0, kHighlightTag);

    engine::Sprite* icon = shown ? shown->getIconSprite() : nullptr;
    // An empty sprite stands in for a missing icon, so the calls below always have an object.
    if (!icon) icon = engine::Sprite::create();
    icon->setScale(0.9f);
    icon->setAnchorPoint({0, 0.5f});
    icon->setPositionInPixels({8, 30});
    content->addChild(icon);

    engine::LabelTTF* name = engine::LabelTTF::create(shown ? shown->name : "", "Helvetica", static_cast<float>(iFontSize[18]));
    name->setAnchorPoint({0, 0.5f});
    name->setPositionInPixels({75, 40});
    name->setColor({255, 255, 255});
    content->addChild(name);

    // The amount comes from the item itself; a null item shows "*0".
    engine::LabelTTF* count = engine::LabelTTF::create("*" + GameTools::ConvertToString(shown ? shown->getNumber() : 0),
                                                       "Helvetica", static_cast<float>(iFontSize[22]));
    count->setAnchorPoint({0, 0.5f});
    count->setPositionInPixels({75, 17});
    count->setColor({0, 228, 255});
    content->addChild(count);

    // Centring the plate on the origin is what makes it match the touch rectangle computed above.
    content->setAnchorPoint({0.5f, 0.5f});
    content->setPositionInPixels({0, 0});
    addChild(content, 0, kContentTag);
}

// The point must be in points and in the space of the cell's position. A cell at (200, 300)
// touched at (210, 290) gives the local point (10, -10). The local point is written on a miss too,
// so only the result tells whether it counts.
bool RQEquItem::holds(engine::Point point, engine::Point& local) const {
    const engine::Point at = getPosition();
    local = {point.x - at.x, point.y - at.y};
    const engine::Rect hit = GameTools::RQ_RECT_PIXELS_TO_POINTS(
        {static_cast<float>(collx), static_cast<float>(colly), static_cast<float>(collw), static_cast<float>(collh)});
    return widgets::rectHolds(hit, local);
}

// Asks the node itself, since isHighlighted keeps the state the cell was built with and does not
// follow later taps.
bool RQEquItem::isHighlightShown() const {
    engine::Node* content = getChildByTag(kContentTag);
    engine::Node* highlight = content ? content->getChildByTag(kHighlightTag) : nullptr;
    return highlight && highlight->isVisible();
}

void RQEquItem::touchBeganCallBack(engine::Point point) {
    engine::Point local;
    // Kept in pixels relative to the cell's origin; a touch outside leaves the earlier value.
    if (holds(point, local)) touchPoint = GameTools::RQ_POINT_POINTS_TO_PIXELS(local);
}

void RQEquItem::touchEndedCallBack(engine::Point point) {
    engine::Point local;
    if (!holds(point, local) || !parentListWidget) return;
    engine::Node* parent = parentListWidget->getParent();
    if (!parent) return;
    // The note box is found by its tag in the shared parent, so removing it first lets one cell's
    // note replace another's.
    parent->removeChildByTag(kItemBoxTag, true);

    engine::Layer* box = engine::Layer::createUnsized();
    box->setContentSizeInPixels({280, 130});
    // A fixed place in the list's parent, whichever cell was tapped.
    box->setPositionInPixels({685, 160});
    GameTools::addItemNotePlate(box);
    engine::LabelTTF* name = text(item ? item->name : "", iFontSize[24], 276, engine::TextAlignment::Center);
    name->setAnchorPoint({0.5f, 0.5f});
    name->setPositionInPixels({145, 110});
    box->addChild(name);
    engine::LabelTTF* description = text(item ? item->description : "", iFontSize[18], 276, engine::TextAlignment::Left);
    description->setAnchorPoint({0.5f, 0.5f});
    description->setPositionInPixels({145, 60});
    description->setColor({0, 0, 0});
    box->addChild(description);
    parent->addChild(box, 100, kItemBoxTag);
    // The press feedback on a plain layer tints nothing; what remains of it is the click.
    GameTools::playSysSoundEffect("UI_click.wav");

    engine::Node* cells = parentListWidget->contentLayer;
    // Cells are expected under the tags 0 to itemCount - 1; a tag without a cell is skipped.
    for (int i = 0; i < itemCount && cells; ++i) {
        engine::Node* cell = cells->getChildByTag(i);
        engine::Node* content = cell ? cell->getChildByTag(kContentTag) : nullptr;
        if (engine::Node* highlight = content ? content->getChildByTag(kHighlightTag) : nullptr) {
            highlight->setVisible(false);
        }
    }
    // Has to follow the loop, which switches off this cell's highlight as well when its tag is in
    // the range.
    if (engine::Node* content = getChildByTag(kContentTag)) {
        if (engine::Node* highlight = content->getChildByTag(kHighlightTag)) highlight->setVisible(true);
    }
}

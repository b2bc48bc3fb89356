/*
 * Builds a mercenary's cell once, as a background sprite carrying all its elements, and afterwards
 * only refills or hides them. The constructor calls creatItem, which makes the elements, sets the
 * hit rectangle from the background's size and ends in reset, the step that also serves later
 * changes of hero. A tap inside the rectangle opens a property sheet over the list's parent, and
 * for a mercenary without the team badge the sheet can call back into handleFire. The hero is a
 * bare pointer, so it has to outlive its stay in the cell.
 */
#include "src/widgets/mercenary_list_item.h"

#include <string>

#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/name_families.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/widgets/role_property.h"
#include "src/widgets/widget_parts.h"

namespace {

// Returns the node so that creating, placing and keeping it fit in one expression. The anchor
// decides which spot of the node lands on (x, y), in the parent's pixels.
template <class T>
T* place(T* node, engine::Point anchor, float x, float y, engine::Node* parent, int z = 0) {
    node->setAnchorPoint(anchor);
    node->setPositionInPixels({x, y});
    parent->addChild(node, z);
    return node;
}

engine::LabelTTF* emptyLabel(int fontSize) {
    return engine::LabelTTF::create("", "Helvetica", static_cast<float>(fontSize));
}

// Shows the picture of another sprite (its texture and texture rectangle).
void takePicture(engine::Sprite* target, engine::Sprite* source) {
    // With no source picture the target keeps the one it has.
    if (!target || !source || !source->getTexture()) return;
    target->setTexture(source->getTexture());
    target->setTextureRect(source->getTextureRect());
}

// Null is allowed because a cell makes either the price elements or the stars, and the other
// pointers stay null.
void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

RQMercenaryListItem::RQMercenaryListItem(RQHero* shown, int cellMode, int x, int y, int width, int height)
    : RQListItem(x, y, width, height), hero(shown), mode(cellMode) {
    engine::Sprite* content = creatItem(shown);
    content->setAnchorPoint({0.5f, 0.5f});
    content->setPositionInPixels({0, 0});
    addChild(content);
}

engine::Sprite* RQMercenaryListItem::creatItem(RQHero* shown) {
    engine::Sprite* background = widgets::spriteOf("gerenziliao.sprite", "clip1");
    const engine::Size size = background->getContentSizeInPixels();
    // The rectangle is centred on the cell's origin, matching the background's anchor of 0.5. A
    // background of 240 x 72 pixels gives x -120, y -36, width 240 and height 72. It replaces the
    // values passed to the constructor, and holds() tests taps against it.
    collx = static_cast<int>(-size.width / 2);
    colly = static_cast<int>(-size.height / 2);
    collw = static_cast<int>(size.width);
    collh = static_cast<int>(size.height);

    place(widgets::solidSprite({0, 0, 63, 63}, {0, 0, 0}), {0, 0.5f}, 8, 36, background);
    portrait = place(widgets::spriteOf("touxiang fang.sprite", "clip0"), {0, 0.5f}, 8, 36, background);
    portrait->setScale(0.7f);
    place(widgets::spriteOf("gerenziliao.sprite", "clip5"), {0, 0.5f}, 4, 36, background)->setScale(0.36f);
    nameLabel = place(emptyLabel(iFontSize[20]), {0, 1}, 78, 68, background);
    nameLabel->setColor({248, 227, 172});
    // On the background's bottom-left corner, not 3 below it: the lists' rows leave 2 between cells.
    levelCover = place(widgets::imageSprite("UIImages/equipCover1.png"), {0, 0}, 0, 0, background);
    levelLabel = place(emptyLabel(iFontSize[16]), {0, 0}, 0, 0, background);
    levelLabel->setString("Lv.");

    // The mode at construction settles which elements exist. A later reset to the other mode makes
    // no new ones; it shows or hides what is there.
    if (mode == 1) {
        priceIcon = place(widgets::spriteOf("gongyong1.sprite", "clip6"), {0, 0.5f}, 115, 25, background, 400);
        priceLabel = place(emptyLabel(iFontSize[20]), {0, 0.5f}, 145, 25, background);
        priceLabel->setColor({255, 241, 210});
    } else {
        for (std::size_t k = 0; k < 6; ++k) {
            const float x = 110 + 24 * static_cast<float>(k);
            starBacks[k] = place(widgets::imageSprite("UIImages/star3.png"), {0, 1}, x, 36, background);
            starBacks[k]->setColor({100, 100, 100});
            starBacks[k]->setVisible(false);
            stars[k] = place(widgets::imageSprite("UIImages/star1.png"), {0, 1}, x, 36, background);
            stars[k]->setVisible(false);
        }
    }
    rankPicture = place(widgets::imageSprite("UIImages/merStar0.png"), {0, 1}, 70, 42, background);
    rankPicture->setScale(0.7f);
    memberBadge = widgets::spriteOf("gerenziliao.sprite", "clip4");
    // Between the name and the stars, as the cell's layout has it, there is no room for a badge a
    // player can read: at (155, 40) it lay over both. It stands at the right end of the name's line,
    // clear of the longest name above the stars.
    memberBadge->setPositionInPixels({236, 56});
    memberBadge->setVisible(false);
    background->addChild(memberBadge);

    // Comes last because reset uses the portrait, the labels and the rank picture without checking
    // that they exist.
    reset(shown, mode);
    return background;
}

void RQMercenaryListItem::reset(RQHero* shown, int newMode) {
    hero = shown;
    mode = newMode;
    // An empty cell keeps its background. The team badge is not touched here: a caller that reuses
    // a cell has to set it through setMember.
    if (!hero) {
        for (engine::Node* node : {static_cast<engine::Node*>(portrait), static_cast<engine::Node*>(nameLabel),
                                   static_cast<engine::Node*>(levelLabel), static_cast<engine::Node*>(rankPicture),
                                   static_cast<engine::Node*>(levelCover)}) {
            show(node, false);
        }
        if (mode == 1) {
            show(priceIcon, false);
            show(priceLabel, false);
        } else {
            for (std::size_t k = 0; k < 6; ++k) {
                show(starBacks[k], false);
                show(stars[k], false);
            }
        }
        return;
    }
    // Hero indexes count from 1 and the portrait names from 0, so hero 1 takes name 0.
    takePicture(portrait,
                widgets::spriteOf(name_families::kPortrait.where, name_families::kPortrait.name(hero->getIndex() - 1)));
    show(portrait, true);
    nameLabel->setString(hero->getRoleName());
    levelLabel->setString("Lv." + GameTools::ConvertToString(hero->getLevel()));
    show(nameLabel, true);
    show(levelLabel, true);
    show(levelCover, true);

    const int rank = hero->getExp();
    // File names exist only for ranks that the family holds, so the test must come before the name
    // is built.
    if (name_families::kMercenaryRank.holds(rank)) {
        const std::string file = name_families::kMercenaryRank.name(rank);
        if (engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(file)) {
            rankPicture->setTexture(texture);
            // The rectangle has to follow the texture, since the new picture may differ in size
            // from the last. If the texture can't be loaded, both stay as they were.
            rankPicture->setTextureRect(GameTools::RQ_RECT_PIXELS_TO_POINTS(
                {0, 0, texture->getContentSizeInPixels().width, texture->getContentSizeInPixels().height}));
        }
        show(rankPicture, true);
        if (mode != 1) {
            for (std::size_t k = 0; k < 6; ++k) {
                show(starBacks[k], true);
                // The first star is lit for every rank shown here, and star k from rank k upward:
                // rank 0 lights one star and rank 3 lights stars 0 to 3, four of the six. The
                // dimmed backs show through for the rest.
                show(stars[k], k == 0 || static_cast<unsigned>(rank) >= k);
            }
        }
    } else {
        show(rankPicture, false);
    }
    if (mode == 1) {
        show(priceIcon, true);
        show(priceLabel, true);
        if (priceLabel) priceLabel->setString(GameTools::ConvertToString(hero->getGold()));
    }
}

void RQMercenaryListItem::setMember(bool member, int slot) {
    memberBadge->setVisible(member);
    // The picture names run against the slots: slot 1 takes 5 - 1 = 4 and slot 2 takes 3. With
    // another slot the badge appears with the picture it had last.
    if (member && (slot == 1 || slot == 2)) {
        takePicture(memberBadge, widgets::spriteOf(name_families::kTeamSlotBadge.where,
                                                   name_families::kTeamSlotBadge.name(5 - slot)));
    }
}

void RQMercenaryListItem::handleFire(engine::Node* sheet) {
    // Removing the cell from its list may free it: hold it until the end.
    engine::RefPtr<RQMercenaryListItem> keepAlive(this);
    // The mercenary leaves the player's list first, while the cell still has its pointer; nothing
    // after that reads the hero. The list then closes the gap, and the sheet that made the call
    // goes last.
    RQListWidget* list = parentListWidget;
    if (RQHero* player = RQDataBase::sharedDataBase()->getHero()) player->delMercenary(hero);
    if (list) list->removeItem(this);
    if (sheet) sheet->removeFromParent(true);
}

bool RQMercenaryListItem::holds(engine::Point point) const {
    // The point arrives in the list's content coordinates, while the rectangle lies around the
    // cell's centre. For a cell at (120, -36), the point (200, -50) becomes (80, -14), which is
    // inside a rectangle from (-120, -36) to (120, 36).
    const engine::Point at = getPosition();
    const engine::Rect hit = GameTools::RQ_RECT_PIXELS_TO_POINTS(
        {static_cast<float>(collx), static_cast<float>(colly), static_cast<float>(collw), static_cast<float>(collh)});
    return widgets::rectHolds(hit, {point.x - at.x, point.y - at.y});
}

void RQMercenaryListItem::touchBeganCallBack(engine::Point point) { (void)holds(point); }

void RQMercenaryListItem::touchEndedCallBack(engine::Point point) {
    // The list picks cells by grid place, so a tap in the gap around the background still arrives
    // here and is dropped.
    if (!holds(point) || !hero || !parentListWidget) return;
    engine::Node* parent = parentListWidget->getParent();
    if (!parent) return;
    // The badge's visibility is the cell's only record of team membership, so setMember has to be
    // right before the cell can be tapped.
    const bool member = memberBadge->isVisible();
    auto* sheet = new RQRoleProperty(hero, member ? 2 : 1);
    const engine::Point origin = parent->convertToWorldSpace({0, 0});
    // Cancels the parent's own offset, so the sheet starts at the screen's origin: under a parent
    // at (40, 20) it stands at (-40, -20).
    sheet->setPosition({-origin.x, -origin.y});
    parent->addChild(sheet, 1000);
    if (!member) sheet->setSelector(this, &RQMercenaryListItem::handleFire);
}

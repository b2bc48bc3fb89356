#pragma once

// RQMercenaryListItem: a cell showing one mercenary (an RQHero whose experience is its star rank
// and whose gold is its hire price): portrait, name, level, rank picture, and either the star row
// or (mode 1, a market offer) the hire price, with a badge for a member of the hero's team. A cell
// may be empty and be filled or emptied again (reset). In a grid list a tap opens the property
// sheet: mode 2 for a team member, else mode 1 with the sheet's button dismissing the mercenary.

#include <array>

#include "engine/base/geometry.h"
#include "src/widgets/list_widget.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class RQHero;

class RQMercenaryListItem : public RQListItem {
public:
    // The hero is not retained and may be null. Callers pass a zero rectangle, which the content
    // replaces. Autoreleased by the base.
    RQMercenaryListItem(RQHero* hero, int mode, int x, int y, int width, int height);

    // The background sprite with all the cell's elements.
    engine::Sprite* creatItem(RQHero* shown);
    // Another hero, or an empty cell for null.
    void reset(RQHero* shown, int newMode);
    // Shows or hides the team badge; slots 1 and 2 take their own picture.
    void setMember(bool member, int slot);
    // Dismisses the mercenary and closes the sheet (the node) that called.
    void handleFire(engine::Node* sheet);

    void touchBeganCallBack(engine::Point point) override;
    void touchEndedCallBack(engine::Point point) override;

    RQHero* getHero() const { return hero; }
    int getMode() const { return mode; }
    engine::Sprite* getPortrait() const { return portrait; }
    engine::LabelTTF* getNameLabel() const { return nameLabel; }
    engine::LabelTTF* getLevelLabel() const { return levelLabel; }
    engine::Sprite* getRankPicture() const { return rankPicture; }
    engine::LabelTTF* getPriceLabel() const { return priceLabel; }
    engine::Sprite* getMemberBadge() const { return memberBadge; }
    engine::Sprite* getStar(int k) const { return stars[static_cast<std::size_t>(k)]; }
    engine::Sprite* getStarBack(int k) const { return starBacks[static_cast<std::size_t>(k)]; }

private:
    bool holds(engine::Point point) const;

    RQHero* hero = nullptr;
    engine::Sprite* portrait = nullptr;
    engine::LabelTTF* nameLabel = nullptr;
    engine::Sprite* levelCover = nullptr;
    engine::LabelTTF* levelLabel = nullptr;
    engine::Sprite* rankPicture = nullptr;
    engine::Sprite* priceIcon = nullptr;
    engine::LabelTTF* priceLabel = nullptr;
    engine::Sprite* memberBadge = nullptr;
    std::array<engine::Sprite*, 6> starBacks{};
    std::array<engine::Sprite*, 6> stars{};
    int mode = 0;
};

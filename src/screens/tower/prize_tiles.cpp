// The reward tiles of PrizeLayer: where each tile of a step or list goes and what it shows.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_words.h"
#include "src/core/name_families.h"
#include "src/core/sprite_files.h"
#include "src/model/equipment.h"
#include "src/save/rq_data_base.h"
#include "src/screens/tower/prize_layer.h"
#include "src/widgets/widget_parts.h"

namespace {

constexpr char kTileImage[] = "UIImages/teachImages/reward_2.png";
constexpr char kTileFont[] = "Helvetica-Bold";
constexpr engine::Color3B kTileTextColor{255, 248, 214};

enum RewardType { kCurrency = 10, kItem = 11, kEquipment = 12 };

engine::LabelTTF* tileText(const std::string& text) {
    return GameTools::createWord(text, kTileFont, iFontSize[30], kTileTextColor);
}

// Currency reads as a gain and the other types as a quantity: 1000 of type 10 gives "+1000", 5 of
// type 11 gives "x5".
std::string countText(int type, int count) { return (type == kCurrency ? "+" : "x") + std::to_string(count); }

// The id is shifted by one for the file name: id 0 asks for name 1, id 4 for name 5. Callers pass
// the unshifted id.
std::string itemIcon(int id) { return name_families::kItemIcon.name(id + 1); }

// The gold icon of the shared sprite file; an empty sprite when the file lacks it.
engine::Sprite* goldIcon() {
    engine::Sprite* icon = Utility::spriteWithSpriteFile("gongyong1.sprite", "clip22");
    if (!icon) icon = engine::Sprite::create();
    icon->setAnchorPoint({0.5f, 0.5f});
    return icon;
}

// Icon path ";" suit id ";" quality ";" "1" to animate; a malformed text gives no icon.
engine::Sprite* equipmentIconFromText(const std::string& text) {
    const std::vector<std::string> fields = GameTools::splitString(text, ";");
    // The return below reads fields 0 to 3, so fewer than four must stop here; extra fields are
    // ignored.
    if (fields.size() < 4 || fields[0].empty()) return nullptr;
    // atoi turns a field that does not start with a number into 0 instead of failing, and nothing
    // but an exact "1" asks for animation.
    return RQDataBase::sharedDataBase()->getEquIconSprite(fields[0], std::atoi(fields[1].c_str()),
                                                          std::atoi(fields[2].c_str()), fields[3] == "1");
}

// A tile built in place (steps 0 to 2): background at the position, icon 20 pixels above it,
// text 28 pixels below.
void addInPlaceTile(engine::Node* half, engine::Point at, engine::Sprite* icon, const std::string& text) {
    // The parts are siblings under half, so their positions are all in its pixels, and the
    // background goes in first so that icon and text draw over it. At {235, 255} the icon lands at
    // y 275 and the text at y 227.
    engine::Sprite* back = widgets::imageSprite(kTileImage);
    back->setPositionInPixels(at);
    half->addChild(back);
    if (icon) {
        icon->setPositionInPixels({at.x, at.y + 20});
        half->addChild(icon);
    }
    engine::LabelTTF* label = tileText(text);
    label->setPositionInPixels({at.x, at.y - 28});
    half->addChild(label);
}

// For the in-place tiles of steps 1 and 2; createRewardMode uses goldIcon unscaled.
engine::Sprite* scaledGold() {
    engine::Sprite* icon = goldIcon();
    icon->setScale(0.8f);
    return icon;
}

struct Placed {
    st_prize prize;
    engine::Point at;  // relative to the centre line: x is added to W
};

// Steps 3 to 9, tiles from createRewardMode; a type 12 entry is the step's piece.
const std::vector<Placed>& stepTiles(int step) {
    // Both lists are static, so the references handed out stay valid after the return. Row 0 is
    // step 3 and row 6 is step 9. Type 12 entries carry id -1 and no text, as their icon comes
    // from the piece the caller passes along.
    static const std::vector<Placed> none;
    static const std::vector<std::vector<Placed>> table{
        {{{kCurrency, 0, 1000, ""}, {0, 305}}, {{kItem, 0, 5, ""}, {-60, 178}}, {{kItem, 5, 10, ""}, {60, 178}}},
        {{{kCurrency, 3, 20, ""}, {0, 255}}},
        {{{kEquipment, -1, 1, ""}, {0, 305}}, {{kItem, 1, 6, ""}, {-60, 178}}, {{kItem, 3, 1, ""}, {60, 178}}},
        {{{kEquipment, -1, 1, ""}, {0, 255}}},
        {{{kItem, 1, 20, ""}, {-60, 305}},
         {{kItem, 2, 30, ""}, {60, 305}},
         {{kItem, 5, 10, ""}, {-112, 178}},
         {{kItem, 4, 10, ""}, {0, 178}},
         {{kItem, 3, 30, ""}, {112, 178}}},
        {{{kCurrency, 0, 500, ""}, {0, 255}}},
        {{{kItem, 6, 3, ""}, {-60, 255}}, {{kItem, 3, 10, ""}, {60, 255}}}};
    // Without this check step 2 would turn into -1 and wrap to a huge index. The empty list makes
    // the caller's loop draw nothing.
    if (step < 3 || step > 9) return none;
    return table[static_cast<std::size_t>(step - 3)];
}

// List tiles by list length, relative to the centre line.
const std::vector<engine::Point>& listPositions(std::size_t n) {
    static const std::vector<std::vector<engine::Point>> table{
        {},
        {{0, 255}},
        {{-60, 255}, {60, 255}},
        {{0, 305}, {-60, 178}, {60, 178}},
        {{0, 305}, {-90, 178}, {0, 178}, {90, 178}},
        {{-60, 305}, {60, 305}, {-110, 178}, {0, 178}, {110, 178}}};
    // The list length is the row index, which is why row 0 is empty. Longer lists share the last
    // row: 7 prizes get the five-tile layout.
    return table[n < table.size() ? n : table.size() - 1];
}

}  // namespace

// The icon and count are children of the background, so the caller places the whole tile with one
// position. An unknown type or currency id leaves the icon null, and the tile then shows its
// background and count alone.
engine::Sprite* PrizeLayer::createRewardMode(int type, int id, int count, RQEquipment* equipment,
                                             const std::string& text) {
    engine::Sprite* tile = widgets::imageSprite(kTileImage);
    engine::Sprite* icon = nullptr;
    if (type == kCurrency) {
        switch (id) {
            case 0: icon = goldIcon(); break;
            case 1: icon = widgets::imageSprite("UIImages/teachImages/reward_3.png"); break;
            case 2: icon = widgets::imageSprite("UIImages/teachImages/reward_5.png"); break;
            case 3: icon = widgets::imageSprite("UIImages/equipIcon/itemIcon8.png"); break;
            default: break;
        }
    } else if (type == kItem) {
        icon = widgets::imageSprite(itemIcon(id));
    } else if (type == kEquipment) {
        // A piece wins over the text. Step tiles pass the piece, while list tiles pass null and so
        // depend on the text.
        icon = equipment ? equipment->getIconSprite() : equipmentIconFromText(text);
    }
    if (icon) {
        icon->setPositionInPixels({54, 69});
        tile->addChild(icon);
    }
    engine::LabelTTF* label = tileText(countText(type, count));
    label->setPositionInPixels({51, 18});
    tile->addChild(label);
    return tile;
}

// Steps 0 to 2 use fixed x positions and ignore W; the later ones come from stepTiles and are laid
// out around W.
void PrizeLayer::addStepTiles(engine::Node* half, float W) {
    switch (rewardStep) {
        case 0:
            addInPlaceTile(half, {235, 255}, widgets::imageSprite("UIImages/teachImages/reward_5.png"), "+150");
            return;
        case 1:
            addInPlaceTile(half, {169, 255}, widgets::imageSprite("UIImages/teachImages/reward_3.png"), "+5");
            addInPlaceTile(half, {301, 255}, scaledGold(), "+100");
            return;
        case 2:
            addInPlaceTile(half, {165, 305}, widgets::imageSprite("UIImages/teachImages/reward_3.png"), "+10");
            addInPlaceTile(half, {297, 305}, scaledGold(), "+300");
            addInPlaceTile(half, {113, 178}, widgets::imageSprite(itemIcon(0)), "x3");
            addInPlaceTile(half, {225, 178}, widgets::imageSprite(itemIcon(4)), "x5");
            addInPlaceTile(half, {338, 178}, widgets::imageSprite(itemIcon(5)), "x10");
            return;
        default: break;
    }
    // Without stepEquipment, step 5 still shows its two item tiles and step 6 shows none.
    for (const Placed& placed : stepTiles(rewardStep)) {
        const st_prize& prize = placed.prize;
        // No piece could be made: the tile is left out, as its payment is.
        if (prize.type == kEquipment && !stepEquipment) continue;
        // The piece goes along with each entry, but createRewardMode looks at it for type 12 only.
        engine::Sprite* tile = createRewardMode(prize.type, prize.id, prize.count, stepEquipment.get(), prize.text);
        // With W at 240, an offset of -60 lands at x 180; y is taken as it stands.
        tile->setPositionInPixels({W + placed.at.x, placed.at.y});
        half->addChild(tile);
    }
}

void PrizeLayer::addListTiles(engine::Node* half, float W) {
    const std::vector<engine::Point>& positions = listPositions(prizes.size());
    // The second bound matters once there are more than five prizes: the row has five places, and
    // the prizes after them get no tile.
    for (std::size_t i = 0; i < prizes.size() && i < positions.size(); ++i) {
        const st_prize& prize = prizes[i];
        engine::Sprite* tile = createRewardMode(prize.type, prize.id, prize.count, nullptr, prize.text);
        tile->setPositionInPixels({W + positions[i].x, positions[i].y});
        half->addChild(tile);
    }
}

/*
 * Turns an EquipmentPanelData into a column of coloured labels inside a flow panel. The overload
 * that takes a piece only fills that description and passes it on, so the layout depends on the
 * data, the word file and the language alone. PanelLayout looks up words and adds labels, and the
 * measured width of a label decides the space after it. Rows are appended strictly from top to
 * bottom, so the order of the calls is the order on screen.
 */
#include "src/core/equipment_panel.h"

#include <memory>
#include <sstream>

#include "engine/base/dictionary.h"
#include "engine/resources/plist_reader.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/links/save_links.h"
#include "src/core/links/widget_links.h"
#include "src/core/game_tools_words.h"
#include "src/core/name_families.h"
#include "src/core/shared_constants.h"

namespace Utility {

namespace {

constexpr engine::Color3B kCream{255, 241, 210};
constexpr engine::Color3B kPurple{117, 46, 143};
constexpr engine::Color3B kRed{252, 0, 0};
constexpr engine::Color3B kGreen{5, 220, 0};
constexpr engine::Color3B kBlue{16, 122, 186};
constexpr engine::Color3B kViolet{183, 90, 255};
constexpr engine::Color3B kOrange{243, 109, 0};
constexpr engine::Color3B kGrey{73, 75, 84};

// Indexed by attribute kind, 0 to 14. Kinds 0 and 1 share the word HP, and only the percent sign
// in the value text tells them apart; the same goes for SP at 2 and 3, and SPD at 7 and 8.
constexpr const char* kShortNameKey[15] = {"HP",  "HP",  "SP",  "SP",  "MAXATK", "MINATK", "ATK", "SPD",
                                           "SPD", "DEF", "BRK", "CRT", "STA",    "AVD",    "HIT"};

class PanelLayout {
public:
    PanelLayout(LabelFlowPanel& panel, const engine::Dictionary* words) : panel_(panel), words_(words) {}

    std::string word(const std::string& key) const { return words_ ? words_->textForKey(key) : std::string(); }
    // The range check guards the table above: a kind outside 0 to 14 gives empty text. Extend both
    // when a kind is added.
    std::string shortName(int kind) const { return kind >= 0 && kind < 15 ? word(kShortNameKey[kind]) : std::string(); }
    std::string valueText(const PanelAttribute& attribute) const {
        return equipmentValueText(attribute.kind, attribute.value);
    }

    // The default size is evaluated at each call, so labels follow the launch doubling: 8 before
    // it, 16 after.
    engine::LabelTTF* label(const std::string& text, engine::Color3B color, int size = iFontSize[16]) const {
        return GameTools::createWord(text, sFontNormal, size, color);
    }
    // Adds a label and returns its width in pixels.
    int add(const std::string& text, engine::Color3B color, int x, int y) {
        // The width is measured after the text is set, because callers subtract it from a fixed
        // column width.
        engine::LabelTTF* item = label(text, color);
        panel_.addLabelTTFWithLabel(item, x, y, false);
        return static_cast<int>(item->getContentSizeInPixels().width);
    }

    LabelFlowPanel& panel_;

private:
    const engine::Dictionary* words_;
};

engine::Color3B nameColor(const EquipmentPanelData& e) {
    // Suit membership wins over quality: a suit piece of quality 4 is orange, not violet.
    // Qualities outside 2 to 4 fall back to cream.
    if (e.suitId != -1) return kOrange;
    switch (e.quality) {
        case 2: return kGreen;
        case 3: return kBlue;
        case 4: return kViolet;
        default: return kCream;
    }
}

// Ends or continues the row after suit piece k (0 to 5). Languages 2 to 5 put two names on a row,
// language 6 three, and the others one. Six pieces divide evenly by each of these, so piece 5
// closes its row in every language.
void addSuitPieceBreak(LabelFlowPanel& panel, int k, int nameWidth) {
    const int n = k + 1;
    switch (iLanguage) {
        case 3: n % 2 == 0 ? panel.addEnter() : panel.addSpace(30); break;
        case 4:
        case 5: k % 2 == 1 ? panel.addEnter() : panel.addSpace(30); break;
        case 6: n % 3 == 0 ? panel.addEnter() : panel.addSpace(30); break;
        case 2:
            if (n % 2 == 0) {
                panel.addEnter();
            } else {
                // A long name (120 pixels or more) gets the narrower gap, which leaves more of the
                // 320 pixels to its neighbour.
                panel.addSpace(nameWidth >= 120 ? 20 : 30);
            }
            break;
        default: panel.addEnter(); break;
    }
}

}  // namespace

std::string equipmentValueText(int kind, int value) {
    if (kind == 1 || kind == 3 || kind == 6 || kind == 8) {
        std::ostringstream text;
        // The stream drops trailing zeros, so 250 becomes "25%" and 25 becomes "2.5%".
        text << value * 0.1 << "%";
        return text.str();
    }
    return std::to_string(value);
}

engine::Sprite* creatEquipInforPanel(RQEquipment* equipment) {
    EquipmentPanelData data;
    // A null piece keeps the default description and still yields a panel: empty name, level 0,
    // type 0 and no suit rows.
    if (equipment != nullptr) saveLinks().describeEquipment(equipment, data);
    return creatEquipInforPanel(data);
}

engine::Sprite* creatEquipInforPanel(const EquipmentPanelData& e) {
    std::unique_ptr<LabelFlowPanel> panel = widgetLinks().createLabelPanel(320, 8);
    if (!panel) return nullptr;
    const engine::Dictionary* words = engine::plist::dictionaryWithContentsOfFile(std::string(sPathWord) + "equipmentWord.plist");
    PanelLayout layout(*panel, words);
    LabelFlowPanel& p = *panel;

    if (e.icon != nullptr) {
        e.icon->setScale(0.8f);
        p.addSpriteWithSprite(e.icon, 0, 10);
    }

    std::string name = e.name;
    // An upgrade level of 3 turns "Sword" into "Sword+3"; level 0 adds nothing.
    if (e.upgradeLevel >= 1) name += "+" + std::to_string(e.upgradeLevel);
    engine::LabelTTF* nameLabel = layout.label(name, nameColor(e), iFontSize[18]);
    if (e.wornInItsSlot) {
        if (engine::Sprite* flag = engine::Sprite::create(std::string(sPathUIImages) + "equipFlag.png")) {
            flag->setAnchorPoint({0, 1});
            flag->setPositionInPixels({0, 40});
            // The flag is a child of the name label, so it moves with the name and takes no room
            // in the flow. If its image cannot be loaded, the panel simply has no flag.
            nameLabel->addChild(flag);
        }
    }
    p.addLabelTTFWithLabel(nameLabel, 12, 40, false);
    p.addLine();

    layout.add(layout.word("requireLevel"), kPurple, 0, 0);
    const int levelWidth = layout.add(std::to_string(e.level), kCream, 2, 0);
    // Pads the level to a fixed column: a number 18 pixels wide is followed by 62 pixels, so the
    // profession starts at the same place for one digit or two.
    p.addSpace(80 - levelWidth);
    layout.add(layout.word("requireProfession"), kPurple, 0, 0);
    layout.add(layout.word(name_families::kEquipmentProfession.name(e.profession)), kCream, 2, 0);
    p.addLine();

    layout.add(layout.word("basicAtt"), kPurple, 0, 0);
    std::string base;
    // Weapons (type 0) show a range from both base values. Type 5 names its attribute by kind, and
    // the remaining slots show base1 as defence whatever its kind says.
    if (e.type == 0) {
        base = layout.word("ATK") + " " + layout.valueText(e.base1) + "~" + layout.valueText(e.base2);
    } else if (e.type == 5) {
        base = layout.shortName(e.base1.kind) + " " + layout.valueText(e.base1);
    } else {
        base = layout.word("DEF") + " " + layout.valueText(e.base1);
    }
    layout.add(base, kCream, 2, 0);
    p.addEnter();

    layout.add(layout.word("upgradAtt"), kPurple, 0, 0);
    layout.add("(" + std::to_string(e.upgradeLevel) + "/10)", kRed, 2, 0);
    if (e.upgradeLevel != 0) {
        // The upgrade bonus counts as attack on a weapon and as HP on the other types.
        const std::string bonusName = layout.word(e.type == 0 ? "ATK" : "HP");
        layout.add(": " + bonusName + "+" + std::to_string(e.upgradeBonus), kCream, 0, 0);
    }
    p.addLine();

    for (std::size_t i = 0; i < e.randomAttributes.size(); ++i) {
        const PanelAttribute& attribute = e.randomAttributes[i];
        layout.add(layout.shortName(attribute.kind) + " +" + layout.valueText(attribute), kCream, 2, 0);
        layout.add("(+" + equipmentValueText(attribute.kind, attribute.max) + " " + layout.word("MAX") + ")", kRed, 0, 0);
        // Only the last attribute closes the block with a divider. With no random attributes, the
        // divider after the upgrade row already separates what follows.
        i + 1 < e.randomAttributes.size() ? p.addEnter() : p.addLine();
    }

    if (e.suitId != -1) {
        for (int j = 0; j < 3; ++j) {
            // The three bonuses need 2, 4 and 6 pieces. With suitCount 4, the first two rows are
            // orange and the third stays grey.
            const engine::Color3B color = e.suitCount >= 2 * (j + 1) ? kOrange : kGrey;
            const int width = layout.add(layout.word(name_families::kSuitBonusLine.name(j)), color, 0, 0);
            // The bonus values line up in a second column: a caption 90 pixels wide is followed by
            // 60 pixels of space.
            p.addSpace(150 - width);
            const PanelAttribute& bonus = e.suitAttributes[static_cast<std::size_t>(j)];
            layout.add(layout.shortName(bonus.kind) + " +" + layout.valueText(bonus), color, 2, 0);
            j < 2 ? p.addEnter() : p.addLine();
        }
        for (int k = 0; k < 6; ++k) {
            // The ids of a suit run in slot order, so id minus type is the id of its weapon. Piece
            // 1203 of type 3 gives 1200, and k = 5 gives 1205.
            const int pieceId = e.id - e.type + k;
            const bool worn = e.suitCount > 0 && e.wornIds[static_cast<std::size_t>(k)] == pieceId;
            // The piece being looked at is highlighted even when the hero does not wear it.
            const engine::Color3B color = pieceId == e.id || worn ? kOrange : kGrey;
            const int width = layout.add(e.suitPieceNames[static_cast<std::size_t>(k)], color, 0, 0);
            addSuitPieceBreak(p, k, width);
        }
    }
    // The node is autoreleased and outlives the builder object, which is destroyed on return.
    return p.node();
}

}  // namespace Utility

#pragma once

// What the core's display builders show of the game data, filled by the game data's describe
// slots (SaveLinks, ModelLinks) so that the core needs none of the types behind them.

#include <array>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// What the role-information frame shows of a hero.
struct RoleDisplayData {
    int currentHp = 0, maxHp = 0;
    int currentSp = 0, maxSp = 0;
    int exp = 0;
    int levelExpNeed = 0;  // the experience needed to leave the hero's level
    int level = 0;
    std::string name;
    int grade = 0;  // arena grade
    int index = 0;  // picture index: "UIImages/head/headIcon" + index + ".png"
};

// One attribute as the equipment panel shows it (the kinds of AttributeValue).
struct PanelAttribute {
    int kind = 0;
    int value = 0;
    int max = 0;
};

// What the equipment information panel shows of one piece and of the hero who looks at it.
struct EquipmentPanelData {
    engine::Sprite* icon = nullptr;  // the piece's icon (autoreleased), or null
    std::string name;
    int id = 0;
    int type = 0;  // slot 0..5; 0 weapon
    int level = 0;
    int profession = -1;
    int suitId = -1;
    int quality = 0;
    int upgradeLevel = 0;
    int upgradeBonus = 0;
    PanelAttribute base1, base2;
    std::vector<PanelAttribute> randomAttributes;  // as many as the quality
    std::array<PanelAttribute, 3> suitAttributes{};
    int suitCount = 0;
    bool wornInItsSlot = false;             // the hero wears this very object
    std::array<int, 6> wornIds{-1, -1, -1, -1, -1, -1};  // the ids the hero wears by slot, -1 empty
    std::array<std::string, 6> suitPieceNames;           // "cnname" of ids (id - type) + k
};

// What the task row shows of one tavern task.
struct TaskPanelData {
    int kind = 0;
    int level = 0;
    bool accepted = false;
    bool done = false;
    bool keepProgress = false;
};

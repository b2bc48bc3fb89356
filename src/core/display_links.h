#pragma once

// Services of later subsystems that the core's display builders call but must not link: the
// sprite-file cache of the scripted presentation, the rich-text flow panel and link registry of
// the widgets, and the game data's money, hero and equipment. Whoever links the whole game fills
// these in once at start; tests fill in doubles. Each comment says what an empty slot gives.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class LabelTTF;
class Node;
class Sprite;
}  // namespace engine

class RQEquipment;
class RQHero;
class RQSprite;
class RQTask;

// One rich-text flow panel (RQLabelPanel) being filled. Widths, offsets and indents are pixels.
class LabelFlowPanel {
public:
    virtual ~LabelFlowPanel() = default;
    // The panel node itself (autoreleased until the caller adds it).
    virtual engine::Sprite* node() = 0;
    virtual void addLabelTTF(const std::string& text, int fontSize, engine::Color3B color, int indent, bool centred) = 0;
    virtual void addLabelTTF2(const std::string& text, int fontSize, engine::Color3B color, int indent, bool centred) = 0;
    // Line k of the text gets tag firstTag + k and counts as a link line (firstTag 0: plain text).
    virtual void addLabelTTFWithTag(const std::string& text, int fontSize, engine::Color3B color, int indent,
                                    int firstTag, bool centred) = 0;
    virtual void addLabelTTFWithLabel(engine::LabelTTF* label, int xOffset, int yOffset, bool centred) = 0;
    virtual void addSpriteWithSprite(engine::Sprite* sprite, int xOffset, int yOffset) = 0;
    virtual void addSpace(int pixels) = 0;
    virtual void addEnter() = 0;
    virtual void addLine() = 0;
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
};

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

struct DisplayLinks {
    // --- the sprite-file cache (RQSpriteCache, RQSprite) ----------------------------------------
    // Empty: no ".sprite" file is found or loaded, and sprite-file sprites are null.
    RQSprite* (*spriteFileByName)(const std::string& fileName) = nullptr;  // cached file or null
    RQSprite* (*loadSpriteFile)(const std::string& fileName) = nullptr;    // new RQSprite, one reference
    void (*addSpriteFile)(RQSprite* file, const std::string& fileName) = nullptr;  // the cache retains it
    void (*releaseSpriteFile)(RQSprite* file) = nullptr;
    engine::Sprite* (*createSpriteWithName)(RQSprite* file, const std::string& spriteName) = nullptr;

    // --- the rich-text panel and link registry (RQLabelPanel, RQNoticePanel) --------------------
    // Empty: texts that need a panel (a width, the equipment panel) build nothing.
    std::unique_ptr<LabelFlowPanel> (*createLabelPanel)(int maxWidth, int rowSpace) = nullptr;
    // RQNoticePanel::getHMnumber and setAddress. Empty: counts stay 0, addresses are dropped.
    int (*linkCount)(int series) = nullptr;
    void (*setLinkAddress)(const std::string& address, int tag) = nullptr;

    // --- the game data (RQDataBase) ---------------------------------------------------------------
    // Empty: balances read 0 and nothing is paid.
    int (*goldNum)() = nullptr;
    int (*diaNum)() = nullptr;
    void (*addGoldNum)(int amount) = nullptr;  // saves the new balance
    void (*addDiaNum)(int amount) = nullptr;
    int (*stamina)() = nullptr;  // RQDataBase::getPhyscial. Empty: 0
    RQHero* (*currentHero)() = nullptr;
    // The shown values of a hero. Empty: everything 0 and "".
    void (*describeHero)(RQHero* hero, RoleDisplayData& out) = nullptr;
    // The hero's profession and sex, and its count of an item. Empty: 0.
    int (*heroProfession)(RQHero* hero) = nullptr;
    int (*heroSex)(RQHero* hero) = nullptr;
    int (*heroItemCount)(RQHero* hero, int itemId) = nullptr;
    // The equipment panel's view of a piece, looked at by the current hero. Empty: the panel of
    // an empty description.
    void (*describeEquipment)(RQEquipment* equipment, EquipmentPanelData& out) = nullptr;
    // The task row's view of a task. Empty: kind 0, level 0, no flags.
    void (*describeTask)(RQTask* task, TaskPanelData& out) = nullptr;
};

// The one set of display links of the process.
DisplayLinks& displayLinks();

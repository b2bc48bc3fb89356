/*
 * Builds two JSON tables from constant arrays: goods with two prices, and tasks with five levels
 * each. Both builders read nothing but constants, so repeated calls give equal tables. Row order
 * follows array order; an item's key comes from its position, a task's from its name.
 */
#include "tools/tables/tasks_items.h"

#include <array>
#include <string>

namespace tables {
namespace {

struct Item {
  const char* name;
  const char* description;
  int gold;
  int diamond;
};

// Rows "1".."7" hold items 0..6.
constexpr std::array<Item, 7> kItems{{
    {"Control Die", "Choose the number you roll on the board once.", 500, 5},
    {"Weapon Stone", "Needed to reinforce a weapon in the forge.", 200, 2},
    {"Armour Stone", "Needed to reinforce armour and jewellery in the forge.", 200, 2},
    {"Attribute Reset Stone", "Rolls the random attributes of one piece of equipment again.", 300, 3},
    {"Skill Reset Stone", "Lets you learn your skills and talents anew.", 800, 8},
    {"Refresh Card", "Refreshes the goods of the shop or the tavern at once.", 100, 1},
    {"Mercenary Card", "Hires a mercenary from the market without paying gold.", 1000, 10},
}};

// Task kinds in order, with the target of each level and the text shown before it.
struct TaskKind {
  const char* name;
  const char* content;
  // Index 0 belongs to "level1". The length must match the level weights and gold amounts, since
  // one index reads all three.
  std::array<int, 5> targets;
};

// Keep the size equal to the number of rows: missing rows would still compile, but leave null
// names and contents that cannot become strings.
constexpr std::array<TaskKind, 18> kTaskKinds{{
    {"boss", "Defeat bosses on the board", {1, 2, 3, 4, 5}},
    {"dice", "Roll the dice on the board", {10, 20, 30, 40, 50}},
    {"hurt", "Cross damage squares", {2, 4, 6, 8, 10}},
    {"monster", "Defeat monsters", {5, 10, 15, 20, 30}},
    {"cure", "Step on healing squares", {2, 3, 4, 5, 6}},
    {"box", "Open treasure boxes", {2, 3, 4, 6, 8}},
    {"mercenary", "Meet mercenaries on the board", {1, 2, 3, 4, 5}},
    {"tool", "Find tools on the board", {1, 2, 3, 4, 5}},
    {"money", "Collect gold squares", {2, 4, 6, 8, 10}},
    {"random", "Meet random events", {2, 3, 4, 5, 6}},
    {"reward", "Claim reward squares", {1, 2, 3, 4, 5}},
    {"win", "Win board fights", {3, 6, 9, 12, 15}},
    {"control_dice", "Use the control die", {1, 2, 3, 4, 5}},
    {"blessing", "Receive blessings", {1, 2, 3, 4, 5}},
    {"recover", "Use recovery squares", {1, 2, 3, 4, 5}},
    {"arena_win", "Win arena fights today", {1, 2, 3, 4, 5}},
    {"packs", "Open gift packs", {1, 1, 1, 1, 1}},
    {"tower", "Climb tower floors today", {3, 5, 8, 10, 15}},
}};

}  // namespace

Json makeItemTable() {
  Json table = Json::object();
  for (std::size_t i = 0; i < kItems.size(); ++i) {
    const Item& item = kItems[i];
    Json row = Json::object();
    row["itemName"] = item.name;
    row["description"] = item.description;
    row["gold"] = text(item.gold);
    row["diamond"] = text(item.diamond);
    // Keys start at 1, so the Weapon Stone at index 1 becomes "2". Inserting an item before others
    // renumbers them; append to keep existing keys.
    table[text(static_cast<long long>(i + 1))] = row;
  }
  return table;
}

Json makeTaskTable() {
  Json table = Json::object();
  // One weight per task kind 0..18; the tavern draws kinds 0..14, whose weights add up to 105,
  // so a draw over all of them always lands; the daily kinds 15..18 are asked for by kind.
  std::string weights;
  for (int kind = 0; kind <= 18; ++kind) {
    if (kind) weights += ",";
    weights += kind <= 14 ? "7" : "0";
  }
  // This string shares the top-level object with the task entries, so no task may be named
  // "type_percent".
  table["type_percent"] = weights;
  static constexpr std::array<int, 5> kLevelWeights{30, 25, 20, 15, 10};  // adds up to 100
  static constexpr std::array<int, 5> kGold{100, 200, 350, 500, 800};
  // Kinds differ only in text and targets; level weights and rewards are the same for each.
  for (const TaskKind& kind : kTaskKinds) {
    Json entry = Json::object();
    std::string levelWeights;
    for (std::size_t level = 0; level < kLevelWeights.size(); ++level) {
      if (level) levelWeights += ",";
      levelWeights += text(kLevelWeights[level]);
    }
    entry["level_percent"] = levelWeights;
    for (std::size_t level = 0; level < kLevelWeights.size(); ++level) {
      Json row = Json::object();
      // Text and target are joined by a colon, so level 3 of "boss" reads "Defeat bosses on the
      // board:3".
      row["content"] = std::string(kind.content) + ":" + text(kind.targets[level]);
      std::string reward = "exp:-1,gold:" + text(kGold[level]);
      // Equipment starts at the third level: level 2 gives "exp:-1,gold:200", level 3
      // "exp:-1,gold:350,equ:2", and level 5 ends in "equ:4".
      if (level >= 2) reward += ",equ:" + text(level == 2 ? 2 : (level == 3 ? 3 : 4));
      row["reward"] = reward;
      entry["level" + text(static_cast<long long>(level + 1))] = row;
    }
    // A repeated name would overwrite the earlier entry.
    table[kind.name] = entry;
  }
  return table;
}

}  // namespace tables

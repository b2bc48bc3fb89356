#include "tools/tables/equipment.h"

#include "tools/tables/balance.h"

#include <array>
#include <cmath>

namespace tables {
namespace {

constexpr std::array<const char*, kProfessionCount> kWeapon{
    "Sword", "Bow", "Staff", "Dagger", "Mace", "Hammer", "Crossbow", "Wand", "Fan", "Axe", "Orb"};
constexpr std::array<const char*, kProfessionCount> kProfessionColour{
    "#c0392b", "#27ae60", "#2e86de", "#f1c40f", "#8e44ad", "#e67e22",
    "#16a085", "#6c3483", "#e84393", "#a04000", "#5d6d7e"};
constexpr std::array<const char*, kEquipmentTypeCount> kPiece{"", "Helm", "Armour", "Gloves", "Boots", "Amulet"};
constexpr std::array<const char*, kEquipmentTypeCount> kPieceGlyph{"W", "H", "A", "G", "B", "N"};
constexpr std::array<const char*, kBandCount> kMaterial{"Wooden", "Iron", "Steel", "Silver", "Mithril", "Runic", "Dragon"};
constexpr std::array<const char*, kSuitsPerProfession> kSuitName{
    "Squire's", "Vanguard", "Wayfarer", "Stormborn", "Nightfall", "Sunforged", "Tidecaller",
    "Emberheart", "Frostguard", "Starlit", "Eclipse", "Phoenix", "Titan's",
    "Champion's", "Hero's", "Legend's", "Mythic", "Ascended", "Eternal"};

// The 15 attribute kinds in their fixed order.
constexpr std::array<const char*, 15> kKinds{
    "hppoint", "hppercent", "sppoint", "sppercent", "maxattack", "minattack", "attackpercent",
    "speedpoint", "speedpercent", "defend", "breakdef", "critical", "toughness", "dodge", "hit"};

std::string pieceName(int profession, int type) {
  return type == 0 ? kWeapon[static_cast<std::size_t>(profession)] : kPiece[static_cast<std::size_t>(type)];
}

std::string property(int type, int band, double boost) {
  if (type == 0) {
    return text(std::lround(weaponMin(band) * boost)) + "~" + text(std::lround(weaponMax(band) * boost));
  }
  if (type == 5) return "0";  // amulets roll their base attribute
  return text(std::lround(armourDefence(type, band) * boost));
}

Json equipmentRow(const std::string& name, int type, int level, int profession, int suitId,
                  const std::string& propertyText) {
  const int base = 20 + 12 * level;
  Json row = Json::object();
  row["cnname"] = name;
  row["equipmenttype"] = text(type);
  row["level"] = text(level);
  row["profession"] = text(profession);
  row["suitId"] = text(suitId);
  row["property"] = propertyText;
  row["price0"] = text(base);
  row["price2"] = text(2 * base);
  row["price3"] = text(3 * base);
  row["price4a"] = text(5 * base);
  row["price4b"] = text(5 + level / 2);
  return row;
}

}  // namespace

int suitLevel(int suitIndex) {
  // Low enough for every level that asks for the suit (drops, mercenaries, the high suits).
  static constexpr std::array<int, kSuitsPerProfession> kLevel{
      10, 20, 21, 30, 31, 40, 41, 50, 51, 60, 61, 65, 68, 10, 20, 30, 40, 50, 60};
  return kLevel[static_cast<std::size_t>(suitIndex)];
}

Json makeEquipmentTable() {
  Json table = Json::object();
  int id = 0;
  // Plain pieces: every profession, band and type, at level 10 * band + unlock level of the type.
  for (int profession = 0; profession < kProfessionCount; ++profession) {
    for (int band = 0; band < kBandCount; ++band) {
      for (int type = 0; type < kEquipmentTypeCount; ++type) {
        const int level = 10 * band + kTypeUnlockLevel[static_cast<std::size_t>(type)];
        const std::string name = std::string(kMaterial[static_cast<std::size_t>(band)]) + " " + pieceName(profession, type);
        table[text(id++)] = equipmentRow(name, type, level, profession, -1, property(type, band, 1.0));
      }
    }
  }
  // Suit pieces: six consecutive ids per suit, in slot order 0..5.
  for (int profession = 0; profession < kProfessionCount; ++profession) {
    for (int suit = 0; suit < kSuitsPerProfession; ++suit) {
      const int level = suitLevel(suit);
      const int band = bandOfLevel(level);
      const int suitId = profession * 20 + suit;
      for (int type = 0; type < kEquipmentTypeCount; ++type) {
        const std::string name = std::string(kSuitName[static_cast<std::size_t>(suit)]) + " " + pieceName(profession, type);
        table[text(id++)] = equipmentRow(name, type, level, profession, suitId, property(type, band, 1.25));
      }
    }
  }
  // The tutorials' armour, for every profession (-1) from level 1: the shop's tutorial sells it and
  // the skipped tutorials give it. Last, so that no other piece's id moves.
  table[text(id++)] = equipmentRow("Padded Armour", 2, 1, -1, -1, property(2, 0, 1.0));
  return table;
}

Json makeAttributeGradeTable() {
  // Every profession uses the grade of its level group; the maxima grow with the group.
  Json table = Json::object();
  for (int profession = 0; profession < kProfessionCount; ++profession) {
    for (int group = 0; group < kBandCount; ++group) {
      Json row = Json::object();
      for (const char* kind : kKinds) row[kind] = text(group);
      table[text(profession * 10 + group)] = row;
    }
  }
  return table;
}

Json makeAttributeMaxTable() {
  // Maximum per kind at grade g: {base, step}. Percent kinds are tenths of a percent.
  static constexpr std::array<std::array<int, 2>, 15> kCurve{{
      {50, 80}, {50, 15}, {20, 10}, {50, 10}, {6, 13}, {4, 10}, {30, 10},
      {5, 3}, {30, 10}, {8, 20}, {8, 20}, {20, 30}, {20, 30}, {15, 25}, {15, 25}}};
  Json table = Json::object();
  for (int grade = 0; grade < kBandCount; ++grade) {
    Json row = Json::object();
    for (std::size_t k = 0; k < kKinds.size(); ++k) row[kKinds[k]] = text(kCurve[k][0] + kCurve[k][1] * grade);
    table[text(grade)] = row;
  }
  return table;
}

Json makeSuitTable() {
  // Two pieces add HP, four add attack per mille, six add critical, dodge or hit.
  static constexpr std::array<int, 3> kSixPieceKind{11, 13, 14};
  Json table = Json::object();
  for (int profession = 0; profession < kProfessionCount; ++profession) {
    for (int suit = 0; suit < kSuitsPerProfession; ++suit) {
      const int band = bandOfLevel(suitLevel(suit));
      const int sixKind = kSixPieceKind[static_cast<std::size_t>((profession + suit) % 3)];
      Json row = Json::object();
      row["att"] = "0," + text(60 * (band + 1)) + ";6," + text(40 + 10 * band) + ";" + text(sixKind) + "," +
                   text(40 + 25 * band);
      table[text(profession * 20 + suit)] = row;
    }
  }
  return table;
}

std::string makeEquipmentIconPictures() {
  std::string out = "# Equipment icons (type, then profession); written by the table generator.\n";
  for (int type = 0; type < kEquipmentTypeCount; ++type) {
    for (int profession = 0; profession < kProfessionCount; ++profession) {
      out += "piece UIImages/equipIcon/equipIcon" + text(type) + text(profession) + ".png 64 64 " +
             kProfessionColour[static_cast<std::size_t>(profession)] + " \"" + kPieceGlyph[static_cast<std::size_t>(type)] +
             "\" \"" + pieceName(profession, type) + "\"\n";
    }
  }
  return out;
}

}  // namespace tables

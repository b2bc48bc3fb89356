// The shipped game tables follow the rules their readers rely on.
#include "content_pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <sstream>
#include <vector>

namespace content_test {
namespace {

// Only the string check walks this list, so a table left off it escapes that check even when
// another test here reads it. The paths carry their folder, unlike the bare names given to
// gameTable.
const std::vector<std::string> kTableFiles{
    "ChessBoardRes/sprite/uwiaug.sprite",  "ChessBoardRes/sprite/gnenij.sprite",
    "ChessBoardRes/sprite/iatgnauhz.sprite", "ChessBoardRes/sprite/iebgnauhz.sprite",
    "ChessBoardRes/sprite/oahuxgnauhz.sprite", "ChessBoardRes/sprite/gnixuhsiebgnauhz.sprite",
    "ChessBoardRes/sprite/gnauhzoat.sprite", "ChessBoardRes/sprite/ujoad.sprite",
    "word/SkillDescribe.json", "ChessBoardRes/sprite/uwner.sprite", "ChessBoardRes/sprite/ret_tw.sprite"};

// Monster rows and tower floors are both held to this one list, so a key added here must be
// present in every row of both tables.
const std::vector<std::string> kRoleKeys{
    "roleName", "imagePath", "level", "hp", "sp", "speed", "minAttack", "maxAttack", "defend", "dodge",
    "critical", "hit", "breakDef", "toughness", "skill0", "skill1", "skill2", "skill3", "skill4", "skill5",
    "masterList", "giftList", "gold", "exp", "mapid", "monstertype"};

// An empty text gives an empty list, and a trailing comma adds nothing: "40,60," gives 40 and 60.
// A blank or non-numeric field between commas counts as 0, because atoi returns 0 for it, so later
// fields keep their position.
std::vector<int> commaNumbers(const std::string& text) {
  std::vector<int> out;
  std::stringstream in(text);
  std::string field;
  while (std::getline(in, field, ',')) out.push_back(std::atoi(field.c_str()));
  return out;
}

// Every leaf must be a string: the loader turns any other value into an empty text, and so
// does an object without members.
void expectOnlyStrings(const Json& value, const std::string& where) {
  // The path grows with each nested key, so a failure names the exact leaf. Arrays are not objects
  // and fail in the other branch, just as bare numbers do.
  if (value.is_object()) {
    // The loop below does nothing for an object without members, so without this check it would
    // pass unnoticed.
    EXPECT_FALSE(value.empty()) << where << " is an empty object";
    for (const auto& [key, member] : value.items()) expectOnlyStrings(member, where + "/" + key);
  } else {
    EXPECT_TRUE(value.is_string()) << where << " is " << value.dump();
  }
}

TEST(ContentTables, EveryScalarOfEveryTableIsAString) {
  for (const std::string& file : kTableFiles) {
    const Json t = table(file);
    // A table that was just one string would pass the leaf check, so the top level is tested
    // first.
    ASSERT_TRUE(t.is_object()) << file;
    expectOnlyStrings(t, file);
  }
}

TEST(ContentTables, MonsterRowsCoverEveryBoardLevelContiguously) {
  const Json monsters = gameTable("uwiaug.sprite");
  std::map<int, std::set<int>> typesOfMap;
  std::set<int> seenMaps;
  int previousMap = -1;
  // The bound is the number of members, so finding all of 1..N also proves there are no other
  // keys. With keys 1, 2 and 4 the size is 3, and the search fails at 3.
  for (int id = 1; id <= static_cast<int>(monsters.size()); ++id) {
    const std::string key = std::to_string(id);
    ASSERT_TRUE(monsters.contains(key)) << "rows must be keyed 1..N without gaps; missing " << key;
    const Json& row = monsters[key];
    for (const std::string& k : kRoleKeys) EXPECT_TRUE(row.contains(k)) << "row " << key << " lacks " << k;
    const int map = number(row, "mapid");
    // Only a change of map reaches the insert. Maps 0, 0, 1 insert 0 and 1 once each; in 0, 0, 1,
    // 0 the fourth row inserts 0 again and fails.
    if (map != previousMap) {
      // The map walk stops at the first row of another map, so a map may not come back.
      EXPECT_TRUE(seenMaps.insert(map).second) << "rows of map " << map << " are split at row " << key;
      previousMap = map;
    }
    typesOfMap[map].insert(number(row, "monstertype"));
    EXPECT_GT(number(row, "hp"), 0) << key;
    EXPECT_LE(number(row, "minAttack"), number(row, "maxAttack")) << key;
    EXPECT_TRUE(assetExists("skill/headImages/" + row["imagePath"].get<std::string>())) << row["imagePath"];
  }
  // Board fights ask for the map of flat level - 1 (0..48) and monster types 0 to 3.
  for (int map = 0; map < 49; ++map) {
    // Indexing creates an empty set for a map that had no rows, so a missing level fails the
    // comparison. Equality also refuses a type beyond 3.
    EXPECT_EQ(typesOfMap[map], (std::set<int>{0, 1, 2, 3})) << "board level " << map + 1;
  }
}

TEST(ContentTables, SkillsAndBuffsHaveEveryRowTheBattleReads) {
  const Json skills = gameTable("gnenij.sprite");
  const std::vector<std::string> skillKeys{
      "skillName", "sp", "triggerStatus", "triggerProbability", "damageRate", "effectValue", "buffType",
      "buffAppearTime", "damageAppearTime", "launchCount", "MtriggerProbability", "MdamageRate", "MeffectValue",
      "MlaunchCount", "GtriggerProbability", "GdamageRate", "GeffectValue", "GlaunchCount"};
  for (int id = 0; id <= 40; ++id) {
    const std::string key = std::to_string(id);
    ASSERT_TRUE(skills.contains(key)) << "skill " << key;
    for (const std::string& k : skillKeys) EXPECT_TRUE(skills[key].contains(k)) << "skill " << key << " " << k;
    // A launch count of 0 would stop the skill before its first use.
    EXPECT_NE(number(skills[key], "launchCount"), 0) << "skill " << key;
    // The upper bound matches the last row that the buff loop below demands, so each buff from 0
    // up has a row; raise both together. The value -1 is accepted without a row.
    const int buff = number(skills[key], "buffType");
    EXPECT_TRUE(buff >= -1 && buff <= 27) << "skill " << key;
  }
  EXPECT_EQ(number(skills["0"], "triggerProbability"), 100) << "the basic attack always fires";
  EXPECT_EQ(number(skills["0"], "damageRate"), 100);

  const Json buffs = gameTable("iatgnauhz.sprite");
  const std::vector<std::string> buffKeys{"bolPositive", "buffLife", "buffValue1", "buffValue2", "buffName",
                                          "MbuffLife", "MbuffValue1", "MbuffValue2", "GbuffLIfe",
                                          "GbuffValue1", "GbuffValue2"};
  for (int id = 0; id <= 27; ++id) {
    const std::string key = std::to_string(id);
    ASSERT_TRUE(buffs.contains(key)) << "buff " << key;
    for (const std::string& k : buffKeys) EXPECT_TRUE(buffs[key].contains(k)) << "buff " << key << " " << k;
  }
  // The loop above must run first, since it ends the test before a missing row could be indexed
  // here. The life is read as a fraction, so "0.5" passes, while text that is no number reads as 0
  // and fails.
  for (int kind : {2, 3, 5, 7, 12, 15, 16, 10}) {
    EXPECT_GT(std::atof(buffs[std::to_string(kind)]["buffLife"].get<std::string>().c_str()), 0)
        << "timed buff " << kind << " must end";
  }
}

TEST(ContentTables, ItemsOneToSeven) {
  const Json items = gameTable("ujoad.sprite");
  for (int id = 1; id <= 7; ++id) {
    const std::string key = std::to_string(id);
    ASSERT_TRUE(items.contains(key)) << key;
    for (const char* k : {"itemName", "description", "gold", "diamond"}) EXPECT_TRUE(items[key].contains(k));
    EXPECT_FALSE(items[key]["itemName"].get<std::string>().empty());
  }
}

TEST(ContentTables, TaskWeightsAlwaysLandAndEveryLevelHasATargetAndRewards) {
  const Json tasks = gameTable("uwner.sprite");
  const std::vector<int> kinds = commaNumbers(tasks["type_percent"].get<std::string>());
  // The sum below reads exactly 15 entries, so a shorter list must stop the test here or the
  // iterator would run past its end.
  ASSERT_GE(kinds.size(), 15u);
  // The tavern draws kinds 0..14 by these weights until a draw lands.
  EXPECT_GE(std::accumulate(kinds.begin(), kinds.begin() + 15, 0), 100);
  // The sum alone would hide a negative weight, as 120 and -20 still make 100.
  for (int w : kinds) EXPECT_GE(w, 0);
  for (const char* name : {"boss", "dice", "hurt", "monster", "cure", "box", "mercenary", "tool", "money", "random",
                           "reward", "win", "control_dice", "blessing", "recover", "arena_win", "packs", "tower"}) {
    ASSERT_TRUE(tasks.contains(name)) << name;
    const Json& entry = tasks[name];
    const std::vector<int> levels = commaNumbers(entry["level_percent"].get<std::string>());
    // The level is drawn once: the weights must cover every draw from 0 to 99.
    EXPECT_GE(std::accumulate(levels.begin(), levels.end(), 0), 100) << name;
    // The number of weights decides which levels must exist: "30,30,40" calls for level1 to
    // level3, and a weight of 0 still needs its level.
    for (std::size_t level = 1; level <= levels.size(); ++level) {
      const std::string levelKey = "level" + std::to_string(level);
      ASSERT_TRUE(entry.contains(levelKey)) << name << " " << levelKey;
      const std::string content = entry[levelKey]["content"].get<std::string>();
      const std::size_t colon = content.find(':');
      ASSERT_NE(colon, std::string::npos) << name << " " << content;
      // Reading starts just after the colon, so "a:12" gives 12; a target that is missing or not a
      // number gives 0 and fails.
      EXPECT_GT(std::atoi(content.c_str() + colon + 1), 0) << name << " " << content;
      std::stringstream rewards(entry[levelKey]["reward"].get<std::string>());
      std::string reward;
      while (std::getline(rewards, reward, ',')) {
        const std::string kind = reward.substr(0, reward.find(':'));
        EXPECT_TRUE(kind == "exp" || kind == "gold" || kind == "equ") << name << " " << reward;
        if (kind == "equ") {
          // For "equ:3" the kind is "equ" and the quality 3, which passes; a quality of 1 is
          // refused.
          const int quality = std::atoi(reward.c_str() + reward.find(':') + 1);
          EXPECT_TRUE(quality == 0 || (quality >= 2 && quality <= 4)) << reward;
        }
      }
    }
  }
}

TEST(ContentTables, EightyTowerFloorsGetHarderFloorByFloor) {
  const Json tower = gameTable("ret_tw.sprite");
  // Starting from 0 makes the first floor prove its hp is positive as well.
  int hp = 0, attack = 0;
  for (int floor = 1; floor <= 80; ++floor) {
    const std::string key = std::to_string(floor);
    ASSERT_TRUE(tower.contains(key)) << "floor " << key;
    const Json& row = tower[key];
    for (const std::string& k : kRoleKeys) EXPECT_TRUE(row.contains(k)) << "floor " << key << " lacks " << k;
    // Health must rise strictly, while the attack below may stay level: hp 100, 120, 120 fails on
    // the third floor, but equal attacks pass.
    EXPECT_GT(number(row, "hp"), hp) << "floor " << key;
    EXPECT_GE(number(row, "maxAttack"), attack) << "floor " << key;
    EXPECT_GT(number(row, "exp"), 0);
    hp = number(row, "hp");
    attack = number(row, "maxAttack");
  }
  // The tower ends at exactly 80, so adding a floor means changing this line along with the loop's
  // bound.
  EXPECT_FALSE(tower.contains("81"));
}

TEST(ContentTables, SkillDescriptionsAreLayoutDictionaries) {
  const Json describe = table("word/SkillDescribe.json");
  // Descriptions are required from skill 1 on; skill 0, the basic attack, needs none here.
  for (int id = 1; id <= 40; ++id) {
    const std::string key = "skill" + std::to_string(id);
    ASSERT_TRUE(describe.contains(key)) << key;
    for (const auto& [index, entry] : describe[key].items()) {
      ASSERT_TRUE(entry.contains("type")) << key << "/" << index;
      // The type is compared exactly, capitals included, and only entries of this type must have a
      // font size of at least 2.
      if (entry["type"] == "labelTTF") {
        EXPECT_GE(number(entry, "fontSize"), 2) << key;
      }
    }
  }
}

}  // namespace
}  // namespace content_test

/*
 * Turns two constant lists, the skills and the buffs, into the skill table, the buff table, the
 * skills' description texts and the picture descriptions of their icons. No row carries an id: its
 * position is its id, which becomes the table key, the description key and the icon file name,
 * while a skill's buff field is a position in the buff list. The four builders share only these
 * constant lists, so they can run in any order.
 */
#include "tools/tables/skills.h"

#include <array>

namespace tables {
namespace {

// Battle states a skill waits for: 1 start of battle, 3 before acting, 4 instead of the
// basic attack, 5 after the attack, 6 counter, 7 dying, 9 being attacked, -2 after a hit.
struct Skill {
  const char* name;
  int sp;
  int trigger;
  // Percent; at 100 makeSkillTable grants no further chance to the mastered and talent versions.
  int probability;
  // Percent of normal damage, 0 for a skill that deals none. Rebirth (id 35) uses it for the HP
  // percent it rises with.
  int damageRate;
  // The meaning depends on the skill: for Crushing Blow 5 is a percent of the target's maximum HP,
  // for Life Drain 30 is a percent of the damage dealt. 0 means unused and earns no bonus.
  int effect;
  // Index into kBuffs, or -1 for none: Fire Slash has 0, Burning.
  int buff;
  int launches;  // negative: unlimited
  // Numbers in the text are typed by hand, so a change to a rate or effect has to be repeated
  // here: "150% damage" goes with damageRate 150.
  const char* text;  // what the player reads
};

// Append new skills at the end. The monster tables pick skills by number (37 is Divine Guard) and
// the code below singles out ids 0 and 35, so inserting or moving a row would silently change what
// those numbers mean.
constexpr std::array<Skill, 41> kSkills{{
    {"Attack", 0, 4, 100, 100, 0, -1, -1, "A plain strike with the weapon in hand."},
    {"Piercing Strike", 8, 4, 30, 150, 0, 14, -1, "Hits for 150% damage; a target already under Precision is left Exposed."},
    {"Fire Slash", 10, 4, 30, 120, 0, 0, -1, "Hits for 120% damage and sets the target burning."},
    {"Frost Bolt", 10, 4, 30, 110, 0, 12, -1, "Hits for 110% damage and slows the target."},
    {"Weakening Blow", 8, 4, 30, 100, 0, 2, -1, "Hits and lowers the target's attack for a while."},
    {"Dazing Shot", 10, 4, 25, 90, 0, 5, -1, "Hits and dazes the target, which then loses its next acts."},
    {"Stunning Bash", 12, 4, 20, 110, 0, 6, -1, "Hits and stuns the target for one turn."},
    {"Crushing Blow", 12, 4, 25, 130, 5, -1, -1, "Hits for 130% damage plus 5% of the target's maximum HP."},
    {"Swift Strike", 8, 4, 30, 100, 0, 22, -1, "Hits and quickens the user for a while."},
    {"Power Strike", 6, 4, 35, 140, 0, 11, -1, "A heavy blow for 140% damage that makes the target bleed."},
    {"Life Drain", 12, 4, 25, 110, 30, -1, -1, "Hits and heals the user by 30% of the damage dealt."},
    {"Mana Burn", 10, 4, 25, 100, 10, -1, -1, "Hits and burns SP worth 10% of the user's maximum SP."},
    {"Shield Breaker", 10, 4, 25, 120, 0, 3, -1, "Hits and silences the target's combat skills."},
    {"Hamstring", 12, 4, 20, 100, 0, 7, -1, "Hits and freezes the target in place for a moment."},
    {"Poison Blade", 8, 4, 30, 100, 0, 8, -1, "Hits and poisons the target."},
    {"Venom Strike", 10, 4, 25, 110, 0, 9, -1, "Hits and withers the target's HP and SP."},
    {"Frenzy Strike", 10, 4, 25, 120, 0, 14, -1, "Hits, and strikes again while the user is berserk."},
    {"Precision", 10, 1, 100, 0, 0, 13, 1, "At the start of battle: far more critical hits, a little less attack."},
    {"Healing Light", 15, 3, 30, 0, 20, -1, 3, "Heals 20% of maximum HP and cures poison."},
    {"Keen Eye", 10, 1, 100, 0, 0, 19, 1, "At the start of battle: the critical chance grows every 10 seconds."},
    {"Spiked Guard", 0, 9, 30, 0, 30, -1, -1, "When hit: returns 30% of the damage to the attacker."},
    {"Counterattack", 0, 6, 50, 80, 0, -1, -1, "After dodging or parrying: strikes back for 80% damage."},
    {"Parry", 0, 9, 20, 0, 0, -1, -1, "When attacked: parries the blow completely."},
    {"Vampiric Aura", 15, 1, 100, 0, 0, 23, 1, "At the start of battle: every hit heals the user by a share of its damage."},
    {"Thorn Armour", 15, 1, 100, 0, 0, 24, 1, "At the start of battle: attackers take back part of their damage."},
    {"Curse", 10, 3, 25, 0, 0, 1, -1, "Curses the target: its skills cost twice the SP."},
    {"Cleanse", 10, 3, 50, 0, 0, -1, 3, "Removes one harmful effect from the user."},
    {"Sleep", 15, 3, 20, 0, 0, 4, 2, "Puts the target to sleep; the next hit on it deals double damage."},
    {"Fury", 15, 3, 25, 0, 0, 17, 2, "The user acts twice in a row with greater force."},
    {"Doom", 15, 3, 20, 0, 0, 10, 1, "Marks the target: the damage it takes returns as one final blow."},
    {"Energy Shield", 15, 1, 100, 0, 0, 21, 1, "At the start of battle: a shield absorbs damage."},
    {"Haste", 10, 1, 100, 0, 0, 22, 1, "At the start of battle: the user moves faster."},
    {"Retribution", 10, 4, 40, 0, 0, 26, -1, "While the user suffers a harmful effect: the target takes extra damage from every hit."},
    {"Withering Curse", 12, 4, 25, 0, 0, 9, -1, "Withers the target's HP and SP over time."},
    {"Rage", 10, 1, 100, 0, 0, 18, 1, "At the start of battle: the lower the user's HP, the harder it hits."},
    {"Rebirth", 0, 7, 80, 30, 10, -1, 1, "When falling: may rise again with 30% HP; less likely as the battle drags on."},
    {"Mirror Shield", 15, 1, 100, 0, 0, 20, 1, "At the start of battle: a chance to reflect skills back at the attacker."},
    {"Divine Guard", 15, 1, 100, 0, 0, 15, 1, "At the start of battle: the user takes no damage for a few seconds."},
    {"Evasion", 8, 3, 30, 0, 0, 27, 3, "The user slips past the next hit."},
    {"Mark of Weakness", 0, -2, 20, 0, 0, 2, -1, "After a landed hit: lowers the target's attack."},
    {"Mana Leech", 0, -2, 20, 0, 0, 25, -1, "After a landed hit: every hit drains SP from the target."},
}};

struct Buff {
  const char* name;
  bool positive;
  // 0 stands for a buff without a time limit of its own; such a buff also gets no longer life in
  // makeBuffTable.
  double life;
  // Both values take their meaning from the buff; 0 means unused, and its scaled bonuses then stay
  // 0 too.
  double value1;
  double value2;
};

// Positions are the ids that the skills' buff fields refer to, and makeSkillIconPictures relies on
// which ids from 13 up are harmful. Reordering rows means updating both.
constexpr std::array<Buff, 28> kBuffs{{
    {"Burning", false, 0, 2, 0},      {"Cursed", false, 0, 0, 0},      {"Weakened", false, 10, 20, 0},
    {"Silenced", false, 10, 0, 0},    {"Asleep", false, 0, 0, 0},      {"Dazed", false, 6, 0, 0},
    {"Stunned", false, 0, 0, 0},      {"Frozen", false, 5, 0, 0},      {"Poisoned", false, 0, 3, 0},
    {"Withering", false, 0, 2, 5},    {"Doomed", false, 15, 0, 0},     {"Bleeding", false, 0, 2, 0},
    {"Slowed", false, 10, 0, 0},      {"Precision", true, 0, 100, 10}, {"Exposed", false, 0, 50, 0},
    {"Divine Guard", true, 4, 0, 0},  {"Berserk", true, 15, 0, 5},     {"Fury", true, 0, 120, 0},
    {"Rage", true, 0, 0, 0.5},        {"Keen Eye", true, 0, 20, 0},    {"Mirror Shield", true, 0, 15, 5},
    {"Energy Shield", true, 0, 10, 0}, {"Haste", true, 0, 30, 20},     {"Vampiric", true, 0, 20, 0},
    {"Thorns", true, 0, 15, 0},       {"Mana Leech", true, 0, 5, 0},   {"Vulnerable", false, 0, 10, 0},
    {"Evasion", true, 0, 0, 0},
}};

}  // namespace

Json makeSkillTable() {
  Json table = Json::object();
  for (std::size_t id = 0; id < kSkills.size(); ++id) {
    const Skill& s = kSkills[id];
    // Rebirth's rate of 30 is restored HP, not damage, so it must not collect the damage bonuses
    // below.
    const bool attacks = s.damageRate > 0 && id != 35;
    Json row = Json::object();
    row["skillName"] = s.name;
    row["sp"] = text(s.sp);
    row["triggerStatus"] = text(s.trigger);
    row["triggerProbability"] = text(s.probability);
    row["damageRate"] = text(s.damageRate);
    row["effectValue"] = text(s.effect);
    row["buffType"] = text(s.buff);
    row["buffAppearTime"] = "0.5";
    row["damageAppearTime"] = "0.4";
    row["launchCount"] = text(s.launches);
    // Mastered and talent versions fire more often and hit harder; the basic attack has none.
    const bool plain = id == 0;
    // The M and G fields hold bonuses, not totals. Fire Slash, with chance 30 and rate 120, gets 5
    // and 20 here and 10 and 30 in the G fields; its effect of 0 earns nothing.
    row["MtriggerProbability"] = text(plain || s.probability >= 100 ? 0 : 5);
    row["MdamageRate"] = text(plain || !attacks ? 0 : 20);
    row["MeffectValue"] = text(plain || s.effect == 0 ? 0 : 5);
    // Only a limited skill gains a use; an unlimited one, stored as -1, gets 0. The basic attack
    // is unlimited, so it needs no check of its own.
    row["MlaunchCount"] = text(s.launches > 0 ? 1 : 0);
    row["GtriggerProbability"] = text(plain || s.probability >= 100 ? 0 : 10);
    row["GdamageRate"] = text(plain || !attacks ? 0 : 30);
    row["GeffectValue"] = text(plain || s.effect == 0 ? 0 : 10);
    row["GlaunchCount"] = text(s.launches > 0 ? 1 : 0);
    table[text(static_cast<long long>(id))] = row;
  }
  return table;
}

Json makeBuffTable() {
  Json table = Json::object();
  for (std::size_t id = 0; id < kBuffs.size(); ++id) {
    const Buff& b = kBuffs[id];
    Json row = Json::object();
    row["bolPositive"] = b.positive ? "1" : "0";
    row["buffLife"] = decimal(b.life);
    row["buffValue1"] = decimal(b.value1);
    row["buffValue2"] = decimal(b.value2);
    row["buffName"] = b.name;
    // Only a timed buff lasts longer: Weakened has life 10 and bonuses of 1 and 2, while Burning,
    // with life 0, keeps 0 for both.
    row["MbuffLife"] = decimal(b.life > 0 ? 1.0 : 0.0);
    // The value bonuses are a fifth of the base for M and three tenths for G: Precision's 100
    // gives 20 and 30, Burning's 2 gives 0.4 and 0.6.
    row["MbuffValue1"] = decimal(b.value1 * 0.2);
    row["MbuffValue2"] = decimal(b.value2 * 0.2);
    row["GbuffLIfe"] = decimal(b.life > 0 ? 2.0 : 0.0);  // the readers spell the key so
    row["GbuffValue1"] = decimal(b.value1 * 0.3);
    row["GbuffValue2"] = decimal(b.value2 * 0.3);
    table[text(static_cast<long long>(id))] = row;
  }
  return table;
}

Json makeSkillDescriptions() {
  Json table = Json::object();
  // Starts at 1, as the icons do, so the basic attack gets neither a description nor an icon.
  for (std::size_t id = 1; id < kSkills.size(); ++id) {
    const Skill& s = kSkills[id];
    Json entry = Json::object();
    entry["0"] = {{"type", "labelTTF"}, {"string", s.name}, {"fontSize", "22"}, {"color", "255,200,0"}};
    entry["1"] = {{"type", "line"}};
    entry["2"] = {{"type", "labelTTF"}, {"string", s.text}, {"fontSize", "18"}, {"color", "255,255,255"}};
    std::string cost = "SP cost: " + text(s.sp);
    // Unlimited skills show the SP cost alone. Healing Light reads "SP cost: 15   Uses per battle:
    // 3", Hamstring just "SP cost: 12".
    if (s.launches > 0) cost += "   Uses per battle: " + text(s.launches);
    // On a line of its own: run on after the description it read as part of the last sentence.
    entry["3"] = {{"type", "enter"}};
    entry["4"] = {{"type", "labelTTF"}, {"string", cost}, {"fontSize", "16"}, {"color", "124,247,255"}};
    table["skill" + text(static_cast<long long>(id))] = entry;
  }
  return table;
}

std::string makeSkillIconPictures() {
  std::string out = "# Skill icons; written by the table generator from its skill list.\n";
  for (std::size_t id = 1; id < kSkills.size(); ++id) {
    const Skill& s = kSkills[id];
    // The damage test comes first, so Swift Strike is red although it grants Haste, while the
    // skill Haste itself is blue. Blue marks helpful buffs: in kBuffs these are the ids from 13 up
    // except 14 and 26. The rest, including skills without a buff such as Parry, are purple.
    const char* colour = s.damageRate > 0 ? "#b03a2e" : (s.buff >= 13 && s.buff != 14 && s.buff != 26 ? "#1f77b4" : "#7d3c98");
    std::string initials;
    for (const char* c = s.name; *c; ++c) {
      // Takes the first letter of each word, so "Mark of Weakness" gives "MoW". The test for the
      // first character has to come first, since it keeps c[-1] from reading before the string.
      if (c == s.name || c[-1] == ' ') initials += *c;
    }
    out += "icon skill/icon/skill/skillIcon" + text(static_cast<long long>(id)) + ".png 64 64 " + colour + " \"" +
           initials + "\" \"" + s.name + "\"\n";
  }
  // A placeholder icon under the first number after the last skill, id 40. With a skill 41 in the
  // list, the loop would describe the same file, so this number has to move as the list grows.
  out += "icon skill/icon/skill/skillIcon41.png 64 64 #555555 \"?\" \"None\"\n";
  return out;
}

}  // namespace tables

// One name for one thing: what role creation, class transfer, the hero screens, the battle, the
// arena's rival cards, the board's random events, the forge and the equipment panels show for one
// attribute, profession, skill, weapon or grade is the same name, and each profession's
// description says what its tables give (its signature skills, its weapon, its best star rows).
#include "content_pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "src/core/name_families.h"
#include "src/core/profession_words.h"
#include "src/core/shared_constants.h"
#include "src/core/stat_words.h"
#include "src/model/hero_tables.h"
#include "src/screens/front/role_creation_tables.h"
#include "src/screens/hero/transfer_layer.h"

namespace content_test {
namespace {

// Works on its own copy of the text. The cast matters because std::tolower is undefined for
// negative values, which the bytes of non-English characters have where char is signed.
std::string lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Removes the space character only, wherever it stands, so a caption spaced out as "H P" compares
// equal to "HP".
std::string withoutSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// Case is ignored and the word must be bounded by something other than a letter, with one plural
// "s" allowed: "swords" names "sword", but "special" does not name "sp". The word goes into the
// pattern unescaped, so it must hold no regex metacharacters.
bool namesAsWord(const std::string& text, const std::string& word) {
  return std::regex_search(lower(text), std::regex("(^|[^a-z])" + lower(word) + "s?([^a-z]|$)"));
}

// A missing key and a value that is no string both read as "", so a test reports a mismatch
// instead of stopping on an exception. The contains check must come first, because operator[] on a
// const Json may not be given an absent key.
std::string text(const Json& list, const std::string& key) {
  return list.contains(key) && list[key].is_string() ? list[key].get<std::string>() : "";
}

// The texts a picture description draws, in order, for the picture of that name.
std::vector<std::string> drawnTexts(const std::string& picture) {
  const std::filesystem::path folder = std::filesystem::path(RQ_TEST_FIXTURES) / ".." / ".." / "assets" / "pictures";
  static const std::regex quoted("\"([^\"]*)\"");
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path());
    std::vector<std::string> out;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
      if (!inside) {
        // The name must stand between spaces, bare or in quotes, so a longer path that merely ends
        // in it does not match. The quoted form serves names that contain spaces themselves.
        inside = line.find(" " + picture + " ") != std::string::npos ||
                 line.find(" \"" + picture + "\" ") != std::string::npos;
        // Only a line that starts with "picture" opens a block of further lines; any other
        // description is complete on the line that names it.
        if (inside && line.rfind("picture", 0) != 0) {
          // A one-line description: its quoted texts are what it draws.
          for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it)
            out.push_back((*it)[1]);
          return out;
        }
        // The opening line of a block is passed over too, so a quoted picture name never counts as
        // a drawn text.
        continue;
      }
      if (line.rfind("end", 0) == 0) return out;
      if (line.find("text ") == std::string::npos) continue;
      std::smatch match;
      // Takes just the first quoted text of a drawing line, so each such line gives one entry and
      // callers can find a text by its position.
      if (std::regex_search(line, match, quoted)) out.push_back(match[1]);
    }
  }
  // An unknown picture gives an empty list, not a failure here, so callers check the size before
  // they index into it.
  return {};
}

// The name the profession's weapon has in the equipment table: the last word of its plain
// weapons' names.
std::string weaponOf(int profession) {
  // A set, so many weapons of one kind collapse into a single name and any second kind shows up as
  // a larger size.
  std::set<std::string> names;
  // Static, so the table is read once although the tests ask for the weapon of each profession in
  // turn.
  static const Json pieces = gameTable("iebgnauhz.sprite");
  for (const auto& [id, row] : pieces.items()) {
    if (number(row, "equipmenttype") != 0 || number(row, "profession") != profession) continue;
    if (number(row, "suitId") != -1) continue;
    const std::string name = row.value("cnname", "");
    // For "Iron Sword" the last space is at 4, so the name is cut from 5 and gives "Sword".
    // Without a space rfind returns npos, which plus 1 wraps to 0 and keeps the whole name.
    names.insert(name.substr(name.rfind(' ') + 1));
  }
  // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand in a
  // function that returns a string. The next line therefore still has to cope with an empty set.
  EXPECT_EQ(names.size(), 1u) << "profession " << profession << " has weapons of several kinds";
  return names.empty() ? "" : *names.begin();
}

// The id must be a row of the skill table, because the const lookup does not create a missing one.
// A row without a name gives "".
std::string skillName(int id) {
  static const Json skills = gameTable("gnenij.sprite");
  return skills[std::to_string(id)].value("skillName", "");
}

TEST(NamesAgree, EveryAttributeHasOneNameInEveryListThatShowsIt) {
  const Json custom = plist("word/customWord.plist");
  const Json explained = table("word/attInforWord.json");
  const Json equipment = plist("word/equipmentWord.plist");
  const Json board = plist("word/word.plist");
  // Starts with every word a board event can change. The loop strikes out those that kStats
  // covers, and whatever is left at the end fails the test.
  std::set<std::string> boardWords(std::begin(sAttributeWord), std::end(sAttributeWord));
  for (const stat_words::StatWords& stat : stat_words::kStats) {
    const std::string name = text(equipment, stat.shortKey);
    SCOPED_TRACE(std::string(stat.shortKey) + " " + name);
    ASSERT_FALSE(name.empty());
    // An empty key means the attribute has no entry in these two lists, and an empty eventWord
    // below means no board event changes it.
    if (*stat.key != '\0') {
      EXPECT_EQ(text(custom, stat.key), name) << "hero screens, battle, lottery";
      EXPECT_EQ(text(explained, stat.key), name) << "the attribute popup";
    }
    if (*stat.eventWord == '\0') continue;
    boardWords.erase(stat.eventWord);
    int events = 0;
    for (const auto& [key, value] : board.items()) {
      // Cuts the key after its first underscore, so the whole remainder has to equal the event
      // word and a longer key that only begins with it is not counted.
      const std::string word = key.substr(key.find('_') + 1);
      if ((key.rfind("+event_", 0) == 0 || key.rfind("-event_", 0) == 0 || key.rfind("+add_", 0) == 0 ||
           key.rfind("-add_", 0) == 0) &&
          word == stat.eventWord) {
        ++events;
        EXPECT_TRUE(namesAsWord(value.get<std::string>(), name)) << key << ": " << value.get<std::string>();
      }
    }
    // Counted over all four prefixes together, so a missing text fails here even though the loop
    // had nothing to compare.
    EXPECT_EQ(events, 2) << "a raising and a lowering board event";
  }
  EXPECT_TRUE(boardWords.empty()) << "a board event changes an attribute the table does not name";
  // Role creation and class transfer caption the HP and SP rows "H P" and "S P".
  EXPECT_EQ(withoutSpaces(profession_words::kStarRows[0]), text(equipment, "HP"));
  EXPECT_EQ(withoutSpaces(profession_words::kStarRows[1]), text(equipment, "SP"));
}

TEST(NamesAgree, NoListStillNamesAnAttributeByAFormerName) {
  // The attributes' names before they were renamed; every list a player reads must use the new.
  const char* const former[] = {"break def", "armour break", "defence", "toughness"};
  // Goes through whatever files the folder holds, so a newly added word list is covered without a
  // change here.
  for (const auto& entry : std::filesystem::directory_iterator(assetPath("word"))) {
    const std::string name = "word/" + entry.path().filename().string();
    const Json list = entry.path().extension() == ".json" ? table(name) : plist(name);
    // A std::function because the lambda calls itself for nested objects. It extends the path on
    // the way down, so a failure tells which entry holds the old name.
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& value, const std::string& where) {
      if (value.is_string()) {
        for (const char* old : former)
          EXPECT_EQ(lower(value.get<std::string>()).find(old), std::string::npos) << where << ": " << value;
      } else if (value.is_object()) {
        for (const auto& [key, element] : value.items()) walk(element, where + ":" + key);
      }
    };
    walk(list, name);
  }
}

TEST(NamesAgree, RoleCreationAndClassTransferShowOneProfessionAlike) {
  const Json custom = plist("word/customWord.plist");
  // Stops at 7, although the description test below also reads transStar and transTalent for 8 and
  // 9.
  for (int profession = 0; profession <= 7; ++profession) {
    SCOPED_TRACE("profession " + std::to_string(profession));
    for (int row = 0; row < 7; ++row)
      EXPECT_EQ(role_creation::starValue(profession, row), TransferLayer::transStar(profession)[std::size_t(row)])
          << "star row " << row;
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(role_creation::skillIcon(profession, k), TransferLayer::transTalent(profession)[std::size_t(k)]);
  }
  // Class transfer's script captions the same seven rows as role creation, in the same order.
  const Json script = plist("UI/uiScript/script_roleInfo_transfer.plist");
  for (const char* side : {"left", "right"}) {
    for (int row = 0; row < 7; ++row) {
      const Json& label = script["e_rate_" + std::string(side) + std::to_string(row)];
      // A wordString is shown as it stands and must bring its own colon. Only when it is empty is
      // the key looked up in the custom words and a colon added.
      const std::string shown = text(label, "wordString").empty() ? text(custom, text(label, "key")) + ":"
                                                                   : text(label, "wordString");
      const std::string word = profession_words::kStarRows[std::size_t(row)];
      // The first two entries of kStarRows are captions themselves, while the other five are keys
      // into the custom words.
      EXPECT_EQ(shown, row < 2 ? word + ":" : text(custom, word) + ":") << side << " row " << row;
    }
  }
}

TEST(NamesAgree, EveryProfessionHasOneNameOnEveryScreen) {
  const Json creation = plist("word/createRoleWord.plist");
  const Json equipment = plist("word/equipmentWord.plist");
  const std::vector<std::string> atlas = drawnTexts("ChessBoardRes/images/touxiang fang.png");
  const std::vector<std::string> greyAtlas = drawnTexts("ChessBoardRes/images/fang touxiang.png");
  // Maps each abbreviation to the first profession seen with it, across both sheets and both
  // sexes.
  std::map<std::string, int> letters;
  for (int profession = 0; profession <= name_families::kEquipmentProfession.last; ++profession) {
    const std::string name = text(creation, profession_words::nameKey(profession));
    SCOPED_TRACE("profession " + std::to_string(profession) + " " + name);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(text(equipment, name_families::kEquipmentProfession.name(profession)), name) << "equipment panel";
    for (int sex = 0; sex < 2; ++sex) {
      const int cell = 2 * profession + sex;  // the rival card's portrait "clip" + cell
      for (const auto* sheet : {&atlas, &greyAtlas}) {
        // The sheets draw two texts per portrait, with the letters first. Profession 3 with sex 1
        // is cell 7, so its letters are text 14 and the sheet needs at least 16 texts.
        ASSERT_GT(sheet->size(), std::size_t(2 * cell + 1));
        const std::string shown = (*sheet)[std::size_t(2 * cell)];
        // The letters must be the beginning of the name; rfind limited to position 0 tests just
        // that.
        EXPECT_EQ(name.rfind(shown, 0), 0u) << "the portrait " << cell << " shows " << shown;
        // emplace leaves an existing entry alone, so the same letters may return for the other sex
        // or sheet, but under another profession the stored number differs and the check fails.
        auto [at, fresh] = letters.emplace(shown, profession);
        EXPECT_EQ(at->second, profession) << shown << " stands for two professions";
      }
      // The hero pictures and head icons count from 1, the cells from 0: cell 7 is picture 8.
      const int index = cell + 1;
      for (const std::string& picture : {name_families::kHeroPicture.name(index), name_families::kHeadIcon.name(index)}) {
        const std::vector<std::string> texts = drawnTexts(picture);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t == name; }))
            << picture;
      }
    }
  }
}

TEST(NamesAgree, EveryDescriptionSaysWhatItsProfessionsTablesGive) {
  const Json creation = plist("word/createRoleWord.plist");
  const Json custom = plist("word/customWord.plist");
  for (int profession = 0; profession <= 9; ++profession) {
    const std::string name = text(creation, profession_words::nameKey(profession));
    // The description is filed under the profession's name, not its number, so a renamed
    // profession needs its description's key renamed as well.
    std::string description = text(creation, name);
    SCOPED_TRACE("profession " + std::to_string(profession) + " " + name + ": " + description);
    ASSERT_FALSE(description.empty());
    for (int id : TransferLayer::transTalent(profession)) {
      const std::string skill = skillName(id);
      const std::size_t at = description.find(skill);
      EXPECT_NE(at, std::string::npos) << "names no signature skill " << skill;
      // The skill's name is taken out so that a weapon or attribute word inside it does not count
      // as a mention below. A space replaces it to keep the words on either side from joining.
      if (at != std::string::npos) description.replace(at, skill.size(), " ");
    }
    const std::string weapon = weaponOf(profession);
    EXPECT_TRUE(namesAsWord(description, weapon)) << "names no " << weapon;
    const std::array<int, 7> stars = TransferLayer::transStar(profession);
    // Several rows may share the best value, and then the description has to name each of them.
    const int best = *std::max_element(stars.begin(), stars.end());
    for (int row = 0; row < 7; ++row) {
      const std::string word = profession_words::kStarRows[std::size_t(row)];
      const std::string caption = row < 2 ? withoutSpaces(word) : text(custom, word);
      const bool named = namesAsWord(description, caption);
      if (stars[std::size_t(row)] == best) {
        EXPECT_TRUE(named) << "keeps quiet about its best row " << caption;
      }
      // With a best of 10, a row of 9 may be named or not, while a row of 7 must stay unmentioned.
      // A best value below 8 would fail one of the two checks either way, so each profession needs
      // a row of at least 8.
      if (stars[std::size_t(row)] < 8) {
        EXPECT_FALSE(named) << "praises its " << caption << " of " << stars[std::size_t(row)];
      }
    }
  }
}

TEST(NamesAgree, EverySkillTextSaysWhatTheSkillTableGives) {
  // The skill popup's text of every skill: its name, SP cost, uses per battle and damage share
  // are the skill table's, which the skill screens and the battle read.
  const Json skills = gameTable("gnenij.sprite");
  const Json texts = table("word/SkillDescribe.json");
  static const std::regex uses(R"(Uses per battle: (\d+))");
  static const std::regex damage(R"((\d+)% damage)");
  for (int id = name_families::kSkillText.first; id <= name_families::kSkillText.last; ++id) {
    const Json& row = skills[std::to_string(id)];
    const Json& shown = texts[name_families::kSkillText.name(id)];
    SCOPED_TRACE("skill " + std::to_string(id) + " " + row.value("skillName", ""));
    ASSERT_TRUE(shown.is_object());
    EXPECT_EQ(text(shown["0"], "string"), row.value("skillName", ""));
    // Kept in named variables, as is the footer, because a match result points into the searched
    // string and would dangle if that were a temporary.
    const std::string effect = text(shown["2"], "string");
    const std::string footer = text(shown["4"], "string");
    EXPECT_EQ(footer.rfind("SP cost: " + std::to_string(number(row, "sp")), 0), 0u) << footer;
    std::smatch found;
    const int launches = number(row, "launchCount");
    if (std::regex_search(footer, found, uses)) {
      EXPECT_EQ(std::stoi(found[1]), launches) << footer;
    } else {
      // A footer without a count is right only for a skill whose launchCount is zero or negative.
      EXPECT_LE(launches, 0) << "the text keeps quiet about " << launches << " uses per battle";
    }
    // A text that states no damage percentage is not compared with damageRate at all.
    if (std::regex_search(effect, found, damage)) {
      EXPECT_EQ(std::stoi(found[1]), number(row, "damageRate")) << effect;
    }
  }
}

TEST(NamesAgree, EveryWeaponIconNamesItsProfessionsWeapon) {
  for (int profession = 0; profession <= name_families::kEquipmentIcon.secondLast; ++profession) {
    // The first number is the equipment type, and 0 is the type that weaponOf picks its weapons
    // by.
    const std::string icon = name_families::kEquipmentIcon.name(0, profession);
    const std::vector<std::string> texts = drawnTexts(icon);
    // Stops the test before back() is called on an empty list, which would be undefined.
    ASSERT_FALSE(texts.empty()) << icon;
    EXPECT_EQ(texts.back(), weaponOf(profession)) << icon;
  }
}

TEST(NamesAgree, EveryGradeBadgeAbbreviatesItsGradesName) {
  const Json arena = plist("word/ArenaWord.plist");
  const std::vector<std::string> badges = drawnTexts("ChessBoardRes/images/junjie.png");
  for (int grade = name_families::kGradeName.first; grade <= name_families::kGradeName.last; ++grade) {
    const std::string name = text(arena, name_families::kGradeName.name(grade));
    ASSERT_GT(badges.size(), std::size_t(2 * grade + 1));
    // The sheet holds two texts per grade, letters and then number: grade 3 has texts 6 and 7.
    const std::string letters = badges[std::size_t(2 * grade)];
    SCOPED_TRACE(name + " / " + letters);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(std::tolower(letters[0]), std::tolower(name[0]));
    // The letters must occur in the name in the same order, each searched for after the previous
    // one. "Cpt" fits "Captain" at 0, 2 and 3, whereas "Ctp" fails because no p follows the t.
    std::size_t at = 0;
    for (char c : letters) {
      at = lower(name).find(char(std::tolower(static_cast<unsigned char>(c))), at);
      // Has to be fatal: npos plus 1 wraps to 0, and the next letter would be searched from the
      // start of the name again.
      ASSERT_NE(at, std::string::npos) << "the badge's letters are not the name's";
      ++at;
    }
    EXPECT_EQ(badges[std::size_t(2 * grade + 1)], std::to_string(grade));
  }
}

TEST(NamesAgree, EveryLoadingTipIsATip) {
  // The loading screen draws any key of the list, so every entry must be a tip a player reads.
  const Json tips = plist("word/loadtipword.plist");
  // An empty list would otherwise pass, since the loop would have nothing to check.
  ASSERT_FALSE(tips.empty());
  for (const auto& [key, value] : tips.items()) {
    EXPECT_EQ(value.get<std::string>().rfind("Tip: ", 0), 0u) << key << ": " << value;
  }
}

}  // namespace
}  // namespace content_test

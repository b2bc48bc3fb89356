// The equipment, attribute and suit tables hold every row the generators ask for.
#include "content_pack.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <sstream>
#include <tuple>

namespace content_test {
namespace {

// Position of a plain piece inside a band of ten levels, indexed by equipment type 0 to 5. Type 2
// in band 3 is looked up at level 10 * 3 + 4 = 34.
constexpr std::array<int, 6> kUnlock{1, 3, 4, 5, 7, 8};
const std::array<std::string, 15> kKinds{"hppoint", "hppercent", "sppoint", "sppercent", "maxattack",
                                         "minattack", "attackpercent", "speedpoint", "speedpercent", "defend",
                                         "breakdef", "critical", "toughness", "dodge", "hit"};

class EquipmentTable : public ::testing::Test {
 protected:
  // GoogleTest runs this once before the first test of the suite, so the table is parsed a single
  // time and the tests read it through a const reference.
  static void SetUpTestSuite() { rows_ = new Json(gameTable("iebgnauhz.sprite")); }
  static void TearDownTestSuite() { delete rows_; }
  static const Json& rows() { return *rows_; }
  static Json* rows_;
};
Json* EquipmentTable::rows_ = nullptr;

TEST_F(EquipmentTable, RowsAreKeyedByConsecutiveIds) {
  // The row count is the upper bound, so N rows must carry exactly the keys "0" to "N-1"; a gap in
  // the ids shows up as a missing key.
  for (int id = 0; id < static_cast<int>(rows().size()); ++id) {
    const std::string key = std::to_string(id);
    ASSERT_TRUE(rows().contains(key)) << "missing equipment id " << key;
    for (const char* k : {"cnname", "equipmenttype", "level", "profession", "suitId", "property", "price0",
                          "price2", "price3", "price4a", "price4b"})
      EXPECT_TRUE(rows()[key].contains(k)) << key << " lacks " << k;
  }
}

TEST_F(EquipmentTable, EveryProfessionTypeAndLevelBandHasAPlainPieceAndHigherLevelsAreBetter) {
  std::map<std::tuple<int, int, int>, const Json*> plain;
  // The map keeps pointers into the shared table, which stays alive until the suite is torn down.
  for (const auto& [key, row] : rows().items()) {
    if (number(row, "suitId") == -1)
      plain[{number(row, "profession"), number(row, "equipmenttype"), number(row, "level")}] = &row;
  }
  for (int profession = 0; profession <= 10; ++profession) {
    // Reset for each profession, so strength is compared along the bands of one profession.
    // Starting from 0 also makes band 0 hold positive values.
    int previousMin = 0, previousMax = 0;
    std::array<int, 6> previousDefence{};
    for (int band = 0; band <= 6; ++band) {
      // Type 5 is looked up like the rest, but its property text is not compared between bands.
      for (int type = 0; type < 6; ++type) {
        const auto found = plain.find({profession, type, 10 * band + kUnlock[static_cast<std::size_t>(type)]});
        ASSERT_NE(found, plain.end()) << "profession " << profession << " type " << type << " band " << band;
        const std::string property = (*found->second)["property"].get<std::string>();
        if (type == 0) {
          // Weapons give an attack range; a stronger band hits harder.
          const std::size_t tilde = property.find('~');
          ASSERT_NE(tilde, std::string::npos) << property;
          // atoi stops at the tilde, so "12~20" gives low 12 from the start and high 20 from the
          // character after it.
          const int low = std::atoi(property.c_str()), high = std::atoi(property.c_str() + tilde + 1);
          EXPECT_LE(low, high);
          EXPECT_GT(low, previousMin);
          EXPECT_GT(high, previousMax);
          previousMin = low;
          previousMax = high;
        } else if (type < 5) {
          EXPECT_EQ(property.find('~'), std::string::npos) << property;
          EXPECT_GT(std::atoi(property.c_str()), previousDefence[static_cast<std::size_t>(type)]);
          previousDefence[static_cast<std::size_t>(type)] = std::atoi(property.c_str());
        }
      }
    }
  }
}

TEST_F(EquipmentTable, SuitPiecesHaveSixConsecutiveIdsInSlotOrderAndASuitRow) {
  const Json suits = gameTable("gnauhzoat.sprite");
  std::map<int, int> firstIdOfSuit;
  std::map<int, int> pieces;
  for (int id = 0; id < static_cast<int>(rows().size()); ++id) {
    const Json& row = rows()[std::to_string(id)];
    const int suit = number(row, "suitId");
    if (suit < 0) continue;
    const int type = number(row, "equipmenttype");
    // Ids are walked upwards, so a suit's weapon must come before its other pieces; a piece met
    // earlier finds no entry here and stops the test.
    if (type == 0) firstIdOfSuit[suit] = id;
    // The information panel finds piece k of a suit at id - type + k.
    ASSERT_TRUE(firstIdOfSuit.count(suit)) << "suit " << suit << " does not start with its weapon";
    EXPECT_EQ(id, firstIdOfSuit[suit] + type) << "suit " << suit;
    // Suit 23 belongs to profession 23 / 20 = 1 and is its index 3.
    EXPECT_EQ(number(row, "profession"), suit / 20) << "suit ids are profession * 20 + index";
    ++pieces[suit];
  }
  for (int profession = 0; profession <= 10; ++profession) {
    for (int index = 0; index <= 18; ++index) {
      const int suit = profession * 20 + index;
      // Indexing a map inserts 0 for an unknown suit, so a suit without pieces fails here as 0
      // against 6.
      EXPECT_EQ(pieces[suit], 6) << "suit " << suit;
      ASSERT_TRUE(suits.contains(std::to_string(suit))) << "suit row " << suit;
      std::stringstream bonuses(suits[std::to_string(suit)]["att"].get<std::string>());
      std::string bonus;
      int count = 0;
      while (std::getline(bonuses, bonus, ';')) {
        // atoi reads the number before the comma. An empty item would read as kind 0, which is in
        // range, and is caught by the comma check instead.
        const int kind = std::atoi(bonus.c_str());
        EXPECT_TRUE(kind >= 0 && kind <= 14) << bonus;
        EXPECT_NE(bonus.find(','), std::string::npos) << bonus;
        ++count;
      }
      EXPECT_EQ(count, 3) << "suit " << suit;
    }
  }
}

TEST(AttributeTables, EveryProfessionAndLevelGroupReachesAMaximumForEveryKind) {
  const Json grades = gameTable("oahuxgnauhz.sprite");
  const Json maxima = gameTable("gnixuhsiebgnauhz.sprite");
  for (int profession = 0; profession <= 10; ++profession) {
    for (int group = 0; group <= 6; ++group) {
      // Profession 3 with group 2 reads row "32". Groups stop at 6, so the rows of two professions
      // cannot share a key.
      const std::string key = std::to_string(profession * 10 + group);
      ASSERT_TRUE(grades.contains(key)) << "grade row " << key;
      for (const std::string& kind : kKinds) {
        // The grade is text because it serves directly as a row key in the second table, where the
        // same kind names the column.
        const std::string grade = grades[key][kind].get<std::string>();
        ASSERT_TRUE(maxima.contains(grade)) << key << " " << kind << " -> " << grade;
        EXPECT_GT(number(maxima[grade], kind), 0) << "grade " << grade << " " << kind;
      }
    }
  }
}

// The shop's tutorial sells, and the skipped tutorials give, a plain armour piece for every
// profession (-1) that a new hero can wear: the generator looks it up at level 1.
TEST_F(EquipmentTable, TheTutorialsArmourFitsEveryProfessionFromLevelOne) {
  int found = 0;
  for (const auto& [key, row] : rows().items()) {
    // Each comparison chain adds 0 or 1, so the final check rejects a duplicate row as well as a
    // missing one.
    found += number(row, "profession") == -1 && number(row, "equipmenttype") == 2 && number(row, "level") == 1 &&
             number(row, "suitId") == -1;
  }
  EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace content_test

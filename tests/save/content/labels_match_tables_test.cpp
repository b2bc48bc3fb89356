// What a player reads on a slot, a card or a portrait names the same thing as the table behind it:
// the empty worn slots and the bag filters name the kind of piece the equipment table puts in that
// slot, the diamond shop's cards name what their button gives and costs, and every word list and
// picture names a profession by the same index.
#include "content_pack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "src/core/name_families.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/town/charge_layer.h"

namespace content_test {
namespace {

// The texts a picture description draws ("text X Y SIZE COLOUR \"...\"") and an icon's caption
// (the last quoted text of its "icon" or "piece" line), by picture name.
std::map<std::string, std::vector<std::string>> pictureTexts() {
  const std::filesystem::path folder = std::filesystem::path(RQ_TEST_FIXTURES) / ".." / ".." / "assets" / "pictures";
  std::map<std::string, std::vector<std::string>> texts;
  const std::regex header(R"(^(picture|icon|piece|head|button|portrait)\s+(\S+))");
  const std::regex quoted("\"([^\"]*)\"");
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".pics") continue;
    std::ifstream in(entry.path());
    std::string current;
    for (std::string line; std::getline(in, line);) {
      std::smatch match;
      if (std::regex_search(line, match, header)) {
        current = match[2].str();
      } else if (line.rfind("end", 0) == 0) {
        current.clear();
        continue;
      } else if (current.empty() || line.find("text ") == std::string::npos) {
        continue;
      }
      for (auto it = std::sregex_iterator(line.begin(), line.end(), quoted); it != std::sregex_iterator(); ++it) {
        if (!(*it)[1].str().empty()) texts[current].push_back((*it)[1].str());
      }
      if (match.size() > 0 && match[1].str() != "picture") current.clear();  // one-line descriptions
    }
  }
  return texts;
}

bool anyContains(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& text : texts) {
    if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

std::string lastWord(const std::string& text) { return text.substr(text.rfind(' ') + 1); }

TEST(ContentLabels, EveryWornSlotAndBagFilterNamesThePiecesOfItsType) {
  // The kind of piece of each equipment type, as the plain pieces of the table name it.
  std::map<int, std::set<std::string>> kinds;
  const Json pieces = gameTable("iebgnauhz.sprite");
  for (const auto& [id, row] : pieces.items()) {
    const int type = number(row, "equipmenttype");
    if (type > 0 && number(row, "suitId") == -1) kinds[type].insert(lastWord(row.value("cnname", "")));
  }
  const auto pictures = pictureTexts();
  const Json words = plist("word/customWord.plist");
  for (int type = 1; type <= 5; ++type) {
    ASSERT_EQ(kinds[type].size(), 1u) << "type " << type << " has pieces of several kinds";
    const std::string kind = *kinds[type].begin();
    const std::string slot = "battleSceneImage/equipEmpty" + std::to_string(type) + ".png";
    EXPECT_TRUE(anyContains(pictures.at(slot), kind)) << "the empty slot of type " << type << " does not say " << kind;
    EXPECT_NE(words.value("filter_" + std::to_string(type), "").find(kind), std::string::npos)
        << "the bag filter of type " << type << " does not say " << kind;
  }
}

TEST(ContentLabels, EveryDiamondShopCardNamesWhatItsButtonGives) {
  // Card n stands on product n's button; the exchange's card gives its gold. The price is the
  // money the purchase of its tag counts as spent, less a cent.
  const auto pictures = pictureTexts();
  for (int product = 1; product <= 6; ++product) {
    const ChargeLayer::Product item = ChargeLayer::product(product);
    const std::string card = product <= 5 ? "UIImages/charge_tile" + std::to_string(product) + ".png"
                                          : std::string("UIImages/charge_tile_gold.png");
    SCOPED_TRACE(card);
    const std::vector<std::string>& texts = pictures.at(card);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), std::to_string(item.diamonds) + (product <= 5 ? " DIAMONDS" : " GOLD"));
    if (product <= 5) {
      ASSERT_GE(texts.size(), 2u);
      EXPECT_EQ(texts[1], "$" + std::to_string(AdrMiddle::spendingOfTag(item.tag) - 1) + ".99");
    }
  }
  // Both experience buttons open the one experience-pack screen: neither may promise another.
  EXPECT_FALSE(anyContains(pictures.at("UIImages/charge_exp.png"), "+"));
  EXPECT_FALSE(anyContains(pictures.at("UIImages/charge_exp2.png"), "+"));
}

TEST(ContentLabels, EveryProfessionHasOneNameInEveryWordListAndPicture) {
  const Json creation = plist("word/createRoleWord.plist");
  const Json equipment = plist("word/equipmentWord.plist");
  const auto pictures = pictureTexts();
  for (int profession = 0; profession <= name_families::kEquipmentProfession.last; ++profession) {
    const std::string name = creation.value("name" + std::to_string(profession + 1), "");
    SCOPED_TRACE("profession " + std::to_string(profession) + " " + name);
    EXPECT_EQ(equipment.value("profession" + std::to_string(profession), ""), name);
    for (int sex = 0; sex < 2; ++sex) {
      const std::string index = std::to_string(sex + 2 * profession + 1);
      for (const std::string& picture : {"skill/headImages/play" + index + ".png", "UIImages/head/headIcon" + index + ".png",
                                        "skill/headImages/icon/iconplay" + index + ".png"}) {
        EXPECT_TRUE(anyContains(pictures.at(picture), name)) << picture;
      }
      // Class transfer shows the chosen portrait mirrored and names it in a label: no words in it.
      const std::string transfer = "UIImages/Transfer_head/play" + index + ".png";
      EXPECT_EQ(pictures.count(transfer), 0u) << transfer << " carries words";
    }
  }
}

}  // namespace
}  // namespace content_test

// The hero screens' scripts, map, sprite files, pictures and words give the nodes, touch areas
// and texts the screens look up.
#include "content_pack.h"

#include <gtest/gtest.h>

#include <string>

namespace content_test {
namespace {

// Joins the prefix and each tag into a comma-separated node path: "0,0," and 104 give "0,0,104",
// so the prefix must end with a comma. It does not stop at the first gap, and a failure is
// recorded for each absent tag. The callers here can therefore ignore the returned value.
bool hasAll(const Script& s, const std::string& prefix, std::initializer_list<int> tags) {
  bool all = true;
  for (int tag : tags) {
    const bool found = s.paths.count(prefix + std::to_string(tag)) > 0;
    EXPECT_TRUE(found) << prefix << tag;
    all = all && found;
  }
  return all;
}

TEST(ContentHeroScreens, InformationTabsHaveTheirSlotsFiltersAndTouchAreas) {
  // A script is checked in two ways: node paths are spelled from the outermost tag inwards, while
  // touch areas are a flat set of tags, so the same number can appear in both.
  const Script status = readScript("UI/uiScript/script_roleInfo_status.plist");
  hasAll(status, "0,0,", {104, 105, 106, 107, 108, 109, 19, 83, 152, 80});
  for (int tag : {0, 1, 2, 3, 99, 201, 202, 203, 204, 205, 206}) EXPECT_TRUE(status.touchTags.count(tag)) << tag;

  const Script equipment = readScript("UI/uiScript/script_roleInfo_equipment.plist");
  hasAll(equipment, "1,1,", {0, 1, 2, 3, 4, 5, 6, 7});
  hasAll(equipment, "1,0,", {83, 91});
  EXPECT_TRUE(equipment.paths.count("1,0,91,1"));
  // Each of the eight slots found above must also have a child with tag 1.
  for (int k = 0; k < 8; ++k) EXPECT_TRUE(equipment.paths.count("1,1," + std::to_string(k) + ",1")) << k;
  for (int tag = 110; tag <= 117; ++tag) EXPECT_TRUE(equipment.touchTags.count(tag)) << tag;

  const Script team = readScript("UI/uiScript/script_roleInfo_team.plist");
  // A path without a comma names a node at the top level of the script.
  EXPECT_TRUE(team.paths.count("2"));
  for (int tag : {0, 1, 2, 3}) EXPECT_TRUE(team.touchTags.count(tag)) << tag;
}

TEST(ContentHeroScreens, SkillTransferAndVipScriptsHaveTheirNodes) {
  const Script skill = readScript("UI/uiScript/script_skill.plist");
  hasAll(skill, "0,1,", {6, 10, 11, 12});
  EXPECT_TRUE(skill.paths.count("0,0,38"));
  EXPECT_TRUE(skill.paths.count("0,1,10,1"));
  for (int tag : {0, 1, 2, 99}) EXPECT_TRUE(skill.touchTags.count(tag)) << tag;

  const Script transfer = readScript("UI/uiScript/script_roleInfo_transfer.plist");
  EXPECT_TRUE(transfer.paths.count("4,0"));
  EXPECT_TRUE(transfer.paths.count("4,1,36,12"));
  for (int tag : {0, 41}) EXPECT_TRUE(transfer.touchTags.count(tag)) << tag;

  const Script vip = readScript("UI/uiScript/script_vip.plist");
  hasAll(vip, "0,0,", {61, 62});
  hasAll(vip, "0,1,", {16, 17, 18});
  EXPECT_TRUE(vip.touchTags.empty()) << "the screen adds its own touch areas";
}

TEST(ContentHeroScreens, VipPanelMapAndWordsGiveTheDayCountItsPiece) {
  const Json map = plist("UI/VIP.map");
  // The layer is fetched by this fixed name below, so the map must have a single layer called
  // "panel".
  ASSERT_EQ(map["mapInfo"]["layerNameArray"].get<std::string>(), "panel");
  std::set<int> tags;
  for (const auto& [key, entry] : map["mapLayers"]["panel"].items()) {
    tags.insert(std::atoi(entry["tag"].get<std::string>().c_str()));
    // The entry names both the sprite file and the sprite inside it, so a wrong name in either one
    // fails here.
    const Json sprite = plist("ChessBoardRes/sprite/" + entry["spriteName"].get<std::string>() + ".sprite");
    EXPECT_TRUE(sprite["mapSpriteData"].contains(entry["mapSpriteName"].get<std::string>())) << key;
  }
  // The title's place mark, the card, the holder of the days and text, the buy button, the diamond.
  EXPECT_EQ(tags, (std::set<int>{0, 1, 9, 10, 11}));
  const Json words = table("word/vip.json");
  const std::string validity = words.value("validity", "");
  // Pieces start at each "#rrggbb"; the day count must be the second coloured piece (tag 2).
  const std::size_t first = validity.find('#'), second = validity.find('#', first + 1);
  // With no '#' at all, first is npos and first + 1 wraps to 0, so the second search also finds
  // nothing and the test stops here.
  ASSERT_NE(second, std::string::npos);
  // Skips the colour digits after the second '#'; the next character must be the first "@" in the
  // text. In "#ffffffLeft #ff0000@ days" the second '#' is at 12, the digits fill 13 to 18, and
  // both sides give 19.
  EXPECT_EQ(validity.find('@'), validity.find_first_not_of("0123456789abcdefABCDEF", second + 1));
  for (const char* key : {"price", "price_all"}) {
    const std::string text = words.value(key, "");
    // Both price texts need exactly two placeholders.
    EXPECT_EQ(std::count(text.begin(), text.end(), '@'), 2) << key;
  }
  for (int n = 1; n <= 4; ++n) {
    EXPECT_FALSE(words.value("vip" + std::to_string(n), "").empty()) << n;
    EXPECT_FALSE(words.value("content" + std::to_string(n), "").empty()) << n;
    EXPECT_FALSE(words.value("help_word" + std::to_string(n), "").empty()) << n;
  }
  EXPECT_TRUE(assetExists("UIImages/charge_dia.png"));
  EXPECT_TRUE(assetExists("UIImages/charge_ani.plist"));
}

TEST(ContentHeroScreens, EveryTransferOptionHasItsPictures) {
  // The same number selects the large transfer picture and the small head icon, so both series
  // must cover 1 to 20.
  for (int s = 1; s <= 20; ++s) {
    EXPECT_GT(pngSize("UIImages/Transfer_head/play" + std::to_string(s) + ".png").first, 0) << s;
    EXPECT_GT(pngSize("UIImages/head/headIcon" + std::to_string(s) + ".png").first, 0) << s;
  }
  for (const char* picture : {"UIImages/Transfer_head/play1000.png", "UIImages/head/headIcon100.png",
                              "UIImages/Transfer_head/headBack.png", "UIImages/head/headIcon0.png", "UIImages/select.png",
                              "UIImages/star1.png", "UIImages/star2.png", "UIImages/star3.png",
                              "skill/icon/skill/skillIcon41.png"}) {
    EXPECT_GT(pngSize(picture).first, 0) << picture;
  }
  const Json names = plist("word/createRoleWord.plist");
  for (int p = 1; p <= 11; ++p) {
    // The lookup takes two steps: "name" plus the number gives a name, and that name is itself the
    // key of the description in the same file. Renaming one without the other breaks the link.
    const std::string name = names.value("name" + std::to_string(p), "");
    EXPECT_FALSE(names.value(name, "").empty()) << "no description for " << name;
  }
}

}  // namespace
}  // namespace content_test

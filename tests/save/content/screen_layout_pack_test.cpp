// Pictures and layout files whose sizes the screens rely on: the screens put them, or things
// on them, at fixed points, so a picture that is too small or a layout that is too tall shows
// a figure outside its box or a frame cut off by the window.
#include "content_pack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

namespace content_test {
namespace {

std::pair<float, float> point(const Json& text) {
  float x = 0, y = 0;
  EXPECT_EQ(std::sscanf(text.get<std::string>().c_str(), "{%f,%f", &x, &y), 2) << text;
  return {x, y};
}

const Json& scriptEntry(const Json& script, const std::string& parentPath, const std::string& tag) {
  for (const auto& [key, entry] : script.items()) {
    if (entry.value("fatherTagArray", "") == parentPath && entry.contains("initProperty") &&
        entry["initProperty"].value("tag", "") == tag)
      return entry;
  }
  ADD_FAILURE() << "no node " << parentPath << "," << tag;
  static const Json none = Json::object();
  return none;
}

TEST(ScreenLayoutPack, BadgesAndCursorsReachTheOffsetsTheScreensUseOnThem) {
  struct Case {
    const char* picture;
    int minWidth;
    int minHeight;
    const char* why;
  };
  const Case cases[] = {
      // The result screens write the figure (size 28) 26 pixels below the badge's centre.
      {"UIImages/EXPBack.png", 60, 2 * (26 + 14), "figure row inside the reward badge"},
      // The filter cursor is centred 26 pixels left of and 32 below the 140 x 50 filter tab.
      {"UIImages/slc_equ.png", 2 * (26 + 70), 2 * (32 + 25), "cursor round the chosen filter tab"},
  };
  for (const Case& c : cases) {
    const auto [width, height] = pngSize(c.picture);
    EXPECT_GE(width, c.minWidth) << c.picture << ": " << c.why;
    EXPECT_GE(height, c.minHeight) << c.picture << ": " << c.why;
  }
}

TEST(ScreenLayoutPack, BoardFightRewardPicturesStayBetweenTheSeparatorsAroundThem) {
  // The won board fight shows the badges at scale 0.7, 42 pixels below and 43 above their centre
  // lie separators, and the figure (a size-28 label, some 34 pixels tall) is centred 18 pixels
  // below the centre; the third drop slot's centre lies 30 pixels above the closing separator.
  struct Case {
    const char* picture;
    float scale;
    float minHalfHeight;
    float maxHalfHeight;
    const char* why;
  };
  const Case cases[] = {
      {"UIImages/EXPBack.png", 0.7f, 18 + 17, 42, "reward badge holding its figure between the separators"},
      {"UIImages/buttonBackground.png", 1.0f, 0, 30, "third drop slot above the closing separator"},
  };
  for (const Case& c : cases) {
    const float half = static_cast<float>(pngSize(c.picture).second) * c.scale / 2;
    EXPECT_GE(half, c.minHalfHeight) << c.picture << ": " << c.why;
    EXPECT_LE(half, c.maxHalfHeight) << c.picture << ": " << c.why;
  }
}

TEST(ScreenLayoutPack, BoardMoneyBarStaysOutOfTheTeamFramesAtTheWindowTop) {
  // The team's frames fill the 110 pixels below the top of the 640-pixel window.
  const Json script = plist("UI/uiScript/script_chessboard.plist");
  for (const char* tag : {"1000", "1001", "1002", "1003"}) {
    const Json& entry = scriptEntry(script, "", tag);
    ASSERT_TRUE(entry.contains("initProperty")) << tag;
    const float y = point(entry["initProperty"]["pos"]).second;
    const std::string image = entry.value("spriteImage", "");
    const float half = image.empty() ? 14.0f : static_cast<float>(pngSize(image).second) / 2;
    EXPECT_LE(y + half, 640 - 110) << "money node " << tag;
  }
}

TEST(ScreenLayoutPack, HeroInformationFrameFitsBelowTheWindowTopWhereItIsPlaced) {
  // Every screen puts the frame's origin 110 pixels below the window top.
  const Json map = plist("UI/roleInfoFrame.map");
  int cellWidth = 0, mapHeight = 0, columns = 0, rows = 0;
  ASSERT_EQ(std::sscanf(map["mapInfo"]["gridInfo"].get<std::string>().c_str(), "{%d,%d,%d,%d", &cellWidth, &mapHeight,
                        &columns, &rows),
            4);
  mapHeight *= rows;
  EXPECT_LE(mapHeight, 110);
  // Entries are placed by their bottom edge, measured down from the map's top.
  const Json sprite = plist("ChessBoardRes/sprite/roleinfo.sprite");
  for (const auto& [layer, entries] : map["mapLayers"].items()) {
    for (const auto& [key, entry] : entries.items()) {
      int x = 0, y = 0, w = 0, h = 0;
      const std::string clip = sprite["clipData"].value(entry["mapSpriteName"].get<std::string>(), "");
      ASSERT_EQ(std::sscanf(clip.c_str(), "{%d,%d,%d,%d", &x, &y, &w, &h), 4) << layer << " " << key;
      EXPECT_LE(static_cast<float>(h), point(entry["pos"]).second) << layer << " " << key << " sticks out of the top";
    }
  }
}

TEST(ScreenLayoutPack, TowerShaftOnTheMainMapReachesTheTowersAnimatedTop) {
  // The animated top is put on the map picture with its lower edge at y 360.
  const Json script = plist("UI/uiScript/script_map.plist");
  const Json& marker = scriptEntry(script, "0", "51");
  ASSERT_EQ(marker["initProperty"].value("anchor", ""), "{0,0}");
  const float bottom = point(marker["initProperty"]["pos"]).second;
  const int height = pngSize(marker.value("spriteImage", "")).second;
  EXPECT_GE(bottom + static_cast<float>(height), 360.0f);
}

TEST(ScreenLayoutPack, MainMenuPortraitFrameSurroundsThePortraitsClipBox) {
  // The portrait is clipped to 323 x 275 from the lower left corner of node 0,200.
  const Json script = plist("UI/uiScript/script_main_menu.plist");
  const Json& holder = scriptEntry(script, "0", "200");
  ASSERT_EQ(holder["initProperty"].value("anchor", ""), "{0,0}");
  const auto [left, bottom] = point(holder["initProperty"]["pos"]);
  const Json& frame = scriptEntry(script, "0", "199");
  const auto [cx, cy] = point(frame["initProperty"]["pos"]);
  const auto [width, height] = pngSize(frame.value("spriteImage", ""));
  EXPECT_LT(cx - width / 2.0f, left);
  EXPECT_GT(cx + width / 2.0f, left + 323);
  EXPECT_LT(cy - height / 2.0f, bottom);
  EXPECT_GT(cy + height / 2.0f, bottom + 275);
}

TEST(ScreenLayoutPack, MoneyFiguresShowDiamondsInBlueAndGoldInYellowOnEveryScreen) {
  // The money refresh writes diamonds into the label tagged 1000 and gold into 1001.
  int checked = 0;
  for (const auto& file : std::filesystem::directory_iterator(assetPath("UI/uiScript"))) {
    if (file.path().extension() != ".plist") continue;
    const std::string name = file.path().filename().string();
    const Json script = plist("UI/uiScript/" + name);
    for (const auto& [key, entry] : script.items()) {
      if (entry.value("type", "") != "LabelTTF" || !entry.contains("initProperty")) continue;
      const std::string tag = entry["initProperty"].value("tag", "");
      int r = 0, g = 0, b = 0;
      if ((tag != "1000" && tag != "1001") || std::sscanf(entry.value("color", "").c_str(), "{%d,%d,%d", &r, &g, &b) != 3)
        continue;
      ++checked;
      if (tag == "1000") EXPECT_GT(b, r) << name << " " << key << " shows diamonds";
      else EXPECT_GT(r, b) << name << " " << key << " shows gold";
    }
  }
  EXPECT_GE(checked, 8);
}

}  // namespace
}  // namespace content_test

// The battle screen's part of the pack: both layout files with every entry the views look up,
// the backgrounds, number atlases with their exact cells, icons, the animation file of every
// skill, hit, death, kill and buff phase, the passive effects, the settlement sheet and sounds.
#include "content_pack.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace content_test {
namespace {

// Builds the file names the battle uses from number ranges and side suffixes, then looks each one
// up in the built asset tree through the helpers of content_pack.h. The layouts and animations are
// JSON despite their ".plist" names and go through table(), while the ".act" files and the
// settlement sheet are XML and go through plist(). Helpers answer a bad file with an empty object
// or a size of {0, 0}, so most loops run on and report every bad file in one go.
TEST(BattleContent, BothLayoutFilesHoldEveryEntryWithItsNodeKindAndAFreeTag) {
  const std::set<int> reserved{613, 1613, 3000, 3100, 3150, 3200, 3250, 3210, 5000, 5001};
  // Declared outside the loop, so tags must differ across both sides: 17 entries in each file need
  // 34 different tags.
  std::set<int> tags;
  for (int side = 0; side < 2; ++side) {
    // Entry names are the same in both files, so a failure message needs the side to be of use.
    SCOPED_TRACE(side);
    const Json layout = table("animationScript/battleRole" + std::to_string(side) + ".plist");
    std::vector<std::string> entries{"roleHead", "skillImages", "listValues", "skillPlay", "effectPlay", "hpBar",
                                     "spBar", "buffSprites", "ditu", "kuangdhead1", "kuangdhead2"};
    for (int n = 0; n < 6; ++n) entries.push_back("equip" + std::to_string(n));
    for (const std::string& entry : entries) {
      // Must stop the test here, because reading a missing key of a const JSON object is
      // undefined.
      ASSERT_TRUE(layout.contains(entry)) << entry;
      const Json& node = layout[entry];
      // A missing tag counts as 0, so a second entry without one fails as a duplicate.
      const int tag = std::stoi(node.value("tag", "0"));
      EXPECT_FALSE(reserved.count(tag)) << entry;
      EXPECT_TRUE(tags.insert(tag).second) << entry << " shares tag " << tag;
      const std::string kind = node.value("nodeType", "sprite");
      // Only the two bars are progress timers; an entry without "nodeType" counts as a sprite.
      EXPECT_EQ(kind, entry == "hpBar" || entry == "spBar" ? "progressTimer" : "sprite") << entry;
      if (kind == "progressTimer") {
        EXPECT_GT(pngSize(node.value("texturePath", "")).first, 0) << entry;
      }
    }
  }
}

TEST(BattleContent, PicturesHaveTheSizesTheirReadersCutThemBy) {
  struct Size {
    const char* picture;
    int width;
    int height;
  };
  // Widths are written as cells times cell width, 12 * 42 = 504 for the damage digits. The match
  // is exact because a sheet a few pixels off would shift every later cell.
  for (const Size& s : {Size{"UIImages/damageNumber.png", 12 * 42, 56}, Size{"UIImages/cureNumber.png", 12 * 42, 56},
                        Size{"UIImages/spNumber.png", 12 * 42, 56}, Size{"UIImages/criticalNumber.png", 12 * 66, 78},
                        Size{"UIImages/floor_num.png", 10 * 18, 28}, Size{"battleSceneImage/levelNum0.png", 200, 20},
                        Size{"battleSceneImage/levelNum1.png", 200, 20}, Size{"battleSceneImage/level.png", 32, 40}}) {
    EXPECT_EQ(pngSize(s.picture), std::make_pair(s.width, s.height)) << s.picture;
  }
  const std::pair<int, int> coin = pngSize("UIImages/charge_dia.png");
  // Only a lower bound, so this picture may grow without breaking the test.
  EXPECT_GE(coin.first, 297);
  EXPECT_GE(coin.second, 64);
}

TEST(BattleContent, EveryPictureTheBattleNamesExists) {
  std::vector<std::string> pictures{
      "UIImages/speedup.png", "UIImages/speednormal.png", "UIImages/auto_on.png", "UIImages/auto_off.png",
      "UIImages/lockdown.png", "UIImages/equipCover2.png", "UIImages/floor.png", "UIImages/win.png",
      "UIImages/line-big.png", "UIImages/EXPBack.png", "UIImages/EXP.png", "UIImages/+.png",
      "UIImages/buttonBackground.png", "skill/icon/skill/shine.png", "skill/icon/skill/star.png",
      "skill/headImages/icon/iconwenhao.png", "battleSceneImage/changeRoleBack.png",
      "ChessBoardRes/ChessBoardUI/extend.png", "ChessBoardRes/ChessBoardUI/min.png",
      "ChessBoardRes/ChessBoardUI/zhiding.png"};
  // The list leaves out 9. The names end in ".jpg", yet pngSize checks the PNG signature, so the
  // files have to hold PNG data.
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15}) pictures.push_back("battleSceneImage/di" + std::to_string(n) + ".jpg");
  for (int type = 1; type <= 3; ++type) pictures.push_back("battleSceneImage/monsterType" + std::to_string(type) + ".png");
  for (int id = 1; id <= 40; ++id) pictures.push_back("skill/icon/skill/skillIcon" + std::to_string(id) + ".png");
  for (int n = 1; n <= 27; ++n) pictures.push_back("skill/icon/buff/buff" + std::to_string(n) + ".png");
  for (int n = 1; n <= 22; ++n) {
    pictures.push_back("skill/headImages/play" + std::to_string(n) + ".png");
    pictures.push_back("skill/headImages/icon/iconplay" + std::to_string(n) + ".png");
  }
  for (const std::string& picture : pictures) EXPECT_GT(pngSize(picture).first, 0) << picture;
}

TEST(BattleContent, EverySkillHitDeathKillAndBuffPhaseHasItsAnimationOnBothSides) {
  std::vector<std::string> files{"changeRoleAni.plist"};
  // Appended straight to the name: skill 1 needs "skill/1_skill.plist" and
  // "skill/1_skillOpposition.plist".
  for (const std::string suffix : {"", "Opposition"}) {
    for (int id = 1; id <= 40; ++id) {
      files.push_back("skill/" + std::to_string(id) + "_skill" + suffix + ".plist");
      files.push_back("hit/" + std::to_string(id) + "_hit" + suffix + ".plist");
    }
    for (int type = 1; type <= 6; ++type) files.push_back("skill/Attack0" + std::to_string(type) + "_skill" + suffix + ".plist");
    for (const char* name : {"skill/death01_skill", "skill/death02_skill", "kill/0_kill", "hit/Attack1_hit",
                             "hit/kill0_hit", "hit/dodge", "hit/block"}) {
      files.push_back(std::string(name) + suffix + ".plist");
    }
    for (int n = 1; n <= 27; ++n) {
      for (const char* phase : {"appear", "trigger", "disappear"}) {
        const std::string base = "buff/" + std::to_string(n) + "_buff_" + phase;
        // Buff files put an underscore before the side, as in
        // "buff/1_buff_appear_Opposition.plist", so the plain suffix cannot be reused.
        files.push_back(base + (suffix.empty() ? "" : "_Opposition") + ".plist");
        files.push_back(base + "_ever.plist");
      }
    }
  }
  for (const std::string& file : files) {
    const Json animation = table("animationScript/" + file);
    // The emptiness check matters, since table() also returns an object, an empty one, for a file
    // it cannot parse.
    EXPECT_TRUE(animation.is_object() && !animation.empty()) << file;
  }
  for (const char* passive : {"skill/038/038D.act", "skill/039/039D.act", "skill/040/040D.act"}) {
    EXPECT_TRUE(plist(passive).contains("01")) << passive;
  }
}

TEST(BattleContent, TheSettlementSheetCutsItsBannersFromItsPictureAndTheFanfaresExist) {
  const Json sheet = plist("UIImages/Settlement.plist");
  const std::pair<int, int> size = pngSize(sheet["metadata"]["texturePath"].get<std::string>());
  for (const char* frame : {"win", "lost"}) {
    ASSERT_TRUE(sheet["frames"].contains(frame)) << frame;
    const Json& cut = sheet["frames"][frame];
    // The right edge must stay inside the picture: a banner at x 100 with width 50 needs at least
    // 150 pixels. If the picture is missing its size is 0, and any banner with a width fails.
    EXPECT_LE(std::stoi(cut["x"].get<std::string>()) + std::stoi(cut["width"].get<std::string>()), size.first);
    EXPECT_LE(std::stoi(cut["y"].get<std::string>()) + std::stoi(cut["height"].get<std::string>()), size.second);
  }
  for (const char* sound : {"sound/fight_win.mp3", "sound/fight_failed.mp3", "sound/background/fight.mp3",
                            "sound/background/arena.mp3", "sound/sys_sound_effect/UI_click.wav"}) {
    // Sounds are only looked up as files; their content is not read.
    EXPECT_TRUE(assetExists(sound)) << sound;
  }
}

}  // namespace
}  // namespace content_test

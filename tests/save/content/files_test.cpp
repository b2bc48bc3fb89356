// Every picture, word, sprite file and digest that the readers name is in the built asset tree.
#include "content_pack.h"

#include "engine/base/ref.h"
#include "engine/resources/plist_reader.h"
#include "src/core/shared_constants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace content_test {
namespace {

// Counts matches that do not overlap, since the search resumes after the whole match: "aa" occurs
// once in "aaa". The part must not be empty, because the position would then stop advancing and
// the loop would not end.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// Each generated picture and sound is described once: the build draws the descriptions in no fixed
// order, so a second description of a name makes the shipped file differ from build to build.
TEST(ContentFiles, EveryGeneratedPictureAndSoundIsDescribedOnce) {
  // The descriptions are read from the source assets, found relative to the fixtures folder, and
  // not from the built tree.
  const std::filesystem::path assets = std::filesystem::path(RQ_TEST_FIXTURES) / ".." / ".." / "assets";
  const struct {
    const char* folder;
    const char* extension;
    // Group 1 of the pattern must be the described name, as it becomes the map key below. The
    // picture pattern contains a closing bracket followed by a quote, which would end a plain raw
    // string, hence its "re" delimiter.
    std::regex line;
  } kinds[] = {{"pictures", ".pics", std::regex(R"re(^[a-z]+\s+("[^"]+\.(?:png|jpg)"|\S+\.(?:png|jpg))\s)re")},
               {"sounds", ".txt", std::regex(R"(^[a-z]+\s+(\S+))")}};
  for (const auto& kind : kinds) {
    // Declared inside the loop, so names are compared within one kind; a picture and a sound do
    // not clash with each other.
    std::map<std::string, std::string> describedIn;
    std::size_t described = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets / kind.folder)) {
      if (entry.path().extension() != kind.extension) continue;
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        std::smatch match;
        // Blank lines, remarks and other lines that describe nothing are passed over and not
        // counted.
        if (!std::regex_search(line, match, kind.line)) continue;
        ++described;
        // emplace keeps the first entry when the name is already there, so the message can give
        // the file of the first description next to the current one. A repeat inside one file is
        // caught too.
        const auto [at, added] = describedIn.emplace(match[1].str(), entry.path().filename().string());
        EXPECT_TRUE(added) << match[1].str() << " is described in " << at->second << " and "
                           << entry.path().filename().string();
      }
    }
    // Without this floor, a pattern that matched nothing would let the loop pass without a single
    // check.
    EXPECT_GT(described, 10u) << kind.folder;
  }
}

TEST(ContentFiles, PicturesNamedByTheTablesAndHelpersExistAsPng) {
  std::vector<std::string> pictures{
      "UIImages/equipCoverOrange.png", "UIImages/equipCoverGreen.png", "UIImages/equipCoverBlue.png",
      "UIImages/equipCoverViolet.png", "UIImages/equipFlag.png", "UIImages/sold.png", "UIImages/bank.png",
      "UIImages/task_bg_accept.png", "UIImages/task_bg_unaccept.png", "UIImages/star1.png", "UIImages/RoleInfobg.png",
      "ChessBoardRes/ChessBoardUI/RoundRect.png", "UIImages/physical_bg.png", "UIImages/physical_hl.png",
      "UIImages/lv_bottom.png", "skill/icon/skill/star.png", "skill/fangkuang/fkglow.png", "UIImages/new_info.png",
      "UIImages/off.png"};
  for (int i = 1; i <= 22; ++i) {
    pictures.push_back("UIImages/head/headIcon" + std::to_string(i) + ".png");
    pictures.push_back("skill/headImages/play" + std::to_string(i) + ".png");
  }
  for (int i = 1; i <= 7; ++i) pictures.push_back("UIImages/equipIcon/itemIcon" + std::to_string(i) + ".png");
  for (int i = 1; i <= 40; ++i) pictures.push_back("skill/icon/skill/skillIcon" + std::to_string(i) + ".png");
  // The count and the names come from a shared constant and a helper instead of being spelled out,
  // so this check follows a change in either.
  for (int i = 0; i < kMercenaryRankPictures; ++i) pictures.push_back(mercenaryRankPicture(i));
  for (const std::string& picture : pictures) {
    // A width of 0 is taken as the sign that the picture could not be read.
    EXPECT_NE(pngSize(picture).first, 0) << picture;
  }
  // Pieces of equipment: "equipIcon" + type + profession, framed at (32, 32), so 64 x 64.
  for (int type = 0; type < 6; ++type) {
    for (int profession = 0; profession <= 10; ++profession) {
      // The two numbers are joined without a separator: type 1 with profession 10 is
      // "equipIcon110.png". This stays unambiguous while the type is a single digit.
      const std::string icon = "UIImages/equipIcon/equipIcon" + std::to_string(type) + std::to_string(profession) + ".png";
      EXPECT_EQ(pngSize(icon), (std::pair<int, int>{64, 64})) << icon;
    }
  }
  // Three cells of 32 pixels make the width of 96, and the size must match exactly for the cells
  // to line up.
  EXPECT_EQ(pngSize("UIImages/tower_frame.png"), (std::pair<int, int>{96, 34})) << "three 32 x 34 cells";
  // Named by the town screens' code rather than their scripts.
  for (const char* picture : {"UIImages/rewardkuang.png", "UIImages/rewardlight.png", "UIImages/levelRewardArrow.png",
                              "UIImages/equipIcon/itemIcon8.png", "UIImages/equipIcon/itemIcon9.png"})
    EXPECT_NE(pngSize(picture).first, 0) << picture;
  const auto giftBox = pngSize("UIImages/charge_box.png");
  // A larger picture is accepted; a smaller one would leave part of the used rectangle outside the
  // image.
  EXPECT_TRUE(giftBox.first >= 140 && giftBox.second >= 130) << "the gift button uses (0, 0, 140, 130)";
  const auto tick = pngSize("UIImages/gou.png");
  EXPECT_TRUE(tick.first >= 45 && tick.second >= 45) << "the tick uses the top-left 45 x 45 pixels";
  const auto orb = pngSize("UIImages/physical.png");
  EXPECT_TRUE(orb.first >= 41 && orb.second >= 41) << "the stamina fill uses (0, 0, 41, 41)";
}

TEST(ContentFiles, SpriteFilesHoldTheNamedSpritesInsideTheirImages) {
  // Maps a sprite file to the sprites it must define. The two empty lists are filled in further
  // down with numbered clips.
  const std::map<std::string, std::vector<std::string>> needed{
      {"gongyong1.sprite", {"clip1", "clip5", "clip6", "clip22"}},
      {"buy-1.sprite", {"clip4"}},
      {"map_ui.sprite", {"clip0", "clip1", "clip2", "clip3", "clip4", "clip5"}},
      {"zhujiemian.sprite", {"clip2"}},
      {"lankuang.sprite", {"clip0", "clip1", "clip2", "clip3", "clip4", "clip5", "clip6", "clip7", "clip8", "clip9"}},
      {"renwuyuansu.sprite", {"clip0"}},
      {"gerenziliao.sprite", {"clip0", "clip1", "clip3", "clip4", "clip5"}},
      {"junjie.sprite", {}},
      {"touxiang fang.sprite", {}},
      {"roleinfo.sprite", {"holder", "hpBar", "spBar", "expBar", "skillBtn"}}};
  for (const auto& [file, names] : needed) {
    const Json sprite = plist("ChessBoardRes/sprite/" + file);
    ASSERT_TRUE(sprite.contains("imagePath")) << file;
    std::string image = sprite["imagePath"].get<std::string>();
    // Keeps the part after the last slash. Without a slash, find_last_of gives npos, and npos + 1
    // wraps to 0, so the whole name is kept.
    image = "ChessBoardRes/images/" + image.substr(image.find_last_of('/') + 1);
    const auto [w, h] = pngSize(image);
    ASSERT_GT(w, 0) << file << " needs " << image;
    for (const auto& [clip, rect] : sprite["clipData"].items()) {
      int x = 0, y = 0, cw = 0, ch = 0;
      // A result of 4 means that all four numbers were read, so a rectangle with a missing number
      // or a space before a comma stops the test.
      ASSERT_EQ(std::sscanf(rect.get<std::string>().c_str(), "{%d,%d,%d,%d}", &x, &y, &cw, &ch), 4) << file << " " << clip;
      // The far edge may touch the border: in an image 96 wide, a clip at x = 64 with width 32
      // ends at 96 and passes, while x = 65 fails.
      EXPECT_TRUE(x >= 0 && y >= 0 && cw > 0 && ch > 0 && x + cw <= w && y + ch <= h) << file << " " << clip;
    }
    for (const auto& [name, pieces] : sprite["mapSpriteData"].items()) {
      for (const auto& [clip, piece] : pieces.items()) {
        // Pieces are keyed by clip name, so a key without a clip rectangle has nothing to be cut
        // from.
        EXPECT_TRUE(sprite["clipData"].contains(clip)) << file << " " << name << " shows unknown clip " << clip;
        // A piece without "scale" is drawn at scale 0.
        EXPECT_TRUE(piece.contains("scale") && piece.contains("pos") && piece.contains("anchor") && piece.contains("filp"));
      }
    }
    std::vector<std::string> all = names;
    // These two files need runs of numbered sprites: clip0 to clip16 in the first and clip0 to
    // clip21 in the second.
    if (file == "junjie.sprite") for (int g = 0; g <= 16; ++g) all.push_back("clip" + std::to_string(g));
    if (file == "touxiang fang.sprite") for (int i = 0; i < 22; ++i) all.push_back("clip" + std::to_string(i));
    for (const std::string& name : all) EXPECT_TRUE(sprite["mapSpriteData"].contains(name)) << file << " lacks " << name;
  }
}

TEST(ContentFiles, RoleInformationFrameGivesTheTagPathsAndBarRegions) {
  const Json map = plist("UI/roleInfoFrame.map");
  const std::string layers = map["mapInfo"]["layerNameArray"].get<std::string>();
  std::vector<std::string> names;
  std::stringstream in(layers);
  for (std::string name; std::getline(in, name, ',');) names.push_back(name);
  // The position of a name in this list is the layer's tag, so the order matters as well as the
  // count. The loops below index the names from 0 to 3.
  ASSERT_EQ(names.size(), 4u);
  const Json sprite = plist("ChessBoardRes/sprite/roleinfo.sprite");
  // Layer tag (its index), sprite tag -> the clip it must show exactly.
  const std::map<std::pair<int, int>, std::string> bars{
      {{1, 3}, "{311,362,201,19}"}, {{1, 2}, "{310,381,202,21}"}, {{2, 1}, "{321,420,178,10}"}};
  // The pairs are gathered while walking the map and checked at the end, so the order of entries
  // within a layer has no effect.
  std::set<std::pair<int, int>> tags;
  for (int layer = 0; layer < 4; ++layer) {
    for (const auto& [key, entry] : map["mapLayers"][names[static_cast<std::size_t>(layer)]].items()) {
      const int tag = std::atoi(entry["tag"].get<std::string>().c_str());
      tags.insert({layer, tag});
      const Json& pieces = sprite["mapSpriteData"][entry["mapSpriteName"].get<std::string>()];
      // The bar check below takes the key of the first piece, which is well defined only when
      // there is exactly one.
      ASSERT_EQ(pieces.size(), 1u) << "frame sprites are single pieces";
      const auto bar = bars.find({layer, tag});
      if (bar != bars.end()) {
        // Rectangles are compared as text, so a different spacing fails even when the numbers
        // agree.
        EXPECT_EQ(sprite["clipData"][pieces.begin().key()], bar->second) << key;
      }
    }
  }
  // The loop above skips a bar that is absent from the map. The three bar paths are repeated here
  // so that such a gap is noticed.
  for (const auto& path : {std::pair{0, 0}, std::pair{1, 3}, std::pair{1, 2}, std::pair{2, 1}, std::pair{3, 0}})
    EXPECT_TRUE(tags.count(path)) << path.first << "," << path.second;
}

TEST(ContentFiles, WordListsHoldTheKeysTheScreensRead) {
  // MapSceneWord.plist and mapSceneWord.plist differ only in case, and on a case-sensitive file
  // system both must be present.
  for (const char* file : {"ArenaWord.plist", "DailyPacketWord.plist", "ForgeWord.json", "ForgeWord.plist",
                           "MapSceneWord.plist", "mapSceneWord.plist", "PhysicalWord.plist", "SkillWord.plist",
                           "SuperGiftPacketWord.plist", "TaskWord.plist", "ToolsWord.plist", "TowerWord.json",
                           "TowerWord.plist", "createRoleWord.plist", "customWord.plist", "eventHelpWord.plist",
                           "loadtipword.plist", "lotteryword.plist", "noticeWord.plist", "sellEquWord.plist",
                           "shareWord.plist", "updateWord.plist", "vip.json", "word.plist"})
    EXPECT_TRUE(assetExists(std::string("word/") + file)) << file;

  // value() with an empty default turns a missing key into empty text, so one check covers both a
  // missing and a blank word.
  const Json custom = plist("word/customWord.plist");
  for (const char* key : {"confirm", "cancel", "buy", "no_dia", "charge", "record_error", "load", "sell", "unload",
                          "fire", "atk", "spd", "def", "brk", "avd", "hit", "crt", "sta", "notice"})
    EXPECT_FALSE(custom.value(key, "").empty()) << "customWord.plist " << key;
  const Json words = plist("word/word.plist");
  for (const char* key : {"price", "start", "boss", "return", "hurt", "recover", "mercenary", "money", "box", "tool",
                          "reward", "lass_boss", "fight", "random_event", "lastbossdice"})
    EXPECT_FALSE(words.value(key, "").empty()) << "word.plist " << key;
  // The number of placeholders is checked exactly, so a text with a second "@" fails just as one
  // without it does.
  EXPECT_EQ(count(words.value("getShopItem", ""), "@"), 1u);
  const Json tasks = plist("word/TaskWord.plist");
  for (int kind = 0; kind <= 18; ++kind) EXPECT_TRUE(tasks.contains("taskName_" + std::to_string(kind))) << kind;
  const Json equipment = plist("word/equipmentWord.plist");
  // Only the presence of these keys is required, so a blank text passes. The key "profession-1"
  // goes with profession -1, which the equipment rows use for pieces that suit every profession.
  for (const char* key : {"requireLevel", "requireProfession", "basicAtt", "upgradAtt", "profession-1", "HP", "SP",
                          "MAXATK", "MINATK", "ATK", "SPD", "DEF", "BRK", "CRT", "STA", "AVD", "HIT", "MAX", "suit0",
                          "suit1", "suit2"})
    EXPECT_TRUE(equipment.contains(key)) << "equipmentWord.plist " << key;
  for (int p = 0; p <= 10; ++p) EXPECT_TRUE(equipment.contains("profession" + std::to_string(p)));
  // printf formats and "@" placeholders filled by the screens.
  EXPECT_TRUE(std::regex_match(plist("word/levelUp.plist").value("title", ""), std::regex("[^%]*%d[^%]*")));
  // This sentence needs two placeholders, where most of the others checked here have one.
  EXPECT_EQ(count(plist("word/sellEquWord.plist").value("confrimSell", ""), "@"), 2u);
  const Json arena = plist("word/ArenaWord.plist");
  for (int g = 0; g <= 16; ++g) EXPECT_TRUE(arena.contains("grade" + std::to_string(g))) << g;
  // Both panels read fixed key sets; a misspelt key keeps the count but shows an empty line.
  const Json attributes = table("word/attInforWord.json");
  // The total is 8 names plus their explanation lines: avd has 1, hit and sta have 3 each, and the
  // other five have 2 each, which makes 17, and 8 + 17 = 25. With the loop below, this leaves no
  // room for an unexpected key.
  EXPECT_EQ(attributes.size(), 25u);
  for (const char* name : {"atk", "spd", "def", "brk", "avd", "hit", "crt", "sta"}) {
    EXPECT_FALSE(attributes.value(name, "").empty()) << "attInforWord.json " << name;
    // The line counts must agree with the total above; giving a name another line means changing
    // both.
    const int lines = std::string(name) == "avd" ? 1 : std::string(name) == "hit" || std::string(name) == "sta" ? 3 : 2;
    for (int line = 1; line <= lines; ++line) {
      const std::string key = std::string(name) + "Explain" + std::to_string(line);
      EXPECT_FALSE(attributes.value(key, "").empty()) << "attInforWord.json " << key;
    }
  }
  const Json help = plist("word/skillHelpWord.plist");
  // Five headings plus 5 lines for section 1 and 3 lines for each of the other four sections: 5 +
  // 5 + 12 = 22.
  EXPECT_EQ(help.size(), 22u);
  for (int section = 0; section < 5; ++section) {
    // Headings have even keys and their lines use the odd number that follows. Section 1 has
    // heading "2" and lines "3-1" to "3-5".
    EXPECT_FALSE(help.value(std::to_string(2 * section), "").empty()) << "skillHelpWord.plist section " << section;
    for (int line = 1; line <= (section == 1 ? 5 : 3); ++line) {
      const std::string key = std::to_string(2 * section + 1) + "-" + std::to_string(line);
      EXPECT_FALSE(help.value(key, "").empty()) << "skillHelpWord.plist " << key;
    }
  }
  const Json levelUp = plist("word/levelUp.plist");
  for (const char* key : {"learnedSkill", "specSkill"}) EXPECT_FALSE(levelUp.value(key, "").empty()) << key;
  for (const char* key : {"SendEmail", "OpenUrl"})
    EXPECT_FALSE(plist("word/MapSceneWord.plist").value(key, "").empty()) << "MapSceneWord.plist " << key;
  for (const char* key : {"hideenemy", "gift"}) EXPECT_FALSE(arena.value(key, "").empty()) << "ArenaWord.plist " << key;
  EXPECT_FALSE(plist("word/shop.plist").value("coinWorning", "").empty());
  // The diamond shop, its packs and the reward house.
  const std::pair<const char*, std::vector<std::string>> town[] = {
      {"shop.plist", {"warning", "diamondExchangeWorning", "diamondWorning"}},
      {"buyexp.plist", {"notice", "title1", "title2", "title3", "cnt", "levelWarning", "warning"}},
      {"SuperGiftPacketWord.plist", {"title", "remark", "desc", "price", "row_1", "row_7"}},
      {"DailyPacketWord.plist", {"title", "remark", "desc", "price", "warning", "row_1", "row_8"}},
      {"rewardhouse.plist", {"daily_word2", "gain", "condition", "arena", "task", "rank_word", "level_word"}},
      {"customWord.plist", {"pick", "reward_daily", "reward_request", "reward_rank", "reward_level"}},
      {"noticeWord.plist", {"title", "word1", "word5"}},
      {"updateWord.plist", {"title", "word1", "word2", "word3", "word4", "word5", "word6"}},
      {"customWord.plist", {"newVersion_info"}},
  };
  // The table is a list of pairs and not a map, because customWord.plist appears in it more than
  // once with different keys.
  for (const auto& [file, keys] : town) {
    const Json list = plist(std::string("word/") + file);
    for (const std::string& key : keys) EXPECT_FALSE(list.value(key, "").empty()) << file << " " << key;
  }
  EXPECT_EQ(count(plist("word/buyexp.plist").value("cnt", ""), "@"), 1u);
  EXPECT_EQ(count(plist("word/TowerWord.plist").value("condition", ""), "@"), 1u) << "the opening level";
  EXPECT_FALSE(plist("word/sellEquWord.plist").value("noEqu", "").empty());
  EXPECT_FALSE(table("word/ForgeWord.json").value("splitHelp", "").empty());
  const Json gradeUp = plist("word/gradeUp.plist");
  for (const char* key : {"grade", "rewords", "end"}) EXPECT_TRUE(gradeUp.contains(key)) << "gradeUp.plist " << key;
}

TEST(ContentFiles, NamesAreFreeOfTheSaveSeparators) {
  const Json names = plist("word/mercenaryName.plist");
  // Keys run from 1 to 16, and each holds a comma-separated list of names.
  for (int index = 1; index <= 16; ++index) {
    const std::string list = names.value(std::to_string(index), "");
    ASSERT_FALSE(list.empty()) << "picture index " << index;
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, ',');) {
      // Two commas in a row or a leading comma produce an empty name here. A single trailing comma
      // does not, since getline ends without returning another item.
      EXPECT_FALSE(name.empty()) << index;
      // The comma is not in this set because the list has already been split on it.
      EXPECT_EQ(name.find_first_of(";|(){}^"), std::string::npos) << name;
    }
  }
  const Json test = plist("word/testNames.plist");
  ASSERT_TRUE(test["names"].is_array());
  EXPECT_FALSE(test["names"].empty());
}

TEST(ContentFiles, ActionAndAnimationFilesAreUsable) {
  const Json effect = plist("ChessBoardRes/actions/btnEffect.plist");
  ASSERT_TRUE(effect.contains("runAction"));
  const std::string run = effect["runAction"].get<std::string>();
  // The index is read from the sixth character onwards. A negative number becomes a huge size_t,
  // so the bound check below rejects it too.
  const std::size_t index = static_cast<std::size_t>(std::atoi(run.c_str() + 5));
  ASSERT_LT(index, effect["actions"].size()) << run;
  // Action texts must not have a space after a comma: "1,2" passes and "1, 2" fails.
  for (const auto& action : effect["actions"]) EXPECT_EQ(action.get<std::string>().find(", "), std::string::npos);
  const Json blessing = plist("skill/fangkuang/fkA.act");
  for (const auto& [key, entry] : blessing.items()) {
    // This entry sits beside the others but is not looked up as a texture.
    if (key == "param") continue;
    EXPECT_TRUE(assetExists(entry["texturePath"].get<std::string>())) << key;
  }
  const Json sheet = plist("UIImages/LevelUp/levelup.plist");
  // The texture path is used from the asset root here, while the particle files name theirs
  // relative to their own folder.
  const auto [w, h] = pngSize(sheet["metadata"]["texturePath"].get<std::string>());
  ASSERT_GT(w, 0);
  for (const char* frame : {"lup", "lup2", "light01", "light02", "light03", "light04", "light05", "light06", "light07"}) {
    ASSERT_TRUE(sheet["frames"].contains(frame)) << frame;
    const Json& f = sheet["frames"][frame];
    // Positions and sizes are stored as text. The frame's right edge may equal the sheet's width
    // but not pass it, and the next line holds the bottom edge to the height.
    EXPECT_LE(std::atoi(f["x"].get<std::string>().c_str()) + std::atoi(f["width"].get<std::string>().c_str()), w);
    EXPECT_LE(std::atoi(f["y"].get<std::string>().c_str()) + std::atoi(f["height"].get<std::string>().c_str()), h);
  }
}

TEST(ContentFiles, ParticleFilesAndBoardDecorationSpritesExist) {
  for (const char* file : {"UIImages/LevelUp/yanhua 3.plist", "UIImages/LevelUp/yanhua 5.plist", "UIImages/LevelUp/lvup.plist"}) {
    const Json particles = plist(file);
    ASSERT_TRUE(particles.contains("texturePath")) << file;
    // The particle file names its texture without a folder, so the folder of the particle files is
    // put in front.
    EXPECT_GT(pngSize("UIImages/LevelUp/" + particles["texturePath"].get<std::string>()).first, 0) << file;
  }
  const std::map<std::string, std::string> decorations{
      {"icon", "return"}, {"donghua-light", "clip0"}, {"donghua-star", "clip0"}, {"donghua-zhaozepao", "clip0"},
      {"mapani_flower1", "clip0"}, {"mapani_flower2", "clip0"}, {"mapani_flower3", "clip0"}, {"cas", "clip13"},
      {"mapani_ice_water", "clip0"}, {"donghua-huoshanpao", "clip0"}, {"map_smoke", "clip0"}, {"sea-cao", "clip0"},
      {"sea-paopao", "clip0"}, {"sea-star", "clip0"}, {"fish-1", "clip0"}, {"fish-5", "clip0"}, {"mu", "clip0"}};
  for (const auto& [file, name] : decorations) {
    const Json sprite = plist("ChessBoardRes/sprite/" + file + ".sprite");
    EXPECT_TRUE(sprite["mapSpriteData"].contains(name)) << file;
    // The image name is appended as it stands, with no folder stripped from it, so these sprite
    // files must name a path relative to the images folder.
    EXPECT_GT(pngSize("ChessBoardRes/images/" + sprite.value("imagePath", "")).first, 0) << file;
  }
  EXPECT_GT(pngSize("ChessBoardRes/images/light-1.png").first, 0);
}

TEST(ContentFiles, EveryPropertyListLoadsThroughTheEnginesReader) {
  int lists = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(RQ_ASSET_BUILD_DIR)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = entry.path().string();
    std::ifstream in(path, std::ios::binary);
    // Property lists are recognised by their first bytes because they carry several extensions,
    // among them .sprite, .map and .act. A file shorter than five bytes keeps zero bytes at the
    // end of the buffer and so does not match.
    std::string head(5, '\0');
    in.read(head.data(), 5);
    if (head != "<?xml") continue;
    ++lists;
    // A null result means the reader could not load the file. Other XML in the asset tree would be
    // tested here too, since the opening bytes are the whole test.
    EXPECT_NE(engine::plist::dictionaryWithContentsOfFile(path), nullptr) << path;
  }
  // The loop keeps none of the dictionaries, so the pool can be emptied once the files have been
  // read.
  engine::AutoreleasePool::current().drain();
  // Guards against an empty or wrong build folder, where the loop would otherwise have nothing to
  // fail on.
  EXPECT_GT(lists, 50);
}

// The mixer chooses its music decoder by the extension, so each file must be what its name says.
TEST(ContentFiles, SoundsAreWaveOrMp3AsTheirNamesSay) {
  for (const char* sound : {"sound/sys_sound_effect/UI_click.wav", "sound/sys_sound_effect/UI_cancel.wav",
                            "sound/sys_sound_effect/UI_confirm.wav", "sound/sys_sound_effect/condition_no_reach.mp3",
                            "sound/sys_sound_effect/get_gold.mp3", "sound/sys_sound_effect/task_drop.mp3",
                            "sound/sys_sound_effect/task_complete.mp3", "sound/lUpB.mp3", "sound/lUpE.mp3",
                            "sound/background/fight.mp3", "sound/background/arena.mp3"}) {
    const std::string bytes = readAsset(sound);
    // The size is asserted first because the header checks below read up to byte 11.
    ASSERT_GT(bytes.size(), 44u) << sound;
    if (std::string(sound).ends_with(".wav")) {
      EXPECT_EQ(bytes.substr(0, 4), "RIFF") << sound;
      // In a RIFF file the form type follows the four-byte tag and a four-byte length, so it
      // starts at byte 8.
      EXPECT_EQ(bytes.substr(8, 4), "WAVE") << sound;
    } else {
      // char may be signed, in which case a 0xFF byte would compare as -1; the casts make the
      // comparison work on every platform.
      const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
      // An MP3 opens with an ID3 tag or directly with a frame, whose first eleven bits are set.
      // The second byte 0xFB passes, as 0xFB & 0xE0 is 0xE0.
      EXPECT_TRUE(bytes.substr(0, 3) == "ID3" || (b0 == 0xFF && (b1 & 0xE0) == 0xE0)) << sound << " is not MPEG audio";
    }
  }
}

TEST(ContentFiles, BuiltInDigestsAreThoseOfTheShippedFiles) {
  std::ifstream list(std::string(RQ_ASSET_BUILD_DIR) + "/../generated/content/content_digests.txt");
  ASSERT_TRUE(list) << "the build writes the digest list";
  int tables = 0;
  for (std::string line; std::getline(list, line);) {
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::string file = line.substr(0, tab), digest = line.substr(tab + 1);
    // The digests are compared as text, so the case of the hexadecimal letters has to agree.
    EXPECT_EQ(digest, md5OfAsset(file)) << file;
    // rfind with position 0 can match only at the start of the text, which makes it a prefix test.
    if (file.rfind("ChessBoardRes/sprite/", 0) == 0) {
      ++tables;
      EXPECT_TRUE(std::regex_match(digest, std::regex("[0-9A-F]{32}"))) << file;
    }
  }
  // The loop checks just the files that are listed, so a sprite file dropped from the list would
  // go unnoticed without this exact count.
  EXPECT_EQ(tables, 10);
}

}  // namespace
}  // namespace content_test

// The arena's part of the content pack: its scripts give the tag paths and touch areas the
// screens look up, its metadata files describe every element the screens fill, and its words,
// pictures, sprites and tutorial scripts exist.
#include "tests/save/content/content_pack.h"

#include <gtest/gtest.h>

namespace content_test {
namespace {

// Checks the arena's scripts, metadata, words and pictures against lists of what the screens need,
// without opening a screen. Helpers such as readScript, plist, table and pngSize load one asset,
// and the tests then look for the required names, tags and sizes. Most checks ask only that an
// entry is present, so a pack may hold more than is listed. Tag uniqueness, pair lengths, clip
// bounds and a few picture sizes are checked more strictly. A screen that needs a new element
// should get its entry in these lists too.
TEST(ArenaContent, ScriptsGiveThePagesTheirNodesAndTouchAreas) {
  struct Expected {
    const char* script;
    // A path names a node by the tags leading to it, separated by commas: "3,0,36" is the node
    // tagged 36 below 0 below 3.
    std::vector<std::string> paths;
    std::set<int> touchTags;
  } expected[] = {
      {"script_arena_menu.plist", {"0", "0,0", "0,3", "0,3,1", "1000", "1001"}, {0, 1, 2, 5, 6, 8, 11}},
      {"script_arena_home.plist", {"1", "1,0,6", "1,1,6", "1,2,6", "1,3,4", "1,0,10", "1,2,14"},
       {7, 9, 10, 111, 12, 16, 17, 21, 22, 26}},
      {"script_arena_fight_info.plist", {"2"}, {}},
      {"script_arena_top.plist", {"3", "3,0", "3,0,36", "3,0,39", "3,0,40", "3,0,36,1", "3,0,15", "3,0,185,1", "3,0,200"},
       {14, 15, 16}},
      {"script_arena_fight_friend.plist", {"4"}, {}},
      {"script_arena_fight_friend_info.plist", {"5"}, {}},
      {"script_arena_dia.plist", {"0", "1", "2"}, {1, 2}},
  };
  for (const Expected& e : expected) {
    const Script s = readScript(std::string("UI/uiScript/") + e.script);
    // Counting is enough here because extra paths and touch tags are allowed. A row with an empty
    // touch set checks its paths alone.
    for (const std::string& path : e.paths) EXPECT_TRUE(s.paths.count(path)) << e.script << " " << path;
    for (int tag : e.touchTags) EXPECT_TRUE(s.touchTags.count(tag)) << e.script << " touch " << tag;
  }
  // The versus panel takes its first touch area as cancel and its second as confirm.
  std::vector<std::pair<std::string, std::string>> touches;
  const Json dia = plist("UI/uiScript/script_arena_dia.plist");
  for (const auto& [key, entry] : dia.items())
    if (entry.value("type", "") == "Touch") touches.emplace_back(key, entry.value("touch_tag", ""));
  // Sorted by the entry's key, since the order of the two areas is what counts. The keys compare
  // as text, so "10" would come before "2".
  std::sort(touches.begin(), touches.end());
  // The size has to be certain before the two elements are read by index.
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].second, "1");
  EXPECT_EQ(touches[1].second, "2");
}

TEST(ArenaContent, MetadataDescribesEveryElementTheScreensFill) {
  // Each file is listed with the members that must exist at its top level. Only their presence is
  // checked here; the shape of some is tested further down.
  const std::map<std::string, std::vector<std::string>> needed{
      {"arena_menu_metaData.json",
       {"role_head", "role_name", "role_level", "role_grade", "role_rank", "role_winRatio", "role_gradeText", "role_point",
        "role_nextGrade", "role_nextPoint", "role_curPoint", "role_dia", "role_gold", "word_charge", "word_back", "Params"}},
      {"arena_fight_rival_metaData.json",
       {"role_enemyParam", "role_enemy", "role_enemyLevel", "role_enemyName", "word_RefreshBtn", "word_Refresh",
        "word_Challege", "word_RefreshTime", "word_ScollNum", "word_Scoll", "word_challegeTime", "box1", "box2", "box3",
        "box1_open", "box2_open", "box3_open"}},
      {"arena_top_metaData.json", {"Params", "rankList", "selfRank", "selfName", "selfLevel", "selfValue"}},
      {"arena_record_metaData.json", {"Params", "ChYouSuccess", "ChYouFail", "IChSuccess", "IChFail"}},
  };
  for (const auto& [file, members] : needed) {
    const Json meta = table("UI/uiScript/" + file);
    for (const std::string& member : members) EXPECT_TRUE(meta.contains(member)) << file << " " << member;
  }
  // Builds the names from side and part, such as role_myname and role_engradeValue: two sides with
  // twelve parts each make 24 elements.
  std::vector<std::string> versus;
  for (const char* side : {"my", "en"})
    for (const char* part : {"name", "levelname", "rank", "rankValue", "winInRatio", "winInRatioValue", "point",
                             "pointValue", "grade", "gradeValue", "head", "gradePic"})
      versus.push_back(std::string("role_") + side + part);
  const Json confirm = table("UI/uiScript/arena_confirm_metaData.json");
  std::set<int> tags;
  for (const std::string& element : versus) {
    // An ASSERT, because the next line reads the tag out of this element and a missing one has
    // none to read.
    ASSERT_TRUE(confirm.contains(element)) << element;
    // insert reports false in its second member when the tag is already in the set. Two elements
    // with one tag could not be told apart in a lookup by tag.
    EXPECT_TRUE(tags.insert(confirm[element]["tag"].get<int>()).second) << element << " shares its tag";
  }
  const Json rivalFile = table("UI/uiScript/arena_fight_rival_metaData.json");
  const Json rival = rivalFile["role_enemyParam"];
  // Three lines of five tags describe fifteen places in all, and a line with fewer would leave a
  // place without its tag.
  for (const char* line : {"tagsListLine1", "tagsListLine2", "tagsListLine3"}) EXPECT_EQ(rival[line].size(), 5u) << line;
  EXPECT_EQ(rival["DefeatPos"].size(), 2u);
  const Json topFile = table("UI/uiScript/arena_top_metaData.json");
  const Json params = topFile["Params"];
  // Each of these entries holds two numbers, so a missing or a third value fails.
  for (const char* key : {"listSize", "itemSize", "listPos", "enemyTextPos", "nameLabelPos"}) EXPECT_EQ(params[key].size(), 2u) << key;
}

TEST(ArenaContent, WordsPicturesSpritesAndTutorialScriptsExist) {
  const Json arena = plist("word/ArenaWord.plist");
  std::vector<std::string> keys = {"netError", "RegFailConfirmInfo", "regname_filter", "level", "rank", "winning", "point",
                                   "grade", "tabcolword3", "tabcolword4", "fightbuttonword", "fightlimit", "fightlimit2",
                                   "testNoChanceToChallenge", "testNeedDiamondToChallenge", "refresh", "refresh_word",
                                   "ch_word", "freeremain", "npcName", "HasGettenTreasureFail", "GetTreasureFail"};
  // The upper bound is included, which makes seventeen words, from grade0 to grade16.
  for (int g = 0; g <= 16; ++g) keys.push_back("grade" + std::to_string(g));
  // The empty default makes one check cover two faults: a key that is missing and a key whose text
  // is blank.
  for (const std::string& key : keys) EXPECT_FALSE(arena.value(key, "").empty()) << key;
  const Json custom = plist("word/customWord.plist");
  for (const char* key : {"charge", "back", "no_dia", "spend_dia_for_refresh", "record_error"})
    EXPECT_FALSE(custom.value(key, "").empty()) << key;
  const std::string spend = custom.value("spend_dia_for_refresh", "");
  // Exactly one mark is wanted, so a translation that drops the '@' or repeats it fails.
  EXPECT_EQ(std::count(spend.begin(), spend.end(), '@'), 1);
  const Json words = plist("word/word.plist");
  // Six tips, numbered from 0 to 5 without a gap.
  for (int tip = 0; tip < 6; ++tip) EXPECT_FALSE(words.value("fight_lost" + std::to_string(tip), "").empty()) << tip;

  for (const char* picture :
       {"UIImages/jjc-di.jpg", "UIImages/hong.png", "UIImages/share.png", "UIImages/EXPBack.png", "UIImages/level2.png",
        "UIImages/123.png", "UIImages/vips.png", "UIImages/sbutton.png", "UIImages/jinbaox.png", "UIImages/jinbaox-kai.png",
        "UIImages/yinbaox.png", "UIImages/yinbaox-kai.png", "UIImages/mubaox.png", "UIImages/mubaox-kai.png", "flag/KKK.png",
        "flag/ZZZ.png", "ChessBoardRes/images/fang touxiang.png", "UIImages/teachImages/teach_3.jpg",
        "UIImages/teachImages/arena_bg_1.jpg", "UIImages/teachImages/teach_lv1.png"})
    EXPECT_GT(pngSize(picture).first, 0) << picture;
  EXPECT_EQ(pngSize("UIImages/123.png"), std::make_pair(180, 30)) << "three medals of 60 x 30";
  EXPECT_EQ(pngSize("ChessBoardRes/images/fang touxiang.png"), pngSize("ChessBoardRes/images/touxiang fang.png"))
      << "the grey portraits keep the clip rectangles";

  const Json marks = plist("ChessBoardRes/sprite/jingjichang.sprite");
  // The picture's name is taken from the sprite file itself, so the clips are measured against the
  // image they really refer to.
  const auto [w, h] = pngSize("ChessBoardRes/images/" + marks["imagePath"].get<std::string>());
  for (const char* clip : {"clip9", "clip10", "clip14"}) {
    ASSERT_TRUE(marks["clipData"].contains(clip)) << clip;
    int x = 0, y = 0, cw = 0, ch = 0;
    // The clip is text in the form "{x,y,width,height}". Fewer than four numbers read means
    // another format, and the bounds check would then run on zeros.
    ASSERT_EQ(std::sscanf(marks["clipData"][clip].get<std::string>().c_str(), "{%d,%d,%d,%d}", &x, &y, &cw, &ch), 4);
    // The clip's far edges must lie inside the picture: a clip at x 100 with width 60 needs a
    // picture at least 160 wide.
    EXPECT_TRUE(x + cw <= w && y + ch <= h) << clip;
    // A clip rectangle alone is not enough; the same name has to appear in the sprite map as well.
    EXPECT_TRUE(marks["mapSpriteData"].contains(clip)) << clip;
  }
  // Asking for touch tags is stricter than asking for the file, since a script that loads but has
  // no touch area fails too.
  for (const char* script : {"teach_enter_arena_1.plist", "teach_enter_arena_12.plist", "teach_arena_fightback_1.plist",
                             "teach_arena_10.plist"})
    EXPECT_FALSE(readScript(std::string("UI/teachScript/") + script).touchTags.empty()) << script;
  EXPECT_TRUE(assetExists("sound/background/arena.mp3"));
}

}  // namespace
}  // namespace content_test

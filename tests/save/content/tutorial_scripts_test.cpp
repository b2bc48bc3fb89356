// The tutorials' part of the pack: every script a tutorial step opens exists and can end, every
// "script:" callback leads to a script that exists, and the reward popup and the story screen
// find their pictures, words, sound and heroes.
#include "content_pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace content_test {
namespace {

const std::string kTeachFolder = "UI/teachScript/";

// The scripts the screens open, relative to the tutorial folder.
const std::vector<std::string>& namedScripts() {
  static const std::vector<std::string> names{
      // The main map's base tutorial and its building tutorials.
      "teach_arena_1.plist", "teach_first_reward_1.plist", "teach_first_reward_2_rewardword2.plist",
      "teach_shop_1.plist", "teach_equ_1.plist", "teach_equ_2.plist", "teach_skill_1.plist", "teach_gift_1.plist",
      "teach_gift_2.plist", "task/teach_task_1.plist", "task/teach_task_3.plist", "mercenary/teach_mercenary_1.plist",
      "mercenary/teach_mercenary_2.plist", "cast/teach_cast_1.plist", "cast/teach_cast_4.plist",
      "mercenary/teach_team_enter1.plist",
      // The shop, the tavern, the market and the forge.
      "teach_shop_4.plist", "teach_shop_6.plist", "teach_shop_8.plist", "task/teach_task_enter1.plist",
      "task/teach_task_enter7.plist", "task/teach_task_enter_insert12.plist", "task/teach_task_enter12.plist",
      "mercenary/teach_mercenary_enter1.plist", "mercenary/teach_mercenary_enter3.plist",
      "cast/teach_enter_cast_1.plist", "cast/teach_enter_cast_8.plist", "cast/teach_enter_cast_9.plist",
      "cast/teach_enter_cast_11.plist", "cast/teach_enter_cast_11_1.plist", "cast/teach_enter_cast_12.plist",
      "cast/teach_enter_reset_1.plist", "cast/teach_enter_reset_5.plist", "cast/teach_enter_reset_8.plist",
      "cast/teach_enter_reset_9.plist",
      // The hero, team and skill screens.
      "teach_equ_3.plist", "teach_equ_5.plist", "teach_equ_8.plist", "mercenary/teach_team_enter2.plist",
      "mercenary/teach_team_enter3.plist", "mercenary/teach_team_enter6.plist", "mercenary/teach_team_enter9.plist",
      "teach_skill_3.plist", "teach_skill_4.plist", "teach_skill_8.plist", "teach_skill_10.plist",
      // The arena tutorial scene and the level-up panel.
      "teach_enter_arena_1.plist", "teach_enter_arena_12.plist", "teach_arena_fightback_1.plist",
      "teach_arena_10.plist", "10level_prompt.plist"};
  return names;
}

// The items of a callback text: ";" separates them except inside {...}.
std::vector<std::string> items(const std::string& callBack) {
  std::vector<std::string> out(1);
  int depth = 0;
  for (char c : callBack) {
    if (c == '{') ++depth;
    if (c == '}') --depth;
    if (c == ';' && depth == 0) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

std::vector<std::string> callBacks(const std::string& script) {
  std::vector<std::string> out;
  const Json entries = plist(kTeachFolder + script);
  for (const auto& [key, entry] : entries.items()) {
    if (entry.value("type", "") == "Touch") out.push_back(entry.value("call_back", ""));
  }
  return out;
}

TEST(ContentTutorials, EveryScriptATutorialStepOpensExistsAndHasATouchArea) {
  for (const std::string& name : namedScripts()) {
    ASSERT_TRUE(assetExists(kTeachFolder + name)) << name;
    const Script script = readScript(kTeachFolder + name);
    EXPECT_FALSE(script.touchTags.empty()) << name << ": an overlay without touch areas never ends";
  }
}

TEST(ContentTutorials, EveryScriptCallbackLeadsToAScriptThatExists) {
  int followed = 0;
  const std::filesystem::path root = assetPath(kTeachFolder);
  for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
    if (!file.is_regular_file() || file.path().extension() != ".plist") continue;
    const std::string script = std::filesystem::relative(file.path(), root).generic_string();
    for (const std::string& callBack : callBacks(script)) {
      for (const std::string& item : items(callBack)) {
        if (item.rfind("script:", 0) != 0) continue;
        const std::string argument = item.substr(7);
        const std::size_t comma = argument.find(',');
        ASSERT_NE(comma, std::string::npos) << script << ": " << item;
        const std::string next = argument.substr(0, comma);
        const std::string flag = argument.substr(comma + 1);
        EXPECT_TRUE(assetExists(kTeachFolder + next)) << script << " goes on to the missing " << next;
        EXPECT_TRUE(flag == "0" || flag == "1") << script << ": any other flag just closes the overlay";
        ++followed;
      }
    }
  }
  EXPECT_GT(followed, 0) << "no script callback was found to check";
}

TEST(ContentTutorials, StepsThatTheScreenEndsLetTheirTouchThrough) {
  // No end callback: the screen beneath must get the drag or the press that ends the step.
  const std::vector<std::pair<std::string, std::string>> passing{
      {"teach_equ_5.plist", "pass:0"},           {"teach_skill_8.plist", "pass:0"},
      {"mercenary/teach_team_enter6.plist", "pass:0"}, {"cast/teach_enter_cast_1.plist", "pass:1"},
      {"cast/teach_enter_reset_8.plist", "pass:1"}};
  for (const auto& [script, callBack] : passing) {
    const std::vector<std::string> texts = callBacks(script);
    EXPECT_NE(std::find(texts.begin(), texts.end(), callBack), texts.end()) << script;
  }
  // The forge writes the bonus into this step's text.
  bool placeholder = false;
  const Json forgeStep = plist(kTeachFolder + "cast/teach_enter_cast_9.plist");
  for (const auto& [key, entry] : forgeStep.items()) {
    if (entry.value("fatherTagArray", "") == "2" && entry.contains("initProperty") &&
        entry["initProperty"].value("tag", "") == "3")
      placeholder = entry.value("wordString", "").find('@') != std::string::npos;
  }
  EXPECT_TRUE(placeholder) << "label 2,3 of cast/teach_enter_cast_9.plist holds the \"@\"";
}

TEST(ContentTutorials, RewardPopupAndStoryScreenFindTheirPicturesWordsSoundAndHeroes) {
  for (const char* picture : {"UIImages/win.png", "UIImages/line-big.png", "UIImages/teachImages/reward_2.png",
                              "UIImages/teachImages/reward_3.png", "UIImages/teachImages/reward_4.png",
                              "UIImages/teachImages/reward_5.png", "UIImages/equipIcon/itemIcon8.png",
                              "UIImages/teachImages/teach_frame.png", "UIImages/teachImages/teach_dialog.png"}) {
    EXPECT_GT(pngSize(picture).first, 0) << picture;
  }
  // A tile holds its icon at (54, 69) and its count at (51, 18).
  const auto [tileW, tileH] = pngSize("UIImages/teachImages/reward_2.png");
  EXPECT_TRUE(tileW >= 100 && tileH >= 100) << tileW << " x " << tileH;
  // The tiles reach 112 + half a tile either side of the centre line, the upper rule 368 up.
  const auto [halfW, halfH] = pngSize("UIImages/win.png");
  EXPECT_TRUE(halfW >= 170 && halfH >= 420) << halfW << " x " << halfH;
  for (const char* file : {"UIImages/LevelUp/yanhua 3.plist", "UIImages/LevelUp/yanhua 5.plist",
                           "sound/sys_sound_effect/teach_reward.mp3"}) {
    EXPECT_TRUE(assetExists(file)) << file;
  }
  const Json words = plist("word/customWord.plist");
  for (const char* key : {"confirm", "startword1", "startword2", "startword3", "startword4", "beginword1",
                          "beginword2"}) {
    EXPECT_FALSE(words.value(key, "").empty()) << key;
  }
  for (const char* hero : {"ChessBoardRes/sprite/beginhero1.plist", "ChessBoardRes/sprite/beginhero2.plist"}) {
    const Json dictionary = plist(hero);
    EXPECT_FALSE(dictionary.value("roleName", "").empty()) << hero;
    EXPECT_GT(std::atoi(dictionary.value("curHp", "0").c_str()), 0) << hero << " would enter the fight dead";
  }
}

}  // namespace
}  // namespace content_test

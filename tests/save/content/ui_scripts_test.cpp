// The UI and tutorial scripts name only pictures and sprites that exist, and give the screens
// the tag paths and touch areas they look up.
#include "content_pack.h"

#include <gtest/gtest.h>

namespace content_test {
namespace {

// Paths are tags joined by commas from the outermost node inward, so "100,0,104" means tag 104
// inside tag 0 inside tag 100. They are compared as text, so a node moved to another parent fails
// even if it keeps its own tag.
TEST(ContentScripts, HeroPropertySheetHasItsSlotsButtonsAndTouchAreas) {
  const Script s = readScript("UI/uiScript/script_roleproperty.plist");
  for (int tag : {104, 105, 106, 107, 108, 109, 165, 166, 167, 168, 169, 170, 171, 172, 82})
    EXPECT_TRUE(s.paths.count("100,0," + std::to_string(tag))) << tag;
  // Touch areas are kept apart from the paths, as bare integers, so tags 0 to 2 here say nothing
  // about where a node stands in the tree.
  for (int tag : {0, 1, 2, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25}) EXPECT_TRUE(s.touchTags.count(tag)) << tag;
}

TEST(ContentScripts, SellPanelHasTheConfirmBackBoxesAndTicks) {
  const Script s = readScript("UI/uiScript/script_equ_sell.plist");
  for (int tag : {31, 52, 53, 54, 55, 56, 57, 42, 43, 44, 45, 46}) EXPECT_TRUE(s.paths.count("0,0," + std::to_string(tag))) << tag;
}

TEST(ContentScripts, PopupsAndTutorialPromptHaveTheirReferenceNodes) {
  EXPECT_TRUE(readScript("UI/uiScript/script_panel_attinfor.plist").paths.count("0"));
  EXPECT_TRUE(readScript("UI/uiScript/script_panel_skillhelp.plist").paths.count("0,0,99"));
  const Script prompt = readScript("UI/teachScript/10level_prompt.plist");
  EXPECT_TRUE(prompt.paths.count("2,3"));
  EXPECT_FALSE(prompt.touchTags.empty()) << "a prompt without touch areas never ends";
  bool placeholder = false;
  const Json promptScript = plist("UI/teachScript/10level_prompt.plist");
  // The match is on the tag's text, "3" and not the number. Each matching entry overwrites the
  // flag, so with several entries of tag 3 the last one read decides the result.
  for (const auto& [key, entry] : promptScript.items()) {
    if (entry.contains("initProperty") && entry["initProperty"].value("tag", "") == "3")
      placeholder = entry.value("wordString", "").find('@') != std::string::npos;
  }
  EXPECT_TRUE(placeholder) << "the level goes into the first \"@\" of label 2,3";
  const Json hand = plist("UI/teachScript/cast/teach_enter_cast_7.plist");
  // This has to stop the test: the next line indexes a const Json, where a missing key is not a
  // checked error.
  ASSERT_TRUE(hand.contains("image_hand"));
  EXPECT_TRUE(hand["image_hand"].contains("runAction"));
}

TEST(ContentScripts, TownScreensFindTheNodesAndTouchAreasTheyLookUp) {
  // An empty list in a row makes no checks of that kind; the friend and notice screens are tested
  // for touch area 10 alone.
  struct Expected {
    const char* script;
    std::vector<std::string> paths;
    std::set<int> touchTags;
  } expected[] = {
      {"script_charge.plist",
       {"0,9,0", "0,1,2", "0,2,2", "0,3,2", "0,4,2", "0,5,2", "0,6,2", "0,7,2", "0,0,42", "0,0,43", "0,9,14", "1000",
        "1001", "11", "12", "13", "14", "15", "16", "1801", "1901"},
       {}},
      {"script_buyexp.plist", {"0", "0,6,2", "0,7,2", "0,8,2", "0,10,0", "0,10,4", "1906", "1907", "1908", "1000", "1001"}, {}},
      {"script_map_rewardHouse1.plist", {"8"}, {10}},
      {"script_arena_top.plist", {"3", "3,0"}, {14, 15, 16}},
      {"script_map_friend.plist", {}, {10}},
      {"script_map_notice.plist", {}, {10}},
  };
  for (const Expected& e : expected) {
    const Script s = readScript(std::string("UI/uiScript/") + e.script);
    for (const std::string& path : e.paths) EXPECT_TRUE(s.paths.count(path)) << e.script << " " << path;
    for (int tag : e.touchTags) EXPECT_TRUE(s.touchTags.count(tag)) << e.script << " touch " << tag;
  }
}

TEST(ContentScripts, ArenaRowDescriptionsNameTheirElements) {
  const Json top = table("UI/uiScript/arena_top_metaData.json");
  ASSERT_TRUE(top.contains("rankList"));
  // The rank cells use the fixed layout of the first nine elements.
  EXPECT_GE(top["rankList"]["SeqList"].size(), 9u);
  const Json records = table("UI/uiScript/arena_record_metaData.json");
  // A missing kind ends the test here, before its SeqList is indexed, so the kinds after it go
  // unchecked in that run. The names go into a set because their order does not matter for these
  // rows, unlike the rank cells above.
  for (const char* kind : {"ChYouFail", "ChYouSuccess", "IChSuccess", "IChFail"}) {
    ASSERT_TRUE(records.contains(kind)) << kind;
    std::set<std::string> names;
    for (const auto& name : records[kind]["SeqList"]) names.insert(name.get<std::string>());
    for (const char* element : {"point", "gold", "enemy", "button"}) EXPECT_TRUE(names.count(element)) << kind << " " << element;
  }
}

}  // namespace
}  // namespace content_test

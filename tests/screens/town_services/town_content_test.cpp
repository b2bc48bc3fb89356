// The town's part of the content pack: each screen's script holds the nodes and touch areas the
// screen looks up, and its word lists hold the keys it reads.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/base/dictionary.h"
#include "engine/resources/plist_reader.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "src/core/sprite_files.h"
#include "src/core/touch_rect.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "tests/screens/town_services/town_test_support.h"

namespace town_services_test {
namespace {

// Adds nothing of its own; it gives these tests their suite name while keeping the engine and
// content pack that TownTest sets up, without which no script or word list could be loaded.
class TownContent : public TownTest {};

// Builds each script the way a screen does and then looks up what the screen's code asks for by
// number, so a changed tag in the pack shows up here rather than as a null node in the game.
TEST_F(TownContent, ScriptsHoldTheNodesAndTouchAreasTheScreensUse) {
    struct Case {
        const char* script;
        std::vector<const char*> paths;
        // Compared as a whole set, so an area the script has in excess fails just like a missing
        // one. An empty set, as for the lottery frame, means the script may hold no touch area.
        std::set<int> touchTags;
    };
    // A path is a chain of tags from the root down: "11,0,144" is the node 144 under 0 under 11.
    // When a screen starts to use another node or area, its row here needs the new entry too.
    const Case cases[] = {
        {"script_map_shop.plist", {"11", "11,0,144"}, {10, 101}},
        {"script_map_forge.plist", {"12,0,117", "12,0,116", "12,0,118", "12,0,146", "12,0,138"}, {10, 11, 12, 13}},
        {"script_map_forge_child.plist", {"21,0,20", "21,0,32", "21,0,37", "21,0,38", "21,0,57", "21,0,58", "111"}, {20, 31}},
        {"script_map_tavern_task.plist", {"10,1,0", "10,1,33,0", "10,1,39,0", "10,1,40,0"}, {10, 11, 12, 13}},
        {"script_map_task.plist", {"10,1,0", "10,1,33,0", "10,1,39,0"}, {10, 12, 13}},
        {"script_map_mercenary_market.plist", {"9", "9,0,134,0", "9,0,200"}, {0, 1}},
        {"script_lotteryFrame.plist", {"0,1,0", "0,1,4", "0,3,2", "0,5,3", "0,5,4"}, {}},
        {"script_tower1.plist", {"1000", "1001", "0,0,0"}, {10}},  // the tower reads area 10; the lottery adds its own
    };
    for (const Case& c : cases) {
        const std::string path = std::string("UI/uiScript/") + c.script;
        // Each script gets a fresh root, as several of them use the same tags and a node of one
        // could otherwise stand in for one missing in another. The RefPtr lets go of the tree at
        // the end of the turn.
        engine::RefPtr<engine::Node> root(engine::Node::create());
        Utility::addChildFromScript(root.get(), path);
        for (const char* nodePath : c.paths) {
            EXPECT_NE(Utility::getNodeByTag(root.get(), nodePath, 0), nullptr) << c.script << " " << nodePath;
        }
        TouchRectList areas;
        // Called with the root that already holds the script's nodes, after they were added.
        Utility::addTouchRectFromScript(path, root.get(), areas);
        std::set<int> tags;
        for (const TouchRect& area : areas) {
            // A set keeps one entry per tag, so two areas with the same tag pass as one. The width
            // is checked for each area separately, because an area without width could not be hit.
            tags.insert(area.tag);
            EXPECT_GT(area.rect.size.width, 0) << c.script << " touch " << area.tag;
        }
        EXPECT_EQ(tags, c.touchTags) << c.script;
    }
}

// Only the presence of a text is checked, not its wording, so the lists can be reworded freely as
// long as the keys stay.
TEST_F(TownContent, WordListsHoldTheKeysTheTownReads) {
    struct Case {
        const char* file;
        std::vector<const char*> keys;
    };
    const Case cases[] = {
        {"shop.plist", {"coinWorning", "diamondWorning", "diamondFunWorning", "refreshWord", "refreshButton", "lable0",
                        "lable1", "lable2", "tips1", "tips10"}},
        {"customWord.plist", {"refresh_dia_not_enough", "spend_dia_for_refresh", "no_dia", "no_gold", "choose_box",
                              "peep", "pick", "reset", "startFight", "gold", "diamond", "atk", "sta"}},
        {"word.plist", {"getShopItem", "price", "money", "event_diamond", "mercenary", "tool", "box", "att",
                        "box_reward", "mercenary_reward", "resetLottery_describe", "startFight_describe",
                        "lottery_att_confirm"}},
        {"ForgeWord.plist", {"reforgeDes", "resetDes", "blessDes", "button_reinforce", "button_reset", "button_bless",
                             "button_split", "hadToTop", "resetQ0", "blessQ0", "hadBless", "UseDiaWeaponReforge",
                             "UseDiaArmorReforge", "UseDiaReset", "chance", "splitHadEqu", "splitTip", "splitPage",
                             "splitWeaScr", "splitArmScr", "splitAttScr", "splitScrAmt", "splitTitle", "splitCommit",
                             "splitOver"}},
        {"TaskWord.plist", {"word1", "word2", "tips1", "tips3", "no_task", "giveup_warning", "accept_task",
                            "giveup_task", "reward_task", "auto_complete", "maxtask_same_warning", "maxtask_warning",
                            "complete_warning", "difficulty", "task_content", "task0_content", "task18_content",
                            "task_pro", "completed", "uncomplete", "task_reward"}},
        {"equipmentWord.plist", {"upgradAtt", "ATK", "HP", "SP", "MAX", "MIN", "SPD", "DEF", "BRK", "CRT", "STA", "AVD",
                                 "HIT"}},
        {"mercenaryMarket.plist", {"tips1", "tips2"}},
        {"purchaseWord.plist", {"buy_success", "diamond_unit", "super_gift_packet"}},
    };
    for (const Case& c : cases) {
        engine::Dictionary* words = engine::plist::dictionaryWithContentsOfFile(std::string("word/") + c.file);
        // Fatal, because the list is read through this pointer on the next line. The keys are
        // checked with EXPECT instead, so one run names all the empty ones in a file.
        ASSERT_NE(words, nullptr) << c.file;
        for (const char* key : c.keys) EXPECT_FALSE(words->textForKey(key).empty()) << c.file << " " << key;
    }
    engine::Dictionary* forge = engine::plist::dictionaryWithContentsOfFile("word/ForgeWord.plist");
    ASSERT_NE(forge, nullptr);
    char range[128];
    // This text is itself a printf format for two whole numbers, so it must keep exactly two such
    // places, each followed by a doubled percent sign. A text like "%d%% to %d%%" would give "30%
    // to 35%". Anything beyond 127 characters is cut off.
    std::snprintf(range, sizeof range, forge->textForKey("splitPage").c_str(), 30, 35);
    EXPECT_NE(std::string(range).find("30%"), std::string::npos) << range;
    EXPECT_NE(std::string(range).find("35%"), std::string::npos) << range;
}

// Asks for each entry by sheet and name, as the drawing code does; a name gone from its sheet
// gives no sprite and fails with both names in the message.
TEST_F(TownContent, SpriteSheetsHoldTheEntriesTheTownDraws) {
    const std::pair<const char*, const char*> entries[] = {
        {"lankuang.sprite", "clip10_95"},  // the shop's first tab
        {"gongyong1.sprite", "clip4"},
        {"gongyong1.sprite", "clip5"},
        {"gongyong1.sprite", "clip6"},
    };
    for (const auto& [sheet, entry] : entries) {
        // The RefPtr holds the sprite just for the check and releases it at the end of the turn,
        // as no parent node takes it over.
        engine::RefPtr<engine::Sprite> sprite(Utility::spriteWithSpriteFile(sheet, entry));
        EXPECT_NE(sprite.get(), nullptr) << sheet << " " << entry;
    }
}

}  // namespace
}  // namespace town_services_test

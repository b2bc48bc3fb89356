// Every screen and popup class of the screens, the board, the battle and the widgets (a class of
// those folders that is an engine layer, or an arena tab) is in the gallery, photographed by a
// play-through stage, or named below as not a screen of its own, with the reason. The classes are
// read from the sources, the gallery's pictures from its shoot<T> calls and the play-throughs'
// from their screenshot calls, so a new screen fails here until it is drawn and checked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/screen_layout_check.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = fs::path(RQ_TEST_FIXTURES).parent_path().parent_path();

// Classes that are no screen or popup a player opens, with the reason.
const std::map<std::string, std::string> kNotScreens = {
    {"HubTouchLayer", "the base of the main map's layers, never made itself"},
    {"HubMapLayer", "the base of the land and sea maps, never made itself"},
    {"UILayer", "the main map's head-up layer, on every picture of the main map"},
    {"ShortcutBarLayer", "the main map's shortcut bar, on every picture of the main map"},
    {"RQArenaChallengeTab", "the base of the rivals, records and rankings tabs, never made itself"},
    {"RQArenaPromptLayer", "the base of the arena's dialogs, never made itself"},
    {"ScreenPopup", "the base of the town's popups, never made itself"},
    {"SettlementLayer", "the base of the fight results, never made itself"},
    {"RQListItem", "the base of the list rows, never made itself"},
    {"RQTouchListItem", "the base of the touch rows, never made itself"},
    {"RQEquItem", "a row of an equipment list, drawn inside the screens that list pieces"},
    {"RQEquipListItem", "a row of the bag and shop lists, drawn inside the screens that list pieces"},
    {"RQMercenaryListItem", "a row of the team and market lists, drawn inside those screens"},
    {"RQSeqListItem", "a row of the task and record lists, drawn inside those screens"},
    {"RQShopListItem", "a row of the shop's lists, drawn inside the shop"},
    {"RQListWidget", "the scrolling list inside the screens that list things"},
    {"ScrollLayer", "the scrolling strip inside the class transfer and the skills"},
    {"ScorllTextLayer", "the scrolling text inside the fight's log and the tower entry"},
    {"LogOutputLayer", "the board's log panel, on every picture of the board"},
    {"RQInforWidget", "a tooltip strip of the widgets, inside the popups that show it"},
};

// Classes a play-through photographs, with the stage that shows them.
const std::map<std::string, std::string> kPlayThroughStages = {
    {"PlayFakeScreen", "logo"},
    {"MainMenuLayer", "main_menu"},
    {"CreateRoleLayer", "role_creation"},
    {"MainMapLayer", "main_map"},
    {"VostrelundLayer", "main_map"},
    {"PromptFrameLayer", "arena_prompt"},
    {"ChessBoard", "board"},
    {"BattleLayer", "fight_result"},
    {"ChessBoardResultLayer", "fight_result"},
    {"MapResultLayer", "map_result"},
    {"TowerResultLayer", "tower_fight_result"},
    {"ArenaResultLayer", "arena_result"},
    {"RegisterLayer", "arena_name"},
    {"RQArenaPromptScriptLayer", "arena_versus"},
    {"RQRoleProperty", "market_sheet"},
    {"TransferLayer", "class_transfer"},
    {"MapTowerEntryLayer", "tower_entry"},
    {"MapTowerLayer", "tower_floor"},
    {"ChargeLayer", "diamond_shop"},
    {"BuyExpLayer", "exp_packs"},
    {"MapTavernTaskLayer", "tavern"},
    {"RQEquipInforPanel", "shop_piece"},
    {"RQLevelUpPanel", "tutorial_level_up"},
    {"PrizeLayer", "tutorial_reward"},
    {"TeachLayer", "tutorial_shop"},
    {"TeachTmpLayer", "tutorial_arena"},
    {"ConfirmLayer", "forge_price"},
};

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> sourcesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
    return files;
}

// Every class of the sources below src/ with its bases (as written, qualified names kept), and
// the folder it is declared in.
struct ClassInfo {
    std::vector<std::string> bases;
    std::string folder;
};

std::map<std::string, ClassInfo> classesOfSources() {
    static const std::regex declaration(R"((?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;()]+)\{)");
    static const std::regex base(R"((?:public|protected|private|virtual|\s)*([\w:]+))");
    std::map<std::string, ClassInfo> classes;
    for (const fs::path& file : sourcesBelow(kSourceRoot / "src")) {
        const std::string text = readText(file);
        for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
            ClassInfo& info = classes[(*it)[1]];
            info.folder = fs::relative(file.parent_path(), kSourceRoot).string();
            std::stringstream bases((*it)[2].str());
            for (std::string one; std::getline(bases, one, ',');) {
                std::smatch name;
                if (std::regex_search(one, name, base)) info.bases.push_back(name[1]);
            }
        }
    }
    return classes;
}

bool isScreenClass(const std::string& name, const std::map<std::string, ClassInfo>& classes, int depth = 0) {
    if (name == "engine::Layer" || name == "engine::LayerColor" || name == "RQArenaTab") return true;
    const auto found = classes.find(name);
    if (found == classes.end() || depth > 20) return false;
    for (const std::string& base : found->second.bases) {
        if (isScreenClass(base, classes, depth + 1)) return true;
    }
    return false;
}

bool inScannedFolder(const std::string& folder) {
    for (const char* prefix : {"src/screens", "src/board", "src/battle", "src/widgets"}) {
        if (folder.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

// The screen classes of the four folders, read from the sources.
std::set<std::string> screenClasses() {
    const std::map<std::string, ClassInfo> classes = classesOfSources();
    std::set<std::string> screens;
    for (const auto& [name, info] : classes) {
        if (inScannedFolder(info.folder) && (name == "RQArenaTab" || isScreenClass(name, classes))) screens.insert(name);
    }
    return screens;
}

// What a set of test sources calls with the pattern's first group.
std::set<std::string> namesCalled(const fs::path& folder, const std::regex& call) {
    std::set<std::string> names;
    for (const fs::path& file : sourcesBelow(folder)) {
        const std::string text = readText(file);
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
}

TEST(GalleryScan, EveryScreenAndPopupClassIsPhotographedOrExcludedWithAReason) {
    const std::set<std::string> screens = screenClasses();
    ASSERT_GT(screens.size(), 40u) << "the sources were not read from " << kSourceRoot;
    const std::set<std::string> shot =
        namesCalled(kSourceRoot / "tests/host/gallery", std::regex(R"(shoot(?:Tab)?<(\w+)>\()"));
    const std::set<std::string> stages = namesCalled(
        kSourceRoot / "tests", std::regex(R"re((?:(?:screenshot|show|stage)\(|return )"(\w+)")re"));
    for (const std::string& name : screens) {
        const bool inGallery = shot.count(name) > 0;
        const auto stage = kPlayThroughStages.find(name);
        const bool photographed = stage != kPlayThroughStages.end() && stages.count(stage->second) > 0;
        EXPECT_TRUE(inGallery || photographed || kNotScreens.count(name) > 0)
            << name << " is a screen or popup class that is neither drawn and checked nor excluded with a reason";
        EXPECT_FALSE(inGallery && kNotScreens.count(name) > 0) << name << " is both in the gallery and excluded";
    }
    // The lists name only classes that are there, and only stages a play-through draws.
    for (const auto& [name, reason] : kNotScreens) EXPECT_TRUE(screens.count(name)) << name << " (excluded) is gone";
    for (const auto& [name, stage] : kPlayThroughStages) {
        EXPECT_TRUE(screens.count(name)) << name << " (play-through) is gone";
        EXPECT_TRUE(stages.count(stage)) << "no play-through stage " << stage;
    }
}

// An allowance is judged only on the stages it names, so each must name at least one, and each a
// stage a test draws: a gallery shot or play-through stage named in the tests' sources, a tutorial
// step ("TUTORIAL_NN_SCRIPT") whose script the pack holds, or a screenshot test.
TEST(GalleryScan, EveryAllowanceNamesStagesThatAreDrawn) {
    const std::set<std::string> named = namesCalled(kSourceRoot / "tests/host", std::regex(R"re("(\w+)")re"));
    const std::set<std::string> screenshots =
        namesCalled(kSourceRoot / "tests/host/render", std::regex(R"re(TEST_F\((\w+, \w+)\))re"));
    std::set<std::string> stepScripts;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / "assets/UI/teachScript")) {
        if (entry.path().extension() == ".plist") stepScripts.insert(entry.path().stem().string());
    }
    ASSERT_FALSE(stepScripts.empty());
    const std::regex step(R"(([a-z]+)_\d\d_(\w+))");
    for (const screen_layout::Allowance& allowance : screen_layout::allowances()) {
        EXPECT_FALSE(allowance.stages.empty()) << allowance.path << " is allowed on no stage";
        for (const std::string& stage : allowance.stages) {
            const std::string name = stage.substr(stage.rfind('/') + 1);
            std::smatch parts;
            bool drawn = false;
            if (stage.rfind("play_through/tutorials/", 0) == 0)
                drawn = std::regex_match(name, parts, step) && stepScripts.count(parts[2]) > 0;
            else if (stage.rfind("gallery/", 0) == 0 || stage.rfind("play_through/", 0) == 0)
                drawn = named.count(name) > 0;
            else if (stage.rfind("render/", 0) == 0 && name.find('.') != std::string::npos)
                drawn = screenshots.count(name.substr(0, name.find('.')) + ", " + name.substr(name.find('.') + 1)) > 0;
            EXPECT_TRUE(drawn) << allowance.path << ": no test draws the stage " << stage;
        }
    }
}

}  // namespace

// The board's part of the content pack against the rules the board reads it by: every map of the
// map file table is shipped with its digest, has its way-point layer, one start and one last
// boss, and leads from the start to the last boss along every branch without turning back; every
// effect that the turn waits for ends exactly once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/content_digests.h"
#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "engine/base/ref.h"
#include "engine/base/string_object.h"
#include "engine/resources/plist_reader.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/shared_constants.h"

namespace {

// Reads the built asset tree in two ways: parsed by the engine's plist reader where structure
// matters, and as raw text where it is enough to count a word. The map test runs each map through
// checkMap, which returns its first complaint as text, so comparing with "" both tests the map and
// prints the reason. The effect test adds up the end calls over the files that make up one effect.
// Parsed dictionaries are never released by hand, so they need the fixture's pool around them.
const std::string kAssets = std::string(RQ_ASSET_BUILD_DIR) + "/";

// A file that cannot be opened gives "", which callers have to tell apart from a count of zero
// themselves.
std::string readText(const std::string& relative) {
    std::ifstream in(kAssets + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts matches that do not overlap: "aa" is found twice in "aaaa". The searched text must not be
// empty, since the search would then never move on.
int countOf(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

using Cell = std::pair<int, int>;

// Fractions are cut off by the cast. Whole numbers make the cell usable as a map key and exact to
// compare.
Cell cellOf(const std::string& text) {
    const engine::Point p = GameTools::pointFromString(text);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

// One way point of a map. Its own cell is not stored here, because it is the key under which
// checkMap files it.
struct Way {
    int eventId = 0;
    int tag = 0;
    std::vector<Cell> next;
};

// What is wrong with one map file, "" when nothing.
std::string checkMap(const std::string& name) {
    engine::Dictionary* map = engine::plist::dictionaryWithContentsOfFile(kAssets + "ChessBoardRes/map/" + name);
    if (map == nullptr) return "cannot be read";
    const engine::Dictionary* info = map->dictionaryForKey("mapInfo");
    const engine::Dictionary* walk = map->dictionaryForKey("walkWay");
    const engine::Dictionary* layers = map->dictionaryForKey("mapLayers");
    if (!info || !walk || !layers) return "lacks mapInfo, walkWay or mapLayers";
    const std::vector<std::string> layerNames = GameTools::splitString(info->textForKey("layerNameArray"), ",");
    // The third name is read next, so a shorter list has to be turned away first.
    if (layerNames.size() < 3) return "has fewer than three layers";
    const engine::Dictionary* wayLayer = layers->dictionaryForKey(layerNames[2]);
    if (wayLayer == nullptr) return "has no way-point layer";
    // Tags found in the way-point layer. Each way point must find its own tag here, which ties the
    // walking data to a square on the board.
    std::set<int> spriteTags;
    for (const auto& [key, value] : *wayLayer) {
        if (const auto* entry = dynamic_cast<const engine::Dictionary*>(value.get())) spriteTags.insert(GameTools::intForKey("tag", entry));
    }

    std::map<Cell, Way> ways;
    std::set<int> tags;
    // Outside any board; the same value later stands for "came from nowhere" at the start.
    Cell start{-1, -1};
    Cell lastBoss{-1, -1};
    int starts = 0;
    int lastBosses = 0;
    for (const auto& [key, value] : *walk) {
        const auto* entry = dynamic_cast<const engine::Dictionary*>(value.get());
        if (entry == nullptr) return "has a way point that is no dictionary";
        const Cell cell = cellOf(entry->textForKey("curPoint"));
        Way way;
        way.eventId = GameTools::intForKey("eventId", entry);
        way.tag = GameTools::intForKey("tag", entry);
        if (const auto* next = entry->objectAs<engine::Array>("nextPoint")) {
            for (std::size_t i = 0; i < next->count(); ++i) {
                if (const auto* text = next->objectAs<engine::String>(i)) way.next.push_back(cellOf(text->getString()));
            }
        }
        if (way.eventId < 0 || way.eventId > 16) return "uses event id " + std::to_string(way.eventId);
        if (!tags.insert(way.tag).second) return "repeats way-point tag " + std::to_string(way.tag);
        if (!spriteTags.count(way.tag)) return "has no square sprite for way point " + std::to_string(way.tag);
        // Has to come before the way point is stored, as the assignment below would silently
        // replace the earlier one on that cell.
        if (ways.count(cell)) return "has two way points on one cell";
        // The comma keeps both steps under the condition. With several starts the last one read is
        // kept, but the count then rejects the map.
        if (way.eventId == 1) ++starts, start = cell;
        if (way.eventId == 11) ++lastBosses, lastBoss = cell;
        ways[cell] = way;
    }
    if (ways.size() < 3) return "has fewer than three way points";
    if (starts != 1 || lastBosses != 1) return "needs one start and one last boss";
    if (ways[start].next.empty()) return "has a start that leads nowhere";

    // Every branch from the start ends at the last boss: no dead end, no loop, no step back.
    std::map<Cell, int> state;  // 1 on the path, 2 done
    std::string fault;
    // Depth-first walk along the branches; a std::function, so that the lambda can call itself.
    // Branches may split and meet again: with A to B and C, and both to D, D is already done when
    // C reaches it and is skipped. Only a cell still on the current path means a loop.
    std::function<void(Cell, Cell)> visit = [&](Cell cell, Cell from) {
        if (!fault.empty() || state[cell] == 2) return;
        if (state[cell] == 1) {
            fault = "loops back at a way point";
            return;
        }
        state[cell] = 1;
        const Way& way = ways[cell];
        // A last boss with a way onward fails too, since that way could only loop or end at some
        // other cell.
        if (way.next.empty() && cell != lastBoss) fault = "has a dead end before the last boss";
        for (const Cell& next : way.next) {
            if (!ways.count(next)) fault = "leads to a cell without a way point";
            if (next == from) fault = "leads back the way it came";
            // Steps go to a side neighbour: (2,3) to (2,4) gives 0 + 1 = 1, while the diagonal
            // (3,4) gives 2.
            if (std::abs(next.first - cell.first) + std::abs(next.second - cell.second) != 1) fault = "jumps between cells";
            // Only a step without fault is followed, so the lookup by cell never adds an empty way
            // point to the map.
            if (fault.empty()) visit(next, cell);
        }
        // Set only after all branches below are walked; setting it earlier would hide loops.
        state[cell] = 2;
    };
    visit(start, {-1, -1});
    if (!fault.empty()) return fault;
    if (state[lastBoss] != 2) return "never reaches the last boss";
    return "";
}

// The files read here are dropped with the test's own pool.
class BoardPack : public ::testing::Test {
protected:
    void SetUp() override { engine::AutoreleasePool::push(); }
    void TearDown() override { engine::AutoreleasePool::pop(); }
};

TEST_F(BoardPack, EveryMapOfTheTableIsShippedWithItsDigestAndPlayableToTheLastBoss) {
    const std::vector<std::string> names = boardMapNames();
    ASSERT_EQ(names.size(), 46u);
    int row = 0;
    int digests = 0;
    for (const auto& cells : sMapFileTable) {
        // Rows past the seventeenth are not looked up in the digest table; the total of 46 below
        // shows that no map was left out that way.
        for (int column = 0; column < 3 && row < 17; ++column) {
            if (*cells[column] == '\0') continue;
            // Looks at the length of the digest only, not at whether it fits the file.
            EXPECT_EQ(std::string(rq_content::kMapFileDigests[row][column]).size(), 32u) << cells[column];
            ++digests;
        }
        ++row;
    }
    EXPECT_EQ(digests, 46);
    std::vector<int> lengths;
    for (const std::string& name : names) {
        EXPECT_EQ(checkMap(name), "") << name;
        // Counted in the raw text, one key for each way point.
        lengths.push_back(countOf(readText("ChessBoardRes/map/" + name), "<key>curPoint</key>"));
        // Detours come and go from one level to the next; over eight levels the way grows.
        if (lengths.size() > 8) {
            // With nine lengths collected, index 9 - 9 = 0 is used, so the ninth map is held
            // against the first, the tenth against the second, and so on.
            EXPECT_GT(lengths.back(), lengths[lengths.size() - 9]) << name << ": the maps grow with the level";
        }
    }
}

// Zero end calls stall the turn; two advance it twice.
TEST_F(BoardPack, EveryEffectTheTurnWaitsForEndsExactlyOnce) {
    const std::string actions = "ChessBoardRes/actions/";
    const struct {
        const char* what;
        std::vector<std::string> files;
        // Total over all files of the row, not per file: the two box files together hold a single
        // call.
        int endCalls;
    } effects[] = {
        {"box", {"boxEffectSprite1.plist", "boxEffectSprite.plist"}, 1},
        {"blessing", {"blessEffectSprite1.plist", "blessEffectSprite2.plist"}, 1},
        {"recovery", {"recoverEffectSprite1.plist", "recoverEffectSprite2.plist"}, 1},
        {"teleport departure", {"passEffectSprite1.plist", "passEffectSprite2.plist", "passBeforeShoeAct.plist"}, 1},
        {"teleport arrival", {"passAfterShoeAct.plist"}, 1},
        {"boss squares", {"small_boss_effect.plist", "big_boss_effect.plist", "boss_icon_Effect.plist"}, 0},
        {"die 1", {"shakeDiceAct1.plist"}, 1}, {"die 2", {"shakeDiceAct2.plist"}, 1}, {"die 3", {"shakeDiceAct3.plist"}, 1},
        {"die 4", {"shakeDiceAct4.plist"}, 1}, {"die 5", {"shakeDiceAct5.plist"}, 1}, {"die 6", {"shakeDiceAct6.plist"}, 1},
    };
    for (const auto& effect : effects) {
        int calls = 0;
        for (const std::string& file : effect.files) {
            const std::string text = readText(actions + file);
            // Without this, a missing file would count as zero calls and let the boss squares
            // pass.
            EXPECT_FALSE(text.empty()) << file;
            calls += countOf(text, "ActOver(");
        }
        // Stands outside the file loop because only the sum is fixed; which file of the row makes
        // the call is left open.
        EXPECT_EQ(calls, effect.endCalls) << effect.what;
    }
    // The event animations end through the board's own delay: they carry a duration.
    for (const char* name : {"xyzA.act", "BossA.act", "zzA.act", "zfA.act", "fA.act", "xjA.act", "zlA.act"}) {
        engine::Dictionary* animation = engine::plist::dictionaryWithContentsOfFile(kAssets + "ChessBoardRes/event_effect/" + name);
        ASSERT_NE(animation, nullptr) << name;
        const engine::Dictionary* param = animation->dictionaryForKey("param");
        ASSERT_NE(param, nullptr) << name;
        EXPECT_GT(std::stof(param->textForKey("time", "0")), 0.0f) << name;
        // An end call here would come on top of the one after the delay. The word is searched
        // without its bracket, so a bare mention fails as well.
        EXPECT_EQ(countOf(readText(std::string("ChessBoardRes/event_effect/") + name), "ActOver"), 0) << name;
    }
}

}  // namespace

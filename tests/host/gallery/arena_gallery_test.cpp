// The gallery of the arena for a registered hero at the top of the game, against the loopback
// server: its three pages (rivals, records, rankings) and its general confirm box; the main map's
// top list, the rank tab under another host, is in the hub's gallery.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/net/net_manager.h"
#include "src/save/rq_user_default.h"
#include "src/screens/arena/arena_common.h"
#include "src/screens/arena/arena_layer.h"
#include "src/screens/arena/rank_tab.h"
#include "src/screens/arena/record_tab.h"
#include "src/screens/arena/rivals_tab.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/prompt_layer.h"
#include "src/widgets/seq_list_item.h"
#include "tests/host/gallery/gallery_bed.h"

namespace {

using gallery::onStage;

class ArenaGallery : public gallery::GalleryTest {
protected:
    // The arena entered as a registered player, settled on its first page.
    ArenaLayer* enterArena() {
        richHero();
        registerOnServer();
        harness->runScene(ArenaLayer::scene());
        ArenaLayer* arena = front_test::screenOnStage<ArenaLayer>();
        if (arena == nullptr || !settles(arena)) return nullptr;
        return arena;
    }
    bool settles(ArenaLayer* arena) {
        const bool settled = stepUntil([&] { return arena->getCurrentTab() != nullptr && arena->getAgent() == nullptr && !isConneting; });
        harness->advance(0.5f);
        return settled;
    }
    // The page opened as a player does, by a tap on its button ("0,0,10" to "0,0,12"); the page
    // button's rectangle in window points.
    engine::Rect tapPageButton(ArenaLayer* arena, int page) {
        const engine::Rect button = Utility::getNodeRectInScreen(arena, {}, "0,0," + std::to_string(10 + page), 0);
        arena->handleTouchAt({button.getMidX(), button.getMidY()});
        harness->advance(0.5f);
        return button;
    }
    // The selection marker: the one picture beside the page buttons under the menu's panel.
    static engine::Node* pageMarker(ArenaLayer* arena) {
        engine::Node* panel = Utility::getNodeByTag(arena, "0,0", 0);
        if (panel == nullptr) return nullptr;
        for (engine::Node* child : panel->getChildren()) {
            if (child->getTag() < 10 || child->getTag() > 12) return child;
        }
        return nullptr;
    }
    // The marker stands on the button of the page on show, wholly inside it.
    void expectMarkerOn(ArenaLayer* arena, engine::Rect button, const std::string& page) {
        engine::Node* marker = pageMarker(arena);
        ASSERT_NE(marker, nullptr) << page;
        EXPECT_TRUE(marker->isVisible()) << page;
        const engine::Rect at = worldRectOf(*marker);
        EXPECT_TRUE(button.containsPoint({at.getMinX(), at.getMinY()}) && button.containsPoint({at.getMaxX(), at.getMaxY()}))
            << page << ": the page marker at (" << at.getMidX() << ", " << at.getMidY() << ") is off the page's button";
    }
    // The label texts under a node, depth first.
    static void labelTexts(engine::Node* node, std::vector<std::string>& texts) {
        if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) texts.push_back(label->getString());
        for (engine::Node* child : node->getChildren()) labelTexts(child, texts);
    }
    // The arena drawn as "name" once its page is the tab's.
    template <class Tab>
    void shootTab(ArenaLayer* arena, const std::string& name) {
        EXPECT_NE(dynamic_cast<Tab*>(arena->getCurrentTab()), nullptr) << name;
        shoot<ArenaLayer>(name);
    }
};

// The rivals' portraits, and the sheet their grey copies are made from, carry the profession's
// letters on a disc of 22 pixels' radius (their picture description); the letters must stay on it.
TEST(ArenaPortraits, ProfessionLettersStayOnTheirDisc) {
    constexpr float kDiscRadius = 22;
    constexpr float kLettersHeight = 14;  // the smaller words above the disc (12 high) name the sex
    int letters = 0;
    for (const auto& file : std::filesystem::directory_iterator(RQ_PICTURE_WORDS_DIR)) {
        std::ifstream in(file.path());
        for (std::string line; std::getline(in, line);) {
            // "path x y w h", the path may hold spaces.
            std::string rest;
            for (const char* path : {"ChessBoardRes/images/touxiang fang.png ", "ChessBoardRes/images/fang touxiang.png "}) {
                if (line.rfind(path, 0) == 0) rest = line.substr(std::string(path).size());
            }
            if (rest.empty()) continue;
            std::istringstream box(rest);
            float x = 0, y = 0, w = 0, h = 0;
            ASSERT_TRUE(box >> x >> y >> w >> h) << line;
            if (h < kLettersHeight) continue;
            ++letters;
            const float chord = 2 * std::sqrt(kDiscRadius * kDiscRadius - (h / 2) * (h / 2));
            EXPECT_LE(w, chord) << line << ": the letters run off their disc";
        }
    }
    EXPECT_GT(letters, 0);
}

TEST_F(ArenaGallery, ItsThreePagesAndItsConfirmBox) {
    ArenaLayer* arena = enterArena();
    ASSERT_NE(arena, nullptr);
    shootTab<RQArenaRivalsTab>(arena, "arena_rivals");
    expectMarkerOn(arena, Utility::getNodeRectInScreen(arena, {}, "0,0,10", 0), "rivals");
    // A hero without arena battles reads a ratio of 0, not a bare "%".
    std::vector<std::string> texts;
    labelTexts(arena, texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "0%"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "%"), texts.end());
    // Each rival's name stays as wide as its own cell (slots 10 to 14 of each line, names from tag 240),
    // clear of the cells beside it.
    for (int line = 0; line < 3; ++line) {
        for (int k = 0; k < 5; ++k) {
            const std::string at = "1," + std::to_string(line) + ",";
            const engine::Rect name = Utility::getNodeRectInScreen(arena, {}, at + std::to_string(240 + line * 5 + k), 0);
            const engine::Rect cell = Utility::getNodeRectInScreen(arena, {}, at + std::to_string(10 + k), 0);
            ASSERT_GT(name.size.width, 0) << "line " << line << " slot " << k;
            EXPECT_GE(name.getMinX(), cell.getMinX()) << "line " << line << ": name " << k << " runs left of its cell";
            EXPECT_LE(name.getMaxX(), cell.getMaxX()) << "line " << line << ": name " << k << " runs right of its cell";
        }
    }

    std::string text = Utility::getWordWithFile("customWord.plist", "spend_dia_for_refresh");
    if (auto at = text.find('@'); at != std::string::npos) text.replace(at, 1, "20");
    arena::showConfirmBox(arena, text, nullptr, arena::kBoxWidth, arena::kBoxHeight, 49);
    harness->advance(0.5f);
    shoot<RQGenralConfirmLayer>("arena_confirm");
    arena->removeChildByTag(10086);

    // One record of each kind: a revenge row, a plain name of the ladder and the largest gold figure.
    server->setReply("Battle", R"({"s" : [
        {"attack" : "Wolfgangerik", "defend" : "Maximilianus", "win" : "1", "point" : "30", "gold" : "0", "vip" : "0"},
        {"attack" : "Bartholomeus", "defend" : "Maximilianus", "win" : "0", "point" : "25", "gold" : "0", "vip" : "0"},
        {"attack" : "Maximilianus", "defend" : "Konstantinos", "win" : "1", "point" : "40", "gold" : "29984", "vip" : "1"},
        {"attack" : "Maximilianus", "defend" : "Ladder player", "win" : "0", "point" : "20", "gold" : "120", "vip" : "0"}]})");
    const engine::Rect recordsButton = tapPageButton(arena, 1);
    ASSERT_TRUE(settles(arena));
    shootTab<RQRecordTab>(arena, "arena_records");
    expectMarkerOn(arena, recordsButton, "records");
    // The revenge row's caption stands on its button, clear of the button's rounded ends.
    auto* records = dynamic_cast<RQRecordTab*>(arena->getCurrentTab());
    ASSERT_NE(records, nullptr);
    ASSERT_NE(records->getList(), nullptr);
    int revengeButtons = 0;
    for (int k = 0; k < records->getList()->getListSize(); ++k) {
        auto* row = dynamic_cast<RQSeqListItem*>(records->getList()->getListItem(k));
        engine::Sprite* button = row != nullptr ? row->registeredSprite("button") : nullptr;
        if (button == nullptr || button->getChildren().empty()) continue;
        ++revengeButtons;
        const engine::Rect plate = worldRectOf(*button);
        const engine::Rect caption = worldRectOf(*button->getChildren().front());
        constexpr float kClearOfEnds = 8;
        EXPECT_GE(caption.getMinX() - plate.getMinX(), kClearOfEnds) << "\"Revenge\" runs to its button's left end";
        EXPECT_GE(plate.getMaxX() - caption.getMaxX(), kClearOfEnds) << "\"Revenge\" runs to its button's right end";
        EXPECT_NEAR(caption.getMidY(), plate.getMidY(), 2) << "\"Revenge\" stands off its button's middle";
    }
    EXPECT_EQ(revengeButtons, 1) << "one record of a challenger who won";

    // Lines with every column filled at its widest: top level, top points, a VIP badge.
    server->setReply("Rank3", R"({"s" : {"m" : "1", "vip" : "", "a" : [
        {"name" : "Maximilianus", "vip" : "3,0,0,0", "level" : "70", "value" : "59999", "career" : "0", "sex" : "0", "grade" : "15", "country" : ""},
        {"name" : "Wolfgangerik", "vip" : "0,0,0,0", "level" : "70", "value" : "58888", "career" : "4", "sex" : "1", "grade" : "15", "country" : "ZZZ"},
        {"name" : "Bartholomeus", "vip" : "", "level" : "69", "value" : "57777", "career" : "2", "sex" : "0", "grade" : "14", "country" : ""},
        {"name" : "Konstantinos", "vip" : "1,1,1,1", "level" : "68", "value" : "56666", "career" : "3", "sex" : "1", "grade" : "14", "country" : ""}]}})");
    const engine::Rect rankingsButton = tapPageButton(arena, 2);
    ASSERT_TRUE(settles(arena));
    shootTab<RQRankTab>(arena, "arena_rankings");
    expectMarkerOn(arena, rankingsButton, "rankings");
    // A line's flag carries no word or sign: beside the name it would read as a button.
    for (const char* flag : {"flag/KKK.png", "flag/ZZZ.png"}) {
        EXPECT_EQ(screen_layout::pictureParts().words.count(flag), 0u) << flag << " carries words";
    }
    // The rankings panel leaves the arena's own buttons uncovered: a tap on the panel reaches none.
    engine::Node* panel = Utility::getNodeByTag(arena, "3,0", 0);
    ASSERT_NE(panel, nullptr);
    const engine::Rect panelRect = worldRectOf(*panel);
    for (const char* button : {"0,20", "0,21", "0,22", "0,23"}) {
        const engine::Rect at = Utility::getNodeRectInScreen(arena, {}, button, 0);
        ASSERT_GT(at.size.width, 0) << button;
        EXPECT_FALSE(at.intersectsRect(panelRect)) << "the rankings panel lies over the arena's button " << button;
    }
}

}  // namespace

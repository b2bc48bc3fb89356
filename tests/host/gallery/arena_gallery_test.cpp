// The gallery of the arena for a registered hero at the top of the game, against the loopback
// server: its three pages (rivals, records, rankings) and its general confirm box; the main map's
// top list, the rank tab under another host, is in the hub's gallery.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>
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
    // Each row's name stands on its plate (the row's sprite so registered) clear of the plate's
    // rounded ends; the rows hold the longest names of the game.
    static void expectNamesClearOfPlateEnds(RQListWidget* list, const std::string& plate, const std::string& page) {
        ASSERT_NE(list, nullptr) << page;
        int plates = 0;
        for (int k = 0; k < list->getListSize(); ++k) {
            auto* row = dynamic_cast<RQSeqListItem*>(list->getListItem(k));
            engine::Sprite* button = row != nullptr ? row->registeredSprite(plate) : nullptr;
            if (button == nullptr || button->getChildren().empty()) continue;
            ++plates;
            auto* name = dynamic_cast<engine::LabelTTF*>(button->getChildren().front());
            ASSERT_NE(name, nullptr) << page << " row " << k;
            const engine::Rect at = worldRectOf(*button);
            const engine::Rect words = worldRectOf(*name);
            constexpr float kClearOfEnds = 10;
            EXPECT_TRUE(words.getMinX() - at.getMinX() >= kClearOfEnds && at.getMaxX() - words.getMaxX() >= kClearOfEnds)
                << page << ": \"" << name->getString() << "\" runs from x " << words.getMinX() << " to " << words.getMaxX()
                << " on its plate from " << at.getMinX() << " to " << at.getMaxX();
        }
        EXPECT_GT(plates, 0) << page;
    }
    // The stage drawn as the player gets it.
    engine::RefPtr<engine::Image> drawn() {
        return screen_layout::drawStage(*shots, *engine::Director::shared()->getRunningScene(), {960, 640});
    }
    // The share of the pixels inside `area` (window points) that differ between two drawings.
    static double changedBetween(const engine::Image& a, const engine::Image& b, engine::Rect area) {
        const int bpp = a.bytesPerPixel();
        int changed = 0, all = 0;
        for (int y = std::max(0, int(640 - area.getMaxY())); y < std::min(640, int(640 - area.getMinY())); ++y) {
            for (int x = std::max(0, int(area.getMinX())); x < std::min(960, int(area.getMaxX())); ++x) {
                const std::size_t at = (std::size_t(y) * 960 + x) * bpp;
                ++all;
                if (std::abs(a.getData()[at] - b.getData()[at]) + std::abs(a.getData()[at + 1] - b.getData()[at + 1]) +
                        std::abs(a.getData()[at + 2] - b.getData()[at + 2]) > 12)
                    ++changed;
            }
        }
        return all == 0 ? 1.0 : double(changed) / all;
    }
    // The arena drawn as "name" once its page is the tab's.
    template <class Tab>
    void shootTab(ArenaLayer* arena, const std::string& name) {
        EXPECT_NE(dynamic_cast<Tab*>(arena->getCurrentTab()), nullptr) << name;
        shoot<ArenaLayer>(name);
    }
};

// The portraits, and the sheet their grey copies are made from, carry the profession's letters and
// the sex's initial in each 64-pixel cell (their picture description): both inside the cell's
// frame, clear of each other.
TEST(ArenaPortraits, WordsStayInsideTheirFrameAndApart) {
    constexpr float kCell = 64, kFrame = 3;
    for (const char* sheet : {"ChessBoardRes/images/touxiang fang.png", "ChessBoardRes/images/fang touxiang.png"}) {
        std::map<std::pair<int, int>, std::vector<engine::Rect>> cells;
        for (const engine::Rect& box : screen_layout::pictureParts().words.at(sheet)) {
            const std::pair<int, int> cell{int(box.getMidX() / kCell), int(box.getMidY() / kCell)};
            const engine::Rect inside(cell.first * kCell + kFrame, cell.second * kCell + kFrame, kCell - 2 * kFrame, kCell - 2 * kFrame);
            EXPECT_TRUE(inside.containsPoint({box.getMinX(), box.getMinY()}) && inside.containsPoint({box.getMaxX(), box.getMaxY()}))
                << sheet << ": the words at (" << box.getMinX() << ", " << box.getMinY() << ") run over their cell's frame";
            cells[cell].push_back(box);
        }
        EXPECT_EQ(cells.size(), 22u) << sheet;
        for (const auto& [cell, words] : cells) {
            ASSERT_EQ(words.size(), 2u) << sheet << " cell " << cell.first << ", " << cell.second;
            EXPECT_FALSE(words[0].intersectsRect(words[1])) << sheet << " cell " << cell.first << ", " << cell.second << ": the words overlap";
        }
    }
}

TEST_F(ArenaGallery, ItsThreePagesAndItsConfirmBox) {
    ArenaLayer* arena = enterArena();
    ASSERT_NE(arena, nullptr);
    shootTab<RQArenaRivalsTab>(arena, "arena_rivals");
    const engine::RefPtr<engine::Image> rivalsDrawn = drawn();
    // The rivals' lines and the bar under them stand beside the player's panel, its border whole.
    const engine::Rect playerPanel = Utility::getNodeRectInScreen(arena, {}, "0,0", 0);
    ASSERT_GT(playerPanel.size.width, 0);
    for (const char* line : {"1,0", "1,1", "1,2", "1,3"}) {
        const engine::Rect at = Utility::getNodeRectInScreen(arena, {}, line, 0);
        ASSERT_GT(at.size.width, 0) << line;
        EXPECT_FALSE(at.intersectsRect(playerPanel)) << "the rivals' line " << line << " lies over the player's panel";
    }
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
    expectNamesClearOfPlateEnds(records->getList(), "enemy", "records");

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
    // It is a page like the other two, so the buttons read as they do there, not greyed.
    engine::Node* panel = Utility::getNodeByTag(arena, "3,0", 0);
    ASSERT_NE(panel, nullptr);
    const engine::Rect panelRect = worldRectOf(*panel);
    const engine::RefPtr<engine::Image> rankingsDrawn = drawn();
    for (const char* button : {"0,20", "0,21", "0,22", "0,23"}) {
        const engine::Rect at = Utility::getNodeRectInScreen(arena, {}, button, 0);
        ASSERT_GT(at.size.width, 0) << button;
        EXPECT_FALSE(at.intersectsRect(panelRect)) << "the rankings panel lies over the arena's button " << button;
        EXPECT_LT(changedBetween(*rivalsDrawn, *rankingsDrawn, at), 0.01)
            << "the arena's button " << button << " is drawn otherwise on the rankings page than on the rivals page";
    }
    // The panel's plates (tabs, column header, own line) lie on the panel, inside its border.
    constexpr float kBorder = 3;
    const engine::Rect inside = worldRectOf(*panel, kBorder);
    for (const char* plate : {"3,0,36", "3,0,39", "3,0,40", "3,0,185", "3,0,15"}) {
        const engine::Rect at = Utility::getNodeRectInScreen(arena, {}, plate, 0);
        ASSERT_GT(at.size.width, 0) << plate;
        EXPECT_TRUE(at.getMinX() >= inside.getMinX() && at.getMaxX() <= inside.getMaxX())
            << "the top list's plate " << plate << " runs from x " << at.getMinX() << " to " << at.getMaxX()
            << ", over the panel's border (" << inside.getMinX() << " to " << inside.getMaxX() << ")";
    }
    auto* ranks = dynamic_cast<RQRankTab*>(arena->getCurrentTab());
    ASSERT_NE(ranks, nullptr);
    expectNamesClearOfPlateEnds(ranks->getList(), "enname", "rankings");
    // The half-size portraits of the rows are read as a player reads them: every word on them is
    // drawn in a line at least 12 points tall, as the smallest words of the screen.
    int portraits = 0;
    for (int k = 0; k < ranks->getList()->getListSize(); ++k) {
        auto* row = dynamic_cast<RQSeqListItem*>(ranks->getList()->getListItem(k));
        engine::Sprite* head = row != nullptr ? row->registeredSprite("enhead") : nullptr;
        ASSERT_NE(head, nullptr) << "row " << k;
        ++portraits;
        const float scale = worldRectOf(*head).size.height / head->getContentSize().height;
        const engine::Rect& part = head->getTextureRect();
        int words = 0;
        for (const engine::Rect& box : screen_layout::pictureParts().words.at("ChessBoardRes/images/touxiang fang.png")) {
            if (!part.intersectsRect(box)) continue;
            ++words;
            EXPECT_GE(box.size.height * scale, 12) << "row " << k << ": a word of the portrait is drawn "
                                                  << box.size.height * scale << " points tall";
        }
        EXPECT_GT(words, 0) << "row " << k;
    }
    EXPECT_EQ(portraits, 4);
}

}  // namespace

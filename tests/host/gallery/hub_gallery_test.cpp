// The gallery of the main map for a hero at the top of the game: its head-up strip with every
// "New" badge, and its popups: the stamina refill, the VIP screen and its help, the tower entry,
// the task page with three accepted tasks, the sea map, the top list, the update notes, the
// notice, and the friend and notice pages no entry opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/resources/image.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"

#include "src/core/configuration.h"
#include "src/core/utility_nodes.h"
#include "src/core/shared_constants.h"
#include "src/save/record.h"
#include "src/save/rq_user_default.h"
#include "src/screens/arena/rank_tab.h"
#include "src/screens/hero/vip_layer.h"
#include "src/screens/hub/map_update_layer.h"
#include "src/screens/hub/physical_layer.h"
#include "src/screens/hub/prompt_frame_layer.h"
#include "src/screens/hub/sea_layer.h"
#include "src/screens/hub/task_layer.h"
#include "src/screens/hub/ui_layer.h"
#include "src/screens/hub/vostrelund_layer.h"
#include "src/screens/tower/map_tower_entry_layer.h"
#include "src/screens/town/map_notice_layers.h"
#include "src/screens/town/map_tavern_task_layer.h"
#include "src/screens/town/map_top_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/notice_panel.h"
#include "src/widgets/seq_list_item.h"
#include "tests/host/gallery/gallery_bed.h"
#include "tests/host/screen_layout_check.h"
#include "tests/support/layout_check.h"

namespace {

using gallery::GalleryTest;
using gallery::onStage;

TEST_F(GalleryTest, TheStaminaRefillTheUpdateNotesAndTheNotice) {
    richHero();
    data()->savePhysical(150);
    data()->saveAddPhysicalTimesDays(3);
    MainMapLayer* hub = pressOnHub(&MainMapLayer::handlePhysical);
    ASSERT_NE(hub, nullptr);
    auto* refill = shoot<PhysicalLayer>("stamina_refill");
    ASSERT_NE(refill, nullptr);
    // The refills left and the price stand on the panel, clear of its gold border.
    engine::Node* panel = harness->findByTagPath("0,0", refill);
    ASSERT_TRUE(panel && refill->getTimesLabel() && refill->getPriceBadge());
    const engine::Rect inside = worldRectOf(*panel, 12);
    for (engine::Node* line : {static_cast<engine::Node*>(refill->getTimesLabel()), static_cast<engine::Node*>(refill->getPriceBadge())}) {
        const engine::Rect drawn = drawnRectOf(*line);
        EXPECT_TRUE(inside.containsPoint({drawn.getMinX(), drawn.getMinY()}) && inside.containsPoint({drawn.getMaxX(), drawn.getMaxY()}))
            << layout_check::describeNode(*line) << " at y " << drawn.getMinY() << " to " << drawn.getMaxY()
            << " runs onto the panel's border (inside from y " << inside.getMinY() << ")";
    }
    hub->removeChildByTag(MainMapLayer::kPopupTag);

    // The server's notice as the player gets it: coloured lines, a web link and more lines than
    // the box shows at once.
    isOpenNotice = true;
    std::string news = "#ffd24a$28Season news/%#ffffff$20";
    for (int k = 1; k <= 12; ++k) {
        news += "Line " + std::to_string(k) + ": the tower is open up to floor 80 and the arena season ends on Sunday./%";
    }
    news += "#6cd0ffDetails: /!https://example.org/news/!";
    Record(sServerListKey[2], false).setStringForKey("notice", news);
    hub->handleNotice();
    harness->advance(0.5f);
    auto* notice = shoot<RQNoticePanel>("notice");
    isOpenNotice = false;
    ASSERT_NE(notice, nullptr);
    // The hub asks for a box of 760 x 550, centred in the window.
    EXPECT_EQ(showThrough(notice, {100 + 8, 45 + 8, 760 - 16, 550 - 16}), 0.0) << "the map shows through the notice";
    hub->removeChildByTag(RQNoticePanel::kTag);

    hub->handleUpdateUI();
    harness->advance(0.5f);
    shoot<MapUpdateLayer>("update_notes");
}

// A top hero who has not yet opened what the "New" badges mark: the head-up strip with its largest
// figures and every badge.
TEST_F(GalleryTest, TheHubsHeadUpStripWithEveryNewBadge) {
    richHero();
    for (auto seen : {&RQDataBase::setIsCheckVip, &RQDataBase::setIsCheckNotice, &RQDataBase::setIsCheckBBS,
                      &RQDataBase::setIsCheckShortCutBar, &RQDataBase::setIsCheckPhysical, &RQDataBase::setIsCheckCharge}) {
        (data()->*seen)(false);
    }
    MainMapLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    harness->advance(0.5f);
    shoot<MainMapLayer>("hub_new_badges");
    // The head frame: the experience bar and its figures lie wholly on the stamina's panel (not
    // across its edge), and the level badge stands clear of the hero's head.
    engine::Node* headFrame = hub->getUILayer()->getChildByTag(UILayer::kHeadFrameTag);
    ASSERT_NE(headFrame, nullptr);
    engine::Node* staminaPanel = headFrame->getChildByTag(5);
    engine::Node* expFigures = Utility::getNodeByTag(headFrame, "2,7", 0);
    engine::Node* expFrame = Utility::getNodeByTag(headFrame, "2,0", 0);
    ASSERT_TRUE(staminaPanel && expFigures && expFrame);
    const engine::Rect panelInside = worldRectOf(*staminaPanel, 2);
    for (engine::Node* part : {expFigures, expFrame}) {
        const engine::Rect r = worldRectOf(*part);
        EXPECT_TRUE(panelInside.containsPoint({r.getMinX(), r.getMinY()}) && panelInside.containsPoint({r.getMaxX(), r.getMaxY()}))
            << layout_check::describeNode(*part) << " at x " << r.getMinX() << " to " << r.getMaxX() << ", y " << r.getMinY()
            << " to " << r.getMaxY() << " runs across the stamina panel's edge (x " << panelInside.getMinX() << " to "
            << panelInside.getMaxX() << ", y " << panelInside.getMinY() << " to " << panelInside.getMaxY() << ")";
    }
    engine::Node* levelBadge = headFrame->getChildByTag(100);
    engine::Node* head = headFrame->getChildByTag(10);
    ASSERT_TRUE(levelBadge && head);
    EXPECT_EQ(overlapOf(levelBadge, head), 0.0) << "the \"Lv.\" badge grazes the hero's head";
    // The old forge: its background plate, laid over the building's picture, leaves the word the
    // picture carries readable.
    auto* land = dynamic_cast<VostrelundLayer*>(hub->getChildByTag(MainMapLayer::kMapLayerTag));
    ASSERT_NE(land, nullptr);
    auto* forge = dynamic_cast<engine::Sprite*>(land->getCastSprite());
    ASSERT_TRUE(forge && land->getOldCastBg());
    const engine::Rect part = forge->getTextureRect();
    std::size_t words = 0;
    for (const engine::Rect& box : screen_layout::pictureParts().words.at("UIImages/main_map_bg.png")) {
        if (!box.intersectsRect(part)) continue;
        ++words;
        const engine::Rect local(box.getMinX() - part.getMinX(), part.getMaxY() - box.getMaxY(), box.size.width, box.size.height);
        const engine::Rect word = forge->nodeToWorldTransform().applyToRect(local);
        EXPECT_EQ(coveredBy(land->getOldCastBg(), word), 0.0) << "the old forge's background covers its word at y " << word.getMinY()
                                                               << " to " << word.getMaxY();
    }
    EXPECT_EQ(words, 1u);
    // The stamina's badge hangs its word clear of the figures it marks, and they stay whole.
    engine::Sprite* badge = hub->getBadge(MainMapLayer::Badge::Physical);
    ASSERT_NE(badge, nullptr);
    ASSERT_FALSE(badge->getChildren().empty());
    const engine::Rect word = worldRectOf(*badge->getChildren().front());
    engine::Node* figures = Utility::getNodeByTag(hub->getUILayer(), "1002,5,2", 0);
    ASSERT_NE(figures, nullptr);
    ASSERT_GE(figures->getChildren().size(), 2u);
    for (engine::Node* part : figures->getChildren()) {
        const engine::Rect figure = worldRectOf(*part);
        const float apart = std::max({figure.getMinX() - word.getMaxX(), word.getMinX() - figure.getMaxX(),
                                      figure.getMinY() - word.getMaxY(), word.getMinY() - figure.getMaxY()});
        EXPECT_GE(apart, 3.0f) << "\"New\" at y " << word.getMinY() << " to " << word.getMaxY() << " against \""
                               << static_cast<engine::LabelTTF*>(part)->getString() << "\" at y " << figure.getMinY() << " to "
                               << figure.getMaxY();
    }
}

TEST_F(GalleryTest, TheVipScreenAndItsHelp) {
    richHero();
    registerOnServer();
    MainMapLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    hub->handleVip();
    auto* vip = onStage<VIPLayer>();
    ASSERT_NE(vip, nullptr);
    stepUntil([&] { return !vip->isBusy(); });
    harness->advance(0.5f);
    shoot<VIPLayer>("vip");
    // Each money figure has its icon just left of it, as the player sees it: pixels of the
    // diamond's or the coin's colour within 30 points before the figure starts.
    struct Money {
        int tag;
        engine::Color3B icon;
        const char* name;
    };
    const engine::RefPtr<engine::Image> drawn =
        screen_layout::drawStage(*shots, *engine::Director::shared()->getRunningScene(), {960, 640});
    ASSERT_NE(drawn.get(), nullptr);
    for (const Money& money : {Money{1000, {108, 208, 255}, "diamonds"}, Money{1001, {255, 200, 42}, "gold"}}) {
        engine::Node* figure = vip->getChildByTag(money.tag);
        ASSERT_NE(figure, nullptr) << money.name;
        const engine::Rect at = worldRectOf(*figure);
        const float sx = float(drawn->getWidth()) / 960, sy = float(drawn->getHeight()) / 640;
        int iconPixels = 0;
        for (int y = int((640 - at.getMaxY()) * sy); y < int((640 - at.getMinY()) * sy); ++y) {
            for (int x = std::max(0, int((at.getMinX() - 30) * sx)); x < int(at.getMinX() * sx); ++x) {
                const unsigned char* p = drawn->getData() + (std::size_t(y) * drawn->getWidth() + x) * drawn->bytesPerPixel();
                if (std::abs(p[0] - money.icon.r) < 24 && std::abs(p[1] - money.icon.g) < 24 && std::abs(p[2] - money.icon.b) < 24) {
                    ++iconPixels;
                }
            }
        }
        EXPECT_GE(iconPixels, 40) << "the " << money.name << " figure has no icon before it";
    }
    // Each card holds its own title, text, days, price and buy button.
    for (int k = 0; k < 4; ++k) {
        engine::Node* panel = harness->findByTagPath("0," + std::to_string(VIPLayer::kPanelTagBase + k) + ",0", vip);
        ASSERT_NE(panel, nullptr);
        engine::Node* card = panel->getChildByTag(1);
        ASSERT_NE(card, nullptr);
        const engine::Rect cardRect = worldRectOf(*card);
        std::vector<engine::LabelTTF*> words;
        const std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) words.push_back(label);
            for (engine::Node* child : node->getChildren()) collect(child);
        };
        collect(panel->getParent());
        EXPECT_GE(words.size(), 6u) << "card " << k;
        for (engine::LabelTTF* label : words) {
            const engine::Rect text = worldRectOf(*label);
            EXPECT_TRUE(cardRect.containsPoint({text.getMinX(), text.getMinY()}) &&
                        cardRect.containsPoint({text.getMaxX(), text.getMaxY()}))
                << "card " << k << ": \"" << label->getString() << "\" off its card";
        }
    }
    vip->ShowHelpPanel();
    harness->advance(0.5f);
    shoot<VIPLayer>("vip_help");
}

TEST_F(GalleryTest, TheTowerEntry) {
    richHero();
    ASSERT_NE(pressOnHub(&MainMapLayer::handleTower), nullptr);
    auto* entry = shoot<MapTowerEntryLayer>("tower_entry_over_hub");
    ASSERT_NE(entry, nullptr);
    engine::Node* frame = harness->findByTagPath("0,0", entry);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(showThrough(entry, worldRectOf(*frame, 8)), 0.0) << "the hub shows through the entry's frame";
    // The price of the next entry stands beside its line, clear of the separators under the lines.
    engine::Node* price = nullptr;
    std::vector<engine::Rect> separators;
    const std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        if (auto* words = dynamic_cast<engine::LabelTTF*>(node); words && words->getString() == "1200") price = node->getParent();
        if (dynamic_cast<engine::LayerColor*>(node) && node->getContentSize().height <= 1.5f) separators.push_back(worldRectOf(*node));
        for (engine::Node* child : node->getChildren()) walk(child);
    };
    walk(entry);
    ASSERT_NE(price, nullptr);
    ASSERT_EQ(separators.size(), 2u);
    for (const engine::Rect& line : separators) {
        EXPECT_FALSE(drawnRectOf(*price).intersectsRect(line)) << "the price runs over a separator at y " << line.getMinY();
    }
}

// The frame before a map level: the longest level name, its three boards with two still locked.
TEST_F(GalleryTest, TheLevelPrompt) {
    richHero();
    MainMapLayer* hub = openHub(4);
    ASSERT_NE(hub, nullptr);
    hub->popPromptFrameLayer(nullptr, reinterpret_cast<void*>(std::intptr_t{17}));
    harness->advance(0.5f);
    auto* prompt = shoot<PromptFrameLayer>("level_prompt");
    ASSERT_NE(prompt, nullptr);
    engine::Node* frame = prompt->getChildByTag(0);
    ASSERT_NE(frame, nullptr);
    ASSERT_FALSE(frame->getChildren().empty());
    EXPECT_EQ(showThrough(prompt, worldRectOf(*frame->getChildren().front(), 8)), 0.0) << "the map shows through the level prompt";
    // A locked board's lock stands in its corner: over neither the board's number nor the next board.
    std::vector<engine::Node*> boards;
    for (int s = 1; s <= 3; ++s) boards.push_back(frame->getChildByTag(s + 2));
    ASSERT_TRUE(boards[0] && boards[1] && boards[2]);
    for (int s = 1; s <= 2; ++s) {
        engine::Node* lock = nullptr;
        engine::Node* number = nullptr;
        for (engine::Node* child : boards[s]->getChildren()) {
            if (child->getZOrder() == 2) lock = child;
            else if (child->getTag() != 0) number = child;
        }
        ASSERT_TRUE(lock && number) << "board " << s + 1;
        EXPECT_EQ(overlapOf(lock, number), 0.0) << "the lock of board " << s + 1 << " covers its number";
        const engine::Rect board = worldRectOf(*boards[s]);
        const engine::Rect right{board.getMaxX(), board.getMinY() - 30, 40, board.size.height + 60};
        const engine::Rect above{board.getMinX(), board.getMaxY(), board.size.width, 30};
        EXPECT_EQ(changedWhenHidden({lock}, right), 0.0) << "the lock of board " << s + 1 << " runs past its right edge";
        EXPECT_EQ(changedWhenHidden({lock}, above), 0.0) << "the lock of board " << s + 1 << " runs above it";
    }
}

TEST_F(GalleryTest, TheTaskPageWithThreeAcceptedTasks) {
    richHero();
    MainMapLayer* hub = pressOnHub(&MainMapLayer::handleTavernTak);
    ASSERT_NE(hub, nullptr);
    auto* tavern = onStage<MapTavernTaskLayer>();
    ASSERT_NE(tavern, nullptr);
    for (int k = 0; k < 3; ++k) {
        tavern->setChoosedTask(k);
        tavern->acceptTask();
    }
    EXPECT_EQ(data()->getHero()->taskList.size(), 3u);
    harness->advance(0.5f);
    // The complete button's caption keeps a margin inside the button's rounded ends.
    const auto expectCompleteCaptionInside = [&](engine::Node* board, const char* shot) {
        engine::Node* button = harness->findByTagPath("10,1,39", board);
        ASSERT_NE(button, nullptr) << shot;
        auto* caption = dynamic_cast<engine::LabelTTF*>(button->getChildByTag(0));
        ASSERT_NE(caption, nullptr) << shot;
        const engine::Rect face = worldRectOf(*button), words = worldRectOf(*caption);
        EXPECT_GE(std::min(words.getMinX() - face.getMinX(), face.getMaxX() - words.getMaxX()), 16.0f)
            << shot << ": \"" << caption->getString() << "\" spans x " << words.getMinX() << " to " << words.getMaxX()
            << " on a button from " << face.getMinX() << " to " << face.getMaxX();
    };
    expectCompleteCaptionInside(shoot<MapTavernTaskLayer>("tavern_three_accepted"), "tavern_three_accepted");
    tavern->handleBack();
    harness->advance(0.5f);
    hub->handleTask();
    harness->advance(0.5f);
    TaskLayer* page = shoot<TaskLayer>("task_page");
    expectCompleteCaptionInside(page, "task_page");
    ASSERT_NE(page, nullptr);
    page->handleAcceptOrGiveUpBtn();
    harness->advance(0.5f);
    shoot<ConfirmLayer>("task_give_up_box");
}

TEST_F(GalleryTest, TheSeaMap) {
    richHero();
    ASSERT_NE(openHub(18, 1), nullptr);
    harness->advance(0.5f);
    shoot<SeaLayer>("sea_map");
    // With every board open, the three sea levels are open too.
    ASSERT_NE(openHub(46, 1), nullptr);
    harness->advance(0.5f);
    shoot<SeaLayer>("sea_map_open");

    // The plates the maps build from three slices, on white, each with three middles and at the
    // maps' scale of 0.7: along a row, between the rounded ends, the colour does not change,
    // neither where the slices meet (at 70 % opacity too) nor inside a slice. A closed building's
    // plate is left out: at 0.7 its one-pixel overlaps come to lie over each other at some seams
    // and side by side at others, so at 70 % two of its seams stay a shade darker.
    struct Plate {
        const char* file;
        int left, middle, right;
        float opacity;
    };
    const Plate plates[] = {{"UIImages/map_flag_open.png", 27, 47, 31, 1.0f}, {"UIImages/map_flag_close.png", 27, 47, 31, 0.7f},
                            {"UIImages/map_flag_enter.png", 27, 47, 31, 1.0f}, {"UIImages/map_flag_open2.png", 43, 32, 43, 1.0f}};
    engine::Scene* bare = engine::Scene::create();
    engine::LayerColor* white = engine::LayerColor::create({255, 255, 255, 255}, 960, 640);
    bare->addChild(white);
    for (int k = 0; k < 4; ++k) {
        const Plate& plate = plates[k];
        engine::Sprite* banner = MainMapLayer::createFlag(plate.file, plate.left, plate.middle, plate.right, 3, plate.opacity);
        banner->setAnchorPoint({0, 0});
        banner->setScale(0.7f);
        banner->setPositionInPixels({40, float(40 + 60 * k)});
        white->addChild(banner);
    }
    harness->runScene(bare);
    harness->step();
    const engine::RefPtr<engine::Image> drawn = screen_layout::drawStage(*shots, *bare, {960, 640});
    ASSERT_EQ(drawn->getWidth(), 960);
    const int bpp = drawn->bytesPerPixel();
    for (int k = 0; k < 4; ++k) {
        const Plate& plate = plates[k];
        const int width = int(float(plate.left - 1 + 3 * (plate.middle - 1) + plate.right) * 0.7f);
        for (int fromTop : {9, 14, 21}) {
            const int row = 640 - (40 + 60 * k + 28) + fromTop;
            const unsigned char* first = drawn->getData() + (std::size_t(row) * 960 + 40 + 10) * bpp;
            int seams = 0;
            for (int x = 40 + 10; x < 40 + width - 10; ++x) {
                const unsigned char* at = drawn->getData() + (std::size_t(row) * 960 + x) * bpp;
                if (std::abs(at[0] - first[0]) > 3 || std::abs(at[1] - first[1]) > 3 || std::abs(at[2] - first[2]) > 3) ++seams;
            }
            EXPECT_EQ(seams, 0) << plate.file << " at " << plate.opacity << ", row " << fromTop << ": pixels off the row's colour";
        }
    }
}

TEST_F(GalleryTest, TheTopList) {
    richHero();
    registerOnServer();
    MainMapLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    hub->handleTop();
    stepUntil([&] { return onStage<MapTopLayer>() != nullptr; });
    harness->advance(1.0f);
    auto* top = shoot<MapTopLayer>("top_list");
    ASSERT_NE(top, nullptr);
    // The close button on the panel's corner is drawn over the panel, not under it.
    engine::Node* close = harness->findByTagPath("3," + std::to_string(MapTopLayer::kCloseTag), top);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(showThrough(close, worldRectOf(*close, close->getContentSize().width * 0.3f)), 0.0)
        << "the top list's panel covers its close button";
    // A popup: the main map right of its panel is dimmed under it.
    EXPECT_GT(changedWhenHidden({top->getChildByTag(MapTopLayer::kDimTag)}, {830, 100, 130, 440}), 0.5)
        << "the main map beside the top list is not dimmed";
    auto* tab = dynamic_cast<RQRankTab*>(top->getRankTab());
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->getList(), nullptr);
    // The rows as registerOnServer's players give them, best first: name, level and points.
    struct Row {
        const char* name;
        const char* level;
        const char* points;
    };
    const std::vector<Row> rows = {{gallery::kLongName, "Lv.70", "59999"},
                                   {"Wolfgangerik", "Lv.70", "58888"},
                                   {"Bartholomeus", "Lv.69", "57777"},
                                   {"Konstantinos", "Lv.68", "56666"}};
    ASSERT_EQ(tab->getList()->getListSize(), static_cast<int>(rows.size()));
    // Elements in the row's order: rank, head, VIP, flag, name, level, grade, points, fight button.
    const auto textOf = [](engine::Node* node) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        return label != nullptr ? label->getString() : std::string("(no label)");
    };
    engine::Node* ownRowGrade = nullptr;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        auto* row = dynamic_cast<RQSeqListItem*>(tab->getList()->getListItem(static_cast<int>(k)));
        ASSERT_NE(row, nullptr);
        engine::Node* name = row->getSprite(4);
        ASSERT_NE(name, nullptr);
        ASSERT_FALSE(name->getChildren().empty());
        EXPECT_EQ(textOf(name->getChildren().front()), rows[k].name) << "row " << k;
        EXPECT_EQ(textOf(row->getSprite(5)), rows[k].level) << "row " << k;
        EXPECT_EQ(textOf(row->getSprite(7)), rows[k].points) << "row " << k;
        if (k == 0) ownRowGrade = row->getSprite(6);
    }
    // The own line under the rows tells the same points and grade as the own row.
    EXPECT_EQ(textOf(harness->findByTagPath("3,0,63", top)), rows[0].points);
    auto* ownGrade = dynamic_cast<engine::Sprite*>(harness->findByTagPath("3,0,15,0", top));
    auto* rowGrade = dynamic_cast<engine::Sprite*>(ownRowGrade);
    ASSERT_NE(ownGrade, nullptr);
    ASSERT_NE(rowGrade, nullptr);
    EXPECT_TRUE(ownGrade->getTextureRect() == rowGrade->getTextureRect()) << "the own line's grade badge differs from the own row's";
}

TEST_F(GalleryTest, TheFriendAndNoticePagesNoEntryOpens) {
    richHero();
    MainMapLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    MapFriendLayer* friends = MapFriendLayer::node();
    ASSERT_NE(friends, nullptr);
    friends->setFatherNode(hub);
    hub->addChild(friends, 10, MainMapLayer::kPopupTag);
    harness->advance(0.5f);
    shoot<MapFriendLayer>("friend_page");
    hub->removeChildByTag(MainMapLayer::kPopupTag);
    MapNoticeLayer* notice = MapNoticeLayer::node();
    ASSERT_NE(notice, nullptr);
    notice->setFatherNode(hub);
    hub->addChild(notice, 10, MainMapLayer::kPopupTag);
    harness->advance(0.5f);
    shoot<MapNoticeLayer>("notice_page");
}

}  // namespace

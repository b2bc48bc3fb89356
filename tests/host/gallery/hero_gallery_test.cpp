// The gallery of the hero's screens for a hero at the top of the game with a full bag: the three
// tabs of the hero information, the attribute help, the sell-all box, the skills with their help,
// the class transfer's strip dragged to its end, and the arena grade's celebration.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/label_ttf.h"
#include "src/core/clip_layer.h"
#include "src/core/game_tools_values.h"
#include "src/core/name_families.h"
#include "src/core/utility_nodes.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/screens/hero/role_skill_layer.h"
#include "src/screens/hero/transfer_layer.h"
#include "src/widgets/att_infor_panel.h"
#include "src/widgets/equ_item.h"
#include "src/widgets/equ_sell_all_layer.h"
#include "src/widgets/grade_up_panel.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/mercenary_list_item.h"
#include "src/widgets/skill_help_panel.h"
#include "src/widgets/skill_infor_panel.h"
#include "tests/host/gallery/gallery_bed.h"
#include "tests/support/layout_check.h"

namespace {

using gallery::GalleryTest;
using gallery::onStage;

class HeroGallery : public GalleryTest {
protected:
    void TearDown() override {
        RoleInfoLayer::purgeSharedRoleInfoLayer();
        GalleryTest::TearDown();
    }

    // The skill popup's frame pieces hang above and below its body: over the whole frame nothing
    // of the skill screen shows through, and the close mark sits on the frame's top-right corner,
    // not across the body's top edge.
    void expectSkillPopupClosed(RQSkillInforPanel* info) {
        engine::Node* body = info->getChildByTag(RQSkillInforPanel::kBackgroundTag);
        ASSERT_NE(body, nullptr);
        engine::Rect frame = worldRectOf(*body);
        std::vector<engine::Rect> pieces;
        for (engine::Node* child : body->getChildren()) {
            if (child == info->closeMark || child == info->description) continue;
            const engine::Rect piece = worldRectOf(*child);
            pieces.push_back(piece);
            const float minX = std::min(frame.getMinX(), piece.getMinX()), minY = std::min(frame.getMinY(), piece.getMinY());
            frame = {minX, minY, std::max(frame.getMaxX(), piece.getMaxX()) - minX, std::max(frame.getMaxY(), piece.getMaxY()) - minY};
        }
        ASSERT_EQ(pieces.size(), 6u);
        EXPECT_GT(frame.size.height, worldRectOf(*body).size.height + 40) << "no frame bands outside the body";
        EXPECT_EQ(showThrough(info, {frame.getMinX() + 1, frame.getMinY() + 1, frame.size.width - 2, frame.size.height - 2}), 0.0)
            << "the skill screen shows through the popup's frame";
        const engine::Rect mark = worldRectOf(*info->closeMark);
        for (float y : {mark.getMinY() + 1, mark.getMaxY() - 1}) {
            EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [&](const engine::Rect& piece) { return piece.containsPoint({mark.getMidX(), y}); }))
                << "the close mark's edge at y " << y << " lies on no frame piece";
        }
    }
};

TEST_F(HeroGallery, TheHeroInformationTabsTheAttributeHelpAndTheSellAllBox) {
    richHero();
    ASSERT_NE(pressOnHub(&MainMapLayer::handleRoleHead), nullptr);
    RoleInfoLayer* info = onStage<RoleInfoLayer>();
    ASSERT_NE(info, nullptr);
    shoot<RoleInfoLayer>("hero_status_full_bag");
    // As on the team tab: the bag's first cell stands inside the gold line the frame draws 8 to 12
    // points in from the window's top.
    RQListWidget* statusBag = info->getStatusBagList();
    ASSERT_TRUE(statusBag && statusBag->getListSize() > 0);
    EXPECT_LE(Utility::getNodeTouchRect(statusBag->getListItem(0)->getChildren().front()).getMaxY(),
              engine::Director::shared()->getWinSize().height - 12)
        << "the first bag cell lies on the frame's gold line";
    info->handleRoleStatusHelp();
    harness->advance(0.5f);
    auto* attributes = shoot<RQAttInforPanel>("hero_attribute_help");
    ASSERT_NE(attributes, nullptr);
    // The explanation starts at the top of the list's view, whole lines of it inside the view, on
    // an opaque frame that hides the hero screen; the close mark stands where the popup takes its
    // taps (50 across, at (758, 611) px from the script's root).
    const engine::Rect view = attributes->getList()->viewRect();
    std::vector<engine::Rect> shown;
    for (engine::Node* child : attributes->getTextPanel()->getChildren()) {
        if (!dynamic_cast<engine::LabelTTF*>(child)) continue;
        const engine::Rect text = worldRectOf(*child);
        if (text.getMinY() >= view.getMinY()) shown.push_back(text);
    }
    ASSERT_GE(shown.size(), 3u) << "no lines in the list's view";
    for (const engine::Rect& text : shown) {
        EXPECT_TRUE(text.getMinX() >= view.getMinX() && text.getMaxX() <= view.getMaxX() && text.getMaxY() <= view.getMaxY())
            << "a line at x " << text.getMinX() << " to " << text.getMaxX() << ", y " << text.getMinY() << " to "
            << text.getMaxY() << " runs out of the view " << view.getMinX() << " to " << view.getMaxX() << ", y "
            << view.getMinY() << " to " << view.getMaxY();
    }
    EXPECT_EQ(showThrough(attributes, view), 0.0) << "the hero screen shows through the attribute help";
    // The hero's figures stand inside the sentences that explain them, a space before each and
    // no word run on after it ("attack.1~1Weapons" read as one word).
    std::vector<std::string> pieces;
    for (engine::Node* child : attributes->getTextPanel()->getChildren()) {
        if (auto* label = dynamic_cast<engine::LabelTTF*>(child); label && !label->getString().empty()) {
            pieces.push_back(label->getString());
        }
    }
    const std::regex figure(R"([0-9.~%]+)"), header(R"(\w+ [0-9~]+)");
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (!std::regex_match(pieces[k], figure)) continue;
        if (k > 0 && !std::regex_match(pieces[k - 1], figure) && !std::regex_match(pieces[k - 1], header)) {
            EXPECT_EQ(pieces[k - 1].back(), ' ') << "\"" << pieces[k - 1] << "\" runs into \"" << pieces[k] << "\"";
        }
        if (k + 1 < pieces.size() && !pieces[k + 1].empty()) {
            EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(pieces[k + 1].front())))
                << "\"" << pieces[k] << "\" runs into \"" << pieces[k + 1] << "\"";
        }
    }
    engine::Node* root = attributes->getPanelRoot();
    engine::Node* mark = harness->findByTagPath("0,2", attributes);
    ASSERT_TRUE(root && mark);
    const engine::Point at = root->getPositionInPixels();
    const engine::Rect markArea = GameTools::RQ_RECT_PIXELS_TO_POINTS({at.x + 758, at.y + 611, 50, 50});
    EXPECT_TRUE(markArea.containsPoint({worldRectOf(*mark).getMidX(), worldRectOf(*mark).getMidY()})) << "no close mark where it is tapped";
    info->removeChildByTag(RQAttInforPanel::kTag);

    info->changeLayer(1);
    harness->advance(0.5f);
    shoot<RoleInfoLayer>("hero_equipment_full_bag");
    // The first item's name and description stand on the plate of its box.
    engine::Node* itemBox = Utility::getNodeByTag(info, "1,1234", 0);
    ASSERT_NE(itemBox, nullptr);
    engine::Node* plate = nullptr;
    std::vector<engine::Node*> itemWords;
    for (engine::Node* child : itemBox->getChildren()) {
        if (dynamic_cast<engine::LabelTTF*>(child) != nullptr) {
            itemWords.push_back(child);
        } else if (dynamic_cast<engine::Sprite*>(child) != nullptr) {
            plate = child;
        }
    }
    ASSERT_NE(plate, nullptr);
    ASSERT_EQ(itemWords.size(), 2u);
    for (engine::Node* word : itemWords) {
        const engine::Rect text = worldRectOf(*word);
        const engine::Rect under = worldRectOf(*plate);
        EXPECT_TRUE(under.containsPoint({text.getMinX(), text.getMidY()}) && under.containsPoint({text.getMaxX(), text.getMidY()}))
            << "\"" << static_cast<engine::LabelTTF*>(word)->getString() << "\" at x " << text.getMinX() << " to " << text.getMaxX()
            << " off its plate at " << under.getMinX() << " to " << under.getMaxX();
    }
    // The chosen item's highlight marks its whole row, not a second picture behind its icon.
    RQEquItem* chosen = nullptr;
    const std::function<void(engine::Node*)> findChosen = [&](engine::Node* node) {
        if (auto* cell = dynamic_cast<RQEquItem*>(node); cell && cell->isHighlightShown() && chosen == nullptr) chosen = cell;
        for (engine::Node* child : node->getChildren()) findChosen(child);
    };
    findChosen(info);
    ASSERT_NE(chosen, nullptr) << "no item is chosen";
    engine::Node* row = chosen->getChildByTag(RQEquItem::kContentTag);
    ASSERT_NE(row, nullptr);
    const engine::Rect rowRect = worldRectOf(*row), highlight = worldRectOf(*row->getChildByTag(RQEquItem::kHighlightTag));
    EXPECT_TRUE(std::abs(highlight.getMinX() - rowRect.getMinX()) <= 1 && std::abs(highlight.getMaxX() - rowRect.getMaxX()) <= 1 &&
                std::abs(highlight.getMinY() - rowRect.getMinY()) <= 1 && std::abs(highlight.getMaxY() - rowRect.getMaxY()) <= 1)
        << "the highlight covers x " << highlight.getMinX() << " to " << highlight.getMaxX() << ", y " << highlight.getMinY() << " to "
        << highlight.getMaxY() << " of its row at x " << rowRect.getMinX() << " to " << rowRect.getMaxX();
    info->handleSellAll();
    harness->advance(0.5f);
    auto* sellAll = shoot<EquSellAllLayer>("hero_sell_all");
    ASSERT_NE(sellAll, nullptr);
    // Each kind's name stands clear of the boxes, each box's highlight rims its box with the tick
    // in it, and the panel hides the bag behind it.
    engine::Node* sellPanel = harness->findByTagPath("0,0", sellAll);
    ASSERT_NE(sellPanel, nullptr);
    std::vector<engine::Rect> boxes;
    for (int k = 0; k < 5; ++k) {
        engine::Node* box = sellPanel->getChildByTag(53 + k);
        engine::Node* tick = sellPanel->getChildByTag(42 + k);
        ASSERT_TRUE(box && tick && box->getChildByTag(0)) << "box " << k;
        const engine::Rect boxRect = worldRectOf(*box), rim = worldRectOf(*box->getChildByTag(0));
        boxes.push_back(boxRect);
        EXPECT_TRUE(std::abs(rim.getMinX() - boxRect.getMinX()) <= 1 && std::abs(rim.getMaxX() - boxRect.getMaxX()) <= 1 &&
                    std::abs(rim.getMinY() - boxRect.getMinY()) <= 1 && std::abs(rim.getMaxY() - boxRect.getMaxY()) <= 1)
            << "box " << k << ": the highlight is off its box";
        const engine::Rect tickRect = worldRectOf(*tick);
        EXPECT_TRUE(boxRect.containsPoint({tickRect.getMidX(), tickRect.getMidY()})) << "box " << k << ": the tick is off its box";
    }
    for (engine::Node* child : sellPanel->getChildren()) {
        auto* name = dynamic_cast<engine::LabelTTF*>(child);
        if (name == nullptr) continue;
        for (const engine::Rect& box : boxes) {
            EXPECT_FALSE(worldRectOf(*name).intersectsRect(box)) << "\"" << name->getString() << "\" runs into a box";
        }
    }
    EXPECT_EQ(showThrough(sellAll, worldRectOf(*sellPanel, 8)), 0.0) << "the hero screen shows through the sell-all panel";
    if (auto* box = onStage<EquSellAllLayer>()) box->removeFromParent();

    info->changeLayer(2);
    harness->advance(0.5f);
    shoot<RoleInfoLayer>("hero_team");
    // The check reads no picture against another panel's: the slot captions must stand clear of the
    // slot cells, and the list's cells clear of each other.
    const auto drawnCell = [](RQListItem* cell) { return Utility::getNodeTouchRect(cell->getChildren().front()); };
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
    };
    for (const char* caption : {"2,0,3", "2,0,4"}) {
        engine::Node* words = Utility::getNodeByTag(info, caption, 0);
        ASSERT_NE(words, nullptr) << caption;
        for (int slot : {1, 2}) {
            EXPECT_FALSE(overlap(Utility::getNodeTouchRect(words), drawnCell(info->getSlotCell(slot))))
                << "slot caption " << caption << " under the cell of slot " << slot;
        }
    }
    RQListWidget* list = info->getTeamList();
    ASSERT_GE(list->getListSize(), 2);
    for (int k = 1; k < list->getListSize(); ++k) {
        EXPECT_FALSE(overlap(drawnCell(list->getListItem(k - 1)), drawnCell(list->getListItem(k)))) << "list cells " << k - 1 << " and " << k;
    }
    // The hero's grade badge stands clear of the name above it and of the grade's word beside it.
    engine::Node* team = info->getChildByTag(2);
    ASSERT_NE(team, nullptr);
    engine::Node* grade = nullptr;
    std::vector<engine::Node*> words;
    for (engine::Node* child : team->getChildren()) {
        if (child->getZOrder() != 3) continue;
        if (dynamic_cast<engine::LabelTTF*>(child) != nullptr) {
            words.push_back(child);
        } else if (dynamic_cast<engine::Sprite*>(child) != nullptr && child->getTag() != RoleInfoLayer::kTeamPortraitTag) {
            grade = child;
        }
    }
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(words.size(), 3u) << "the name, the level and the grade's word";
    for (engine::Node* word : words) {
        EXPECT_FALSE(overlap(worldRectOf(*grade), worldRectOf(*word, 2)))
            << "the grade badge over " << layout_check::describeNode(*word);
    }
    // The list's first cell stands inside the gold line the screen's frame draws 8 to 12 points in
    // from the window's top, not on it.
    const engine::Size window = engine::Director::shared()->getWinSize();
    EXPECT_LE(drawnCell(list->getListItem(0)).getMaxY(), window.height - 12) << "the first mercenary's cell reaches the window's top";
    // The team badge of the two members stands clear of their names and stars.
    int badges = 0;
    for (int k = 0; k < list->getListSize(); ++k) {
        auto* cell = dynamic_cast<RQMercenaryListItem*>(list->getListItem(k));
        ASSERT_NE(cell, nullptr);
        if (!cell->getMemberBadge()->isVisible()) continue;
        ++badges;
        const engine::Rect badge = Utility::getNodeTouchRect(cell->getMemberBadge());
        std::vector<engine::Node*> beside{cell->getNameLabel()};
        for (int star = 0; star < 6; ++star) beside.insert(beside.end(), {cell->getStar(star), cell->getStarBack(star)});
        for (engine::Node* part : beside) {
            if (part->isVisible()) {
                EXPECT_FALSE(overlap(badge, Utility::getNodeTouchRect(part)))
                    << "the badge of cell " << k << " over " << layout_check::describeNode(*part);
            }
        }
    }
    EXPECT_EQ(badges, 2);
    // A cell's rank stars stand clear of the portrait's frame.
    for (int k = 0; k < list->getListSize(); ++k) {
        auto* cell = dynamic_cast<RQMercenaryListItem*>(list->getListItem(k));
        engine::Node* frame = nullptr;
        for (engine::Node* part : cell->getChildren().front()->getChildren()) {
            if (part->getScale() < 0.4f && dynamic_cast<engine::Sprite*>(part) != nullptr) frame = part;
        }
        ASSERT_NE(frame, nullptr) << "cell " << k << " has no portrait frame";
        if (!cell->getRankPicture()->isVisible()) continue;
        EXPECT_LT(overlapOf(frame, cell->getRankPicture()), 0.01) << "cell " << k << "'s rank stars on the portrait's frame";
    }
    // What a cell shows (its stars, name, badge and level tag) stays on the cell.
    std::vector<RQListItem*> cells{info->getSlotCell(1), info->getSlotCell(2)};
    for (int k = 0; k < list->getListSize(); ++k) cells.push_back(list->getListItem(k));
    for (RQListItem* cell : cells) {
        const engine::Rect body = drawnCell(cell);
        for (engine::Node* part : cell->getChildren().front()->getChildren()) {
            if (!part->isVisible()) continue;
            const engine::Rect drawn = Utility::getNodeTouchRect(part);
            EXPECT_TRUE(drawn.getMinX() >= body.getMinX() - 2 && drawn.getMaxX() <= body.getMaxX() + 2 &&
                        drawn.getMinY() >= body.getMinY() - 2 && drawn.getMaxY() <= body.getMaxY() + 2)
                << layout_check::describeNode(*part) << " runs off its cell";
        }
    }
}

TEST_F(HeroGallery, TheSkillsAndTheirHelp) {
    richHero();
    ASSERT_NE(pressOnHub(&MainMapLayer::handleRoleSkill), nullptr);
    RoleSkillLayer* skills = onStage<RoleSkillLayer>();
    ASSERT_NE(skills, nullptr);
    shoot<RoleSkillLayer>("skills_top_level");
    // The title stands inside the page's gold border, and the reset item's count of 999 beside its
    // icon, not on it.
    engine::Node* title = harness->findByTagPath("0,1,20", skills);
    engine::Node* itemIcon = harness->findByTagPath("0,1,11", skills);
    engine::Node* itemCount = harness->findByTagPath("0,1,13", skills);
    ASSERT_TRUE(title && itemIcon && itemCount);
    const engine::Rect titleRect = worldRectOf(*title);
    EXPECT_LE(titleRect.getMaxY(), 640 - 12) << "the title crosses the page's top border";
    EXPECT_FALSE(worldRectOf(*itemCount).intersectsRect(worldRectOf(*itemIcon)))
        << "the reset item's count runs under its icon";
    skills->handleRoleSkillHelp();
    harness->advance(0.5f);
    auto* help = shoot<RQSkillHelpPanel>("skill_help");
    ASSERT_NE(help, nullptr);
    // Every line of the help lies on its page, and the page hides the skills behind it.
    engine::Node* page = harness->findByTagPath("0,0", help);
    ASSERT_NE(page, nullptr);
    const engine::Rect pageRect = worldRectOf(*page);
    for (engine::Node* child : help->getTextPanel()->getChildren()) {
        auto* line = dynamic_cast<engine::LabelTTF*>(child);
        if (line == nullptr || line->getString().empty()) continue;
        const engine::Rect text = worldRectOf(*line);
        EXPECT_TRUE(pageRect.containsPoint({text.getMinX(), text.getMinY()}) &&
                    pageRect.containsPoint({text.getMaxX(), text.getMaxY()}))
            << "\"" << line->getString() << "\" off the help page";
    }
    EXPECT_EQ(showThrough(help, worldRectOf(*page, 8)), 0.0) << "the skills show through the help page";
    // Sentences that run on along one line keep a space between them ("skill.At level 2").
    engine::LabelTTF* before = nullptr;
    for (engine::Node* child : help->getTextPanel()->getChildren()) {
        auto* line = dynamic_cast<engine::LabelTTF*>(child);
        if (line == nullptr || line->getString().empty()) continue;
        if (before != nullptr) {
            const engine::Rect a = worldRectOf(*before), b = worldRectOf(*line);
            const bool runOn = std::abs(a.getMinY() - b.getMinY()) < 1 && std::abs(b.getMinX() - a.getMaxX()) < 2;
            EXPECT_FALSE(runOn && before->getString().back() != ' ' && line->getString().front() != ' ')
                << "\"" << before->getString() << "\" runs into \"" << line->getString() << "\"";
        }
        before = line;
    }
    skills->removeChildByTag(RoleSkillLayer::kHelpPanelTag);
    // Every skill's information, the longest description among them.
    for (int id = 1; id <= 40; ++id) {
        if (skills->getSkillIcon(id) == nullptr) continue;
        skills->creatSkillInforPanel(nullptr, id);
        harness->advance(0.3f);
        auto* info = shoot<RQSkillInforPanel>("skill_info_" + std::to_string(id));
        // The cost line stands under the description, not run on after its last word.
        if (auto* text = gallery::findBelow<RQLabelPanel>(info)) {
            engine::Node* cost = nullptr;
            float lowestTop = 1e9f;
            for (engine::Node* child : text->getChildren()) {
                auto* label = dynamic_cast<engine::LabelTTF*>(child);
                if (label == nullptr || label->getString().empty()) continue;
                if (label->getString().rfind("SP cost", 0) == 0) cost = label;
                else lowestTop = std::min(lowestTop, worldRectOf(*label).getMinY());
            }
            ASSERT_NE(cost, nullptr) << "skill " << id;
            EXPECT_LE(worldRectOf(*cost).getMaxY(), lowestTop) << "skill " << id << ": the cost runs on after the description";
        }
        if (id == 1 && info != nullptr) expectSkillPopupClosed(info);
    }
}

TEST_F(HeroGallery, TheClassTransferStripDraggedToItsEnd) {
    richHero();
    ASSERT_NE(pressOnHub(&MainMapLayer::handleTransfer), nullptr);
    auto* transfer = onStage<TransferLayer>();
    ASSERT_NE(transfer, nullptr);
    ClipLayer* clip = transfer->getStripClip();
    ASSERT_NE(clip, nullptr);
    const engine::Rect window = clip->getRect();
    // The mark on the hero's own option covers none of the words of its head.
    const int own = data()->getHero()->getIndex();
    engine::Sprite* ownIcon = transfer->getOptionIcon(own);
    ASSERT_NE(ownIcon, nullptr);
    ASSERT_EQ(ownIcon->getChildren().size(), 1u) << "the mark on the hero's own option";
    const engine::Rect mark = worldRectOf(*ownIcon->getChildren().front());
    const engine::Rect head = worldRectOf(*ownIcon);
    const float scale = head.size.height / ownIcon->getContentSize().height;
    const auto& words = screen_layout::pictureParts().words.at(name_families::kHeadIcon.name(own));
    for (const engine::Rect& box : words) {
        const engine::Rect at(head.getMinX() + box.getMinX() * scale, head.getMaxY() - box.getMaxY() * scale, box.size.width * scale,
                              box.size.height * scale);
        EXPECT_FALSE(at.intersectsRect(mark)) << "the own option's mark covers words of its head at (" << box.getMinX() << ", "
                                              << box.getMinY() << ")";
    }
    // Far past the end, then let go: the strip snaps back to show its last option whole.
    for (int k = 0; k < 3; ++k) {
        harness->drag({window.getMaxX() - 10, window.getMidY()}, {window.getMinX() + 10, window.getMidY()}, 8);
        harness->advance(0.5f);
    }
    shoot<TransferLayer>("class_transfer_strip_end");
    for (int option : {TransferLayer::kOptionCount - 1, TransferLayer::kOptionCount}) {
        engine::Sprite* icon = transfer->getOptionIcon(option);
        ASSERT_NE(icon, nullptr);
        const engine::Rect r = worldRectOf(*icon);
        EXPECT_TRUE(window.containsPoint({r.getMinX(), r.getMidY()}) && window.containsPoint({r.getMaxX(), r.getMidY()}))
            << "option " << option << " at x " << r.getMinX() << " to " << r.getMaxX() << " outside the strip's window "
            << window.getMinX() << " to " << window.getMaxX();
    }
    // Each side's portrait stands in the middle of its dark back and draws nothing over its name.
    engine::Node* pictures = harness->findByTagPath("4,0", transfer);
    ASSERT_NE(pictures, nullptr);
    std::vector<engine::Node*> backs;
    for (engine::Node* child : pictures->getChildren()) {
        if (child->getZOrder() == 309) backs.push_back(child);
    }
    ASSERT_EQ(backs.size(), 2u);
    for (int side = 0; side < 2; ++side) {
        engine::Node* portrait = harness->findByTagPath("4,0," + std::to_string(50000 + side), transfer);
        engine::Node* name = harness->findByTagPath("4,1," + std::to_string(50008 + side), transfer);
        ASSERT_TRUE(portrait && name) << "side " << side;
        const engine::Rect card = worldRectOf(*portrait);
        const engine::Rect back = worldRectOf(*backs[std::size_t(side)]);
        EXPECT_NEAR(card.getMidX(), back.getMidX(), 2) << "side " << side << ": the back is off its portrait";
        EXPECT_NEAR(card.getMidY(), back.getMidY(), 2) << "side " << side << ": the back is off its portrait";
        EXPECT_EQ(changedWhenHidden({portrait}, worldRectOf(*name)), 0.0) << "side " << side << ": the portrait covers its name";
    }
    // Both sides' words, stars, icons and frames stand inside the screen's gold border.
    engine::Node* info = harness->findByTagPath("4,1", transfer);
    ASSERT_NE(info, nullptr);
    const engine::Rect inside{5, 5, 950, 630};
    for (engine::Node* child : info->getChildren()) {
        if (!child->isVisible() || child->getContentSize().width <= 0) continue;
        const engine::Rect r = worldRectOf(*child);
        EXPECT_TRUE(inside.containsPoint({r.getMinX(), r.getMinY()}) && inside.containsPoint({r.getMaxX(), r.getMaxY()}))
            << layout_check::describeNode(*child) << " at x " << r.getMinX() << " to " << r.getMaxX() << " runs onto the border";
    }
}

TEST_F(HeroGallery, TheArenaGradesCelebration) {
    richHero();
    MainMapLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    auto* panel = new RQGradeUpPanel(16);
    panel->autorelease();
    hub->addChild(panel, 1000);
    harness->advance(1.5f);
    shoot<RQGradeUpPanel>("grade_up");
    // The box hides the hub and the turning light under it; its title stands in its middle and the
    // "OK" in the middle of its button.
    engine::Node* box = panel->getChildByTag(999);
    ASSERT_NE(box, nullptr);
    const engine::Rect boxRect = worldRectOf(*box);
    std::vector<engine::Node*> behind{box->getChildren().front()};
    for (engine::Node* child : panel->getChildren()) {
        if (child->getZOrder() < 0) behind.push_back(child);
    }
    ASSERT_EQ(behind.size(), 2u) << "the light and the dim";
    EXPECT_EQ(changedWhenHidden(behind, worldRectOf(*box, 8)), 0.0) << "the hub or the light shows through the box";
    const engine::Rect titleRect = worldRectOf(*panel->getTitleSprite());
    EXPECT_NEAR(titleRect.getMidX(), boxRect.getMidX(), 4);
    EXPECT_GE(titleRect.getMinX(), boxRect.getMinX() + 8);
    EXPECT_LE(titleRect.getMaxX(), boxRect.getMaxX() - 8);
    engine::Sprite* button = panel->getConfirmButton();
    ASSERT_EQ(button->getChildren().size(), 1u);
    const engine::Rect buttonRect = worldRectOf(*button);
    const engine::Rect captionRect = worldRectOf(*button->getChildren().front());
    EXPECT_NEAR(captionRect.getMidX(), buttonRect.getMidX(), 3) << "\"OK\" off the middle of its button";
    EXPECT_NEAR(captionRect.getMidY(), buttonRect.getMidY(), 3) << "\"OK\" off the middle of its button";
}

}  // namespace

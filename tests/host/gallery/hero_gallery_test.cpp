// The gallery of the hero's screens for a hero at the top of the game with a full bag: the three
// tabs of the hero information, the attribute help, the sell-all box, the skills with their help,
// the class transfer's strip dragged to its end, and the arena grade's celebration.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/label_ttf.h"
#include "src/core/clip_layer.h"
#include "src/core/utility_nodes.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/screens/hero/role_skill_layer.h"
#include "src/screens/hero/transfer_layer.h"
#include "src/widgets/att_infor_panel.h"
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
};

TEST_F(HeroGallery, TheHeroInformationTabsTheAttributeHelpAndTheSellAllBox) {
    richHero();
    ASSERT_NE(pressOnHub(&MainMapLayer::handleRoleHead), nullptr);
    RoleInfoLayer* info = onStage<RoleInfoLayer>();
    ASSERT_NE(info, nullptr);
    shoot<RoleInfoLayer>("hero_status_full_bag");
    info->handleRoleStatusHelp();
    harness->advance(0.5f);
    shoot<RQAttInforPanel>("hero_attribute_help");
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
    info->handleSellAll();
    harness->advance(0.5f);
    shoot<EquSellAllLayer>("hero_sell_all");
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
    // What a cell shows (its stars, name and badge) stays on the cell, give or take the level tag
    // that hangs 3 points below it.
    std::vector<RQListItem*> cells{info->getSlotCell(1), info->getSlotCell(2)};
    for (int k = 0; k < list->getListSize(); ++k) cells.push_back(list->getListItem(k));
    for (RQListItem* cell : cells) {
        const engine::Rect body = drawnCell(cell);
        for (engine::Node* part : cell->getChildren().front()->getChildren()) {
            if (!part->isVisible()) continue;
            const engine::Rect drawn = Utility::getNodeTouchRect(part);
            EXPECT_TRUE(drawn.getMinX() >= body.getMinX() - 4 && drawn.getMaxX() <= body.getMaxX() + 4 &&
                        drawn.getMinY() >= body.getMinY() - 4 && drawn.getMaxY() <= body.getMaxY() + 4)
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
    skills->removeChildByTag(RoleSkillLayer::kHelpPanelTag);
    // Every skill's information, the longest description among them.
    for (int id = 1; id <= 40; ++id) {
        if (skills->getSkillIcon(id) == nullptr) continue;
        skills->creatSkillInforPanel(nullptr, id);
        harness->advance(0.3f);
        shoot<RQSkillInforPanel>("skill_info_" + std::to_string(id));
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
}

}  // namespace

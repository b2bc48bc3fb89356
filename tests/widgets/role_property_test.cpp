// The hero property sheet on its shipped script: the button by mode, the rank stars, the slots, the
// tutorial lock, the hidden hero of the arena and the close callback.
#include "tests/widgets/widget_test_support.h"

#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/equip_infor_panel.h"
#include "src/widgets/role_property.h"
#include "src/widgets/skill_infor_panel.h"

namespace {

class RolePropertyTest : public widget_test::WidgetTest {
protected:
    // The opener's button callback is set in every mode but 2, where nobody sets one.
    RQRoleProperty* open(RQHero* hero, int mode) {
        // The sheet is built for one hero and one mode, and the callback is set before it enters
        // the screen.
        auto* sheet = new RQRoleProperty(hero, mode);
        if (mode != 2) {
            sheet->setSelector(screen, [this](engine::Node* node) {
                ++buttonCalls;
                // A press of the button also closes the sheet, so a test that touches the sheet
                // afterwards must hold its own reference.
                node->removeFromParent();
            });
        }
        screen->addChild(sheet, 1000);
        harness->step();
        return sheet;
    }
    // Taps the centre of the first touch rectangle with this tag, then advances 0.2 s so that a
    // delayed reaction has run before the caller checks. Tag 0 closes the sheet, 1 is the button,
    // 2 the question mark, 10 and up the equipment slots, 20 and up the skill slots.
    void tapArea(RQRoleProperty* sheet, int tag) {
        for (const TouchRect& area : sheet->getTouchRects()) {
            if (area.tag == tag) {
                harness->tap({area.rect.getMidX(), area.rect.getMidY()});
                harness->advance(0.2f);
                // Leaves the loop at once, because the tap may have closed the sheet whose
                // rectangles are being walked.
                return;
            }
        }
        // A missing area fails the test; otherwise the checks that nothing happened after a tap
        // would pass without any tap.
        ADD_FAILURE() << "no touch area " << tag;
    }
    // Counts the direct children that draw the lit star image. Comparing pointers works because
    // the texture cache hands out one texture per path.
    static int litStars(RQRoleProperty* sheet) {
        engine::Texture2D* lit = engine::TextureCache::getInstance().addImage("UIImages/star1.png");
        int count = 0;
        for (engine::Node* child : sheet->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            count += sprite && sprite->getTexture() == lit;
        }
        return count;
    }
    static std::string textOf(RQRoleProperty* sheet, int tag) {
        return static_cast<engine::LabelTTF*>(sheet->getChildByTag(tag))->getString();
    }
    // Relies on the caption being the last child of the button. The cast is unchecked, so a child
    // added after the label would break this helper.
    static engine::LabelTTF* captionOf(RQRoleProperty* sheet) {
        return static_cast<engine::LabelTTF*>(sheet->getActionButton()->getChildren().back());
    }
    int buttonCalls = 0;
};

TEST_F(RolePropertyTest, TheButtonFollowsTheMode) {
    RQHero* hero = makeHero(10);
    struct Case {
        int mode;
        const char* caption;
        bool enabled;
    } cases[] = {{0, "Buy", true}, {1, "Dismiss", true}, {2, "Dismiss", false}, {3, "Remove", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        buttonCalls = 0;
        // In modes 0, 1 and 3 the tap removes the sheet, yet the loop still uses it below, hence
        // the reference.
        engine::RefPtr<RQRoleProperty> sheet(open(hero, c.mode));
        EXPECT_EQ(sheet->getTag(), RQRoleProperty::kTag);
        EXPECT_EQ(captionOf(sheet.get())->getString(), c.caption);
        // Grey 128 marks a disabled button, and the comparison works both ways: mode 2 must be
        // grey and the other modes must not be.
        EXPECT_EQ(sheet->getActionButton()->getColor() == (engine::Color3B{128, 128, 128}), !c.enabled);
        tapArea(sheet.get(), 1);
        EXPECT_EQ(buttonCalls, c.mode == 2 ? 0 : 1);
        // In mode 2 nothing has removed the sheet, and left on the screen it would share it with
        // the sheet of the next case.
        sheet->removeFromParent();
    }
}

TEST_F(RolePropertyTest, ViewOnlyShowsMaximaTheGradeAndNoButton) {
    RQHero* hero = makeHero(10);
    // One hit point keeps the current value apart from the maximum, so entry 9 shows which of them
    // the sheet used: the maximum in mode 4, and 1 in mode 1 below.
    hero->setCurrentHp(1);
    hero->setGrade(3);
    RQRoleProperty* sheet = open(hero, 4);
    EXPECT_FALSE(sheet->getActionButton()->isVisible());
    EXPECT_EQ(sheet->getStatusValues()[9], hero->getHp()) << "current HP shows as the maximum";
    EXPECT_EQ(litStars(sheet), 0) << "the grade replaces the star rank";
    tapArea(sheet, 1);
    EXPECT_EQ(buttonCalls, 0);
    // In the other modes with a callback this tap would have closed the sheet; here it stays.
    EXPECT_EQ(sheet->getParent(), screen);

    RQRoleProperty* wounded = open(hero, 1);
    EXPECT_EQ(wounded->getStatusValues()[9], 1);
    const float questionY = Utility::getNodeByTag(wounded, std::string("100,0,172"), 0)->getPositionInPixels().y;
    // The first sheet is still on the screen, so both layouts can be compared directly: mode 4
    // places this node 50 pixels lower than mode 1.
    EXPECT_FLOAT_EQ(Utility::getNodeByTag(sheet, std::string("100,0,172"), 0)->getPositionInPixels().y, questionY - 50);
}

TEST_F(RolePropertyTest, TheRankLightsOneStarMoreThanItsValueSixAtMost) {
    RQHero* hero = makeHero(10);
    // Pairs of rank and lit stars. Rank 3 lights 3 + 1 = 4; rank 9 would give 10 and is held at 6.
    const std::pair<int, int> cases[] = {{0, 1}, {3, 4}, {5, 6}, {9, 6}};
    for (const auto& [rank, lit] : cases) {
        // The star rank is read from the value that setExp stores.
        hero->setExp(rank);
        RQRoleProperty* sheet = open(hero, 1);
        EXPECT_EQ(litStars(sheet), lit) << "rank " << rank;
        sheet->removeFromParent();
    }
}

TEST_F(RolePropertyTest, AttributeValuesCarryTheirTags) {
    RQHero* hero = makeHero(15);
    RQRoleProperty* sheet = open(hero, 1);
    EXPECT_EQ(textOf(sheet, 301), std::to_string(hero->getMinAttack()));
    EXPECT_EQ(textOf(sheet, 302), std::to_string(hero->getSpeed()));
    EXPECT_EQ(textOf(sheet, 308), std::to_string(hero->getToughness()));
    // The two ends of the attack range are not neighbours: the minimum has tag 301, the maximum
    // 309.
    EXPECT_EQ(textOf(sheet, 309), std::to_string(hero->getMaxAttack()));
}

TEST_F(RolePropertyTest, AWornSlotOpensItsPopupAndTheQuestionMarkTheAttributes) {
    RQHero* hero = makeHero(10);
    engine::RefPtr<RQEquipment> piece = makePiece(5, 100, 0, 0);
    ASSERT_TRUE(hero->loadEquipment(piece.get(), false));
    RQRoleProperty* sheet = open(hero, 1);
    tapArea(sheet, 10);
    auto* popup = dynamic_cast<RQEquipInforPanel*>(sheet->getChildByTag(RQEquipInforPanel::kTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getMode(), 0);
    // The first popup has to go before the next tap, or the check that an empty slot opens nothing
    // would find it.
    popup->removeFromParent();
    tapArea(sheet, 11);  // an empty slot
    EXPECT_EQ(sheet->getChildByTag(RQEquipInforPanel::kTag), nullptr);
    tapArea(sheet, 2);
    EXPECT_NE(sheet->getChildByTag(10089), nullptr);
}

TEST_F(RolePropertyTest, ASkillSlotOpensItsPopupTaggedForTheSheetAndAnEmptyOneNothing) {
    RQHero* hero = makeHero(10);
    // Only the first slot holds a skill, of type 12; -1 marks an empty one. Slot i answers to
    // touch area 20 + i.
    hero->getSkillTypeList() = {12, -1, -1, -1, -1, -1};
    RQRoleProperty* sheet = open(hero, 1);
    tapArea(sheet, 21);
    EXPECT_EQ(sheet->getChildByTag(RQRoleProperty::kSkillPopupTag), nullptr) << "an empty slot";
    tapArea(sheet, 20);
    auto* popup = dynamic_cast<RQSkillInforPanel*>(sheet->getChildByTag(10096));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getZOrder(), 1000);
    // Two slots were tapped but one click was played, so an empty slot must stay silent as well.
    EXPECT_EQ(effectsPlayed("UI_click.wav"), 1);
}

TEST_F(RolePropertyTest, AWornPieceShowsItsUpgradeOnlyAboveZero) {
    for (int upgrade : {0, 3}) {
        SCOPED_TRACE(upgrade);
        RQHero* hero = makeHero(10);
        engine::RefPtr<RQEquipment> piece = makePiece(5, 100, 0, 0);
        piece->upgradeLevel = upgrade;
        ASSERT_TRUE(hero->loadEquipment(piece.get(), false));
        engine::RefPtr<RQRoleProperty> sheet(open(hero, 1));
        engine::Node* slot = Utility::getNodeByTag(sheet.get(), std::string("100,0,108"), 0);
        ASSERT_NE(slot, nullptr);
        ASSERT_FALSE(slot->getChildren().empty());
        // The icon is the last child added to the slot, and the upgrade's cover and label are its
        // children at z-order 1.
        engine::Node* icon = slot->getChildren().back();
        int shown = 0;
        for (engine::Node* child : icon->getChildren()) {
            if (child->getZOrder() != 1) continue;
            shown += child->isVisible();
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) {
                // The label exists and carries its text even when hidden, so for upgrade 0 it
                // reads "+0" and only its visibility differs.
                EXPECT_EQ(label->getString(), "+" + std::to_string(upgrade));
            }
        }
        EXPECT_EQ(shown, upgrade == 0 ? 0 : 2) << "the cover and the label";
        sheet->removeFromParent();
    }
}

TEST_F(RolePropertyTest, DuringATutorialOnlyTheAllowedElementReacts) {
    isTeachStatus = true;
    RQHero* hero = makeHero(10);
    engine::RefPtr<RQRoleProperty> hire(open(hero, 0));
    // The locked area is tapped first in both halves, because the allowed one closes the sheet and
    // ends that half.
    tapArea(hire.get(), 0);
    EXPECT_EQ(hire->getParent(), screen) << "the close area is locked in mode 0";
    tapArea(hire.get(), 1);
    EXPECT_EQ(buttonCalls, 1);

    engine::RefPtr<RQRoleProperty> own(open(hero, 1));
    tapArea(own.get(), 1);
    EXPECT_EQ(buttonCalls, 1) << "the button is locked in mode 1";
    tapArea(own.get(), 0);
    EXPECT_EQ(own->getParent(), nullptr);
}

TEST_F(RolePropertyTest, AHiddenHeroShowsLocksAndExplainsThemInAConfirmBox) {
    // With this flag set, the slot that would open the equipment popup opens a confirm box
    // instead, although the piece is really worn.
    ishideEnemy = true;
    RQHero* hero = makeHero(10);
    engine::RefPtr<RQEquipment> piece = makePiece(5, 100, 0, 0);
    ASSERT_TRUE(hero->loadEquipment(piece.get(), false));
    RQRoleProperty* sheet = open(hero, 4);
    tapArea(sheet, 10);
    EXPECT_EQ(sheet->getChildByTag(RQEquipInforPanel::kTag), nullptr);
    ConfirmLayer* box = dynamic_cast<ConfirmLayer*>(sheet->getChildByTag(ConfirmLayer::kTag));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getZOrder(), 10000);
    // Opening the box also has to set the shared confirm touch priority.
    EXPECT_EQ(touch_priority_confirm, -200);
    tapArea(sheet, 20);
    EXPECT_EQ(sheet->getChildByTag(RQRoleProperty::kSkillPopupTag), nullptr);
}

TEST_F(RolePropertyTest, TheCloseCallbackRunsOnceAfterTheSheetHasLeft) {
    RQHero* hero = makeHero(10);
    RQRoleProperty* sheet = open(hero, 1);
    int calls = 0;
    bool leftFirst = false;
    sheet->setCloseCallBack(screen, [&] {
        ++calls;
        // Looks for the sheet at the moment of the call, so it stays false if the callback runs
        // before the removal.
        leftFirst = screen->getChildByTag(RQRoleProperty::kTag) == nullptr;
    });
    tapArea(sheet, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(leftFirst);

    // No close callback is set here, and closing must work without one.
    RQRoleProperty* plain = open(hero, 1);
    tapArea(plain, 0);
    EXPECT_EQ(screen->getChildByTag(RQRoleProperty::kTag), nullptr);
}

}  // namespace

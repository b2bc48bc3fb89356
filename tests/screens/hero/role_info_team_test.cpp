#include <filesystem>

#include "src/core/game_tools_values.h"
#include "src/screens/tower/teach_layer.h"
#include "src/widgets/mercenary_list_item.h"
#include "src/widgets/role_property.h"
#include "tests/screens/front/pack_mirror.h"
#include "tests/screens/hero/hero_test_support.h"

namespace hero_test {
namespace {

class TeamTest : public HeroScreenTest {
protected:
    void TearDown() override {
        isTeachStatus = false;
        if (packDamaged) {
            harness->setAssetRoot(RQ_ASSET_BUILD_DIR);
            front_test::forgetReadFiles();
        }
        HeroScreenTest::TearDown();
    }
    // The screens from here on read a pack without that file.
    void damagePack(const std::filesystem::path& missing) {
        const std::filesystem::path pack = harness->writableFolder() / "pack";
        front_test::mirrorWithout(RQ_ASSET_BUILD_DIR, pack, missing, false);
        harness->setAssetRoot(pack);
        front_test::forgetReadFiles();
        packDamaged = true;
    }
    bool packDamaged = false;
    RQHero* addMercenary(const std::string& name) {
        auto* mercenary = new RQHero(0, name, 1, 3);
        data()->getHero()->addMercenary(mercenary);
        mercenary->release();
        return mercenary;
    }
    RoleInfoLayer* openTeamTab() {
        RoleInfoLayer* info = openInfo();
        harness->tap(rectCentre(info, 3));
        EXPECT_EQ(info->getCurrentTab(), 2);
        return info;
    }
    // A team slot's drop rectangle: 70 x 70 pixels at (347, 463) for slot 1 and (347, 282) for
    // slot 2 from the team tab's position, in points.
    static engine::Rect slotRect(RoleInfoLayer* info, int slot) {
        const engine::Point tab = info->getChildByTag(2)->getPositionInPixels();
        return GameTools::RQ_RECT_PIXELS_TO_POINTS({tab.x + 347, tab.y + (slot == 1 ? 463.0f : 282.0f), 70, 70});
    }
    static engine::Point slotMiddle(RoleInfoLayer* info, int slot) { return middle(slotRect(info, slot)); }
    // Where a player presses a mercenary of the list: on its drawn portrait.
    static engine::Point portraitOf(RQListWidget* list, int index) {
        return middle(Utility::getNodeTouchRect(static_cast<RQMercenaryListItem*>(list->getListItem(index))->getPortrait()));
    }
};

TEST_F(HeroScreenTest, FromTheBoardTheTeamTabCannotBeEntered) {
    makeHero(5);
    RoleInfoLayer* info = openInfo(0);
    EXPECT_FALSE(node(info, "0,0,83")->isVisible());
    info->changeLayer(2);
    EXPECT_EQ(info->getCurrentTab(), 0);
}

TEST_F(TeamTest, DraggingAMercenaryFillsASlotAndMovesItBetweenSlots) {
    RQHero* hero = makeHero(5);
    RQHero* first = addMercenary("Bram");
    RQHero* second = addMercenary("Cora");
    RoleInfoLayer* info = openTeamTab();
    RQListWidget* list = info->getTeamList();
    ASSERT_EQ(list->getListSize(), 2);

    dragTo(portraitOf(list, 0), slotMiddle(info, 2));
    EXPECT_EQ(hero->getTeamList()[2].hero, first);
    EXPECT_EQ(hero->getTeamList()[2].index, 1);
    EXPECT_EQ(info->getSlotCell(2)->getHero(), first);

    // The member of slot 2 dropped on slot 1 leaves slot 2 empty.
    dragTo(portraitOf(list, 0), slotMiddle(info, 1));
    EXPECT_EQ(hero->getTeamList()[1].hero, first);
    EXPECT_EQ(hero->getTeamList()[2].hero, nullptr);
    EXPECT_EQ(info->getSlotCell(2)->getHero(), nullptr);

    dragTo(portraitOf(list, 1), slotMiddle(info, 2));
    EXPECT_EQ(hero->getTeamList()[2].hero, second);
    EXPECT_EQ(hero->getTeamList()[2].index, 1) << "every filled slot holds index 1";

    // A mostly vertical move scrolls and places nobody.
    hero->setMember1({-1, nullptr});
    info->refresh(-1);
    const engine::Point start = portraitOf(list, 0);
    dragTo(start, {start.x - 10, start.y - 200});
    EXPECT_EQ(hero->getTeamList()[1].hero, nullptr);
}

// As a mouse drags: a press on the drawn portrait, a few moves, a release. Anywhere inside a slot's
// rectangle places the mercenary; just outside it, or on the member's row beside the frame, nothing
// changes, and the dragged portrait goes either way.
TEST_F(TeamTest, AMercenaryReleasedAnywhereInsideASlotsRectangleFillsThatSlot) {
    RQHero* hero = makeHero(5);
    RQHero* mercenary = addMercenary("Bram");
    RoleInfoLayer* info = openTeamTab();
    struct Release {
        int slot;
        float fromLeft, fromBottom;  // offsets from the slot rectangle's corner, in points
        int placedIn;                // 0: nowhere
    };
    const engine::Size size = slotRect(info, 1).size;
    const float right = size.width - 1, top = size.height - 1;
    const Release releases[] = {
        {1, 1, 1, 1},           {1, right, top, 1},         {1, 1, top, 1},       {1, right, 1, 1},
        {2, 1, 1, 2},           {2, right, top, 2},         {2, size.width / 2, size.height / 2, 2},
        {1, -2, size.height / 2, 0},   // just left of slot 1
        {2, size.width / 2, -2, 0},    // just below slot 2
        {1, size.width + 40, top, 0},  // on the member's name beside the frame
    };
    for (const Release& release : releases) {
        SCOPED_TRACE(::testing::Message() << "slot " << release.slot << " at +" << release.fromLeft << ",+" << release.fromBottom);
        info->handleRemoveMember1(nullptr);
        info->handleRemoveMember2(nullptr);
        const engine::Rect slot = slotRect(info, release.slot);
        harness->drag(portraitOf(info->getTeamList(), 0), {slot.getMinX() + release.fromLeft, slot.getMinY() + release.fromBottom}, 6);
        harness->step();
        for (int s = 1; s <= 2; ++s) {
            EXPECT_EQ(hero->getTeamList()[static_cast<std::size_t>(s)].hero, s == release.placedIn ? mercenary : nullptr) << s;
            EXPECT_EQ(info->getSlotCell(s)->getHero(), s == release.placedIn ? mercenary : nullptr) << s;
        }
        EXPECT_FALSE(info->getChildByTag(RQRoleProperty::kTag)) << "a drop opens no sheet";
        EXPECT_FALSE(info->getDragPortrait()->isVisible());
    }
}

// A member's portrait is drawn inside its slot's frame, the rectangle that takes a drop, for both
// slots and whether the member came with the screen or was dropped there.
TEST_F(TeamTest, AMembersPortraitSitsInsideItsSlotsFrame) {
    RQHero* hero = makeHero(5);
    RQHero* first = addMercenary("Bram");
    RQHero* second = addMercenary("Cora");
    hero->setMember1({1, first});
    RoleInfoLayer* info = openTeamTab();
    dragTo(portraitOf(info->getTeamList(), 1), slotMiddle(info, 2));
    ASSERT_EQ(info->getSlotCell(1)->getHero(), first);
    ASSERT_EQ(info->getSlotCell(2)->getHero(), second);
    for (int slot = 1; slot <= 2; ++slot) {
        SCOPED_TRACE(slot);
        const engine::Rect frame = slotRect(info, slot);
        const engine::Rect portrait = Utility::getNodeTouchRect(info->getSlotCell(slot)->getPortrait());
        EXPECT_TRUE(info->getSlotCell(slot)->getPortrait()->isVisible());
        EXPECT_GE(portrait.getMinX(), frame.getMinX());
        EXPECT_GE(portrait.getMinY(), frame.getMinY());
        EXPECT_LE(portrait.getMaxX(), frame.getMaxX());
        EXPECT_LE(portrait.getMaxY(), frame.getMaxY());
    }
}

TEST_F(TeamTest, AFilledSlotsSheetRemovesItsMember) {
    RQHero* hero = makeHero(5);
    RQHero* first = addMercenary("Bram");
    hero->setMember1({1, first});
    RoleInfoLayer* info = openTeamTab();
    harness->touchDown(slotMiddle(info, 1));
    harness->touchUp(slotMiddle(info, 1));
    auto* sheet = dynamic_cast<RQRoleProperty*>(info->getChildByTag(RQRoleProperty::kTag));
    ASSERT_NE(sheet, nullptr);
    info->handleRemoveMember1(sheet);
    EXPECT_EQ(hero->getTeamList()[1].hero, nullptr);
    EXPECT_EQ(info->getSlotCell(1)->getHero(), nullptr);
    EXPECT_EQ(info->getChildByTag(RQRoleProperty::kTag), nullptr);
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

TEST_F(TeamTest, TheTeamTutorialAcceptsOnlySlotOneAndEndsTheTutorials) {
    RQHero* hero = makeHero(5);
    addMercenary("Bram");
    isTeachStatus = true;
    data()->setTeachRecord(9);
    RoleInfoLayer* info = openInfo();
    auto end = [&] {
        auto* overlay = dynamic_cast<TeachLayer*>(info->getChildByTag(TeachLayer::kTag));
        ASSERT_NE(overlay, nullptr);
        overlay->handleBack();
        harness->step();
    };
    end();  // teach_team_enter2: on to the team tab
    EXPECT_EQ(info->getCurrentTab(), 2);
    end();  // teach_team_enter3: the first mercenary's sheet opens
    auto* sheet = dynamic_cast<RQRoleProperty*>(info->getChildByTag(RQRoleProperty::kTag));
    ASSERT_NE(sheet, nullptr);
    sheet->removeFromParent(true);
    info->handleCloseMerPro();  // as the sheet's close does: teach_team_enter6
    info->removeChildByTag(TeachLayer::kTag, true);  // its script lets the drag through

    RQListWidget* list = info->getTeamList();
    dragTo(portraitOf(list, 0), slotMiddle(info, 2));
    EXPECT_EQ(hero->getTeamList()[2].hero, nullptr) << "slot 2 refuses during the tutorial";
    dragTo(portraitOf(list, 0), slotMiddle(info, 1));
    EXPECT_NE(hero->getTeamList()[1].hero, nullptr);
    end();  // teach_team_enter9
    EXPECT_EQ(data()->getTeachRecord(), -1);
    EXPECT_FALSE(isTeachStatus);
    EXPECT_EQ(info->getParent(), screen) << "the screen stays open";
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

// The mercenary's sheet cannot be built (its script unread): it does not open, and the tutorial
// goes on to its drag step as if the player had looked and closed it.
TEST_F(TeamTest, TheTeamTutorialGoesOnToItsDragStepWhenTheSheetCannotBeBuilt) {
    damagePack("UI/uiScript/script_roleproperty.plist");
    makeHero(5);
    addMercenary("Bram");
    isTeachStatus = true;
    data()->setTeachRecord(9);
    RoleInfoLayer* info = openInfo();
    for (int step = 0; step < 2; ++step) {  // teach_team_enter2 and 3: the team tab, then the sheet
        auto* overlay = dynamic_cast<TeachLayer*>(info->getChildByTag(TeachLayer::kTag));
        ASSERT_NE(overlay, nullptr) << step;
        overlay->handleBack();
        harness->step();
    }
    EXPECT_EQ(info->getChildByTag(RQRoleProperty::kTag), nullptr) << "a sheet with no button to close by";
    auto* drag = dynamic_cast<TeachLayer*>(info->getChildByTag(TeachLayer::kTag));
    ASSERT_NE(drag, nullptr) << "the tutorial stopped";
    EXPECT_EQ(drag->getScriptName(), "mercenary/teach_team_enter6.plist");
    EXPECT_TRUE(drag->getGesture().shown && drag->getGesture().drag) << "no hand to follow";
}

}  // namespace
}  // namespace hero_test

#include "src/screens/tower/teach_layer.h"
#include "src/widgets/mercenary_list_item.h"
#include "src/widgets/role_property.h"
#include "tests/screens/hero/hero_test_support.h"

namespace hero_test {
namespace {

class TeamTest : public HeroScreenTest {
protected:
    void TearDown() override {
        isTeachStatus = false;
        HeroScreenTest::TearDown();
    }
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
    static constexpr engine::Point kSlot1{382, 498};
    static constexpr engine::Point kSlot2{382, 317};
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

    dragTo(Utility::getNodeTouchRect(list->getListItem(0)).origin, kSlot2);
    EXPECT_EQ(hero->getTeamList()[2].hero, first);
    EXPECT_EQ(hero->getTeamList()[2].index, 1);
    EXPECT_EQ(info->getSlotCell(2)->getHero(), first);

    // The member of slot 2 dropped on slot 1 leaves slot 2 empty.
    dragTo(Utility::getNodeTouchRect(list->getListItem(0)).origin, kSlot1);
    EXPECT_EQ(hero->getTeamList()[1].hero, first);
    EXPECT_EQ(hero->getTeamList()[2].hero, nullptr);
    EXPECT_EQ(info->getSlotCell(2)->getHero(), nullptr);

    dragTo(Utility::getNodeTouchRect(list->getListItem(1)).origin, kSlot2);
    EXPECT_EQ(hero->getTeamList()[2].hero, second);
    EXPECT_EQ(hero->getTeamList()[2].index, 1) << "every filled slot holds index 1";

    // A mostly vertical move scrolls and places nobody.
    hero->setMember1({-1, nullptr});
    info->refresh(-1);
    const engine::Point start = Utility::getNodeTouchRect(list->getListItem(0)).origin;
    dragTo(start, {start.x - 10, start.y - 200});
    EXPECT_EQ(hero->getTeamList()[1].hero, nullptr);
}

TEST_F(TeamTest, AFilledSlotsSheetRemovesItsMember) {
    RQHero* hero = makeHero(5);
    RQHero* first = addMercenary("Bram");
    hero->setMember1({1, first});
    RoleInfoLayer* info = openTeamTab();
    harness->touchDown(kSlot1);
    harness->touchUp(kSlot1);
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
    dragTo(Utility::getNodeTouchRect(list->getListItem(0)).origin, kSlot2);
    EXPECT_EQ(hero->getTeamList()[2].hero, nullptr) << "slot 2 refuses during the tutorial";
    dragTo(Utility::getNodeTouchRect(list->getListItem(0)).origin, kSlot1);
    EXPECT_NE(hero->getTeamList()[1].hero, nullptr);
    end();  // teach_team_enter9
    EXPECT_EQ(data()->getTeachRecord(), -1);
    EXPECT_FALSE(isTeachStatus);
    EXPECT_EQ(info->getParent(), screen) << "the screen stays open";
}

}  // namespace
}  // namespace hero_test

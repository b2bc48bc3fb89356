/*
 * Drives the role creation screen in the headless engine by taps and reads back both what it shows
 * and what it saves. The table test calls the slot functions directly, while the fixture's tests
 * start from a fresh screen on the stage. Portrait taps take their positions from the same tables,
 * so a wrong entry also moves the tap. Choosing a portrait takes effect in two parts, some at once
 * and the rest when a fade ends, so a test advances the clock before it checks the new slot, or
 * leaves that out to act in the middle of a switch.
 */
#include "src/screens/front/create_role_layer.h"

#include <gtest/gtest.h>

#include "engine/resources/texture.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/profession_words.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/skill_infor_panel.h"
#include "tests/screens/front/front_test_support.h"

namespace {

using front_test::FrontTest;
using front_test::screenOnStage;
using namespace role_creation;

TEST(RoleCreationTables, SlotsMapToProfessionSexRoleIndexAndPosition) {
    struct Case {
        int slot, profession, sex, roleIndex;
        engine::Point at;
    };
    // For professions 0 to 7 here the role index is twice the profession plus the sex: slot 11 has
    // profession 3 and sex 1, giving 7. Slots 16 and 17 break that pattern, with different
    // positions but one shared index, 17.
    const Case cases[] = {{0, 0, 0, 0, {158, 475}},  {5, 5, 0, 10, {568, 475}}, {6, 6, 0, 12, {240, 393}},
                          {8, 0, 1, 1, {404, 393}},  {11, 3, 1, 7, {322, 311}}, {15, 7, 1, 15, {404, 229}},
                          {16, 9, 2, 17, {486, 229}}, {17, 9, 2, 17, {568, 229}}};
    for (const Case& c : cases) {
        EXPECT_EQ(getProfession(c.slot), c.profession) << c.slot;
        EXPECT_EQ(getSex(c.slot), c.sex) << c.slot;
        EXPECT_EQ(getRoleIndex(c.slot), c.roleIndex) << c.slot;
        EXPECT_EQ(portraitPosition(c.slot).x, c.at.x) << c.slot;
        EXPECT_EQ(portraitPosition(c.slot).y, c.at.y) << c.slot;
    }
    EXPECT_EQ(startingSkill(0, 0), 34);
    EXPECT_EQ(startingSkill(1, 0), 17);
    EXPECT_EQ(startingSkill(1, 1), kNoSkill);
    EXPECT_EQ(headIcon(17), "UIImages/head/headIcon100.png");
    // Star k of a value: full from 2k + 2, half at 2k + 1.
    EXPECT_EQ(starKind(10, 4), 2);
    // For star 4 the full mark is 2 * 4 + 2 = 10, so 9 reaches just the half mark. Star 2 needs 5
    // for a half, so 4 leaves it empty.
    EXPECT_EQ(starKind(9, 4), 1);
    EXPECT_EQ(starKind(4, 2), 0);
    EXPECT_EQ(starKind(5, 2), 1);
}

class CreateRoleTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        iCurServerId = 0;
        iLastAccount = 0;
        // The created hero is later looked up in the server record under this same name, so the
        // two strings must stay equal.
        sCurRecordFile = "a_file_android_0_0";
        serverRecord().setStringForKey("server_0_account", "-1,-1,-1,-1,-1");
        harness->runScene(CreateRoleLayer::scene());
        screen = screenOnStage<CreateRoleLayer>();
        // A fatal failure here keeps the test body from running, so the tests can use the pointer
        // without checking it again.
        ASSERT_NE(screen, nullptr);
    }
    // The portraits and icons are placed in the content node, which the script sets off the
    // window's left edge.
    void tapInContent(engine::Point at) {
        // The offset is read at each tap, not stored, so the point follows the content node
        // wherever the script puts it. Slot 0 is tapped at 158 + offset.x, 475 + offset.y.
        const engine::Point offset = screen->getChildByTag(1)->getPositionInPixels();
        harness->tap({at.x + offset.x, at.y + offset.y});
    }
    void tapSlot(int slot) { tapInContent(portraitPosition(slot)); }
    // This point is in window coordinates, so it goes to the harness without the content offset.
    void tapConfirm() { harness->tap({820, 60}); }
    // Looks at the screen's direct children alone; each successful cast adds 1.
    int confirmBoxes() const {
        int count = 0;
        for (engine::Node* child : screen->getChildren()) count += dynamic_cast<ConfirmLayer*>(child) != nullptr;
        return count;
    }

    // Not owned: the running scene holds the layer, so the pointer is good only while that scene
    // lives.
    CreateRoleLayer* screen = nullptr;
};

TEST_F(CreateRoleTest, ASlotWithoutProfessionShowsNothingToChoose) {
    tapSlot(16);
    harness->advance(0.5f);
    EXPECT_EQ(screen->getCurrentSlot(), 16);
    EXPECT_EQ(screen->getShownSkills(), (std::array<int, 3>{41, 41, 41}));
    for (int r = 0; r < 7; ++r)
        for (int k = 0; k < 5; ++k) EXPECT_EQ(screen->getStar(r, k)->getTexture(), screen->getStarImage(0));
    // The labels cover professions 0 to 8, and slot 16 maps to 9, so none of them may show. The
    // large picture still does, because it goes by the role index, 17.
    for (int p = 0; p < 9; ++p) EXPECT_FALSE(screen->getProfessionLabel(p)->isVisible()) << p;
    EXPECT_TRUE(screen->getLargePicture(17)->isVisible());
    auto* button = dynamic_cast<engine::Sprite*>(harness->findByTagPath("1,4,0", screen));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getColor().r, 128);
    // Its skill icons open nothing.
    tapInContent({702, 156});
    for (engine::Node* child : screen->getChildren()) EXPECT_EQ(dynamic_cast<RQSkillInforPanel*>(child), nullptr);
}

TEST_F(CreateRoleTest, EverySlotShowsItsProfessionsTableRowsAndWords) {
    // Every portrait with a profession, in both sexes: the stars, skills, name and description
    // come from the profession's rows and its words, and the rows' captions from the same words.
    for (int r = 0; r < 7; ++r) {
        bool found = false;
        for (engine::Node* child : screen->getChildByTag(1)->getChildren()) {
            auto* label = dynamic_cast<engine::LabelTTF*>(child);
            found = found || (label && label->getString() == profession_words::starRowCaption(r));
        }
        EXPECT_TRUE(found) << "no caption " << profession_words::starRowCaption(r);
    }
    // The screen opens on slot 0, where a tap on slot 0 does nothing. Counting down makes each tap
    // a real switch, including the last one back to slot 0.
    for (int slot = 15; slot >= 0; --slot) {
        const int profession = getProfession(slot);
        SCOPED_TRACE("slot " + std::to_string(slot));
        tapSlot(slot);
        harness->advance(0.5f);
        // Stops the test if the switch failed, since the checks below would compare the wrong
        // slot's rows.
        ASSERT_EQ(screen->getCurrentSlot(), slot);
        EXPECT_EQ(screen->getShownSkills(),
                  (std::array<int, 3>{skillIcon(profession, 0), skillIcon(profession, 1), skillIcon(profession, 2)}));
        for (int r = 0; r < 7; ++r)
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(screen->getStar(r, k)->getTexture(), screen->getStarImage(starKind(starValue(profession, r), k)))
                    << "row " << r << " star " << k;
        // The name keys count from 1: profession 0 reads "name1".
        EXPECT_EQ(screen->getProfessionLabel(profession)->getString(),
                  Utility::getWordWithFile("createRoleWord.plist", "name" + std::to_string(profession + 1)));
        auto* description = dynamic_cast<engine::LabelTTF*>(screen->getChildByTag(1)->getChildByTag(333));
        ASSERT_NE(description, nullptr);
        // The description is filed under the profession's name itself, so this lookup depends on
        // the name label being right.
        EXPECT_EQ(description->getString(),
                  Utility::getWordWithFile("createRoleWord.plist", screen->getProfessionLabel(profession)->getString()));
        // Two empty strings would pass the comparison above, so the text is also required to
        // exist.
        EXPECT_FALSE(description->getString().empty());
    }
}

TEST_F(CreateRoleTest, ASkillIconOpensItsInformation) {
    tapInContent({795, 156});
    int panels = 0;
    for (engine::Node* child : screen->getChildren()) panels += dynamic_cast<RQSkillInforPanel*>(child) != nullptr;
    EXPECT_EQ(panels, 1);
}

TEST_F(CreateRoleTest, TheCurrentPortraitDoesNothingAndAnotherSwitchesAfterTheFade) {
    tapSlot(0);
    EXPECT_FALSE(screen->isSwitching());
    tapSlot(3);
    EXPECT_EQ(screen->getPendingSlot(), 3);
    EXPECT_TRUE(screen->getProfessionLabel(3)->isVisible()) << "the name changes at once";
    EXPECT_EQ(screen->getCurrentSlot(), 0) << "the rest when the fade ends";
    tapSlot(4);  // a second portrait during the switch
    harness->advance(0.5f);
    // The later tap replaces the pending slot 3 while the first fade is still running, so the
    // screen ends on 4.
    EXPECT_EQ(screen->getCurrentSlot(), 4);
    EXPECT_EQ(screen->getShownSkills(), (std::array<int, 3>{18, 26, 35}));
}

TEST_F(CreateRoleTest, ProfessionsThatCannotBeCreatedOnlyWarn) {
    tapSlot(5);
    // The current slot is still 0 here, a profession that can be created, so the warning has to
    // come from the pending slot.
    tapConfirm();
    EXPECT_EQ(confirmBoxes(), 1) << "confirm during a switch to slot 5 warns";
    harness->advance(0.5f);
    // The open box is modal: close it first.
    for (engine::Node* child : std::vector<engine::Node*>(screen->getChildren()))
        if (dynamic_cast<ConfirmLayer*>(child)) child->removeFromParent(true);
    // The loop above walks a copy of the child list because removing a box changes the original.
    // The second confirm then meets slot 5 as the current slot, with no switch running.
    harness->step();
    tapConfirm();
    EXPECT_EQ(confirmBoxes(), 1);
    // Leaves time for a wrongly started creation or scene change to show before the hero and the
    // stage are checked.
    harness->advance(1);
    EXPECT_EQ(RQDataBase::sharedDataBase()->getHero(), nullptr);
    EXPECT_EQ(screenOnStage<CreateRoleLayer>(), screen);
}

TEST_F(CreateRoleTest, AConfirmDuringASwitchCreatesNothingFromTheSlotOnTheWayOut) {
    tapSlot(1);
    tapConfirm();
    harness->advance(0.5f);
    EXPECT_EQ(RQDataBase::sharedDataBase()->getHero(), nullptr) << "slot 0's warrior must not be made";
    EXPECT_EQ(screen->getCurrentSlot(), 1);
    // The fade has ended, so slot 1 is now current and a confirm may create its hero, with
    // profession 1 and sex 0.
    tapConfirm();
    tapConfirm();  // a double tap confirms once
    harness->advance(0.3f);
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getProfession(), 1);
    EXPECT_EQ(hero->getSex(), 0);
    EXPECT_EQ(hero->getSkillTypeList()[0], 6);
    EXPECT_EQ(serverRecord().getStringForKey("a_file_android_0_0"), "1,0,0,1,0,");
    EXPECT_TRUE(RQDataBase::sharedDataBase()->getFirstConnect());
}

}  // namespace

#include <algorithm>
#include <filesystem>

#include "engine/resources/file_utils.h"
#include "src/core/game_tools_values.h"
#include "src/screens/hero/role_skill_layer.h"
#include "src/screens/tower/teach_layer.h"
#include "src/widgets/confirm_layer.h"
#include "tests/screens/hero/hero_test_support.h"
#include "tests/screens/hub/teach_steps.h"

namespace hero_test {
namespace {

class SkillTest : public HeroScreenTest {
protected:
    // A hero who learned a skill on each of his level-ups; the first two learned fill slots 0 and 1.
    RoleSkillLayer* openSkills(int levelUps = 10) {
        hero = makeHero(1);
        for (int i = 0; i < levelUps; ++i) hero->levelUp();
        learned.clear();
        const std::vector<int> notLearned = hero->getNoLearnSkillList();
        for (int id = 1; id <= 40; ++id) {
            if (std::find(notLearned.begin(), notLearned.end(), id) == notLearned.end()) learned.push_back(id);
        }
        if (learned.size() >= 2) hero->getSkillTypeList() = {learned[0], learned[1], -1, -1, -1, -1};
        RoleSkillLayer* skills = RoleSkillLayer::create();
        screen->addChild(skills, 10, 30);
        skills->setFatherNode(screen);
        harness->step();
        return skills;
    }
    engine::Point gridPoint(RoleSkillLayer* skills, int id) {
        const engine::Rect r = GameTools::RQ_RECT_PIXELS_TO_POINTS(skills->gridRect(id));
        return {r.getMidX(), r.getMidY()};
    }
    engine::Point slotPoint(RoleSkillLayer* skills, int k) {
        const engine::Rect r = GameTools::RQ_RECT_PIXELS_TO_POINTS(skills->slotRect(k));
        return {r.getMidX(), r.getMidY()};
    }
    ConfirmLayer* box(RoleSkillLayer* skills) {
        return dynamic_cast<ConfirmLayer*>(skills->getChildByTag(RoleSkillLayer::kConfirmTag));
    }
    void confirmBox(RoleSkillLayer* skills) {
        ConfirmLayer* shown = box(skills);
        ASSERT_NE(shown, nullptr);
        const engine::RefPtr<ConfirmLayer> keep(shown);
        shown->composeSelector();
        harness->step();
    }
    void pressButton(RoleSkillLayer* skills, int tag) {
        for (const TouchRect& rect : skills->getTouchRects()) {
            if (rect.tag != tag) continue;
            harness->tap({rect.rect.getMidX(), rect.rect.getMidY()});
            harness->advance(0.3f);
            return;
        }
        ADD_FAILURE() << "no button " << tag;
    }
    std::array<int, 6> slots() { return hero->getSkillTypeList(); }

    RQHero* hero = nullptr;
    std::vector<int> learned;
};

TEST_F(SkillTest, DraggingSwapsFillsAndClearsTheSlots) {
    RoleSkillLayer* skills = openSkills();
    ASSERT_GE(learned.size(), 3u);
    const int a = learned[0], b = learned[1], c = learned[2];
    const int unlearned = hero->getNoLearnSkillList().front();

    dragTo(slotPoint(skills, 0), slotPoint(skills, 3));  // slot 0 onto the empty slot 3: a swap
    EXPECT_EQ(slots(), (std::array<int, 6>{-1, b, -1, a, -1, -1}));

    dragTo(gridPoint(skills, b), slotPoint(skills, 4));  // b lies in slot 1: it moves
    EXPECT_EQ(slots(), (std::array<int, 6>{-1, -1, -1, a, b, -1}));

    dragTo(slotPoint(skills, 3), {480, 560});  // off the slots: emptied
    EXPECT_EQ(slots(), (std::array<int, 6>{-1, -1, -1, -1, b, -1}));

    dragTo(gridPoint(skills, unlearned), slotPoint(skills, 0));  // not learned: no drag
    dragTo(gridPoint(skills, c), slotPoint(skills, 5));          // the locked sixth slot takes nothing
    EXPECT_EQ(slots(), (std::array<int, 6>{-1, -1, -1, -1, b, -1}));
    EXPECT_TRUE(skills->getSlotSprite(4)->isVisible());
    EXPECT_FALSE(skills->getSlotSprite(3)->isVisible());
}

TEST_F(SkillTest, AResetUsesTheScrollOrTenDiamondsAndRerollsFiveTimes) {
    RoleSkillLayer* skills = openSkills();
    const std::string marker = engine::FileUtils::getInstance().getWritablePath() + RoleSkillLayer::kResetMarkerFile;
    hero->addItem(RoleSkillLayer::kResetItem, 1);
    data()->addDiaNum(15 - data()->getDiaNum());

    pressButton(skills, 1);
    confirmBox(skills);  // the first reset on the device
    EXPECT_TRUE(std::filesystem::exists(marker));
    confirmBox(skills);  // the scroll's tip
    EXPECT_TRUE(skills->isResettingNow());
    EXPECT_EQ(hero->getItemNum(RoleSkillLayer::kResetItem), 1) << "paid with the last re-roll";
    harness->advance(1.3f);
    EXPECT_FALSE(skills->isResettingNow());
    EXPECT_EQ(hero->getItemNum(RoleSkillLayer::kResetItem), 0);
    EXPECT_EQ(data()->getDiaNum(), 15);
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(skills->getSlotSprite(k)->isVisible());

    pressButton(skills, 1);  // no scroll left: 10 diamonds after one question
    confirmBox(skills);
    EXPECT_EQ(data()->getDiaNum(), 15);
    const std::vector<int> before = hero->getNoLearnSkillList();
    harness->advance(1.3f);
    EXPECT_EQ(data()->getDiaNum(), 5);
    EXPECT_EQ(hero->getNoLearnSkillList().size(), before.size()) << "a re-roll keeps the number learned";
    pressButton(skills, 1);  // too few diamonds now: the warning, nothing taken
    ASSERT_NE(box(skills), nullptr);
    EXPECT_FALSE(skills->isResettingNow());
    EXPECT_EQ(data()->getDiaNum(), 5);
}

TEST_F(SkillTest, TheSixthSlotCostsAThousandDiamonds) {
    RoleSkillLayer* skills = openSkills();
    data()->addDiaNum(999 - data()->getDiaNum());
    harness->tap(slotPoint(skills, 5));
    harness->advance(1.2f);
    ASSERT_NE(skills->getChildByTag(RoleSkillLayer::kLockDialogTag), nullptr);
    skills->HandleLockConfirm();
    EXPECT_EQ(hero->getSkillGrid(), 5);
    ASSERT_NE(box(skills), nullptr);
    box(skills)->removeFromParent(true);

    data()->addDiaNum(1);
    harness->tap(slotPoint(skills, 5));
    harness->advance(1.2f);
    skills->HandleLockConfirm();
    EXPECT_EQ(hero->getSkillGrid(), 6);
    EXPECT_EQ(data()->getDiaNum(), 0);
    harness->advance(1.0f);  // the lock fades and an empty slot takes its place
    ASSERT_NE(skills->getSlotSprite(5), nullptr);
    EXPECT_FALSE(skills->getSlotSprite(5)->isVisible());
    dragTo(gridPoint(skills, learned[2]), slotPoint(skills, 5));
    EXPECT_EQ(slots()[5], learned[2]);
}

// Every profession's candidates, for heroes and heroines alike, with no talent held yet.
TEST_F(SkillTest, EachProfessionOffersItsOwnThreeTalentsToBothSexes) {
    constexpr int kCandidates[11][3] = {{17, 20, 34}, {6, 12, 21}, {8, 28, 30}, {1, 5, 13},  {18, 26, 35}, {7, 31, 37},
                                        {36, 24, 22}, {2, 11, 38}, {24, 7, 12}, {22, 31, 34}, {11, 21, 20}};
    for (int profession = 0; profession <= 10; ++profession) {
        for (int sex = 0; sex <= 1; ++sex) {
            SCOPED_TRACE("profession " + std::to_string(profession) + ", sex " + std::to_string(sex));
            data()->deleteHero();
            data()->mainHero = new RQHero(sex, "Tester", profession, 1);
            RoleSkillLayer* skills = RoleSkillLayer::create();
            screen->addChild(skills, 10, 30);
            harness->step();
            skills->OpenGift();
            const int* row = kCandidates[profession];
            EXPECT_EQ(skills->getGiftCandidates(), (std::vector<int>{row[0], row[1], row[2]}));
            skills->removeFromParent(true);
        }
    }
}

TEST_F(SkillTest, TalentsComeFromTheProfessionsRowAndTheDialogNeedsACandidate) {
    RoleSkillLayer* skills = openSkills(0);
    const std::array<int, 3> row = {17, 20, 34};  // profession 0's candidates
    ASSERT_EQ(hero->getProfession(), 0);
    hero->addGift(row[0]);
    hero->addGift(row[2]);
    data()->addDiaNum(200 - data()->getDiaNum());
    skills->OpenGift();
    ASSERT_EQ(skills->getGiftCandidates(), (std::vector<int>{row[1]}));
    engine::Node* dialog = skills->getChildByTag(RoleSkillLayer::kGiftDialogTag);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getChildByTag(row[1] + 10000)->getPositionInPixels().x, 250);
    skills->HandleOpenConfirm();
    EXPECT_EQ(hero->getGiftList().size(), 3u);
    EXPECT_EQ(data()->getDiaNum(), 0);
    box(skills)->removeFromParent(true);

    // With every candidate of the row held the dialog does not open, and a confirm takes nothing.
    data()->addDiaNum(200);
    skills->OpenGift();
    EXPECT_TRUE(skills->getGiftCandidates().empty());
    EXPECT_EQ(skills->getChildByTag(RoleSkillLayer::kGiftDialogTag), nullptr);
    EXPECT_TRUE(skills->acceptsTouchesNow());
    skills->HandleOpenConfirm();
    EXPECT_EQ(data()->getDiaNum(), 200);
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

TEST_F(SkillTest, DuringTheTutorialOnlySlotOneTakesADropAndThatEndsIt) {
    isTeachStatus = true;
    RoleSkillLayer* skills = openSkills();
    const engine::RefPtr<RoleSkillLayer> keep(skills);
    for (int step = 0; step < 2; ++step) {  // the grid and the slots are shown
        auto* overlay = dynamic_cast<TeachLayer*>(skills->getChildByTag(TeachLayer::kTag));
        ASSERT_NE(overlay, nullptr) << step;
        overlay->handleBack();
        harness->step();
    }
    ASSERT_NE(skills->getChildByTag(TeachLayer::kTag), nullptr) << "teach_skill_8 waits for the drop";
    skills->keyBackClicked();
    EXPECT_EQ(skills->getParent(), screen);

    // The overlay's script decides which touches pass; take it away to drag under it.
    const int third = learned[2];
    skills->removeChildByTag(TeachLayer::kTag, true);
    dragTo(gridPoint(skills, third), slotPoint(skills, 3));
    EXPECT_EQ(slots()[3], -1);
    dragTo(gridPoint(skills, third), slotPoint(skills, 1));
    EXPECT_EQ(slots()[1], third);
    auto* last = dynamic_cast<TeachLayer*>(skills->getChildByTag(TeachLayer::kTag));
    ASSERT_NE(last, nullptr) << "teach_skill_10";
    last->handleBack();
    harness->step();
    EXPECT_EQ(data()->getTeachRecord(), 4);
    EXPECT_EQ(skills->getParent(), nullptr);
    isTeachStatus = false;
}

// A hero who has learnt no skill yet meets the drag step with nothing to drag: the step is over
// all the same, and so is the tutorial, its record moved on and the screen closed.
TEST_F(SkillTest, TheTutorialsDragStepWithNoLearntSkillEndsTheTutorial) {
    isTeachStatus = true;
    RoleSkillLayer* skills = openSkills(0);
    const engine::RefPtr<RoleSkillLayer> keep(skills);
    ASSERT_TRUE(learned.empty()) << "a new hero has learnt a skill";
    for (int step = 0; step < 2; ++step) {  // the grid and the slots are shown
        auto* overlay = dynamic_cast<TeachLayer*>(skills->getChildByTag(TeachLayer::kTag));
        ASSERT_NE(overlay, nullptr) << step;
        overlay->handleBack();
        harness->step();
    }
    EXPECT_EQ(data()->getTeachRecord(), 4);
    EXPECT_EQ(skills->getParent(), nullptr) << "the screen waits for a drag it cannot show";
    isTeachStatus = false;
}

// What a skill screen step points at, as drawn: the six battle slots, or the grid of skills.
enum class SkillTarget { Slots, Grid };
struct SkillRow {
    const char* script;
    SkillTarget target;
    bool drag;         // the step wants a learnt skill dragged onto slot 1, the tutorial's slot
    const char* next;  // the step shown after the gesture
};
const SkillRow kSkillRows[] = {
    {"teach_skill_4.plist", SkillTarget::Slots, false, "teach_skill_8.plist"},
    {"teach_skill_8.plist", SkillTarget::Grid, true, "teach_skill_10.plist"},
};
const teach_steps::HoleRows kSkillRegistered(kSkillRows);

// The skill screen's tutorial steps as a player meets them: the steps before the row's are tapped
// through, the row's hole holds the drawn slots or skills wherever the screen stands, and a tap
// there (or a drag of a learnt skill from its icon onto slot 1) goes on.
TEST_F(SkillTest, EverySkillScreenHoleHoldsWhatItNamesAndThePlayersGestureThereGoesOn) {
    for (const SkillRow& row : kSkillRows) {
        SCOPED_TRACE(row.script);
        isTeachStatus = true;
        RoleSkillLayer* skills = openSkills();
        const engine::RefPtr<RoleSkillLayer> keep(skills);
        skills->setPosition({skills->getPosition().x + 21, skills->getPosition().y - 13});  // wherever it is shown
        // The overlay a player sees: the newest (a finished drag step only hides its own).
        const auto overlayShown = [skills] { return teach_steps::findUnder<TeachLayer>(skills, true); };
        const auto shown = [&] { return overlayShown() ? overlayShown()->getScriptName() : std::string("<none>"); };
        for (int step = 0; step < 3 && shown() != row.script; ++step) teach_steps::tapHole(*harness, overlayShown());
        ASSERT_EQ(shown(), row.script);
        TeachLayer* overlay = overlayShown();
        engine::Rect area, drawn;
        if (row.target == SkillTarget::Slots) {
            for (int k = 0; k < 6; ++k) {
                area = teach_steps::around(area, Utility::getNodeTouchRect(skills->getSlotSprite(k)));
                drawn = teach_steps::around(drawn, teach_steps::drawnPicture(skills->getSlotSprite(k)));
            }
        } else {
            for (int id = 1; id <= 40; ++id) {
                area = teach_steps::around(area, Utility::getNodeTouchRect(skills->getSkillIcon(id)));
                drawn = teach_steps::around(drawn, teach_steps::drawnPicture(skills->getSkillIcon(id)));
            }
        }
        const engine::Rect target = teach_steps::inWindow(area);
        EXPECT_TRUE(teach_steps::stepShows(overlay, area, drawn));

        if (row.drag) {
            ASSERT_GE(learned.size(), 3u);
            const engine::Rect icon = Utility::getNodeTouchRect(skills->getSkillIcon(learned[2]));
            dragTo(teach_steps::middleOf(icon), teach_steps::middleOf(Utility::getNodeTouchRect(skills->getSlotSprite(1))));
            EXPECT_EQ(slots()[1], learned[2]) << "the drop did not reach the slot";
        } else {
            harness->tap(teach_steps::middleOf(target));
            harness->advance(0.3f);
        }
        EXPECT_EQ(shown(), row.next);
        skills->removeFromParent(true);
        isTeachStatus = false;
    }
}

}  // namespace
}  // namespace hero_test

/*
 * Checks what a hero owns and refers to: mercenaries and team order, items, stored equipment,
 * skill slots, talents and tasks. Mercenaries, equipment and items are reference counted, and the
 * tests read retainCount to see who holds them, while tasks are plain pointers that belong to
 * someone else. ModelTest replaces the save services with counters, so batches and taskSaves show
 * how often a change was wrapped or saved. Random skills are made predictable by seeding the
 * generator just before the call. The task tests feed handleTask a kind and a number and follow
 * progress, completion and saving.
 */
#include <memory>

#include <gtest/gtest.h>

#include "src/model/hero.h"
#include "src/model/task.h"
#include "tests/model/model_test_support.h"

using model_test::adopt;
using model_test::seedWhere;

namespace {

class HeroPossessionsTest : public model_test::ModelTest {};

TEST_F(HeroPossessionsTest, TeamOrderPutsTheSlotSetLastWithAHeroFirst) {
    auto hero = adopt(new RQHero(0, "Lead", 0, 1));
    auto first = adopt(new RQHero(1, "First", 2, 1));
    auto second = adopt(new RQHero(0, "Second", 3, 1));
    hero->addMercenary(first.get());
    hero->addMercenary(second.get());

    // Only slot 2 is filled, so it moves ahead of the empty slot 1 and the order becomes 0, 2, 1.
    // The first number of a Teammate is the position in the mercenary list, here 1 for the second
    // one hired.
    hero->setMember2(Teammate{1, second.get()});
    EXPECT_EQ(hero->getTeamOrder(), (std::array<int, 3>{0, 2, 1}));
    // Emptying a slot leaves the order alone; only a slot set with a hero moves to the front.
    hero->setMember1(Teammate{});
    EXPECT_EQ(hero->getTeamOrder(), (std::array<int, 3>{0, 2, 1}));
    EXPECT_EQ(hero->getTeamMember(0), hero.get());
    // getTeamMember takes a position in the team order, not a slot number: position 1 leads to
    // slot 2 here, and position 2 to the empty slot 1.
    EXPECT_EQ(hero->getTeamMember(1), second.get());
    EXPECT_EQ(hero->getTeamMember(2), nullptr);
    EXPECT_EQ(hero->getTeamMemberIndex(1), 1);
    EXPECT_EQ(hero->getTeamMemberIndex(0), -1);  // the hero is not his own mercenary
    EXPECT_EQ(hero->getTeamMemberIndex(2), -1);

    hero->setMember1(Teammate{0, first.get()});
    EXPECT_EQ(hero->getTeamOrder(), (std::array<int, 3>{0, 1, 2}));
    // Slot 1 was set last with a hero, so it stays first after slot 2 is emptied.
    hero->setMember2(Teammate{});
    EXPECT_EQ(hero->getTeamOrder(), (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(hero->getTeamMember(1), first.get());
}

TEST_F(HeroPossessionsTest, MercenaryListAndTheChangedMark) {
    auto hero = adopt(new RQHero(0, "Lead", 0, 1));
    auto a = adopt(new RQHero(0, "A", 1, 1));
    auto b = adopt(new RQHero(0, "B", 1, 1));
    auto stranger = adopt(new RQHero(0, "C", 1, 1));
    hero->addMercenary(a.get());
    hero->insertMercenary(b.get(), 0);
    EXPECT_EQ(hero->getMercenaryList(), (std::vector<RQHero*>{b.get(), a.get()}));
    // An index equal to the size of the list is accepted and appends.
    hero->insertMercenary(stranger.get(), 2);
    EXPECT_EQ(hero->getMercenaryList().back(), stranger.get());
    hero->delMercenary(stranger.get());

    hero->isChanged = false;
    EXPECT_TRUE(hero->delMercenary(stranger.get()));  // not in the list: still true and marked
    EXPECT_TRUE(hero->isChanged);
    EXPECT_EQ(hero->getMercenaryList().size(), 2u);

    // A removed mercenary lives on until the pool drains, so the caller can keep it.
    RQHero* removed = b.get();
    // Dropping the test's own reference leaves the list as the last holder, so an immediate
    // release in delMercenary would make the next read touch freed memory. The raw pointer has to
    // be taken first, because the handle is null after the reset.
    b.reset();
    hero->delMercenary(removed);
    EXPECT_EQ(removed->getName(), "B");
    EXPECT_EQ(hero->getMercenaryList(), std::vector<RQHero*>{a.get()});
}

TEST_F(HeroPossessionsTest, ItemsCountInASaveBatch) {
    auto hero = adopt(new RQHero(0, "Lead", 0, 1));
    hero->isChanged = false;
    // With none of item 2 in stock the use fails before a batch is opened, so neither the mark nor
    // the counter moves.
    EXPECT_FALSE(hero->useItem(2));
    EXPECT_FALSE(hero->isChanged);
    EXPECT_EQ(batches, 0);
    hero->addItem(2, 2);
    EXPECT_TRUE(hero->isChanged);
    EXPECT_EQ(batches, 1);
    EXPECT_TRUE(hero->useItem(2));
    EXPECT_EQ(hero->getItemNum(2), 1);
    EXPECT_EQ(batches, 2);
    EXPECT_EQ(hero->getItem(2)->id, 2);
    // The item list holds ids 0 to 6, so 7 is the first id beyond it and gives null.
    EXPECT_EQ(hero->getItem(7), nullptr);
    hero->addItem(9, 1);  // an id outside the list changes nothing
    EXPECT_EQ(hero->getItemNum(9), 0);
}

TEST_F(HeroPossessionsTest, StorageInsertsAndRemovesTheFirstOccurrence) {
    auto hero = adopt(new RQHero(0, "Lead", 0, 1));
    auto a = adopt(new RQEquipment(equipmentRow(0), 0, 0, 0));
    auto b = adopt(new RQEquipment(equipmentRow(3), 3, 0, 0));
    hero->isChanged = false;
    // Index -1 appends and any other index used here inserts at that place. The same piece may be
    // stored twice.
    hero->addEquipToStorage(a.get(), -1);
    EXPECT_TRUE(hero->isChanged);
    hero->addEquipToStorage(b.get(), 0);
    hero->addEquipToStorage(a.get(), -1);
    EXPECT_EQ(hero->getStorage(), (std::vector<RQEquipment*>{b.get(), a.get(), a.get()}));
    hero->isChanged = false;
    // One call takes out one entry, so the second copy stays. Unlike adding, removing does not set
    // the mark.
    hero->removeEquipFromStorage(a.get());
    EXPECT_EQ(hero->getStorage(), (std::vector<RQEquipment*>{b.get(), a.get()}));
    EXPECT_FALSE(hero->isChanged);
}

TEST_F(HeroPossessionsTest, DestroyingAHeroReleasesWhatItHoldsAndLeavesTasks) {
    // The task lives on the stack and is declared outside the block, so it outlives the hero. A
    // hero that deleted its tasks would break here.
    RQTask task;
    auto sword = adopt(new RQEquipment(equipmentRow(0), 0, 0, 0));
    engine::RefPtr<RQItem> firstItem;
    {
        auto hero = adopt(new RQHero(0, "Lead", 0, 1));
        auto mercenary = adopt(new RQHero(0, "Merc", 1, 1));
        auto mercenaryPiece = adopt(new RQEquipment(equipmentRow(7), 7, 0, 0));
        mercenary->addEquipToStorage(mercenaryPiece.get(), -1);
        hero->addMercenary(mercenary.get());
        hero->loadEquipment(sword.get(), false);
        hero->taskList.push_back(&task);
        firstItem = hero->getItem(0);
        EXPECT_EQ(sword->retainCount(), 2u);
        // The test's handles to the piece and the mercenary go before the hero's, because locals
        // are destroyed in reverse order. From then on only the hero keeps the mercenary alive,
        // and the mercenary its piece.
        EXPECT_EQ(mercenaryPiece->retainCount(), 2u);
    }
    // Whoever else held a piece or item keeps it; everything else went with the hero.
    EXPECT_EQ(sword->retainCount(), 1u);
    EXPECT_EQ(firstItem->retainCount(), 1u);
    EXPECT_EQ(task.kind, -1);
}

TEST_F(HeroPossessionsTest, RandomSkillSkipsThoseBeforeTheFirstEmptySlot) {
    auto hero = adopt(new RQHero(0, "Lead", 0, 1));
    hero->getSkillTypeList()[0] = 9;
    // A draw of 8 means skill 9, since ids start at 1. The hero is built before the seed is
    // chosen, so nothing in his construction can use up the wanted draw.
    seedWhere([] { return lrand48() % 40 == 8; });
    EXPECT_EQ(hero->addRandomSkill(), 10);  // 9 is taken
    EXPECT_EQ(hero->getSkillTypeList()[1], 10);

    auto other = adopt(new RQHero(0, "Other", 0, 1));
    // Skill 7 sits behind an empty slot, so the check for duplicates never reaches it and 7 ends
    // up in two slots.
    other->getSkillTypeList()[1] = 7;
    seedWhere([] { return lrand48() % 40 == 6; });
    EXPECT_EQ(other->addRandomSkill(), 7);  // the test stops at the empty slot 0
    EXPECT_EQ(other->getSkillTypeList()[0], 7);

    auto wrap = adopt(new RQHero(0, "Wrap", 0, 1));
    wrap->getSkillTypeList()[0] = 40;
    // A draw of 39 means skill 40, which is taken; the search goes on after the highest id at 1.
    seedWhere([] { return lrand48() % 40 == 39; });
    EXPECT_EQ(wrap->addRandomSkill(), 1);

    auto full = adopt(new RQHero(0, "Full", 0, 1));
    // With a grid of 2 only slots 0 and 1 can be used, so the empty slot 2 does not count and must
    // stay empty.
    full->setSkillGrid(2);
    full->getSkillTypeList()[0] = 1;
    full->getSkillTypeList()[1] = 2;
    EXPECT_EQ(full->addRandomSkill(), -1);  // no usable slot is empty
    EXPECT_EQ(full->getSkillTypeList()[2], -1);
}

TEST_F(HeroPossessionsTest, GiftsAndMasters) {
    auto hero = adopt(new RQHero(0, "Lead", 0, 1));
    hero->isChanged = false;
    // Masters are appended without a check for duplicates and without marking the hero, while a
    // talent marks him and also leaves the unlearned list.
    hero->addMaster(4);
    hero->addMaster(4);
    EXPECT_EQ(hero->getMasterList(), (std::vector<int>{4, 4}));
    EXPECT_FALSE(hero->isChanged);
    hero->addGift(9);
    EXPECT_TRUE(hero->isChanged);
    EXPECT_EQ(hero->getNoLearnSkillList().size(), 39u);
    // The second time there is nothing left to take out of the unlearned list, so it stays at 39
    // while the talent list grows.
    hero->addGift(9);
    EXPECT_EQ(hero->getGiftList(), (std::vector<int>{9, 9}));
    EXPECT_EQ(hero->getNoLearnSkillList().size(), 39u);
}

class HeroTaskTest : public model_test::ModelTest {
protected:
    // The fixture owns the tasks because the hero holds only plain pointers. Each task has its own
    // allocation, so the returned pointer stays valid when the vector grows.
    RQTask* task(int kind, int target, int progress = 0) {
        auto made = std::make_unique<RQTask>();
        made->kind = kind;
        made->target = target;
        made->progress = progress;
        tasks_.push_back(std::move(made));
        return tasks_.back().get();
    }
    std::vector<std::unique_ptr<RQTask>> tasks_;
};

TEST_F(HeroTaskTest, ReportsAdvanceTheFirstOpenTaskOfTheirKind) {
    auto hero = adopt(new RQHero(0, "Lead", 0, 1));
    RQTask* monsters = task(3, 10, 8);
    RQTask* moreMonsters = task(3, 4);
    hero->taskList = {monsters, moreMonsters};
    // 8 + 5 would be 13, but progress stops at the target of 10. The surplus of 3 is lost and does
    // not pass to the next task of the same kind, which later stands at 1 after a report of 1.
    hero->handleTask(3, 5);
    EXPECT_EQ(monsters->progress, 10);
    EXPECT_TRUE(monsters->done);
    EXPECT_EQ(completedToday, 1);
    hero->handleTask(3, 1);
    EXPECT_EQ(monsters->progress, 10);
    EXPECT_EQ(moreMonsters->progress, 1);
    EXPECT_EQ(taskSaves, 2);
    EXPECT_EQ(batches, 2);
}

TEST_F(HeroTaskTest, BossTasksWaitForTheirEvent) {
    auto hero = adopt(new RQHero(0, "Lead", 0, 1));
    RQTask* boss = task(0, 2);
    hero->taskList = {boss};
    // Reports 0 and 1 leave a boss task with target 2 open, and report 2 closes it.
    hero->handleTask(0, 0);
    hero->handleTask(0, 1);
    EXPECT_FALSE(boss->done);
    EXPECT_EQ(taskSaves, 2);  // saved even though nothing changed
    hero->handleTask(0, 2);
    EXPECT_TRUE(boss->done);
    EXPECT_EQ(completedToday, 1);
}

TEST_F(HeroTaskTest, BoxTasks) {
    auto hero = adopt(new RQHero(0, "Lead", 0, 1));
    RQTask* allBoxes = task(5, -1);
    hero->taskList = {allBoxes};
    // A task with target -1 does not count boxes: an ordinary report leaves its progress at 0 and
    // only the report -1 completes it.
    hero->handleTask(5, 1);
    EXPECT_FALSE(allBoxes->done);
    EXPECT_EQ(allBoxes->progress, 0);
    hero->handleTask(5, -1);
    EXPECT_TRUE(allBoxes->done);

    // The board reports the last box as -1 and then as 1: a counting task must count it once.
    RQTask* threeBoxes = task(5, 3, 2);
    hero->taskList = {threeBoxes};
    hero->handleTask(5, -1);
    EXPECT_EQ(threeBoxes->progress, 2);
    hero->handleTask(5, 1);
    EXPECT_EQ(threeBoxes->progress, 3);
    EXPECT_TRUE(threeBoxes->done);
}

TEST_F(HeroTaskTest, WinAndPacksFinishAtOnceAndUnknownKindsSaveNothing) {
    auto hero = adopt(new RQHero(0, "Lead", 0, 1));
    RQTask* win = task(11, 5);
    RQTask* packs = task(16, 3);
    RQTask* open = task(2, 100);
    hero->taskList = {win, packs, open};
    // These two kinds ignore both the reported number and the target: a report of 0 completes
    // tasks with targets 5 and 3.
    hero->handleTask(11, 0);
    hero->handleTask(16, 0);
    EXPECT_TRUE(win->done && packs->done);
    // No task in the list has kind 8, and the count of saves stays at 2.
    hero->handleTask(8, 10);
    EXPECT_EQ(taskSaves, 2);
    EXPECT_EQ(hero->getCompletedTaskCount(), 2);
    // The completed count is taken from the tasks still in the list, so removing a finished one
    // lowers it. The task object itself stays with the fixture.
    hero->removeTask(win);
    EXPECT_EQ(hero->getCompletedTaskCount(), 1);
    EXPECT_EQ(hero->taskList.size(), 2u);
}

}  // namespace

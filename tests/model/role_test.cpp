/*
 * Checks how roles, heroes, enemies, items and tasks are filled from text dictionaries, table rows
 * or plain construction. The shared rule is what happens to missing and zero values: each field
 * falls back to its own default, and a few accept zero as it is.
 */
#include <gtest/gtest.h>

#include "src/model/enemy.h"
#include "src/model/hero.h"
#include "src/model/item.h"
#include "src/model/role.h"
#include "src/model/task.h"
#include "tests/model/model_test_support.h"

using model_test::adopt;
using model_test::texts;

namespace {

class RoleTest : public model_test::ModelTest {};

TEST_F(RoleTest, DictionaryZeroMeansDefaultExceptHpAndSp) {
    // A speed of 0 becomes the default 100 just as the missing defence becomes 10, but HP keeps
    // the 0 it was given and SP, which is missing, is 0 too.
    auto role = adopt(new RQRole(texts({{"speed", "0"}, {"hp", "0"}, {"hit", "25"}, {"level", "4"}})));
    EXPECT_EQ(role->getSpeed(), 100);
    EXPECT_EQ(role->getDefend(), 10);
    EXPECT_EQ(role->getHp(), 0);
    EXPECT_EQ(role->getSp(), 0);
    EXPECT_EQ(role->getHit(), 25);
    EXPECT_EQ(role->getMinAttack(), 1);
    EXPECT_EQ(role->getMaxAttack(), 1);
    EXPECT_EQ(role->getLevel(), 4);
    EXPECT_EQ(role->attackType, 0);
}

TEST_F(RoleTest, SkillListsAndSlots) {
    auto role = adopt(new RQRole(texts({{"masterList", "3,7"},
                                                  {"giftList", "4,,9,"},
                                                  {"skill0", "12"},
                                                  {"skill1", "0"},
                                                  {"imagePath", "play3.png"}})));
    EXPECT_EQ(role->getMasterList(), (std::vector<int>{3, 7}));
    EXPECT_TRUE(role->isMaster(7));
    EXPECT_FALSE(role->isMaster(8));
    // A trailing comma adds nothing, an empty field between two commas adds 0.
    EXPECT_EQ(role->getGiftList(), (std::vector<int>{4, 0, 9}));
    std::array<int, 6>& slots = role->getSkillTypeList();
    // A skill of 0 in the dictionary and a missing one both give -1, the mark of an empty slot.
    EXPECT_EQ(slots, (std::array<int, 6>{12, -1, -1, -1, -1, -1}));
    // The list is returned by reference, so this write has to show up in the next call.
    slots[3] = 5;  // callers write through the returned slots
    EXPECT_EQ(role->getSkillTypeList()[3], 5);
    EXPECT_EQ(role->getImagePath(), "skill/headImages/play3.png");
    // A plain role has no equipment slots at all, while a hero starts with six that hold null.
    EXPECT_TRUE(role->getEquipmentList().empty());
}

TEST_F(RoleTest, NewHeroHasSixEmptyEquipmentSlots) {
    auto hero = adopt(new RQHero(0, "Ayla", 2, 1));
    std::vector<RQEquipment*> slots = hero->getEquipmentList();
    ASSERT_EQ(slots.size(), 6u);
    for (RQEquipment* slot : slots) EXPECT_EQ(slot, nullptr);
}

TEST_F(RoleTest, EnemyReadsItsRow) {
    auto boss = adopt(new RQEnemy(
        texts({{"gold", "35"}, {"exp", "12"}, {"mapid", "4"}, {"monstertype", "2"}, {"hp", "900"}, {"roleName", "Ogre"}})));
    EXPECT_EQ(boss->getGold(), 35);
    EXPECT_EQ(boss->getExp(), 12);
    EXPECT_EQ(boss->getMapid(), 4);
    EXPECT_EQ(boss->getMonstertype(), 2);
    // The row names no attack type; an enemy gets 1 where a plain role gets 0.
    EXPECT_EQ(boss->attackType, 1);
    EXPECT_EQ(boss->getHp(), 900);
    EXPECT_EQ(boss->getRoleName(), "Ogre");

    auto plain = adopt(new RQEnemy(texts({{"gold", "1"}})));
    EXPECT_EQ(plain->getMonstertype(), 0);
}

TEST_F(RoleTest, ItemReadsTheRowAfterItsId) {
    auto scroll = adopt(new RQItem(3, 5));
    EXPECT_EQ(scroll->name, "Reset scroll");
    EXPECT_EQ(scroll->description, "Item 3");
    EXPECT_EQ(scroll->goldPrice, 40);
    EXPECT_EQ(scroll->diamondPrice, 3);
    // The picture number is the id + 1, so item 3 uses picture 4. The path is built without a
    // table row too, as item 41 shows below.
    EXPECT_EQ(scroll->iconPath, "UIImages/equipIcon/itemIcon4.png");
    EXPECT_EQ(scroll->getNumber(), 5);
    EXPECT_EQ(scroll->kind, 0);

    auto unknown = adopt(new RQItem(41, 1));
    EXPECT_EQ(unknown->name, "");
    EXPECT_EQ(unknown->goldPrice, 0);
    EXPECT_EQ(unknown->diamondPrice, 0);
    EXPECT_EQ(unknown->iconPath, "UIImages/equipIcon/itemIcon42.png");
}

// A task record needs neither the tables nor an autorelease pool, so this test does without the
// fixture.
TEST(TaskRecord, NewRecordIsEmpty) {
    RQTask task;
    EXPECT_EQ(task.kind, -1);
    EXPECT_EQ(task.level, -1);
    EXPECT_EQ(task.target, 0);
    EXPECT_EQ(task.progress, 0);
    EXPECT_TRUE(task.rewards.empty());
    EXPECT_FALSE(task.accepted || task.done || task.keepProgress);
}

}  // namespace

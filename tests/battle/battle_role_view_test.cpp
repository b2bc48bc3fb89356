// The node views of the battle roles on the shipped content pack: the member change, the buff
// icon row, the floating numbers, the waiting frames, the floor badge and the file names.
#include "tests/battle/battle_scene_support.h"

#include <array>

#include "engine/resources/texture_cache.h"
#include "engine/scene/label_atlas.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_values.h"
#include "src/core/image_tools.h"
#include "src/presentation/rq_action_ani.h"
#include "src/save/rq_data_base.h"

namespace battle_scene_test {
namespace {

// Builds battle roles with their real node views inside a running scene, without starting a fight.
// Tests either call a view directly or record animations with the shared action manager and play
// them through playRecorded before looking at the nodes.
class BattleRoleViewTest : public BattleSceneTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it creates the harness that runs the scene below.
        BattleSceneTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        layer = BattleLayer::create();
        scene->addChild(layer);
        harness->runScene(scene);
        layer->useScenePresentation();
        // The action manager is a singleton, so leftover records are dropped before it is pointed
        // at this layer's root node.
        manage()->clear();
        manage()->setRootNode(layer->getRootNode());
    }

    static RQActionManage* manage() { return RQActionManage::sharedActionManage(); }

    engine::RefPtr<RQBattleRole> role(RQRole* fighter, int side) {
        engine::RefPtr<RQBattleRole> made(
            RQBattleRole::battleRoleWithRole(fighter, side, layer->getRootNode(), 1, 0, layer, true));
        // The RefPtr holds a reference of its own, so the one that came with the factory's pointer
        // is given back here. The role then lives as long as the returned RefPtr and its copies.
        made->release();
        return made;
    }
    // The cast is unchecked. It holds because SetUp selects the scene presentation; a role built
    // under another presentation may carry a different kind of view.
    static BattleRoleNodeView& view(RQBattleRole& role) { return *static_cast<BattleRoleNodeView*>(role.getView()); }

    // Plays everything recorded so far, and lets the actions it started finish.
    void playRecorded() {
        // Starts the recorded steps, then moves the manager and the engine on together, frame by
        // frame, until no action is reported as running. The limit of 6000 frames keeps a stuck
        // playback from hanging the test, and the extra second lets scene actions run out.
        manage()->replay();
        for (int frame = 0; frame < 6000 && manage()->runActionAni(rqtest::EngineHarness::kFrame) != 0; ++frame) {
            harness->step();
        }
        harness->advance(1.0f);
    }

    // The cache returns the same texture object for the same file, so tests can tell which picture
    // a sprite shows by comparing pointers.
    static engine::Texture2D* picture(const std::string& file) { return engine::TextureCache::getInstance().addImage(file); }

    BattleLayer* layer = nullptr;
};

std::vector<int> visibleIconSlots(engine::Node* icons) {
    std::vector<int> shown;
    for (int slot = 0; slot < 6; ++slot) {
        // The six icons are tagged 0 to 5 and stay in the tree while hidden, so visibility is what
        // separates a filled slot from an empty one.
        if (icons->getChildByTag(slot)->isVisible()) shown.push_back(slot);
    }
    return shown;
}

TEST_F(BattleRoleViewTest, AMemberChangeFillsTheIconsFromTheFirstSlotOn) {
    auto fighter = role(hero(), 0);
    engine::RefPtr<RQHero> next = battle_test::makeHero({{"roleName", "Second"}, {"imagePath", "play3.png"},
                                                         {"hp", "300"}, {"sp", "50"}, {"skill0", "12"},
                                                         {"skill1", "-1"}, {"skill2", "7"}, {"skill3", "-1"},
                                                         {"skill4", "-1"}, {"skill5", "-1"}});
    BattleRoleNodeView& nodes = view(*fighter);
    nodes.playViewReset(RQRoleAniData::create(next.get(), {"play1.png", "play3.png"}, 1, 120, 20));
    engine::Node* icons = nodes.getSkillImages();
    // Skills 12 and 7 are given as skill0 and skill2 with -1 between them. The gap closes, so they
    // fill slots 0 and 1 and the other four stay hidden.
    EXPECT_EQ(visibleIconSlots(icons), (std::vector<int>{0, 1}));
    EXPECT_EQ(static_cast<engine::Sprite*>(icons->getChildByTag(0))->getTexture(), picture("skill/icon/skill/skillIcon12.png"));
    EXPECT_EQ(static_cast<engine::Sprite*>(icons->getChildByTag(1))->getTexture(), picture("skill/icon/skill/skillIcon7.png"));
    EXPECT_EQ(nodes.getNameLabel()->getString(), "Second");
    EXPECT_EQ(nodes.getHpLabel()->getString(), "120");
    EXPECT_EQ(nodes.getMaxHpLabel()->getString(), "/300");
    // The bar takes its share from the new member's maximum: 120 * 99.99 / 300 is 39.996.
    EXPECT_NEAR(nodes.getHpBar()->getPercentage(), 120 * 99.99 / 300, 0.001);
    // The first member has fought: grey in the first waiting frame.
    engine::Node* frame = nodes.getWaitFrame(1);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(static_cast<engine::Sprite*>(frame->getChildByTag(0))->getTexture(),
              ImageTools::getGrayTexture("skill/headImages/icon/iconplay1.png"));
    EXPECT_FALSE(nodes.getWaitFrame(2)->isVisible());
}

// The enemy's layout mirrors its icon node so that slot 0 is the right-hand column; each icon must
// still sit over its touch square and read left to right (its picture carries a caption) as built,
// after each skill's use has pulsed its icon, and after a member change refilled the icons.
TEST_F(BattleRoleViewTest, EverySkillIconSitsOverItsTouchSquareAndReadsTheRightWay) {
    // The columns lie 71 pixels apart, the width of a square. Even slots are the left column for
    // side 0 (20, then 91) and the right column for side 1 (870, then 799).
    static constexpr float kSquareX[2][2] = {{20, 91}, {870, 799}};  // even, odd slots
    battle_test::Values skilled = weakEnemy("Meadow Slime");
    skilled.insert(skilled.end(), {{"skill0", "24"}, {"skill1", "3"}});
    std::array<engine::RefPtr<RQBattleRole>, 2> sides = {role(hero(), 0), role(enemy(skilled), 1)};
    ASSERT_EQ(sides[1]->getSkills().size(), 2u);
    const engine::Point root = layer->getRootNode()->getPositionInPixels();
    auto checkIcons = [&](const char* stage) {
        for (int side = 0; side < 2; ++side) {
            engine::Node* icons = view(*sides[static_cast<std::size_t>(side)]).getSkillImages();
            ASSERT_NE(icons, nullptr);
            for (int slot = 0; slot < 6; ++slot) {
                SCOPED_TRACE(testing::Message() << stage << ", side " << side << " slot " << slot);
                engine::Node* icon = icons->getChildByTag(slot);
                const engine::Size size = icon->getContentSize();
                // World coordinates include every parent's scale. An icon under a mirrored parent
                // must be mirrored back, or its left edge would end up to the right of its right
                // edge.
                const engine::Point left = icon->convertToWorldSpace({0, size.height / 2});
                const engine::Point right = icon->convertToWorldSpace({size.width, size.height / 2});
                EXPECT_LT(left.x, right.x) << "drawn mirrored";
                // Two slots share a row and each row lies 71 pixels lower: slot 5 is in row 5 / 2
                // = 2, at 405 - 142 = 263 above the root. The square is built in pixels and
                // converted, since the icon's world position is in points.
                const engine::Rect square = GameTools::RQ_RECT_PIXELS_TO_POINTS(
                    {root.x + kSquareX[side][slot % 2], root.y + 405.0f - static_cast<float>(slot / 2) * 71.0f, 71, 71});
                EXPECT_TRUE(square.containsPoint(icon->convertToWorldSpace({size.width / 2, size.height / 2})));
            }
        }
    };
    checkIcons("as built");

    manage()->proceed();
    for (auto& side : sides) {
        for (const auto& skill : side->getSkills()) view(*side).playAnimation(*skill, 0);
    }
    playRecorded();
    checkIcons("after the skills' pulses");

    engine::RefPtr<RQEnemy> next = battle_test::makeEnemy(skilled);
    // The new member has the same two skills, so the icons are filled again with the same pictures
    // and only their placement and direction can differ.
    view(*sides[1]).playViewReset(RQRoleAniData::create(next.get(), {"mon1_0.png", "mon1_0.png"}, 1, 40, 20));
    checkIcons("after a member change");
}

TEST_F(BattleRoleViewTest, TheThirdOfThreeWaitsInColourBehindTheSecond) {
    auto fighter = role(hero(), 0);
    BattleRoleNodeView& nodes = view(*fighter);
    // Index 1 is the member now fighting, so the two frames go to members 0 and 2: grey for the
    // one before it, in colour for the one after. A folder in front of the picture name is
    // dropped, so "skill/headImages/play1.png" still leads to iconplay1.png.
    nodes.setWaitRole({"skill/headImages/play1.png", "play2.png", "play5.png"}, 1);
    EXPECT_EQ(static_cast<engine::Sprite*>(nodes.getWaitFrame(1)->getChildByTag(0))->getTexture(),
              ImageTools::getGrayTexture("skill/headImages/icon/iconplay1.png"));
    EXPECT_EQ(static_cast<engine::Sprite*>(nodes.getWaitFrame(2)->getChildByTag(0))->getTexture(),
              picture("skill/headImages/icon/iconplay5.png"));
}

TEST_F(BattleRoleViewTest, BuffIconsFormARowThatClosesUpWhenOneEnds) {
    auto fighter = role(hero(), 0);
    auto other = role(enemy(weakEnemy("Meadow Slime")), 1);
    fighter->setTargetRole(other.get());
    manage()->proceed();
    for (int id : {0, 10, 12}) fighter->addBuff(id, false, false, 0);
    ASSERT_EQ(fighter->buffList.size(), 3u);
    playRecorded();
    engine::Node* slots = view(*fighter).getBuffSprites();
    // iconSlot is the tag of the holder a buff was given, and the icon is that holder's child 0.
    // Going through the buff finds its icon wherever it stands in the row.
    auto iconOf = [&](const RQBuff& buff) {
        return static_cast<engine::Sprite*>(slots->getChildByTag(buff.iconSlot)->getChildByTag(0));
    };
    // Keeps its own references, because the first buff leaves buffList below while its object and
    // the old indices are still needed.
    std::vector<engine::RefPtr<RQBuff>> buffs(fighter->buffList.begin(), fighter->buffList.end());
    EXPECT_FLOAT_EQ(iconOf(*buffs[2])->getPositionInPixels().x, 312);
    // Buffs 0, 10 and 12 show the icons 1, 11 and 12.
    EXPECT_EQ(iconOf(*buffs[0])->getTexture(), picture("skill/icon/buff/buff1.png"));
    EXPECT_EQ(iconOf(*buffs[1])->getTexture(), picture("skill/icon/buff/buff11.png"));
    EXPECT_EQ(iconOf(*buffs[2])->getTexture(), picture("skill/icon/buff/buff12.png"));

    // The appearances have already been played; clearing them leaves only the disappearance to
    // replay.
    manage()->clear();
    manage()->proceed();
    fighter->playBuffDisappear(buffs[0].get(), 0);
    playRecorded();
    // Icons stand 44 pixels apart, at 224, 268 and 312. With the first one gone, the other two
    // each move one place to the left.
    EXPECT_FLOAT_EQ(iconOf(*buffs[1])->getPositionInPixels().x, 224);
    EXPECT_FLOAT_EQ(iconOf(*buffs[2])->getPositionInPixels().x, 268);
    EXPECT_EQ(fighter->buffList.size(), 2u);
}

TEST_F(BattleRoleViewTest, FloatingNumbersTakeTwentyOneTagsAndTheirAtlasByKind) {
    auto fighter = role(hero(), 1);
    BattleRoleNodeView& nodes = view(*fighter);
    manage()->proceed();
    std::vector<int> tags;
    for (int i = 0; i < 22; ++i) {
        // The counter is read before the call because it holds the tag the next label will get.
        // Tags run from 0 to 20, so the 22nd value, the only one of kind 4, takes tag 0 again.
        tags.push_back(nodes.getValueLabelCounter());
        nodes.playValueChange("/12", i == 21 ? 4 : 0, 0);
    }
    EXPECT_EQ(tags[20], 20);
    EXPECT_EQ(tags[21], 0);
    playRecorded();
    // Finding the critical atlas under tag 0 shows that the 22nd label took the place of the
    // first, which was of kind 0 and would be 42 wide.
    auto* critical = dynamic_cast<engine::LabelAtlas*>(nodes.getListValues()->getChildByTag(0));
    ASSERT_NE(critical, nullptr);
    EXPECT_EQ(critical->getItemWidth(), 66);
    EXPECT_EQ(critical->getItemHeight(), 78);
    EXPECT_EQ(critical->getTexture(), picture("UIImages/criticalNumber.png"));
    auto* damage = dynamic_cast<engine::LabelAtlas*>(nodes.getListValues()->getChildByTag(5));
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->getItemWidth(), 42);
    EXPECT_EQ(damage->getTexture(), picture("UIImages/damageNumber.png"));
}

TEST_F(BattleRoleViewTest, AnimationFilesFollowTheSideAndKindRules) {
    auto fighter = role(hero(), 1);
    // Set after the role was built, so the name must come from the fighter's value at the time of
    // the animation. Type 2 leads to the files that start with Attack03.
    hero()->attackType = 2;
    manage()->proceed();
    fighter->playAnimation(0, fighter->getBasicAttack(), 0);
    fighter->playHitAnimation(0, 0);
    fighter->playDodgeAnimation(0);
    RQActionAniCache* cache = RQActionAniCache::sharedActionAniCache();
    EXPECT_NE(cache->getActionAniByName("Attack03_skillOpposition"), nullptr);
    EXPECT_NE(cache->getActionAniByName("Attack1_hitOpposition"), nullptr);
    EXPECT_NE(cache->getActionAniByName("dodgeOpposition"), nullptr);
    // The hero stands on side 1 here, so the name without the Opposition ending must not have been
    // loaded.
    EXPECT_EQ(cache->getActionAniByName("Attack03_skill"), nullptr);
}

TEST_F(BattleRoleViewTest, TheLockedEnemySideShowsTheLockInEverySlot) {
    // Must be set before the roles are built, as the slots are compared without any later refresh.
    // It is a global, so it is put back below; the loop uses EXPECT, which lets the test go on to
    // that line after a failed slot.
    ishideEnemy = true;
    auto enemySide = role(enemy(weakEnemy("Meadow Slime")), 1);
    auto heroSide = role(hero(), 0);
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(static_cast<engine::Sprite*>(view(*enemySide).getEquipSlot(n))->getTexture(), picture("UIImages/lockdown.png"));
        EXPECT_NE(static_cast<engine::Sprite*>(view(*heroSide).getEquipSlot(n))->getTexture(), picture("UIImages/lockdown.png"));
    }
    ishideEnemy = false;
    // An enemy without a monster type shows no badge; a boss type shows its own.
    EXPECT_FALSE(view(*enemySide).getMonsterBadge()->isVisible());
    // strongEnemy carries monstertype 2, which selects monsterType2.png; weakEnemy has no such
    // value.
    auto boss = role(enemy(strongEnemy()), 1);
    EXPECT_TRUE(view(*boss).getMonsterBadge()->isVisible());
    EXPECT_EQ(view(*boss).getMonsterBadge()->getTexture(), picture("battleSceneImage/monsterType2.png"));
}

TEST_F(BattleRoleViewTest, ATowerFloorShowsTheFloorBeingFought) {
    BattleLayer::setIntRetrunScene(3);
    // The saved floor is one below the one being fought, so 11 is shown as 12. Both values are set
    // before the role is built, because building it creates the badge.
    RQDataBase::sharedDataBase()->saveTowerCurFloor(11);
    auto fighter = role(hero(), 0);
    // The badge hangs on the layer's root node, not inside the role's view, and is found there by
    // its tag.
    engine::Node* holder = layer->getRootNode()->getChildByTag(BattleRoleNodeView::kFloorHolderTag);
    ASSERT_NE(holder, nullptr);
    ASSERT_FALSE(holder->getChildren().empty());
    // The number is the first child of the holder's last child, so adding nodes to the badge in
    // another order would break this lookup. The check above keeps back() from being called on an
    // empty list.
    auto* number = dynamic_cast<engine::LabelAtlas*>(holder->getChildren().back()->getChildren().front());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "12");
}

}  // namespace
}  // namespace battle_scene_test

#include "tests/screens/hero/hero_test_support.h"

namespace hero_test {
namespace {

TEST_F(HeroScreenTest, TheBackButtonClosesTheScreenAndMarksTheHeroChanged) {
    RQHero* hero = makeHero(5);
    RoleInfoLayer* info = openInfo();
    hero->isChanged = false;
    ASSERT_NE(node(info, "0,0,80"), nullptr);
    harness->tap(centreOf(node(info, "0,0,80")));
    harness->advance(0.3f);
    EXPECT_EQ(screen->getChildByTag(2500), nullptr);
    EXPECT_TRUE(hero->isChanged);
    EXPECT_EQ(RoleInfoLayer::getEnterScene(), -1);
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

TEST_F(HeroScreenTest, TheBackKeyRestsWhileAPopupIsOpen) {
    makeHero(5);
    RoleInfoLayer* info = openInfo();
    harness->tap(rectCentre(info, 99));  // the attribute help
    harness->advance(0.3f);
    ASSERT_NE(info->getChildByTag(10089), nullptr);
    info->keyBackClicked();
    EXPECT_EQ(info->getParent(), screen);
    info->removeChildByTag(10089, true);
    info->keyBackClicked();
    EXPECT_EQ(screen->getChildByTag(2500), nullptr);
}

TEST_F(HeroScreenTest, ReopeningStartsAFreshScreenOnTheStatusTab) {
    RQHero* hero = makeHero(5);
    RoleInfoLayer* info = openInfo();
    harness->tap(rectCentre(info, 2));
    ASSERT_EQ(info->getCurrentTab(), 1);
    info->handleBack();
    hero->setLevel(9);
    RoleInfoLayer* again = openInfo();
    EXPECT_EQ(again->getCurrentTab(), 0);
    EXPECT_EQ(again->getTypeFilter(), -1);
    bool levelShown = false;
    for (engine::Node* child : again->getChildByTag(0)->getChildren()) {
        auto* label = dynamic_cast<engine::LabelTTF*>(child);
        levelShown = levelShown || (label && label->getString() == "Lv.9");
    }
    EXPECT_TRUE(levelShown);
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

// The shared screen outlives a scene it was left open on, while a load or a new game replaces the
// game's hero (a tutorial's end then opens it again): it must show the hero of the day, never
// reach the one gone.
TEST_F(HeroScreenTest, TheSharedScreenFollowsTheHeroThatReplacedItsOwn) {
    makeHero(5);
    storePiece(2);
    RoleInfoLayer* info = openInfo();
    // Left with its scene, not closed: the shared screen stays made.
    info->removeFromParent(true);
    harness->step();

    data()->deleteHero();
    data()->createHero(1, "Second", 1, 1, 41);
    RoleInfoLayer* again = openInfo();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getParent(), screen);
    bool nameShown = false;
    for (engine::Node* child : again->getChildByTag(0)->getChildren()) {
        auto* label = dynamic_cast<engine::LabelTTF*>(child);
        nameShown = nameShown || (label && label->getString() == "Second ");
    }
    EXPECT_TRUE(nameShown);
    again->handleBack();
    harness->step();
}

}  // namespace
}  // namespace hero_test

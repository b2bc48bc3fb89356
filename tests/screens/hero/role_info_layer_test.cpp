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

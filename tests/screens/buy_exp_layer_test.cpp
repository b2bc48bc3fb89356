// The experience packs: prices, daily marks, level-ups and their refusals.
#include <gtest/gtest.h>

#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/screens/town/buy_exp_layer.h"
#include "src/widgets/confirm_layer.h"
#include "tests/screens/town_test_support.h"

namespace {

class BuyExpLayerTest : public town_test::TownTest {
protected:
    // Level and diamonds are set before the layer is created, then one step lets it settle. The
    // null check is an EXPECT because gtest's ASSERT macros work only in functions returning void.
    // The screen holds the layer, so the returned pointer is good only until the layer is removed,
    // unless the test keeps a RefPtr.
    BuyExpLayer* open(int level, int diamonds) {
        makeHero(level);
        data()->saveDiaNum(diamonds);
        BuyExpLayer* layer = BuyExpLayer::node();
        EXPECT_NE(layer, nullptr);
        screen->addChild(layer, 8888, 867);
        harness->step();
        return layer;
    }
    // Packs count from 0 and their buttons from tag 6, so pack 1 is tapped at "0,7,2".
    void buy(BuyExpLayer* layer, int pack) { tapPath(layer, "0," + std::to_string(6 + pack) + ",2"); }
    // Reads the message of the confirm box lying over the packs; without a box the result is an
    // empty string.
    std::string boxText(BuyExpLayer* layer) {
        auto* label = dynamic_cast<engine::LabelTTF*>(harness->findByTagPath("10086,1,0", layer));
        return label ? label->getString() : "";
    }
    std::string label(BuyExpLayer* layer, int tag) {
        auto* text = dynamic_cast<engine::LabelTTF*>(layer->getChildByTag(tag));
        return text ? text->getString() : "";
    }
};

TEST_F(BuyExpLayerTest, TheTablesGiveEachPackItsExperienceAndShownNumber) {
    // The first argument is the pack and the second the hero's level. Level 70 is the last one
    // with an entry, so 71 must give 0 and not read past the table.
    EXPECT_EQ(BuyExpLayer::GetAddExp(0, 1), 200);
    EXPECT_EQ(BuyExpLayer::GetAddExp(2, 1), 600);
    EXPECT_EQ(BuyExpLayer::GetAddExp(1, 55), 34500);
    EXPECT_EQ(BuyExpLayer::GetAddExp(2, 55), 69000);
    EXPECT_EQ(BuyExpLayer::GetAddExp(2, 70), 72000);
    EXPECT_EQ(BuyExpLayer::GetMonNum(1, 25), 370);
    EXPECT_EQ(BuyExpLayer::GetMonNum(0, 50), 205);
    EXPECT_EQ(BuyExpLayer::GetMonNum(2, 69), 710);
    EXPECT_EQ(BuyExpLayer::GetAddExp(0, 71), 0) << "outside the table";
}

TEST_F(BuyExpLayerTest, TheHeroFrameShowsNoMercenaryRankPicture) {
    // A hero with 0 to 5 points would otherwise show a mercenary's rank picture, one with more
    // a picture the pack does not have.
    for (int exp : {0, 3, 6}) {
        SCOPED_TRACE(exp);
        BuyExpLayer* layer = open(20, 0);
        // The experience changes after open() has already built a layer, so that layer is thrown
        // away and a new one created. Otherwise the frame under test would have been built for the
        // hero's earlier experience.
        data()->getHero()->setExp(exp);
        layer->removeFromParent(true);
        layer = BuyExpLayer::node();
        screen->addChild(layer, 8888, 867);
        harness->step();
        engine::Node* frame = layer->getChildByTag(BuyExpLayer::kHeroFrameTag);
        ASSERT_NE(frame, nullptr);
        for (engine::Node* child : frame->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // A child that is not a sprite gets an empty key and passes; only a texture whose
            // cache key contains merStar fails.
            const std::string key =
                sprite ? engine::TextureCache::getInstance().keyForTexture(sprite->getTexture()) : std::string();
            EXPECT_EQ(key.find("merStar"), std::string::npos) << key;
        }
        layer->removeFromParent(true);
    }
}

TEST_F(BuyExpLayerTest, APackPaysItsPriceGivesItsExperienceOnceADay) {
    BuyExpLayer* layer = open(20, 1000);
    // Label 1906 shows what the first pack gives at level 20, and the purchase must pay out the
    // same 1800. That is short of the 3000 a level-up takes here, so the level stays and no popup
    // appears. The price is 100: 1000 diamonds become 900.
    EXPECT_EQ(label(layer, 1906), "1800");
    buy(layer, 0);
    RQHero* hero = data()->getHero();
    EXPECT_EQ(hero->getExp(), 1800);
    EXPECT_EQ(hero->getLevel(), 20);
    EXPECT_EQ(data()->getDiaNum(), 900);
    EXPECT_EQ(saved("buyexp0"), 1);
    EXPECT_EQ(layer->getChildByTag(BuyExpLayer::kLevelUpTag), nullptr);

    // The second tap meets the mark saved as buyexp0. The balance of 900 would still cover the
    // price, so only the daily limit can refuse it.
    buy(layer, 0);
    EXPECT_EQ(boxText(layer), Utility::getWordWithFile("buyexp.plist", "warning"));
    EXPECT_EQ(data()->getDiaNum(), 900);
    EXPECT_EQ(hero->getExp(), 1800);
}

TEST_F(BuyExpLayerTest, ALevelUpShowsItsPopupAndTheOffersFollowTheNewLevel) {
    BuyExpLayer* layer = open(20, 1000);
    buy(layer, 1);
    RQHero* hero = data()->getHero();
    EXPECT_EQ(hero->getLevel(), 21);
    // Pack 1 gives 3600 at level 20; the level-up uses 3000 of it and the remaining 600 count
    // towards the next level.
    EXPECT_EQ(hero->getExp(), 3600 - 3000);
    EXPECT_NE(layer->getChildByTag(BuyExpLayer::kLevelUpTag), nullptr);
    // The open layer must show the offer for level 21 without being reopened.
    EXPECT_EQ(label(layer, 1906), std::to_string(BuyExpLayer::GetAddExp(0, 21)));
    layer->keyBackClicked();
    EXPECT_NE(layer->getParent(), nullptr) << "back waits for the level-up popup";
}

TEST_F(BuyExpLayerTest, RefusalsComeInTheirOrderAndChangeNothing) {
    struct Case {
        const char* what;
        int level;
        int diamonds;
        bool boughtToday;
        const char* file;
        const char* key;
    } cases[] = {
        {"the top level before everything", 70, 0, true, "buyexp.plist", "levelWarning"},
        {"bought today before the price", 20, 0, true, "buyexp.plist", "warning"},
        {"one diamond short", 20, 299, false, "shop.plist", "diamondWorning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mark is written in every round, also as 0, since the saved value of the round before
        // would otherwise refuse the last case for the wrong reason.
        RQUserDefault::setIntegerForKey("buyexp1", c.boughtToday ? 1 : 0);
        BuyExpLayer* layer = open(c.level, c.diamonds);
        const int exp = data()->getHero()->getExp();
        buy(layer, 1);
        EXPECT_EQ(boxText(layer), Utility::getWordWithFile(c.file, c.key));
        EXPECT_EQ(data()->getDiaNum(), c.diamonds);
        EXPECT_EQ(data()->getHero()->getExp(), exp);
        layer->removeFromParent(true);
    }
}

TEST_F(BuyExpLayerTest, ExactlyThePriceBuysAndTooFewLeadsBackToTheShop) {
    // 300 diamonds are exactly the price of pack 1, which shows that the comparison includes
    // equality. The balance is then 0, so pack 2 brings up the box about missing diamonds.
    BuyExpLayer* layer = open(30, 300);
    buy(layer, 1);
    EXPECT_EQ(data()->getDiaNum(), 0);
    EXPECT_EQ(saved("buyexp1"), 1);

    buy(layer, 2);
    // The box's confirm takes the layer off the screen. Without this reference the layer could be
    // freed before getParent is read.
    const engine::RefPtr<BuyExpLayer> held(layer);
    tapPath(layer, "10086,1,1");
    EXPECT_EQ(layer->getParent(), nullptr) << "the box's confirm closes the packs";
}

}  // namespace

/*
 * Checks the screen on which a hero changes profession for diamonds: its tables, what it shows for
 * an option, and what a purchase changes or refuses. Options are numbered from 1 with two per
 * profession, one for each sex, so option = 2 * profession + sex + 1. A purchase takes two calls,
 * DoTransfer to ask and HandleTransferConfirm to carry it out. The star checks turn the 35 star
 * sprites into a list of picture numbers and compare it with one built from TransferLayer's own
 * rating table.
 */
#include "src/screens/hero/transfer_layer.h"

#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/profession_words.h"
#include "src/core/utility_words.h"
#include "src/widgets/confirm_layer.h"
#include "tests/screens/hero/hero_test_support.h"

namespace hero_test {
namespace {

class TransferTest : public HeroScreenTest {
protected:
    // Replaces the hero before the screen is created, so the screen opens on the given profession
    // and sex. Diamonds can only be added here, so the difference is passed: going from 15 to 300
    // adds 285, and a lower target adds a negative number.
    TransferLayer* openTransfer(int profession, int sex, int diamonds) {
        data()->deleteHero();
        data()->mainHero = new RQHero(sex, "Tester", profession, 12);
        data()->addDiaNum(diamonds - data()->getDiaNum());
        TransferLayer* transfer = TransferLayer::create();
        screen->addChild(transfer, 52, 2500);
        transfer->setFatherNode(screen);
        // The counter lets a test check how often the screen reports a finished transfer.
        transfer->setEndSelectorHandler(screen, [this] { ++endCalls; });
        harness->step();
        return transfer;
    }
    // Taps the option's column in the strip, scrolled into the window first, and lets the new
    // selection fade in.
    void tapOption(TransferLayer* transfer, int option) {
        // Up to four drags of 400 points bring a column in from the right; the second loop does
        // the same from the left, which also corrects a drag that went too far. If the column
        // still isn't reached, nothing fails here, so callers compare getSelected() themselves.
        const engine::Rect window = transfer->getStripClip()->getRect();
        for (int i = 0; i < 4 && Utility::getNodeTouchRect(transfer->getOptionIcon(option)).getMaxX() > window.getMaxX(); ++i) {
            dragTo({window.getMaxX() - 40, window.getMidY()}, {window.getMaxX() - 440, window.getMidY()});
            harness->advance(0.2f);
        }
        for (int i = 0; i < 4 && Utility::getNodeTouchRect(transfer->getOptionIcon(option)).getMinX() < window.getMinX(); ++i) {
            dragTo({window.getMinX() + 40, window.getMidY()}, {window.getMinX() + 440, window.getMidY()});
            harness->advance(0.2f);
        }
        const engine::Rect icon = Utility::getNodeTouchRect(transfer->getOptionIcon(option));
        harness->tap({icon.origin.x + 10, icon.getMidY()});
        harness->advance(0.7f);
    }
    // A star's tag is its picture number. The 35 stars run row by row, five to a row, so index 17
    // is row 3, star 2.
    std::vector<int> starPictures(TransferLayer* transfer, bool selectedSide) {
        std::vector<int> pictures;
        for (int i = 0; i < 35; ++i) {
            pictures.push_back((selectedSide ? transfer->getSelectedStar(i) : transfer->getMyStar(i))->getTag());
        }
        return pictures;
    }
    // Lists the pictures in the same order as starPictures. The vectors are equal only if the
    // table holds seven ratings, since 7 * 5 = 35.
    static std::vector<int> expectedStars(int profession) {
        std::vector<int> pictures;
        for (int rating : TransferLayer::transStar(profession)) {
            for (int k = 0; k < 5; ++k) pictures.push_back(TransferLayer::starPicture(rating, k));
        }
        return pictures;
    }
    int endCalls = 0;
};

TEST(TransferTables, StarsCountHalfStarsAndEveryOptionHasItsPrice) {
    // A rating counts half stars: 10 fills all five, while 7 gives three full stars, a half at
    // index 3 and an empty one at index 4. Pictures 1, 2 and 3 are thus full, half and empty.
    EXPECT_EQ(TransferLayer::starPicture(10, 4), 1);
    EXPECT_EQ(TransferLayer::starPicture(7, 3), 2);
    EXPECT_EQ(TransferLayer::starPicture(7, 4), 3);
    struct Case {
        int profession, price;
    };
    for (const Case& c : {Case{0, 50}, Case{4, 50}, Case{5, 500}, Case{7, 300}, Case{8, 500}, Case{9, 500}}) {
        EXPECT_EQ(TransferLayer::transPrice(c.profession), c.price) << c.profession;
    }
    // These arguments are options, not professions: 9, 12, 17 and 20 belong to professions 4, 5, 8
    // and 9.
    EXPECT_STREQ(TransferLayer::eventOf(17), "zhuan_ws");
    EXPECT_STREQ(TransferLayer::eventOf(9), "zhuan1");
    EXPECT_STREQ(TransferLayer::eventOf(12), "zhuan3");
    EXPECT_STREQ(TransferLayer::eventOf(20), "zhuan2");
}

TEST_F(TransferTest, EveryOptionShowsItsProfessionsRowsPriceAndName) {
    // Every real option, professions 0 to 9 in both sexes, from the tables the screen reads; the
    // rows' captions are role creation's words.
    TransferLayer* transfer = openTransfer(0, 0, 0);
    engine::Node* info = harness->findByTagPath("4,1", transfer);
    ASSERT_NE(info, nullptr);
    for (int r = 0; r < 7; ++r) {
        // The same caption stands in two sets of rows, so row 3 is checked at tags 63 and 73.
        for (int tag : {60 + r, 70 + r}) {
            auto* caption = dynamic_cast<engine::LabelTTF*>(info->getChildByTag(tag));
            ASSERT_NE(caption, nullptr) << tag;
            EXPECT_EQ(caption->getString(), profession_words::starRowCaption(r)) << tag;
        }
    }
    // Starts at 2 because option 1 is this hero's own (profession 0, sex 0); profession 0 is still
    // covered by option 2.
    for (int option = 2; option <= 20; ++option) {
        // Integer division pairs the options: 2 gives 0, 3 and 4 give 1, 20 gives 9.
        const int profession = (option - 1) / 2;
        SCOPED_TRACE("option " + std::to_string(option));
        tapOption(transfer, option);
        ASSERT_EQ(transfer->getSelected(), option);
        EXPECT_EQ(starPictures(transfer, true), expectedStars(profession));
        EXPECT_EQ(transfer->getPriceLabel()->getString(), std::to_string(TransferLayer::transPrice(profession)));
        auto* name = dynamic_cast<engine::LabelTTF*>(info->getChildByTag(50009));
        ASSERT_NE(name, nullptr);
        // The word file counts names from 1, so profession 0 reads "name1". The description below
        // is then looked up by the displayed name itself.
        EXPECT_EQ(name->getString(), Utility::getWordWithFile("createRoleWord.plist", "name" + std::to_string(profession + 1)));
        auto* description = dynamic_cast<engine::LabelTTF*>(info->getChildByTag(50011));
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->getString(), Utility::getWordWithFile("createRoleWord.plist", name->getString()));
        for (int i = 0; i < 3; ++i) {
            auto* icon = dynamic_cast<engine::Sprite*>(info->getChildByTag(50005 + i));
            ASSERT_NE(icon, nullptr);
            const int talent = TransferLayer::transTalent(profession)[std::size_t(i)];
            const std::string key = engine::TextureCache::getInstance().keyForTexture(icon->getTexture());
            const std::string want = "/skillIcon" + std::to_string(talent) + ".png";
            // Only the end of the key is compared, so the folder in front does not matter. The
            // length test must come first: with a shorter key the unsigned subtraction would wrap
            // and compare would throw.
            EXPECT_TRUE(key.size() > want.size() && key.compare(key.size() - want.size(), want.size(), want) == 0)
                << "talent " << talent;
        }
    }
}

// Profession 0, sex 0 is option 1, so the selection starts at 2. Profession 3, sex 1 is option 8,
// so option 1 is free to be selected.
TEST_F(TransferTest, TheFirstSelectionSkipsTheHerosOwnOption) {
    EXPECT_EQ(openTransfer(0, 0, 0)->getSelected(), 2);
    EXPECT_EQ(openTransfer(3, 1, 0)->getSelected(), 1);
}

TEST_F(TransferTest, ATransferPaysAndChangesProfessionSkillsAndStars) {
    TransferLayer* transfer = openTransfer(0, 0, 300);
    EXPECT_EQ(starPictures(transfer, false), expectedStars(0));
    tapOption(transfer, 16);  // profession 7 in the second sex: 300 diamonds
    ASSERT_EQ(transfer->getSelected(), 16);
    EXPECT_EQ(transfer->getPriceLabel()->getString(), "300");
    EXPECT_EQ(starPictures(transfer, true), expectedStars(7));

    // The first call only raises the question; the checks on hero and diamonds follow the
    // confirmation.
    transfer->DoTransfer();
    ASSERT_EQ(transfer->getState(), TransferLayer::kAsking);
    transfer->HandleTransferConfirm();
    RQHero* hero = data()->getHero();
    EXPECT_EQ(hero->getProfession(), 7);
    EXPECT_EQ(hero->getSex(), 1);
    // The hero's index is the option number: 2 * 7 + 1 + 1 = 16. That option is now his own, which
    // is why the selection moves to 17.
    EXPECT_EQ(hero->getIndex(), 16);
    EXPECT_EQ(data()->getDiaNum(), 0) << "exactly the price leaves nothing";
    EXPECT_EQ(transfer->getState(), TransferLayer::kBrowsing);
    EXPECT_EQ(transfer->getSelected(), 17) << "the selection moves on";
    EXPECT_EQ(starPictures(transfer, false), expectedStars(7));
    const std::array<int, 3> talents = TransferLayer::transTalent(7);
    EXPECT_EQ(transfer->getMyTalentIds(), (std::vector<int>{talents[0], talents[1], talents[2]}));
    // -1 marks an empty battle slot; the transfer leaves none of the hero's open slots filled.
    for (int k = 0; k < hero->getSkillGrid(); ++k) EXPECT_EQ(hero->getSkillTypeList()[static_cast<std::size_t>(k)], -1);
    EXPECT_EQ(endCalls, 1);
    EXPECT_EQ(transfer->getParent(), screen) << "the screen stays open";
}

// Covers the two refusals, a price one diamond out of reach (499 against 500) and an option that
// is not for sale, then the back key.
TEST_F(TransferTest, TooFewDiamondsOrAPlaceholderChangeNothing) {
    TransferLayer* transfer = openTransfer(0, 0, 499);
    tapOption(transfer, 10);  // profession 4: 50 diamonds, but first profession 9 costs 500
    tapOption(transfer, 19);
    transfer->DoTransfer();
    transfer->HandleTransferConfirm();
    EXPECT_EQ(data()->getHero()->getProfession(), 0);
    EXPECT_EQ(data()->getDiaNum(), 499);
    EXPECT_NE(transfer->getChildByTag(TransferLayer::kConfirmTag), nullptr);
    // The box is taken away so that the next taps reach the strip.
    transfer->getChildByTag(TransferLayer::kConfirmTag)->removeFromParent(true);

    // Option 21 works out as profession 10, past the real ones; all its stars show the empty
    // picture.
    tapOption(transfer, 21);
    ASSERT_EQ(transfer->getSelected(), 21);
    for (int i = 0; i < 35; ++i) EXPECT_EQ(transfer->getSelectedStar(i)->getTag(), 3);
    transfer->DoTransfer();
    EXPECT_EQ(transfer->getState(), TransferLayer::kBrowsing) << "a placeholder cannot be bought";

    // The back key closes a shown question only, then the screen.
    tapOption(transfer, 3);
    transfer->DoTransfer();
    transfer->keyBackClicked();
    EXPECT_EQ(transfer->getState(), TransferLayer::kBrowsing);
    EXPECT_EQ(transfer->getParent(), screen);
    transfer->keyBackClicked();
    // Looks the screen up by the tag openTransfer gave it, since the transfer pointer may no
    // longer be valid once the screen has closed.
    EXPECT_EQ(screen->getChildByTag(2500), nullptr);
}

}  // namespace
}  // namespace hero_test

// The stamina refill: three refills a day for 10, 20 and 30 diamonds, the cap of 400, the full and
// near-full questions, the diamonds-short question, and the language order of the two numbers.

#include <string>

#include <gtest/gtest.h>

#include "engine/scene/label_ttf.h"
#include "src/core/configuration.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/screens/hub/physical_layer.h"
#include "src/screens/town/charge_layer.h"
#include "src/widgets/confirm_layer.h"
#include "tests/screens/hub/hub_test_support.h"

namespace {

using hub_test::HubTest;

// Tests buying stamina with diamonds in the hub's refill popup. Each test writes stamina, refills
// left and diamonds to the save through open, which then opens the hub and its popup, and later
// reads the same three values back. Purchases go either through taps on the button and the
// question box or straight to the popup's handlers, which shows that the handlers keep the limits
// themselves. The language is a global, so it is saved before each test and restored after it.
class PhysicalTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        savedLanguage = iLanguage;
    }
    void TearDown() override {
        iLanguage = savedLanguage;
        HubTest::TearDown();
    }
    // The refill popup opened from the hub with the given stamina, refills left and diamonds.
    PhysicalLayer* open(int stamina, int left, int diamonds) {
        // All three values are saved before the hub and popup are built, so that the popup starts
        // from them.
        data()->savePhysical(stamina);
        data()->saveAddPhysicalTimesDays(left);
        data()->saveDiaNum(diamonds);
        hub = openHub(9);
        hub->handlePhysical();
        auto* popup = dynamic_cast<PhysicalLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag));
        // An ASSERT cannot be used in a function that returns a value, so this only records the
        // failure. Callers must check the result for null before they use it.
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    static ConfirmLayer* box(PhysicalLayer* popup) {
        return dynamic_cast<ConfirmLayer*>(popup->getChildByTag(ConfirmLayer::kTag));
    }
    std::string textOf(engine::Node* node, const char* path) const {
        auto* label = dynamic_cast<engine::LabelTTF*>(harness->findByTagPath(path, node));
        // The marker keeps a missing label apart from a label whose text is empty.
        return label ? label->getString() : std::string("<none>");
    }
    // Taps the centre of the area tagged kTouchAdd, then lets half a second pass for the question
    // to appear. Without such an area nothing is tapped and no error is raised, so the refill test
    // asserts canAdd first.
    void tapAdd(PhysicalLayer* popup) {
        for (const TouchRect& rect : popup->getTouchRects()) {
            if (rect.tag == PhysicalLayer::kTouchAdd) harness->tap({rect.rect.getMidX(), rect.rect.getMidY()});
        }
        harness->advance(0.5f);
    }
    void confirm(ConfirmLayer* question) {
        harness->tap(centreOf(harness->findByTagPath("1,1", question)));
        harness->advance(0.5f);
    }
    // A disabled button is recognised by its missing touch area, not by how it looks.
    static bool canAdd(PhysicalLayer* popup) {
        for (const TouchRect& rect : popup->getTouchRects()) {
            if (rect.tag == PhysicalLayer::kTouchAdd) return true;
        }
        return false;
    }
    int physical() { return data()->getPhyscial(); }
    int diamonds() { return data()->getDiaNum(); }

    MainMapLayer* hub = nullptr;
    int savedLanguage = 0;
};

TEST_F(PhysicalTest, ThreeRefillsADayCostTenTwentyThirtyAndTheFourthIsRefused) {
    PhysicalLayer* popup = open(0, 3, 100);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getZOrder(), 10);
    // The prices follow the refills left: 3 left costs 10, 2 left costs 20 and 1 left costs 30.
    const int prices[] = {10, 20, 30};
    int spent = 0;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(canAdd(popup));
        tapAdd(popup);
        ConfirmLayer* question = box(popup);
        ASSERT_NE(question, nullptr);
        EXPECT_NE(textOf(question, "1,0").find(std::to_string(prices[k])), std::string::npos);
        confirm(question);
        spent += prices[k];
        // From 100 diamonds the three rounds leave 90, 70 and 40, while stamina goes to 100, 200
        // and 300 and the refills left to 2, 1 and 0.
        EXPECT_EQ(diamonds(), 100 - spent);
        EXPECT_EQ(physical(), 100 * (k + 1));
        EXPECT_EQ(data()->getAddPhyscialTimesDays(), 2 - k);
    }
    // No refill left: the button takes no taps, no price is shown, and nothing more is sold.
    EXPECT_FALSE(canAdd(popup));
    ASSERT_NE(popup->getPriceBadge(), nullptr);
    EXPECT_FALSE(popup->getPriceBadge()->isVisible());
    // Calls the purchase directly, past the button that no longer reacts. The 40 diamonds and 300
    // stamina must stay as they are, so the handler has to refuse by itself.
    popup->handleEnoughPrice();
    EXPECT_EQ(diamonds(), 40);
    EXPECT_EQ(physical(), 300);
    // The next day's first refill is the cheap one again.
    EXPECT_EQ(PhysicalLayer::refillFor(3).price, 10);
    // With no refill left the lookup also gives the price 10, so the price alone does not tell
    // that the day's refills are used up. That is why the hidden badge is checked above.
    EXPECT_EQ(PhysicalLayer::refillFor(0).price, 10);
}

TEST_F(PhysicalTest, TheCapHoldsAtFourHundred) {
    // Near the cap: the warning question, and the excess is lost but the refill counted.
    PhysicalLayer* popup = open(350, 3, 100);
    ASSERT_NE(popup, nullptr);
    popup->handleAddPhysical();
    ASSERT_NE(box(popup), nullptr);
    EXPECT_EQ(textOf(box(popup), "1,0"),
              "Stamina cannot pass 400: spend 10 diamonds for 100 stamina anyway? (3 refills a day)");
    confirm(box(popup));
    // 350 + 100 would be 450, so 50 points are lost. The full 10 diamonds are still paid and one
    // of the 3 refills is used.
    EXPECT_EQ(physical(), 400);
    EXPECT_EQ(data()->getAddPhyscialTimesDays(), 2);
    EXPECT_EQ(diamonds(), 90);
    // Full: one button, no purchase.
    popup->handleAddPhysical();
    ASSERT_NE(box(popup), nullptr);
    EXPECT_EQ(textOf(box(popup), "1,0"), Utility::getWordWithFile("PhysicalWord.plist", "physical_confirm3"));
    // The full message has no node at this path, which is how its single button is told from a
    // question with two.
    EXPECT_EQ(harness->findByTagPath("1,2", box(popup)), nullptr);
    EXPECT_EQ(diamonds(), 90);
}

TEST_F(PhysicalTest, DiamondsShortAskToChargeAndTheBackKeyWaits) {
    PhysicalLayer* popup = open(0, 2, 5);
    ASSERT_NE(popup, nullptr);
    // With 2 refills left the price is 20 and only 5 diamonds are held, so nothing may change and
    // the charge question must come up.
    popup->handleEnoughPrice();
    EXPECT_EQ(diamonds(), 5);
    EXPECT_EQ(physical(), 0);
    EXPECT_EQ(data()->getAddPhyscialTimesDays(), 2);
    ConfirmLayer* question = box(popup);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(textOf(question, "1,0"), Utility::getWordWithFile("customWord.plist", "no_dia"));
    // While the question is open the back key must not close the popup beneath it.
    popup->keyBackClicked();
    EXPECT_EQ(hub->getChildByTag(MainMapLayer::kPopupTag), popup);
    confirm(question);
    bool charging = false;
    // The flag is gathered over all children, since the charge layer's place among them does not
    // matter.
    for (engine::Node* child : popup->getChildren()) charging |= dynamic_cast<ChargeLayer*>(child) != nullptr;
    EXPECT_TRUE(charging);
}

TEST_F(PhysicalTest, LanguageTwoPutsTheStaminaBeforeThePrice) {
    struct Case {
        int language;
        const char* expected;
    };
    // The wording is the same in both cases, so only the order of the two numbers differs. With 2
    // refills left the price is 20 and the stamina 100: language 1 fills in 20 then 100, language
    // 2 fills in 100 then 20.
    const Case cases[] = {
        {1, "Each refill adds 100 stamina. Next refill: 20 diamonds for 100 stamina. Up to 3 refills a day."},
        {2, "Each refill adds 100 stamina. Next refill: 100 diamonds for 20 stamina. Up to 3 refills a day."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before open, because the popup's text is put together while it is being built.
        iLanguage = c.language;
        PhysicalLayer* popup = open(0, 2, 100);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(textOf(popup, "0,0,60,1"), c.expected);
    }
}

}  // namespace

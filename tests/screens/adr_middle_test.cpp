// The bridge's crediting of purchase results, its report texts and device details.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "src/battle/chess_board_result_layer.h"
#include "src/core/configuration.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/record.h"
#include "src/screens/hero/role_skill_layer.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/town/lottery_sys_layer.h"
#include "src/screens/town/map_forge_layer.h"
#include "src/widgets/confirm_layer.h"
#include "tests/screens/town_test_support.h"
#include "tests/support/fake_java_vm.h"

namespace {

// Runs purchase results and reports through AdrMiddle and reads what they leave behind. A credit
// test first opens a purchase in purchase_ledger, then hands in a result with buySucceed or
// buyFailed, and checks the balances, the spend_dollar total, the success box and ChargeLayer's
// finished flag. Those outlive a single result, so loops take the box away and reset the flags
// between cases. The report tests compare exact texts, and the last one runs real screen actions
// against a FakeJavaVM to see what they send.
class AdrMiddleTest : public town_test::TownTest {
protected:
    // Whether the success box is up; takes it away.
    bool takeMessage() {
        engine::Node* box = scene->getChildByTag(AdrMiddle::kMessageBoxTag);
        if (!box) return false;
        // Without the removal the next call would find this same box and report a message that
        // belongs to an earlier purchase.
        box->removeFromParent(true);
        return true;
    }
    bool richMan() { return data()->getServerRecord()->getBoolForKey("richMan"); }
};

// The rows build on one another because balances are not reset between them. Tag 4 adds 1150 to
// the 100 of tag 1, giving 1250 diamonds, and raises the spending from 1 to 11. Tags 9 and 0 each
// add 50000 gold, and spending ends at 1 + 10 + 5 + 1 = 17, so reordering or dropping a row
// changes every expected value after it.
TEST_F(AdrMiddleTest, AnAnsweredPurchaseCreditsCountsAndReportsIt) {
    struct Case {
        int tag;
        int amount;
        int diamonds;  // after the credit
        int gold;
        int spent;
    } cases[] = {
        {1, 100, 100, 0, 1},
        {4, 1150, 1250, 0, 11},
        {9, 0, 1250, 50000, 16},   // the daily pack
        {0, 1, 1450, 100000, 17},  // the super pack: 200 diamonds whatever the amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The ledger entry has to come first: a result that matches no open purchase credits
        // nothing.
        purchase_ledger::started(c.tag, c.amount);
        AdrMiddle::buySucceed(c.tag, c.amount);
        EXPECT_EQ(data()->getDiaNum(), c.diamonds);
        EXPECT_EQ(data()->getGoldNum(), c.gold);
        EXPECT_EQ(saved("spend_dollar"), c.spent);
        EXPECT_TRUE(ChargeLayer::isBuyFinished());
        EXPECT_TRUE(takeMessage());
        EXPECT_TRUE(purchase_ledger::open().empty());
        // Clears the finished flag, so the next row's check cannot pass on this row's answer.
        ChargeLayer::resetPurchaseFlags();
    }
    // Both packs are counted as sold under their own tag, once each, since each was bought once in
    // the loop.
    EXPECT_EQ(data()->getGiftPacketSold(0), 1);
    EXPECT_EQ(data()->getGiftPacketSold(9), 1);
}

TEST_F(AdrMiddleTest, TheSuccessMessageNamesTheDiamondsOrTheSuperPackInThePlayersWords) {
    const std::string title = Utility::getWordWithFile("purchaseWord.plist", "buy_success");
    const std::string unit = Utility::getWordWithFile("purchaseWord.plist", "diamond_unit");
    const std::string pack = Utility::getWordWithFile("purchaseWord.plist", "super_gift_packet");
    struct Case {
        int tag;
        int amount;
        std::string message;
    };
    const Case cases[] = {{3, 550, "550" + unit}, {0, 1, pack}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        purchase_ledger::started(c.tag, c.amount);
        AdrMiddle::buySucceed(c.tag, c.amount);
        // The box is looked up anew for each case. The ASSERT that follows ends the test before a
        // missing box is searched for its labels.
        auto* box = dynamic_cast<ConfirmLayer*>(scene->getChildByTag(AdrMiddle::kMessageBoxTag));
        ASSERT_NE(box, nullptr);
        auto* text = dynamic_cast<engine::LabelTTF*>(harness->findByTagPath("1,0", box));
        auto* caption = dynamic_cast<engine::LabelTTF*>(
            harness->findByTagPath("1," + std::to_string(AdrMiddle::kMessageTitleTag), box));
        ASSERT_NE(text, nullptr);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(text->getString(), c.message);
        EXPECT_EQ(caption->getString(), title);
        for (const std::string& shown : {text->getString(), caption->getString()}) {
            // The bytes are read as unsigned char because with a signed char a byte such as 0xE4
            // would be negative and pass the comparison.
            for (const unsigned char ch : shown) EXPECT_LT(ch, 0x80) << "an English game: " << shown;
        }
        EXPECT_GT(text->getFontSize(), static_cast<float>(custom_font_size[10])) << "larger than a question box's text";
        box->removeFromParent(true);
        ChargeLayer::resetPurchaseFlags();
    }
}

TEST_F(AdrMiddleTest, OnlyTheFirstPurchaseMakesTheAccountARichMan) {
    // Starts from a cleared flag, so the true value seen after the first purchase can only come
    // from buySucceed.
    data()->getServerRecord()->setBoolForKey("richMan", false);
    purchase_ledger::started(1, 100);
    AdrMiddle::buySucceed(1, 100);
    EXPECT_TRUE(richMan());
    // Clearing the flag by hand separates it from the purchase history: the second, identical
    // purchase must not set it again, so the flag's own value cannot be what marks a purchase as
    // the first.
    data()->getServerRecord()->setBoolForKey("richMan", false);
    purchase_ledger::started(1, 100);
    AdrMiddle::buySucceed(1, 100);
    EXPECT_FALSE(richMan()) << "a later purchase leaves the flag alone";
}

TEST_F(AdrMiddleTest, ResultsThatAnswerNoPurchaseOfTheShopCreditNothing) {
    struct Case {
        const char* what;
        int openTag;  // -1: none open
        int openDiamonds;
        int tag;
        int amount;
        // An answer is not the same as a credit. A wrong amount for the open tag, or a pack that
        // was already sold, closes the purchase and pays nothing, while a result for another tag
        // leaves the purchase open.
        bool answered;  // the open purchase counts as answered
    } cases[] = {
        {"nothing open", -1, 0, 1, 100, false},
        {"an unknown tag", -1, 0, 12, 28000, false},
        {"another tag than the open one", 1, 100, 8, 14000, false},
        {"a wrong amount", 1, 100, 1, 28001, true},
        {"a super pack already sold", 0, 1, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChargeLayer::resetPurchaseFlags();
        // Only the last row has tag 0, so the pack is marked as sold just for that row and the
        // rows before it run with it unsold.
        if (c.tag == 0) data()->setGiftPacketSold(0);
        if (c.openTag >= 0) purchase_ledger::started(c.openTag, c.openDiamonds);
        AdrMiddle::buySucceed(c.tag, c.amount);
        EXPECT_EQ(data()->getDiaNum(), 0);
        EXPECT_EQ(data()->getGoldNum(), 0);
        EXPECT_EQ(saved("spend_dollar"), 0);
        EXPECT_FALSE(takeMessage());
        EXPECT_EQ(ChargeLayer::isBuyFinished(), c.answered) << "only an answer unlocks the shop";
        // The ledger is empty if nothing was opened or the purchase was answered. In the third row
        // tag 1 stays open after the result for tag 8, so false is expected there.
        EXPECT_EQ(purchase_ledger::open().empty(), c.openTag < 0 || c.answered);
    }
}

TEST_F(AdrMiddleTest, ACreditAboveTheSingleCreditCapIsPaidInFull) {
    // Lowers the cap to 1000 so that the 14000 diamonds of tag 8 lie far above it. A purchase
    // credited under the cap would fall short of what was paid for.
    iMaxDia = 1000;
    purchase_ledger::started(8, 14000);
    AdrMiddle::buySucceed(8, 14000);
    EXPECT_EQ(data()->getDiaNum(), 14000);
    EXPECT_EQ(saved("spend_dollar"), 100);
}

TEST_F(AdrMiddleTest, AFailureAnswersTheOldestOpenPurchaseAndPaysNothing) {
    // With an empty ledger a failure has nothing to answer, so it must not set the finished flag.
    AdrMiddle::buyFailed();
    EXPECT_FALSE(ChargeLayer::isBuyFinished()) << "no purchase was open";
    purchase_ledger::started(1, 100);
    // buyFailed takes no tag, so the order of opening decides. Tag 1 was opened first and is the
    // one answered, and tag 9 stays as the only entry.
    purchase_ledger::started(9, 0);
    AdrMiddle::buyFailed();
    EXPECT_TRUE(ChargeLayer::isBuyFinished());
    ASSERT_EQ(purchase_ledger::open().size(), 1u);
    EXPECT_EQ(purchase_ledger::open().front().tag, 9);
    EXPECT_EQ(data()->getDiaNum(), 0);
    EXPECT_FALSE(takeMessage());
}

TEST_F(AdrMiddleTest, ReportTextsCarryTheProductHeroAndUser) {
    RQUserDefault::setIntegerForKey("user_id", 4711);
    EXPECT_EQ(AdrMiddle::purchaseReport(1), "com.zandrikos.VostrelundVEXO.TQPV1,Tester,4711");
    // Tags 9 and 2 have no product text here. The field stays empty but its comma remains, so hero
    // and user keep their positions in the report.
    EXPECT_EQ(AdrMiddle::purchaseReport(9), ",Tester,4711");
    EXPECT_EQ(AdrMiddle::purchaseReport(2), ",Tester,4711");
    EXPECT_EQ(AdrMiddle::analyticsText("exp1", 1), "VEXO_exp1,Tester,1,4711");
    // With a count of 0 the text stops after the event name; with 1, as in the line before, hero,
    // count and user id follow.
    EXPECT_EQ(AdrMiddle::analyticsText("login_1", 0), "VEXO_login_1");
    EXPECT_EQ(AdrMiddle::spendingOfTag(7), 50);
    // Tag 10 has no price and yields 0 instead of an error.
    EXPECT_EQ(AdrMiddle::spendingOfTag(10), 0);
}

TEST_F(AdrMiddleTest, DeviceDetailsAreEmptyUntilHandedInAndReplacedWhole) {
    EXPECT_STREQ(AdrMiddle::getDeviceId(), "");
    EXPECT_STREQ(AdrMiddle::getMacAddress(), "");
    AdrMiddle::setDeviceInfo("device-1", "aa:bb");
    // The second pair is shorter on purpose. Were it copied over the first without its end, the id
    // would read "d2vice-1" instead of "d2".
    AdrMiddle::setDeviceInfo("d2", "cc");
    EXPECT_STREQ(AdrMiddle::getDeviceId(), "d2");
    EXPECT_STREQ(AdrMiddle::getMacAddress(), "cc");
}

TEST_F(AdrMiddleTest, WithoutJavaEveryOutgoingCallReportsThatItDidNotGoOut) {
    // No FakeJavaVM is created in this test. buyProduct can report the failure through its result;
    // the two calls after it are only checked for returning at all.
    EXPECT_FALSE(AdrMiddle::buyProduct(1, 100));
    AdrMiddle::recordIap(1);  // dropped without a crash
    AdrMiddle::sendMail("Tester");
}

// What a paid action sends to the Java side, caught by a Java-free VM.
TEST_F(AdrMiddleTest, PaidActionsReportTheirAnalyticsEventWithTheHeroDetails) {
    RQUserDefault::setIntegerForKey("user_id", 4711);
    rqtest::FakeJavaVM java;
    struct Case {
        const char* action;
        // The balance given before the action equals its price, so a correct charge leaves exactly
        // zero. The first action is free and starts at zero.
        int diamonds;
        std::function<void()> run;
        const char* sent;
    };
    const std::vector<Case> cases = {
        {"the fight result's try-again, once the lottery has ended", 0,
         [] {
             // This layer is never added to a scene, so the RefPtr is what holds it during the
             // call. The other actions add their layer to the scene and remove it again.
             engine::RefPtr<ChessBoardResultLayer> result(ChessBoardResultLayer::create());
             result->handleTryAgainFight();
         },
         "recordItem: VEXO_reborn,Tester,1,4711"},
        {"the skill screen's sixth slot", 1000,
         [this] {
             RoleSkillLayer* skills = RoleSkillLayer::create();
             scene->addChild(skills);
             skills->setFatherNode(scene);
             harness->step();
             skills->HandleLockConfirm();
             skills->removeFromParent(true);
         },
         "recordItem: VEXO_buyslot6,Tester,1,4711"},
        {"a new deal of the attribute lottery", 20,
         [this] {
             LotterySysLayer* lottery = LotterySysLayer::node();
             scene->addChild(lottery);
             lottery->createLotteryUI(false, 7, false, false);
             lottery->handleResetLottery();
             lottery->removeFromParent(true);
         },
         "recordItem: VEXO_reborngift,Tester,1,4711"},
        {"a forge reset paid in diamonds", 10,
         [this] {
             MapForgeLayer* forge = MapForgeLayer::create();
             scene->addChild(forge);
             forge->setFatherNode(scene);
             harness->step();
             // The price travels as a pointer to this local variable, which therefore has to live
             // until the call returns.
             int price = 10;
             forge->useDiaInReinforce(nullptr, &price);
             forge->removeFromParent(true);
         },
         "recordItem: VEXO_xi2,Tester,1,4711"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        data()->saveDiaNum(c.diamonds);
        // Cleared right before the run, so the comparison below sees only this action's calls. It
        // also demands exactly one, and a duplicate report would fail.
        java.clearCalls();
        c.run();
        EXPECT_EQ(java.calls(), std::vector<std::string>{c.sent});
        EXPECT_EQ(data()->getDiaNum(), 0) << "paid";
    }
}

}  // namespace

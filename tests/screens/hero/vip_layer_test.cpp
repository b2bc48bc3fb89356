/*
 * Drives the VIP purchase screen against a test server and checks what is sent, what is paid and
 * what is shown. The fixture prepares a hero and a server player, and openVip sets the balance and
 * waits out the SetVip query that the screen sends on opening. A buy handler then only starts a
 * request, so the tests step until a ConfirmLayer appears before they read balances, days and
 * fireworks. The price rule is checked without a screen, through the global iVipDiscount.
 */
#include "engine/scene/particle_system.h"
#include "src/screens/hero/vip_layer.h"
#include "src/widgets/confirm_layer.h"
#include "tests/screens/hero/hero_test_support.h"

namespace hero_test {
namespace {

class VipTest : public HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        makeHero(5);
        startServer();
        RQUserDefault::setIntegerForKey("user_id", server->addPlayer("Player1", json::Object()));
    }
    // Opens the screen and waits until its opening query has been answered.
    VIPLayer* openVip(int diamonds) {
        // Adds the difference, which may be negative, so the balance ends at exactly the requested
        // number whatever was there before: 300 held and 1000 asked adds 700.
        data()->addDiaNum(diamonds - data()->getDiaNum());
        const std::size_t before = requestsOf("SetVip").size();
        VIPLayer* vip = VIPLayer::create();
        screen->addChild(vip, 40, 49);
        vip->setFatherNode(screen);
        // The request count alone is not enough, because the server has the request before the
        // client has handled the answer. A purchase made while isBusy is still true would be
        // ignored.
        EXPECT_TRUE(stepUntil([&] { return requestsOf("SetVip").size() == before + 1 && !vip->isBusy(); }));
        return vip;
    }
    static std::string daysSent(const rqtest::ReceivedRequest& request) {
        return request.envelope["d"]["vip"].as<json::String>().value();
    }
    ConfirmLayer* box(VIPLayer* vip) { return dynamic_cast<ConfirmLayer*>(vip->getChildByTag(ConfirmLayer::kTag)); }
    int fireworks(VIPLayer* vip) {
        int count = 0;
        for (int k = 0; k < 4; ++k) {
            // The four VIP kinds have their labels under the tags 500 to 503. Fireworks stay
            // attached and add up over purchases: one single purchase gives 1, and buying all four
            // afterwards gives 5.
            engine::Node* label = Utility::getNodeByTag(vip->getRoot(), std::to_string(500 + k) + ",0,9,99,2", 0);
            if (label == nullptr) continue;
            for (engine::Node* child : label->getChildren()) count += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
        }
        return count;
    }
};

TEST(VipPrices, TheDiscountAppliesFromOneToNineTenths) {
    struct Case {
        int discount, one, all;
    };
    const int saved = iVipDiscount;
    // 7 means seven tenths, so 1000 becomes 700. 10 is the full price, and the values outside 1 to
    // 9, here 0 and 11, also leave the price unchanged.
    for (const Case& c : {Case{10, 1000, 2000}, Case{7, 700, 1400}, Case{0, 1000, 2000}, Case{11, 1000, 2000}}) {
        iVipDiscount = c.discount;
        EXPECT_EQ(VIPLayer::getDiscountPrice(1000), c.one) << c.discount;
        EXPECT_EQ(VIPLayer::getDiscountPrice(2000), c.all) << c.discount;
    }
    iVipDiscount = saved;
}

TEST_F(VipTest, OpeningQueriesTheDaysWithoutABox) {
    VIPLayer* vip = openVip(0);
    EXPECT_EQ(daysSent(requestsOf("SetVip")[0]), "0,0,0,0");
    EXPECT_EQ(box(vip), nullptr);
    EXPECT_EQ(VIPLayer::GetValidityDays(0), "0");
}

TEST_F(VipTest, AnAnsweredPurchasePaysOnceAndShowsTheDays) {
    VIPLayer* vip = openVip(2000);
    vip->HandleBuyPri3();
    EXPECT_EQ(data()->getDiaNum(), 2000) << "nothing is taken before the reply";
    vip->HandleBuyPri1();  // a second purchase while the first is outstanding does nothing
    ASSERT_TRUE(stepUntil([&] { return box(vip) != nullptr; }));
    const auto sent = requestsOf("SetVip");
    // One opening query and one purchase; a third request would mean that HandleBuyPri1 got
    // through while the first purchase was pending.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(daysSent(sent[1]), "0,0,7,0");
    EXPECT_EQ(data()->getDiaNum(), 1000);
    EXPECT_EQ(data()->getDays_Vip_game(), 7);
    EXPECT_EQ(VIPLayer::GetValidityDays(2), "7");
    EXPECT_EQ(fireworks(vip), 1);
    EXPECT_EQ(vip->getPendingKind(), 0);

    box(vip)->removeFromParent(true);
    vip->HandleBuyAll();
    ASSERT_TRUE(stepUntil([&] { return box(vip) != nullptr; }));
    EXPECT_EQ(data()->getDiaNum(), 1000) << "2000 diamonds are needed for all four";
    EXPECT_EQ(requestsOf("SetVip").size(), 2u);
    box(vip)->removeFromParent(true);
    data()->addDiaNum(1000);
    vip->HandleBuyAll();
    ASSERT_TRUE(stepUntil([&] { return box(vip) != nullptr; }));
    EXPECT_EQ(data()->getDiaNum(), 0) << "exactly the price leaves nothing";
    EXPECT_EQ(fireworks(vip), 5);
}

TEST_F(VipTest, ABadOrFailedReplyTakesNoDiamondsAndShowsTheError) {
    struct Case {
        std::string reply;
        rqtest::TestGameServer::Fault fault;
    };
    // Two entries instead of four, a number instead of a string, and an HTTP failure.
    const Case cases[] = {
        {R"({"s" : {"vip" : "7,0"}})", rqtest::TestGameServer::Fault::None},
        {R"({"s" : {"vip" : 7}})", rqtest::TestGameServer::Fault::None},
        {"", rqtest::TestGameServer::Fault::HttpError},
    };
    for (const Case& c : cases) {
        VIPLayer* vip = openVip(1000);
        const engine::RefPtr<VIPLayer> keep(vip);
        if (c.fault == rqtest::TestGameServer::Fault::None) {
            server->setReply("SetVip", c.reply);
        } else {
            server->setFault("SetVip", c.fault);
        }
        vip->HandleBuyPri2();
        ASSERT_TRUE(stepUntil([&] { return box(vip) != nullptr; })) << c.reply;
        EXPECT_EQ(data()->getDiaNum(), 1000) << c.reply;
        EXPECT_EQ(data()->getDays_Vip_pvp(), 0) << c.reply;
        EXPECT_EQ(fireworks(vip), 0) << c.reply;
        EXPECT_EQ(vip->getPendingKind(), 0) << c.reply;
        vip->removeFromParent(true);
        // Without this the next round's opening query would get the bad answer meant for this
        // round's purchase.
        server->clearCanned();
    }
}

TEST_F(VipTest, TheButtonsRestWhileTheQueryRunsAndUnderTheHelpPanel) {
    // The stalled answer holds the opening query open, which keeps the screen busy for as long as
    // the test needs.
    server->setFault("SetVip", rqtest::TestGameServer::Fault::Stall);
    data()->addDiaNum(1000);
    VIPLayer* vip = VIPLayer::create();
    screen->addChild(vip, 40, 49);
    ASSERT_TRUE(stepUntil([&] { return vip->isBusy(); }));
    vip->HandleBuyPri1();
    EXPECT_EQ(vip->getPendingKind(), 0);
    server->releaseStall();
    server->clearCanned();
    ASSERT_TRUE(stepUntil([&] { return !vip->isBusy(); }));
    if (ConfirmLayer* shown = box(vip)) shown->removeFromParent(true);

    vip->ShowHelpPanel();
    for (const TouchRect& rect : vip->getTouchRects()) {
        if (rect.tag == 50) vip->handleTouchSpritePool({rect.rect.getMidX(), rect.rect.getMidY()});
    }
    harness->advance(0.3f);
    // The single request is the opening query, so neither the purchase tried while busy nor the
    // tap under the panel sent anything.
    EXPECT_EQ(requestsOf("SetVip").size(), 1u) << "the buy button under the help panel does nothing";
    vip->keyBackClicked();
    EXPECT_EQ(vip->getChildByTag(VIPLayer::kHelpPanelTag), nullptr);
    EXPECT_EQ(vip->getParent(), screen) << "the back key closed only the help panel";
}

}  // namespace
}  // namespace hero_test

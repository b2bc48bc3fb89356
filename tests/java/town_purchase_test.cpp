// Purchases from the diamond shop through the real Java VM: the Java stand-in answers "buyItem"
// as the "dunevar.purchase" property says, on the GL thread, and the game credits what the shop
// asked for, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/scene.h"
#include "host/game_host.h"
#include "src/core/configuration.h"
#include "src/core/links/town_links.h"
#include "src/core/utility_nodes.h"
#include "src/model/hero.h"
#include "src/save/record.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/town/charge_layer.h"
#include "src/screens/town/purchase_ledger.h"
#include "src/screens/town/install_links.h"
#include "tests/java/test_java_vm.h"

namespace {

namespace fs = std::filesystem;

// The Java VM lives as long as the test process, while the host, the save folder, the hero and the
// open shop are made new for each test. What a test changes in the VM or in a global must be put
// back in TearDown.
class TownPurchase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testEnv(), nullptr);
        // testEnv() has to come first: its first call puts the recording links into townLinks(),
        // and would overwrite the game's own if it ran after installTownLinks(). Saved here, the
        // recording links can be given back by TearDown.
        savedLinks = townLinks();
        installTownLinks();
        ChargeLayer::resetPurchaseFlags();
        folder = fs::path(testing::TempDir()) / ("town_java_" + std::to_string(::getpid()));
        options.headless = true;
        options.writableDir = (folder / "writable").string();
        options.frames = 30;
        game = std::make_unique<host::GameHost>(options);
        ASSERT_TRUE(game->start());
        sCurRecordFile = "a_file_android_1_0";
        isCheckDataFile = false;
        // Purging after the record name is set makes the next access build both singletons anew,
        // whatever the host's start had already created.
        RQUserDefault::purgeSharedUserDefault();
        RQDataBase::purgeSharedDataBase();
        RQDataBase* data = RQDataBase::sharedDataBase();
        data->deleteHero();
        data->mainHero = new RQHero(0, "Aldric", 0, 1);
        data->saveDiaNum(0);
        RQUserDefault::setIntegerForKey("user_id", 77);

        engine::Director* director = engine::Director::shared();
        director->step(0);
        ASSERT_NE(director->getRunningScene(), nullptr);
        shop = ChargeLayer::node();
        ASSERT_NE(shop, nullptr);
        director->getRunningScene()->addChild(shop, 50, 2500);
        director->step(0);
    }
    void TearDown() override {
        // The property outlives the test in the shared VM; left at "fail" or "none" it would
        // decide the next purchase that does not set its own.
        setJavaProperty("dunevar.purchase", "succeed");
        game.reset();
        engine::Director::shared()->reset();
        RQDataBase::purgeSharedDataBase();
        RQUserDefault::purgeSharedUserDefault();
        ChargeLayer::resetPurchaseFlags();
        townLinks() = savedLinks;
        resetConfigurationGlobals();
        fs::remove_all(folder);
    }

    // What the host does each frame: the Java side's queued work, then one frame.
    static void frames(int count) {
        // Draining comes before the step, so an answer Java has queued reaches the game within the
        // same frame. The 12 frames used below make 12/60 = 0.2 seconds of game time.
        for (int i = 0; i < count; ++i) {
            drainGLThreadQueue();
            engine::Director::shared()->step(1.0f / 60.0f);
        }
    }
    // Follows the tags in path down from the shop and touches the middle of the node's touch
    // rectangle. Began and Ended each get a step of zero length, so a tap adds no game time. If
    // the node is missing, the assertion leaves only this helper and the calling test goes on.
    void tap(const char* path) {
        engine::Node* node = Utility::getNodeByTag(shop, path, 0);
        ASSERT_NE(node, nullptr) << path;
        const engine::Rect rect = Utility::getNodeTouchRect(node);
        engine::Director* director = engine::Director::shared();
        const engine::Point view = director->convertToUI({rect.getMidX(), rect.getMidY()});
        director->queueTouch(engine::TouchPhase::Began, 1, view);
        director->step(0);
        director->queueTouch(engine::TouchPhase::Ended, 1, view);
        director->step(0);
    }
    static int diamonds() { return RQDataBase::sharedDataBase()->getDiaNum(); }
    static bool messageUp() {
        return engine::Director::shared()->getRunningScene()->getChildByTag(AdrMiddle::kMessageBoxTag) != nullptr;
    }

    TownLinks savedLinks;
    fs::path folder;
    host::HostOptions options;
    std::unique_ptr<host::GameHost> game;
    ChargeLayer* shop = nullptr;  // held by the scene
};

TEST_F(TownPurchase, TheHostsFramesCreditExactlyTheProductsDiamonds) {
    setJavaProperty("dunevar.purchase", "succeed");
    // The evidence is what the Java side prints. gtest redirects the process's standard output
    // itself, so Java's lines are caught too.
    testing::internal::CaptureStdout();
    tap("0,4,2");
    EXPECT_EQ(game->run(), 0);
    const std::string java = testing::internal::GetCapturedStdout();
    EXPECT_NE(java.find("vostrelundAdr.buyItem: tag=4 diamonds=1150 server=0 hero=Aldric"), std::string::npos) << java;
    EXPECT_NE(java.find("vostrelundAdr.recordIap: com.zandrikos.VostrelundVEXO.TQPV4,Aldric,77"), std::string::npos) << java;
    EXPECT_EQ(diamonds(), 1150);
    EXPECT_EQ(RQUserDefault::getIntegerForKey("spend_dollar"), 10);
    EXPECT_TRUE(RQDataBase::sharedDataBase()->getServerRecord()->getBoolForKey("richMan"));
    EXPECT_TRUE(messageUp());
    EXPECT_FALSE(ChargeLayer::isBuyWaiting());
    EXPECT_TRUE(purchase_ledger::open().empty());
    auto* balance = dynamic_cast<engine::LabelTTF*>(shop->getChildByTag(1000));
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->getString(), "1150");
}

TEST_F(TownPurchase, TheGiftPacksAreBoughtThroughJavaTheDailyOneOnceADay) {
    setJavaProperty("dunevar.purchase", "succeed");
    isDailyPacketAvailable = true;
    RQDataBase* data = RQDataBase::sharedDataBase();
    tap("0,1,2");
    frames(12);
    tap("50001,1");
    frames(12);
    EXPECT_EQ(diamonds(), 200);
    EXPECT_EQ(data->getGoldNum(), 50000);
    EXPECT_EQ(data->getGiftPacketSold(0), 1);
    EXPECT_EQ(RQUserDefault::getIntegerForKey("spend_dollar"), 1);
    engine::Director::shared()->getRunningScene()->removeChildByTag(AdrMiddle::kMessageBoxTag, true);

    // The button now offers the daily pack; the first buy is charged, the second refused.
    testing::internal::CaptureStdout();
    // Kept for checking after the capture ends, since a failure printed inside the loop would go
    // into the captured text.
    bool popupOpened[2] = {};
    for (bool& opened : popupOpened) {
        tap("0,1,2");
        frames(12);
        opened = shop->getChildByTag(ChargeLayer::kDailyPackTag) != nullptr;
        if (opened) tap("50002,1");
        frames(12);
        // The success box swallows touches until it is closed.
        engine::Director::shared()->getRunningScene()->removeChildByTag(AdrMiddle::kMessageBoxTag, true);
    }
    const std::string java = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(popupOpened[0]);
    EXPECT_TRUE(popupOpened[1]);
    // First and last match at the same place means at most one, but this also holds when there is
    // none, both being npos. The next check rules that out.
    EXPECT_EQ(java.find("tag=9"), java.rfind("tag=9")) << "one daily purchase reached Java: " << java;
    EXPECT_NE(java.find("tag=9"), std::string::npos) << java;
    EXPECT_EQ(data->getGoldNum(), 100000);
    EXPECT_EQ(data->getGiftPacketSold(9), 1);
    // The first pack cost 1 and the daily one 5, so 6 shows that the refused buy was not counted.
    // Gold agrees: 50000 + 50000.
    EXPECT_EQ(RQUserDefault::getIntegerForKey("spend_dollar"), 6);
    EXPECT_NE(shop->getChildByTag(10086), nullptr) << "the second buy shows the warning";
}

// "fail" is still an answer: it ends the wait and leaves no open purchase, just as a success does,
// but without credit, spending or message box.
TEST_F(TownPurchase, AFailedPurchaseUnlocksTheShopAndPaysNothing) {
    setJavaProperty("dunevar.purchase", "fail");
    tap("0,2,2");
    frames(12);
    EXPECT_EQ(diamonds(), 0);
    EXPECT_EQ(RQUserDefault::getIntegerForKey("spend_dollar"), 0);
    EXPECT_FALSE(messageUp());
    EXPECT_FALSE(ChargeLayer::isBuyWaiting());
    EXPECT_TRUE(purchase_ledger::open().empty());
}

TEST_F(TownPurchase, AStoreThatNeverAnswersCanBeLeftByTheCloseButton) {
    setJavaProperty("dunevar.purchase", "none");
    tap("0,2,2");
    frames(12);
    EXPECT_TRUE(ChargeLayer::isBuyWaiting());
    // The scene holds the shop, so closing it could free the node; this reference keeps it alive
    // for the getParent() check.
    const engine::RefPtr<ChargeLayer> held(shop);
    tap("0,9,0");
    frames(12);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_FALSE(ChargeLayer::isBuyWaiting());
}

// Calls the native entry point through Main with a tag and an amount, but with no buy before it.
// The credit must depend on an open purchase, not on what the call claims.
TEST_F(TownPurchase, ASuccessJavaReportsForNoPurchaseCreditsNothing) {
    JNIEnv* env = testEnv();
    jclass mainClass = env->FindClass("com/zandrikos/dunevar/Main");
    jmethodID succeed = env->GetStaticMethodID(mainClass, "nativeBuySucceed", "(II)V");
    env->CallStaticVoidMethod(mainClass, succeed, 8, 14000);
    env->DeleteLocalRef(mainClass);
    // Gives a credit put off to a later frame time to show up before the checks that nothing was
    // paid.
    frames(3);
    EXPECT_EQ(diamonds(), 0);
    EXPECT_EQ(RQUserDefault::getIntegerForKey("spend_dollar"), 0);
    EXPECT_FALSE(messageUp());
}

}  // namespace

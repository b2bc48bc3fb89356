// The road a new player walks: the splash, the start-up's server list (its reply, its failure and
// a hostile one), the main menu, a new game on an empty slot, role creation and the saved hero.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/director/transition_scene.h"
#include "engine/scene/label_ttf.h"
#include "src/core/configuration.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/screens/front/create_role_layer.h"
#include "src/screens/front/play_fake_screen.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/widgets/scroll_layer.h"
#include "tests/screens/front/front_test_support.h"

namespace {

using front_test::FrontTest;
using front_test::screenOnStage;

class StartUpTest : public FrontTest {
protected:
    // The splash, then the start-up, then the menu.
    MainMenuLayer* throughTheSplash() {
        harness->runScene(PlayFakeScreen::scene());
        return until<MainMenuLayer>();
    }
};

TEST_F(StartUpTest, TheSplashCannotBeSkippedAndOpensTheStartUpAfterTwoAndAHalfSeconds) {
    harness->runScene(PlayFakeScreen::scene());
    harness->tap({480, 320});
    harness->advance(2.4f);
    EXPECT_NE(screenOnStage<PlayFakeScreen>(), nullptr);
    harness->advance(0.7f);
    ASSERT_NE(screenOnStage<LoadingLayer>(), nullptr);
    EXPECT_EQ(LoadingLayer::nextScene, code(SceneCode::StartUp));
}

TEST_F(StartUpTest, ThePartnerEditionShowsItsLogoFirst) {
    iLanguage = 4;
    harness->runScene(PlayFakeScreen::scene());
    harness->advance(5.9f);
    EXPECT_NE(screenOnStage<PlayFakeScreen>(), nullptr);
    harness->advance(0.7f);
    EXPECT_NE(screenOnStage<LoadingLayer>(), nullptr);
}

TEST_F(StartUpTest, TheServerListReplyOpensTheMenuOnline) {
    MainMenuLayer* menu = throughTheSplash();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(isOffline);
    ASSERT_GE(server->requestCount(), 1u);
    EXPECT_EQ(server->requests().front().command, "Server");
    ASSERT_EQ(menu->getServers().size(), 1u);
    EXPECT_EQ(menu->getServers()[0].name, "Loopback");
    EXPECT_EQ(menu->getServers()[0].url, server->address()) << "the listed host with the game's path";
    EXPECT_EQ(iCurServerId, 0);
    EXPECT_FALSE(menu->hasRecord());
}

TEST_F(StartUpTest, AFailedServerListOpensTheMenuOfflineOnTheDefaultServer) {
    server->setFault("Server", rqtest::TestGameServer::Fault::HttpError);
    MainMenuLayer* menu = throughTheSplash();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(isOffline);
    ASSERT_EQ(menu->getServers().size(), 1u);
    EXPECT_EQ(menu->getServers()[0].name, Utility::getWordWithFile("customWord.plist", "server_name") + " 1");
    EXPECT_EQ(menu->getServers()[0].url, MainMenuLayer::serverUrl());
}

TEST_F(StartUpTest, AHostileServerListChangesNoOutsideFileAndListsWhatItReallySent) {
    // Beside the writable folder, named after it so that tests running at once do not share it.
    const std::string escapeName = harness->writableFolder().filename().string() + "_outside";
    const std::string outside = harness->writableFolder().parent_path().string() + "/" + escapeName;
    { std::ofstream(outside) << "keep"; }
    server->setReply("Server", R"({"s": {"file": "../)" + escapeName + R"(", "change": "a@1", "count": "999999999",
        "servers": [{"no": "1", "name": "Only", "host": ")" + server->host() +
                                   R"(", "status": "1"}]}})");
    MainMenuLayer* menu = throughTheSplash();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getServers().size(), 1u);
    EXPECT_EQ(serverRecord().getIntegerForKey("server_count"), 1);
    std::ifstream in(outside);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep");
    EXPECT_EQ(iSaveChange, 0);
    std::remove(outside.c_str());
}

TEST_F(StartUpTest, ANewHeroIsCreatedOnAnEmptySlotAndItsSaveReadsBack) {
    MainMenuLayer* menu = throughTheSplash();
    ASSERT_NE(menu, nullptr);
    harness->advance(0.1f);
    harness->tap({480, 130});  // the start button
    CreateRoleLayer* roles = until<CreateRoleLayer>();
    ASSERT_NE(roles, nullptr);
    EXPECT_EQ(sCurRecordFile, "a_file_android_0_0");

    harness->tap({429, 393});  // slot 8: profession 0, female
    EXPECT_EQ(roles->getPendingSlot(), 8);
    harness->advance(0.5f);
    EXPECT_EQ(roles->getCurrentSlot(), 8);
    harness->tap({820, 60});  // confirm
    MainMapLayer* map = until<MainMapLayer>();
    ASSERT_NE(map, nullptr);
    harness->step();  // the hub's tick writes the hero

    // The server record lists the account with its summary.
    {
        Record record = serverRecord();
        EXPECT_EQ(record.getStringForKey("server_0_account"), "a_file_android_0_0,-1,-1,-1,-1");
        EXPECT_EQ(record.getStringForKey("a_file_android_0_0"), "1,0,0,0,1,");
    }
    EXPECT_EQ(Record("name_android", false).getStringForKey("a_file_android_0_0"), "Player");
    // A fresh process reads the save back: the new hero's 100 stamina with the first day's 100.
    const int stamina = RQDataBase::sharedDataBase()->getPhyscial();
    EXPECT_EQ(stamina, 200);
    RQUserDefault::purgeSharedUserDefault();
    RQDataBase::purgeSharedDataBase();
    EXPECT_EQ(RQUserDefault::sharedUserDefault()->getIntegerForKey("physical"), stamina);
    EXPECT_EQ(RQUserDefault::sharedUserDefault()->getIntegerForKey("curAccountId"), 1);
    EXPECT_EQ(RQUserDefault::sharedUserDefault()->getIntegerForKey("tower_enter_times"), 2);
    RQDataBase* data = RQDataBase::sharedDataBase();
    ASSERT_EQ(data->readHero(true), 0);
    ASSERT_NE(data->getHero(), nullptr);
    EXPECT_EQ(data->getHero()->getProfession(), 0);
    EXPECT_EQ(data->getHero()->getSex(), 1);
    EXPECT_EQ(data->getHero()->getSkillTypeList()[0], 17);

    // The next start keeps the slot, and the menu offers to continue it.
    RQDataBase::purgeSharedDataBase();
    RQUserDefault::purgeSharedUserDefault();
    menu = throughTheSplash();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getAccounts()[0].file, "a_file_android_0_0");
    EXPECT_TRUE(menu->hasRecord());
    auto* label = dynamic_cast<engine::LabelTTF*>(harness->findByTagPath("0,0,1", menu));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), Utility::getWordWithFile("customWord.plist", "continue"));
}

}  // namespace

/*
 * Opens the main menu on saves written to disk and checks which servers and slots it lists, what
 * starting a game does, and what opens on top of it. Tests first fill the server record or a hero
 * save, then openMenu() runs the scene. The order matters because the menu picks its server and
 * slot while it opens. Results are read from the menu's lists, the stored record and shared
 * globals such as iCurServerId, sCurRecordFile and LoadingLayer::nextScene. The last test runs the
 * story pictures instead of the menu.
 */
#include "src/screens/front/main_menu_layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/label_ttf.h"
#include "src/core/configuration.h"
#include "src/core/utility_words.h"
#include "src/save/save_backup_rules.h"
#include "src/screens/front/create_role_layer.h"
#include "src/screens/front/credits_layer.h"
#include "src/screens/front/server_list_reply.h"
#include "src/screens/front/show_cg_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/scroll_layer.h"
#include "tests/screens/front/front_test_support.h"

namespace {

using front_test::FrontTest;
using front_test::screenOnStage;
using net_test::parseObject;

std::string word(const char* key) { return Utility::getWordWithFile("customWord.plist", key); }

// Besides opening the menu, the helpers write the server record in the layout the menu reads: one
// group of "server_<index>_..." keys per server, with the index counted from 0.
class MainMenuTest : public FrontTest {
protected:
    // The result is null when another screen is on stage, so callers assert on it before using the
    // menu.
    MainMenuLayer* openMenu() {
        harness->runScene(MainMenuLayer::scene());
        return screenOnStage<MainMenuLayer>();
    }
    // The text of the confirm box on the node, "" without one.
    static std::string boxText(engine::Node* node) {
        // Only direct children are searched, and the first confirm box wins.
        for (engine::Node* child : node->getChildren()) {
            if (auto* box = dynamic_cast<ConfirmLayer*>(child)) {
                // The text sits two levels down: tag 0 inside the child with tag 1. A box whose
                // child there is no label gives "?", so a test expecting "" still notices that a
                // box is open.
                auto* label = dynamic_cast<engine::LabelTTF*>(box->getChildByTag(1)->getChildByTag(0));
                return label ? label->getString() : "?";
            }
        }
        return "";
    }
    // A hero of that sex and profession saved in slot 0 of the one server "a.example", listed there.
    static void saveHeroInTheFirstSlot(int sex, int profession) {
        // The save's file name has to be set first, since the shared save objects below write
        // under it.
        sCurRecordFile = "a_file_android_0_0";
        {
            // The braces end the batch before the shared objects are purged below.
            RQUserDefault::SaveCounter batch;
            // The server is counted from 0 but the slot from 1, so server 0 with account 1 belongs
            // to the file ending in "_0_0".
            RQUserDefault::sharedUserDefault()->setIntegerForKey("curServerId", 0);
            RQUserDefault::sharedUserDefault()->setIntegerForKey("curAccountId", 1);
            RQUserDefault::sharedUserDefault()->setIntegerForKey("area", 3);
            RQUserDefault::sharedUserDefault()->setIntegerForKey("playableMapLevel", 1);
            RQDataBase::sharedDataBase()->createHero(sex, "Player", profession, 34, 41);
            RQDataBase::sharedDataBase()->saveHero();
        }
        // With the shared objects dropped, the menu has to load the hero from the file instead of
        // finding it still in memory.
        RQUserDefault::purgeSharedUserDefault();
        RQDataBase::purgeSharedDataBase();
        // This has to come before the slot list is written, because storeServers() sets all five
        // slots to -1.
        storeServers({{"a.example", 1}});
        serverRecord().setStringForKey("server_0_account", "a_file_android_0_0,-1,-1,-1,-1");
        // The slot's summary line ends with profession and sex, the reverse of this helper's
        // parameters: sex 1 and profession 2 give "1,0,0,2,1,".
        serverRecord().setStringForKey("a_file_android_0_0",
                                       "1,0,0," + std::to_string(profession) + "," + std::to_string(sex) + ",");
    }
    // Each pair is an address and a status. The stored id is the index plus one, so a test that
    // mixes up id and index fails. Each server gets five empty slots, written as -1.
    static void storeServers(const std::vector<std::pair<std::string, int>>& servers) {
        Record record = serverRecord();
        record.setIntegerForKey("server_count", int(servers.size()));
        for (std::size_t i = 0; i < servers.size(); ++i) {
            const std::string key = "server_" + std::to_string(i);
            record.setIntegerForKey((key + "_id").c_str(), int(i) + 1);
            record.setIntegerForKey((key + "_status").c_str(), servers[i].second);
            record.setStringForKey((key + "_url").c_str(), servers[i].first);
            record.setStringForKey((key + "_name").c_str(), "S" + std::to_string(i));
            record.setStringForKey((key + "_account").c_str(), "-1,-1,-1,-1,-1");
        }
    }
};

TEST_F(MainMenuTest, ANewDeviceMakesTheNewestServerCurrentAndShowsItOnTop) {
    // The reply carries its numbers as strings, "3" rather than 3, and lists the oldest server
    // first.
    server_list::applyServerListReply(parseObject(R"({"count": "3", "servers": [
        {"no": "1", "name": "A", "host": "a.example", "status": "1"},
        {"no": "2", "name": "B", "host": "b.example", "status": "2"},
        {"no": "3", "name": "C", "host": "c.example", "status": "0"}]})"));
    MainMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getServers().size(), 3u);
    // The current server is kept as an index, so the server with "no" 3 is 2 here. Its status 0
    // does not stop it from being chosen.
    EXPECT_EQ(iCurServerId, 2);
    EXPECT_EQ(serverRecord().getIntegerForKey("lastServer"), 2);
    EXPECT_FALSE(serverRecord().getBoolForKey("isNewUser"));
    ScrollLayer* list = menu->getServerList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getChoosedSubNodeIndex(), 2);
    // Positions grow upwards, so the larger y is the higher row.
    EXPECT_GT(list->getSubNodeByIndex(2)->getPositionInPixels().y, list->getSubNodeByIndex(0)->getPositionInPixels().y)
        << "the last server is on top";
    // The label offers a new game because no slot holds a save yet.
    auto* label = dynamic_cast<engine::LabelTTF*>(harness->findByTagPath("0,0,1", menu));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), word("newGame"));
}

TEST_F(MainMenuTest, ServersWithoutAnAddressAreSkippedAndAStaleLastServerFallsBack) {
    // Only indexes 0 and 2 survive: 1 is empty, 3 brings a scheme and a path, and 4 contains a
    // space.
    storeServers({{"a.example", 1}, {"", 1}, {"c.example", 1}, {"http://evil.example/x", 1}, {"d e.example", 1}});
    // Index 7 lies beyond the five stored servers, so it cannot be restored.
    serverRecord().setIntegerForKey("lastServer", 7);
    MainMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getServers().size(), 2u) << "no address, or one the game never sends to";
    // List position and record index part ways once entries are skipped: position 1 holds the
    // server stored under index 2. Code that uses one for the other would pick the wrong server.
    EXPECT_EQ(menu->getServers()[1].name, "S2");
    EXPECT_EQ(iCurServerId, 2) << "the newest listed server, by its record index";
    EXPECT_EQ(menu->chosenServerPosition(), 1);
}

TEST_F(MainMenuTest, NoListedServerAtAllFallsBackToTheDefaultServer) {
    storeServers({{"", 1}, {"", 1}});
    serverRecord().setBoolForKey("isNewUser", true);
    MainMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getServers().size(), 1u);
    EXPECT_EQ(menu->getServers()[0].url, MainMenuLayer::serverUrl());
    // The stored count drops from 2 to 1, so the fallback is written to the record and not just
    // shown.
    EXPECT_EQ(serverRecord().getIntegerForKey("server_count"), 1);
    EXPECT_EQ(iCurServerId, 0);
}

TEST_F(MainMenuTest, ADefaultServerWithoutAUsableAddressLeavesTheMenuStandingWithNoServer) {
    // The default host is a global, so the shipped value is kept here and put back after the loop.
    const std::string shipped = sDefaultServerHost;
    // In turn: a scheme in front, only a blank, port 0, a port above 65535, an overlong name, and
    // a line break that would smuggle a second header line into a request.
    const std::string addresses[] = {"http://a.example", " ", "a.example:0", "a.example:99999", std::string(300, 'a'),
                                     "a.example\r\nX: y"};
    for (const std::string& bad : addresses) {
        sDefaultServerHost = bad;
        // Set again in each round, so that each bad address meets a menu opened for a new user.
        serverRecord().setBoolForKey("isNewUser", true);
        MainMenuLayer* menu = openMenu();
        ASSERT_NE(menu, nullptr) << bad;
        EXPECT_TRUE(menu->getServers().empty()) << bad;
        // Starting with an empty server list must neither crash nor leave the menu. The two
        // seconds after it give a wrongly started scene change time to show.
        menu->newGame();
        harness->advance(2);
        EXPECT_EQ(screenOnStage<MainMenuLayer>(), menu) << "nothing starts without a server: " << bad;
        EXPECT_EQ(screenOnStage<CreateRoleLayer>(), nullptr) << bad;
    }
    sDefaultServerHost = shipped;
}

TEST_F(MainMenuTest, FullAndMaintainedServersRefuseAndAnOrphanSaveIsAnError) {
    struct Case {
        int status;
        const char* file;  // a save already on the slot's name, or ""
        std::string text;
    };
    // Status 3 is a full server and 4 one under maintenance. Status 1 is open, so there the
    // refusal comes from the save alone. That save stays on disk after its round, so the two
    // status cases run before it with the slot's name still free.
    const Case cases[] = {
        {3, "", word("full_server_warning")},
        {4, "", word("server_waiting")},
        {1, "a_file_android_0_0", word("record_error") + ":3"},
    };
    for (const Case& c : cases) {
        // The slot list holds only -1, which makes a save already on the slot's name an orphan:
        // the file exists but no slot points to it.
        storeServers({{"a.example", c.status}});
        if (*c.file) {
            // A whole hero save, made for another slot or edition.
            Record save(c.file, true);
            // A save counts as whole when it has each of the keys in sAccountKey; the values do
            // not matter here.
            for (const char* key : sAccountKey) save.setStringForKey(key, "1,2,3");
        }
        MainMenuLayer* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        menu->newGame();
        EXPECT_EQ(boxText(menu), c.text) << c.status;
        harness->advance(2);
        EXPECT_EQ(screenOnStage<MainMenuLayer>(), menu) << "a refused start stays on the menu";
        EXPECT_EQ(serverRecord().getIntegerForKey("lastAccount"), 0);
    }
}

TEST_F(MainMenuTest, AnUnlistedSaveCutShortIsOfferedAsANewSlotUnlessItsBackupIsWhole) {
    struct Case {
        const char* what;
        bool wholeBackup;
        bool offeredAsNew;
    };
    const Case cases[] = {
        {"a hero attribute line without the rest", false, true},
        {"the same with a whole backup is another slot's hero", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files go, since a backup or save from the round before would change how this one is
        // judged.
        std::filesystem::remove(harness->writableFolder() / "a_file_android_0_0");
        std::filesystem::remove(harness->writableFolder() / "a_file_android_0_0_bak");
        storeServers({{"a.example", 1}});
        if (c.wholeBackup) {
            Record backup("a_file_android_0_0_bak", true);
            for (const char* key : sAccountKey) backup.setStringForKey(key, "1,2,3");
        }
        // One key alone is what a save cut short looks like. The backup then decides: whole, it
        // means that a hero could still be recovered, so the slot must not be overwritten.
        Record("a_file_android_0_0", true).setStringForKey("heroAtt", "1,2,3");
        MainMenuLayer* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        menu->newGame();
        if (c.offeredAsNew) {
            EXPECT_EQ(boxText(menu), "");
            EXPECT_NE(until<CreateRoleLayer>(), nullptr);
        } else {
            EXPECT_EQ(boxText(menu), word("record_error") + ":3");
        }
    }
}

// The remembered server 1 and slot 2 are both counted from 0 and appear in that order in the save
// name "a_file_android_1_2".
TEST_F(MainMenuTest, AnEmptySlotStartsRoleCreationOnItsOwnSaveName) {
    storeServers({{"a.example", 1}, {"b.example", 0}});
    serverRecord().setIntegerForKey("lastServer", 1);
    serverRecord().setIntegerForKey("lastAccount", 2);
    MainMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getAccountList()->getChoosedSubNodeIndex(), 2);
    menu->newGame();
    EXPECT_EQ(sCurRecordFile, "a_file_android_1_2");
    EXPECT_EQ(sCurServerUrl, "b.example");
    EXPECT_NE(until<CreateRoleLayer>(), nullptr);
}

TEST_F(MainMenuTest, OtherEditionsConvertTheOldestSingleSaveOnce) {
    // In this edition the save names have no "_android" part, and the single old save is called
    // just "a_file".
    iLanguage = 2;
    sCurRecordFile = "a_file";
    {
        RQUserDefault::SaveCounter batch;
        RQUserDefault::sharedUserDefault()->setStringForKey("heroName", "Old");
        RQUserDefault::sharedUserDefault()->setStringForKey("heroAtt", "0,0,3,0,0,0,2,1,5");
        RQUserDefault::sharedUserDefault()->setIntegerForKey("intDiaNum", 70);
    }
    // Dropping the shared object makes the conversion work from the file on disk.
    RQUserDefault::purgeSharedUserDefault();
    MainMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    Record record = serverRecord();
    EXPECT_TRUE(record.getBoolForKey("isNewRecord"));
    EXPECT_TRUE(record.getBoolForKey("isCompleteBaseTeach"));
    EXPECT_EQ(record.getStringForKey("server_0_account"), "a_file_0_0,-1,-1,-1,-1");
    // The summary is put together from the old save. Counting heroAtt from 0, entries 2 and 8 give
    // 3 and 5, intDiaNum gives 70, and entries 6 and 7 give 2 and 1.
    EXPECT_EQ(record.getStringForKey("a_file_0_0"), "3,5,70,2,1,");
    EXPECT_EQ(record.getStringForKey("a_file_0_0_name"), "Old");
    const std::string w = harness->writableFolder().string() + "/";
    EXPECT_TRUE(std::filesystem::exists(w + "a_file_0_0"));
    EXPECT_FALSE(std::filesystem::exists(w + "a_file"));
    EXPECT_EQ(menu->getAccounts()[0].name, "Old");
}

// Kept outside the test so that the lambda needs no capture and never points at a dead local, even
// if the hook is called after the test body.
int accountResets = 0;

TEST_F(MainMenuTest, TheSameFilledSlotContinuesWithoutAResetAndAnotherSlotResets) {
    saveHeroInTheFirstSlot(0, 0);
    accountResets = 0;
    frontDestinations().resetShopStatics = [] { ++accountResets; };
    MainMenuLayer::setIsInitData(true);  // back from the game on this slot

    MainMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->hasRecord());
    menu->newGame();
    EXPECT_EQ(accountResets, 0);
    EXPECT_EQ(LoadingLayer::nextScene, 5) << "a filled slot goes on to the main map";
    ASSERT_NE(RQDataBase::sharedDataBase()->getHero(), nullptr);

    // The hero loaded by the first start is still in memory, so this second start shows that
    // switching slots really drops it.
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Slot 1 is empty, so the start must reset once, go to scene 2 instead of 5, and take the save
    // name ending in "_0_1".
    menu->getAccountList()->setChoosedSubNodeIndex(1, nullptr);
    EXPECT_FALSE(menu->hasRecord());
    menu->newGame();
    EXPECT_EQ(accountResets, 1);
    EXPECT_EQ(RQDataBase::sharedDataBase()->getHero(), nullptr);
    EXPECT_EQ(LoadingLayer::nextScene, 2);
    EXPECT_EQ(sCurRecordFile, "a_file_android_0_1");
}

TEST_F(MainMenuTest, AWholeHeroContinuesWhenTheServerRecordAndItsBackupAreBothDamaged) {
    struct Case {
        const char* what;
        bool truncate;  // else the files are overwritten with text that is no record
    };
    for (const Case c : {Case{"both overwritten", false}, Case{"both cut short", true}}) {
        SCOPED_TRACE(c.what);
        // The folder is emptied so that no save or backup from the first round can help the
        // second.
        for (const auto& entry : std::filesystem::directory_iterator(harness->writableFolder()))
            std::filesystem::remove_all(entry.path());
        // Sex 1 and profession 2 differ from each other and from 0, so swapped or default values
        // would show up in the checks below.
        saveHeroInTheFirstSlot(1, 2);
        const std::string main = harness->writableFolder().string() + "/a_server_android";
        // Without this check the test could pass while damaging only one copy.
        ASSERT_TRUE(std::filesystem::exists(main + "_bak"));
        for (const std::string& file : {main, main + "_bak"}) {
            if (c.truncate) {
                std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
            } else {
                std::ofstream(file, std::ios::trunc) << "damaged";
            }
        }

        // The repair has to run before the menu opens. With both copies of the server record
        // unreadable, the hero's own save is what remains to tell which slot it belongs to.
        LoadingLayer::restoreRecord();
        MainMenuLayer* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->hasRecord()) << "the slot of the whole save is listed";
        menu->newGame();
        EXPECT_EQ(boxText(menu), "") << "no box, least of all the reinstall error";
        EXPECT_EQ(LoadingLayer::nextScene, 5) << "the hero goes on to the main map";
        RQHero* hero = RQDataBase::sharedDataBase()->getHero();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->getProfession(), 2);
        EXPECT_EQ(hero->getSex(), 1);
        // Clears up for the next round: the empty scene takes the menu off the stage before the
        // shared saves are purged, and the next round then loads its own files.
        MainMenuLayer::setIsInitData(false);
        harness->runScene(engine::Scene::create());
        harness->step();
        RQUserDefault::purgeSharedUserDefault();
        RQDataBase::purgeSharedDataBase();
    }
}

TEST_F(MainMenuTest, TheBackKeyAsksOnceWhetherToQuit) {
    MainMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    harness->pressBack();
    harness->step();
    EXPECT_EQ(boxText(menu), word("outgame_warning"));
    // The second press comes while the box is still open and must not stack another one on it.
    harness->pressBack();
    harness->step();
    int boxes = 0;
    for (engine::Node* child : menu->getChildren()) boxes += dynamic_cast<ConfirmLayer*>(child) != nullptr;
    EXPECT_EQ(boxes, 1);
}

TEST_F(MainMenuTest, TheCreditsPageClosesOnAnyTouchAndLeavesTheMenuAlone) {
    MainMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    menu->GameAbout();
    // Counts afresh on each call, since the page is expected to be there before the tap and gone
    // after it.
    const auto credits = [menu] {
        int count = 0;
        for (engine::Node* child : menu->getChildren()) count += dynamic_cast<CreditsLayer*>(child) != nullptr;
        return count;
    };
    harness->step();
    ASSERT_EQ(credits(), 1);
    harness->tap({480, 130});  // where the start button is: the page takes it
    harness->step();
    EXPECT_EQ(credits(), 0);
    harness->advance(1);
    EXPECT_EQ(screenOnStage<MainMenuLayer>(), menu);
    // A started game would have put a slot's save name here.
    EXPECT_EQ(sCurRecordFile, "-1") << "no game was started";
}

TEST_F(MainMenuTest, TheStoryPicturesEndOnATapAndChangeToTheStartUpOnce) {
    harness->runScene(ShowCGLayer::scene());
    ShowCGLayer* pictures = screenOnStage<ShowCGLayer>();
    ASSERT_NE(pictures, nullptr);
    harness->tap({480, 320});
    harness->step();
    EXPECT_TRUE(pictures->isDone());
    // The tap only marks the pictures as done; the change to the loading screen needs this extra
    // time.
    harness->advance(0.7f);
    ASSERT_NE(screenOnStage<LoadingLayer>(), nullptr);
    EXPECT_EQ(LoadingLayer::nextScene, 10);
}

}  // namespace

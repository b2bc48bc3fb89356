/*
 * Tests the checks that notice changed data: digests of the shipped tables, digests of the arena
 * files kept in the save, and a verification code computed from the game state. The table and
 * arena checks compare files with known digests and report through a flag or a return value. The
 * code is stored in the save beside a marker that says whether it is pending or verified, and a
 * later mismatch shows that something was altered in between. The last test covers the saved
 * verification time.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/content_digests.h"
#include "data_base_test_support.h"
#include "src/core/utility_json.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/middle.h"
#include "src/save/save_settings.h"

namespace {

namespace fs = std::filesystem;

class Integrity : public save_test::DataBaseTest {
protected:
    // A copy of the shipped table files as the asset tree, so a test may change one.
    void useShippedTables() {
        const fs::path tables = fs::path(folder_) / "assets" / "ChessBoardRes" / "sprite";
        // The folders have to exist before the loop, because copy_file does not create missing
        // parent directories.
        fs::create_directories(tables);
        for (int i = 0; i < rq_content::kTableFileCount; ++i) {
            fs::copy_file(fs::path(RQ_ASSET_BUILD_DIR) / rq_content::kTableFiles[i],
                          fs::path(folder_) / "assets" / rq_content::kTableFiles[i]);
        }
        // The asset root moves to the copies, so changing a table in a test leaves the built
        // assets as they were. The check is off until isCheckDataFile is set.
        engine::FileUtils::getInstance().setAssetRoot(folder_ + "/assets");
        isCheckDataFile = true;
    }
    void changeTable(int index, const char* bytes) { write(std::string("assets/") + rq_content::kTableFiles[index], bytes); }
};

TEST_F(Integrity, TheTableTestStopsAtTheFirstChangedFile) {
    RQDataBase* game = data();
    EXPECT_TRUE(game->getIsFileNotModify());  // switched off: nothing read
    EXPECT_FALSE(logged("had changed"));

    useShippedTables();
    game->checkFileModify();
    EXPECT_TRUE(game->getIsFileNotModify());

    // Table 2 is altered and table 3 is removed. A check that went on past the first mismatch
    // would meet table 3 too, but only table 2 may appear in the log.
    changeTable(2, "{}");
    fs::remove(fs::path(folder_) / "assets" / rq_content::kTableFiles[3]);
    game->checkFileModify();
    EXPECT_FALSE(game->getIsFileNotModify());
    EXPECT_TRUE(logged(rq_content::kTableFiles[2]));
    EXPECT_FALSE(logged(rq_content::kTableFiles[3]));  // never read
}

TEST_F(Integrity, ArenaFilesAreTestedOnlyAgainstDigestsTheSaveHolds) {
    RQDataBase* game = data();
    write(std::string(sCurRecordFile) + "_tmpnpcPractice.json", "{\"rivals\": \"3\"}");
    write(std::string(sCurRecordFile) + "_tmpnpcDefeated.json", "{}");
    EXPECT_EQ(Utility::pathBesideSave("npcPractice.json"), path(sCurRecordFile + "_tmpnpcPractice.json"));
    EXPECT_TRUE(game->checkJsonFileModify());

    // The digest is stored under the bare file name, while the file on disk carries the record
    // name and "_tmp" in front. The defeated file has no stored digest, so it is passed over.
    store()->setStringForKey("npcPractice.json", Middle::shared()->getFileMD5(path(sCurRecordFile + "_tmpnpcPractice.json")));
    EXPECT_TRUE(game->checkJsonFileModify());
    write(std::string(sCurRecordFile) + "_tmpnpcPractice.json", "{\"rivals\": \"9\"}");
    EXPECT_FALSE(game->checkJsonFileModify());
    EXPECT_FALSE(game->isJsonFileNotModify);
    // The file still differs from its digest here; test mode alone turns the result back to true.
    isTestMode = true;
    EXPECT_TRUE(game->checkJsonFileModify());
}

TEST_F(Integrity, TheMarkerIsPendingAfterMoneyWritesAndVerifiedAfterTheCode) {
    RQDataBase* game = data();
    game->mainHero = new RQHero(0, "Ash", 0, 12);
    game->saveGoldNum(500);
    // Saving gold makes the stored code out of date, so the marker goes to pending until
    // setVerificationCode stores a new code under "mbp" and marks it verified.
    EXPECT_EQ(store()->getIntegerForKey("code"), saveSettings().markerPending);
    game->setVerificationCode();
    EXPECT_EQ(store()->getIntegerForKey("code"), saveSettings().markerVerified);
    const double code = store()->getDoubleForKey("mbp");
    EXPECT_EQ(code, game->getVerificationCode());
    EXPECT_EQ(code, static_cast<double>(static_cast<long long>(code)));  // a whole number

    // Gold changed outside the game: the next load's code no longer matches.
    store()->setIntegerForKey("intGoldNum", 501);
    // The store was set directly, past saveGoldNum, so the marker stays verified while the reset
    // loads 501 instead of 500. The recomputed code then differs from the stored one, which is how
    // the change shows.
    game->resetInit();
    EXPECT_NE(game->getVerificationCode(), code);
    EXPECT_EQ(store()->getIntegerForKey("code"), saveSettings().markerVerified);

    // Worn equipment, the pick list and the account keys all count.
    double before = game->getVerificationCode();
    auto* piece = new RQEquipment(nullptr, 3, 0, 2);
    ASSERT_TRUE(game->mainHero->loadEquipment(piece, false));
    // The test gives up its own reference once the hero has the piece; from here on the equipment
    // is reached through the hero's list.
    piece->release();
    EXPECT_NE(game->getVerificationCode(), before);
    before = game->getVerificationCode();
    game->mainHero->getEquipmentList()[0]->upgradeLevel = 3;
    EXPECT_NE(game->getVerificationCode(), before);
    before = game->getVerificationCode();
    game->savePickList(4, 1);
    EXPECT_NE(game->getVerificationCode(), before);
    // Unlike saveGoldNum, saving the pick list leaves the marker at verified.
    EXPECT_EQ(store()->getIntegerForKey("code"), saveSettings().markerVerified);
    before = game->getVerificationCode();
    store()->setIntegerForKey("curAccountId", 2);
    EXPECT_NE(game->getVerificationCode(), before);
}

TEST_F(Integrity, TheVerificationTimeIsReadOnceAndSavedFromTheClock) {
    GameTools::setClock([] { return GameTools::ClockReading{1700000123, 0}; });
    RQDataBase* game = data();
    store()->setStringForKey("start_time", "1600000000");
    game->readVerify_time();
    EXPECT_EQ(game->verifyTime, 1600000000);
    // The time has already been read once, so this new value is ignored by the second read. Only
    // saveVerify_time replaces it, taking 1700000123 from the fixed clock.
    store()->setStringForKey("start_time", "5");
    game->readVerify_time();
    EXPECT_EQ(game->verifyTime, 1600000000);
    game->saveVerify_time();
    EXPECT_EQ(game->verifyTime, 1700000123);
    EXPECT_EQ(store()->getStringForKey("start_time"), "1700000123");
}

}  // namespace

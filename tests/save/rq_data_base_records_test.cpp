/*
 * Checks that the hero name and the interface flags are kept in records of their own, apart from
 * the main save store.
 */
#include <gtest/gtest.h>

#include "data_base_test_support.h"
#include "src/save/record.h"

namespace {

class GameDataRecords : public save_test::DataBaseTest {};

TEST_F(GameDataRecords, HeroNamesLiveInThePlainNameRecord) {
    RQDataBase* game = data();
    EXPECT_EQ(game->readHeroName(), "");
    // An old name is planted in the main store first, so the empty value read after saveHeroName
    // shows that saving also clears this key.
    store()->setStringForKey("heroName", "Old");
    game->saveHeroName("Ash & Wren");
    EXPECT_EQ(store()->getStringForKey("heroName"), "");
    EXPECT_TRUE(exists("name_android_tmp"));
    EXPECT_FALSE(exists("name_android"));
    EXPECT_EQ(game->readHeroName(), "Ash & Wren");
    // Pointing at another record file makes the name read empty again, so a saved name belongs to
    // one save only.
    sCurRecordFile = "a_file_android_2_1";
    EXPECT_EQ(game->readHeroName(), "");
}

TEST_F(GameDataRecords, TheInterfaceFlagsLiveInTheServerRecord) {
    RQDataBase* game = data();
    EXPECT_FALSE(game->getIsCheckVip());
    game->setIsCheckVip(true);
    game->setIsCheckCharge(true);
    EXPECT_TRUE(game->getIsCheckVip());
    EXPECT_FALSE(game->getIsCheckNotice());
    Record* first = game->getServerRecord();
    EXPECT_EQ(game->getServerRecord(), first);
    Record other("a_server_android", true);
    EXPECT_TRUE(other.getBoolForKey("IsCheckCharge"));
    EXPECT_TRUE(logged("server 关键key server_0_id 不存在"));  // incomplete: no backup
    EXPECT_FALSE(exists("a_server_android_bak"));
}

}  // namespace

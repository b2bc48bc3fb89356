#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game_data_fixture.h"
#include "src/save/dun_aes.h"
#include "src/save/middle.h"
#include "src/save/record.h"
#include "src/save/save_backup_rules.h"
#include "src/save/save_file_io.h"
#include "src/save/save_settings.h"

namespace {

constexpr char kSave[] = "a_file_android_1_0";
constexpr char kBackup[] = "a_file_android_1_0_bak";

// A small complete save written twice: the backup holds generation "B" (100 gold), the save
// generation "A" (200 gold, a third item); both verified, both with two mercenaries.
class DamagedSave : public save_test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Thousands of loads, each writing: the throwaway folder needs no flushes.
        save_io::setFlushingToDisk(false);
        writeGeneration(100, 1);
        backupFile_ = read(kSave);
        writeGeneration(200, 3);
        saveFile_ = read(kSave);
        ASSERT_EQ(read(kBackup), backupFile_);
        ASSERT_TRUE(load(saveFile_, backupFile_, &heroA_) == 0);
        ASSERT_TRUE(load(backupFile_, backupFile_, &heroB_) == 0);
        ASSERT_NE(heroA_, heroB_);
        logLines_.clear();
    }

    void TearDown() override {
        save_io::setFlushingToDisk(true);
        GameDataTest::TearDown();
    }

    void writeGeneration(int gold, int potions) {
        RQUserDefault::SaveCounter batch;
        RQHero* hero = installHero(1, "Ash", 1, 20);
        RQEquipment* boots = piece(plainKey(1, 1, 2), {{0, 35, 120}, {9, 12, 120}}, 3);
        EXPECT_TRUE(hero->loadEquipment(boots, false));
        boots->release();
        RQEquipment* ring = piece(plainKey(1, 0, 1), {});
        hero->addEquipToStorage(ring, -1);
        ring->release();
        hero->addItem(0, potions);
        for (const char* name : {"Bryn", "Cato"}) {
            RQHero* mercenary = new RQHero(0, name, 2, 15);
            hero->addMercenary(mercenary);
            mercenary->release();
        }
        data()->saveGoldNum(gold);
        data()->saveDiaNum(7);
        store()->setIntegerForKey("playableMapLevel", 5);
        store()->setIntegerForKey("tower_hightest_floor", 2);
        store()->setIntegerForKey("user_id", 42);
        hero->isChanged = true;
        data()->saveHero();
        EXPECT_FALSE(Utility::isUseBakRecordFromAccount());
        EXPECT_EQ(store()->getIntegerForKey("code"), saveSettings().markerVerified);
    }

    // What a player would notice of the loaded hero.
    std::string fingerprint() {
        RQHero* hero = data()->getHero();
        if (!hero) return "no hero";
        std::string text = std::to_string(hero->getLevel()) + " gold " + std::to_string(data()->getGoldNum());
        for (RQEquipment* worn : hero->getEquipmentList()) text += worn ? " w" + std::to_string(worn->id) : " -";
        text += " stored " + std::to_string(hero->getStorage().size());
        for (int i = 0; i < 7; ++i) text += " i" + std::to_string(hero->getItemNum(i));
        for (RQHero* mercenary : hero->getMercenaryList()) text += " m:" + mercenary->getRoleName();
        return text;
    }

    // The main menu's start of the slot: a new store on the files, then the hero load.
    // The account reset opens the store and writes the counters back before the load.
    int load(const std::string& save, const std::string& backup, std::string* loaded) {
        write(kSave, save);
        write(kBackup, backup);
        RQUserDefault::purgeSharedUserDefault();
        data()->deleteHero();
        data()->resetInit();
        const int code = data()->readHero(true);
        *loaded = fingerprint();
        return code;
    }

    std::string backupFile_;
    std::string saveFile_;
    std::string heroA_;
    std::string heroB_;
};

TEST_F(DamagedSave, EveryFlippedByteOrCutLoadsTheSaveOrItsBackupNeverLessOfIt) {
    struct Damage {
        std::string what;
        std::string bytes;
    };
    std::vector<Damage> damages;
    for (std::size_t i = 0; i < saveFile_.size(); ++i) {
        std::string flipped = saveFile_;
        flipped[i] = static_cast<char>(flipped[i] ^ 0xFF);
        damages.push_back({"byte " + std::to_string(i) + " flipped", flipped});
    }
    // Fifty lengths spread over the file, with block edges and the last key's end among them.
    for (std::size_t k = 0; k < 50; ++k) {
        const std::size_t length = saveFile_.size() * k / 50 + (k % 3 == 0 ? 0 : k % 3 == 1 ? 1 : 15);
        damages.push_back({"cut at " + std::to_string(length), saveFile_.substr(0, length)});
    }
    damages.push_back({"cut before the last block", saveFile_.substr(0, saveFile_.size() - 16)});

    std::map<std::string, int> outcomes;
    for (const Damage& damage : damages) {
        std::string loaded;
        const int code = load(damage.bytes, backupFile_, &loaded);
        const bool same = code == 0 && loaded == heroA_;
        const bool fromBackup = code == 0 && loaded == heroB_;
        ASSERT_TRUE(same || fromBackup) << damage.what << ": code " << code << ", " << loaded;
        ++outcomes[same ? "same" : "backup"];
        // The load's own writes leave the good backup in place.
        if (fromBackup) {
            ASSERT_TRUE(read(kBackup) == backupFile_) << damage.what;
        }
    }
    // The flips all garble a block of the save, so nearly every load falls back.
    EXPECT_GT(outcomes["backup"], static_cast<int>(saveFile_.size()));
}

TEST_F(DamagedSave, WithoutAGoodBackupTheDamagedSaveStillLoadsOrReportsItsCode) {
    // No backup to fall back on: recovery keeps what reads, and the load still ends in one of the
    // documented results.
    const std::string noise(backupFile_.size(), 'x');
    for (std::size_t length = 0; length <= saveFile_.size(); length += 37) {
        std::string loaded;
        const int code = load(saveFile_.substr(0, length), noise, &loaded);
        ASSERT_TRUE(code == 0 || code == 2 || code == 11) << "cut at " << length << ": " << code;
    }
}

TEST_F(DamagedSave, ASaveFailingItsVerificationIsReadFromAVerifiedBackup) {
    // Gold changed outside the game in a verified save.
    const std::string plain = Middle::shared()->getAES()->decryptText(saveFile_);
    std::string changed = plain;
    const std::string gold = "<intGoldNum>200</intGoldNum>";
    ASSERT_NE(changed.find(gold), std::string::npos);
    changed.replace(changed.find(gold), gold.size(), "<intGoldNum>9999</intGoldNum>");
    const std::string tampered = Middle::shared()->getAES()->encryptText(changed);

    std::string loaded;
    EXPECT_EQ(load(tampered, backupFile_, &loaded), 0);
    EXPECT_EQ(loaded, heroB_);
    EXPECT_TRUE(logged("failed its verification, its backup is read instead"));
    // The load wrote the backup's hero as the save and kept the backup.
    EXPECT_TRUE(read(kBackup) == backupFile_);
    EXPECT_NE(Middle::shared()->getAES()->decryptText(read(kSave)).find("<intGoldNum>100</intGoldNum>"), std::string::npos);

    // A backup that fails too: the hero is deleted and the save keeps what it held.
    const std::string tamperedBackup = tampered;
    EXPECT_EQ(load(tampered, tamperedBackup, &loaded), 2);
    EXPECT_EQ(loaded, "no hero");
    EXPECT_EQ(data()->getGoldNum(), 9999);
    // readHero(false) never tests, so it never needs the backup.
    write(kSave, tampered);
    write(kBackup, backupFile_);
    RQUserDefault::purgeSharedUserDefault();
    data()->deleteHero();
    data()->resetInit();
    EXPECT_EQ(data()->readHero(false), 0);
    EXPECT_EQ(data()->getGoldNum(), 9999);
}

TEST_F(DamagedSave, RecordsAndPlainFilesFallBackToACleanBackupToo) {
    // Complete server records, so that an ordinary write would refresh the backup.
    auto record = [](const char* count) {
        return "<?xml version=\"1.0\"?>\n<RecordRoot><server_0_id>0</server_0_id><server_0_status>1</server_0_status>"
               "<server_0_url>u</server_0_url><server_0_account>-1</server_0_account><server_0_name>n</server_0_name>"
               "<server_count>" + std::string(count) + "</server_count></RecordRoot>\n";
    };
    const std::string good = record("2");
    const std::string older = record("1");
    const std::string torn = good.substr(0, good.size() - 20);
    Dun_AES* cipher = Middle::shared()->getAES();
    const struct {
        const char* what;
        bool testMode;
        bool encrypt;
        const char* file;
        std::string save;
        std::string backup;
        const char* expected;
    } cases[] = {
        {"a torn encrypted record, clean backup", false, true, "a_server_android", cipher->encryptText(torn), cipher->encryptText(older), "1"},
        {"a clean encrypted record", false, true, "a_server_android", cipher->encryptText(good), cipher->encryptText(older), "2"},
        {"a torn record, torn backup", false, true, "a_server_android", cipher->encryptText(torn), cipher->encryptText(torn), "2"},
        {"a torn plain record in test mode", true, true, "a_server_android_tmp", torn, older, "1"},
    };
    for (const auto& c : cases) {
        isTestMode = c.testMode;
        write(c.file, c.save);
        write(std::string("a_server_android_bak"), c.backup);
        Record server("a_server_android", c.encrypt);
        EXPECT_EQ(server.getStringForKey("server_count"), c.expected) << c.what;
        // The next write keeps the clean backup instead of copying the torn file over it.
        server.setStringForKey("server_0_id", "x");
        if (!c.testMode && std::string(c.expected) == "1") {
            EXPECT_EQ(read("a_server_android_bak"), c.backup) << c.what;
        }
    }
}

}  // namespace

// Starting a game on the chosen slot, the per-account reset, and the two ways the menu prepares
// the server record: the default server and the conversion of the oldest single-save layout.

#include <cstdio>

#include "engine/resources/file_utils.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_words.h"
#include "src/net/net_manager.h"
#include "src/save/record.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/save/save_backup_rules.h"
#include "src/screens/front/front_destinations.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/main_menu_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/widgets/scroll_layer.h"

namespace {

// A full server turns away only players without a save there, while the maintenance status turns
// away everyone.
constexpr int kFullServer = 3;
constexpr int kMaintenance = 4;

std::string writable() { return engine::FileUtils::getInstance().getWritablePath(); }

// Whether the open save lacks a key of a complete one, and its backup cannot stand in. Such a
// save holds no hero to keep (a role creation cut short leaves one), so its slot is offered as
// new; a complete save under an unlisted slot's name belongs elsewhere and is refused.
bool isPartialSave() {
    if (!Utility::isUseBakRecordFromAccount()) return false;
    // The backup is accepted only if the same check no longer asks for one, so a backup with the
    // same gap leaves the save partial.
    return !RQUserDefault::useBackupIf([] { return !Utility::isUseBakRecordFromAccount(); });
}

}  // namespace

void MainMenuLayer::newGame() {
    const int position = serverList_ ? serverList_->getChoosedSubNodeIndex() : chosenServerPosition();
    if (position < 0 || std::size_t(position) >= servers_.size()) return;
    const ServerInfo& server = servers_[std::size_t(position)];
    const int slot = chosenSlot();
    bool reset = true;
    // This must be worked out before the globals are overwritten below. Starting the same server
    // and slot again with a record keeps the loaded data; any other choice asks for a reset.
    if (server.recordIndex == iCurServerId && slot == iLastAccount) reset = !hasRecord_;

    RQUserDefault::SaveCounter batch;
    iCurServerId = server.recordIndex;
    iLastAccount = slot;
    sCurServerUrl = server.url;
    sCurRecordFile = accounts_[std::size_t(slot)].file;
    int result = 0;
    if (sCurRecordFile == "-1") {
        // An empty slot gets a file name made from server and slot, so server 2 and slot 1 end in
        // "2_1".
        sCurRecordFile = sServerListKey[3] + std::to_string(iCurServerId) + "_" + std::to_string(iLastAccount);
        // The shared instance is dropped before the test so that it opens under the new name, and
        // again afterwards so that the probe's instance is not carried into the game. A complete
        // save found there sets code 3, which is reported further down.
        RQUserDefault::purgeSharedUserDefault();
        if (!RQUserDefault::sharedUserDefault()->getStringForKey("heroAtt").empty() && !isPartialSave()) result = 3;
        RQUserDefault::purgeSharedUserDefault();
    }
    // The choice is stored before the server's status is looked at, so the menu opens on it again
    // even if the start is refused.
    serverRecord_->setIntegerForKey("lastServer", iCurServerId);
    serverRecord_->setIntegerForKey("lastAccount", iLastAccount);

    if (server.status == kFullServer) {
        bool allEmpty = true;
        // One used slot is enough to get in: "a,-1,-1" passes, while a list of nothing but "-1" is
        // refused.
        for (const std::string& entry : GameTools::splitString(server.accounts, ",")) allEmpty = allEmpty && entry == "-1";
        if (allEmpty) {
            showBox(Utility::getWordWithFile("customWord.plist", "full_server_warning"));
            return;
        }
    } else if (server.status == kMaintenance) {
        showBox(Utility::getWordWithFile("customWord.plist", "server_waiting"));
        return;
    }
    if (getIsInitData() && reset) resetData();
    RQDataBase* data = RQDataBase::sharedDataBase();
    if (hasRecord_) {
        result = data->readHero(true);
        setIsInitData(true);
    }
    isOpenSL = true;
    // The checks run in a fixed order and the first to fail decides the code shown.
    // checkJsonFileModify must return true for the start to go on. Each refusal ends in resetData,
    // so the loaded account does not linger behind the menu.
    if (!data->getIsFileNotModify()) {
        showRecordError(1);
        resetData();
    } else if (data->checkJsonFileModify()) {
        if (result == 0) {
            LoadingLayer::fadeTo(LoadingLayer::scene(hasRecord_ ? code(SceneCode::LandMainMap) : code(SceneCode::RoleCreation), nullptr));
        } else {
            showRecordError(result);
            resetData();
        }
    } else {
        showRecordError(10);
        resetData();
    }
}

// Drops the state kept for one account so that the next one starts without it. The flag behind
// getIsInitData is not touched here.
void MainMenuLayer::resetData() {
    FrontDestinations& links = frontDestinations();
    RQUserDefault::purgeSharedUserDefault();
    links.purgeSharedRoleInfoLayer();
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->resetInit();
    data->deleteHero();
    links.resetShopStatics();
    links.resetBoardLog();
    RQNet::NetManager::delInstance();
    links.initBattleStatics();
    const std::string w = writable();
    // "-1" is the file name that stands for no slot, so anything saved under it belongs to no
    // account. A missing file only makes std::remove return an error, which is ignored.
    std::remove((w + "-1").c_str());
    std::remove((w + "-1" + "_bak").c_str());
}

// Rewrites entry 0 as the default server and sets the count to 1. Keys of further servers may
// remain in the record, but the count hides them from initMenu.
void MainMenuLayer::saveAsNewRecordMode() {
    RQUserDefault::SaveCounter batch;
    Record& record = *serverRecord_;
    Record::Batch recordBatch(record);
    record.setIntegerForKey("server_0_id", 0);
    record.setIntegerForKey("server_0_status", 0);
    record.setStringForKey("server_0_url", serverUrl());
    // The start-up's repair may have listed saves found on disk under a record that lost the rest.
    if (record.getStringForKey("server_0_account").empty()) record.setStringForKey("server_0_account", "-1,-1,-1,-1,-1");
    record.setStringForKey("server_0_name", Utility::getWordWithFile("customWord.plist", "server_name") + " " + "1");
    record.setIntegerForKey("server_count", 1);
}

void MainMenuLayer::convertToNewRecord() {
    sCurRecordFile = "a_file";
    // The shared instance has to be dropped after the name changes, so that the next access reads
    // a_file and not the save opened before.
    RQUserDefault::purgeSharedUserDefault();
    setIsInitData(true);
    const std::string heroName = RQUserDefault::sharedUserDefault()->getStringForKey("heroName");
    if (heroName.empty()) return;
    Record& record = *serverRecord_;
    record.setStringForKey("a_file_0_0_name", heroName);
    record.setStringForKey("server_0_account", "a_file_0_0,-1,-1,-1,-1");
    const std::vector<std::string> fields = GameTools::splitArgString(RQUserDefault::sharedUserDefault()->getStringForKey("heroAtt"), ",");
    // A field missing from a short heroAtt counts as 0.
    const auto field = [&](std::size_t i) { return i < fields.size() ? GameTools::leadingInt(fields[i]) : 0; };
    char summary[96];
    // The order is the one readAccountInfo expects: level, grade, diamonds, profession, sex. Level
    // 12, grade 3, 50 diamonds, profession 1 and sex 0 give "12,3,50,1,0,". Five ints of up to 11
    // characters and five commas need at most 60, so the buffer is large enough.
    std::snprintf(summary, sizeof summary, "%d,%d,%d,%d,%d,%s", field(2), field(8),
                  RQUserDefault::sharedUserDefault()->getIntegerForKey("intDiaNum"), field(6), field(7), "");
    record.setStringForKey("a_file_0_0", summary);
    record.setBoolForKey("isCompleteBaseTeach", true);
    // The hero is read while sCurRecordFile still names a_file; the switch to the slot's name and
    // the moving of the files come after it.
    RQDataBase::sharedDataBase()->readHero(false);
    sCurRecordFile = "a_file_0_0";
    const std::string w = writable();
    Utility::cpfile(w + "a_file", w + "a_file_0_0");
    Utility::cpfile(w + "a_file_bak", w + "a_file_0_0_bak");
    std::remove((w + "a_file").c_str());
    std::remove((w + "a_file_bak").c_str());
    // These files carry the prefix root.xml_tmp in the old layout and take the slot's name in the
    // new one, so npcPractice.json ends up as a_file_0_0_tmpnpcPractice.json.
    for (const char* json : {"npcPractice.json", "npcDefeated.json", "ComPlay.json", "ComMisc.json", "Comchan.json"}) {
        Utility::cpfile(w + "root.xml_tmp" + json, w + "a_file_0_0_tmp" + json);
        std::remove((w + "root.xml_tmp" + json).c_str());
    }
    // The data loaded for the conversion is dropped again, so newGame loads the hero afresh from
    // the slot's own file.
    resetData();
}

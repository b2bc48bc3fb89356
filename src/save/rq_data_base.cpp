/*
 * Builds and tears down the shared store of game data: it loads the JSON tables into retained
 * dictionaries, resets the per-account state and frees what the object owns. The first
 * sharedDataBase call runs init, which loads the tables and then calls resetInit; a later account
 * switch calls resetInit alone. The cached counters use -1 for "not read yet", so resetInit clears
 * them before it reads any. Tasks are plain objects freed with delete and are also known to the
 * hero, while heroes, enemies and tables are reference counted and given back with release.
 */
#include "src/save/rq_data_base.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/string_object.h"
#include "engine/resources/file_utils.h"
#include "src/core/configuration.h"
#include "src/core/links/front_screen_links.h"
#include "src/core/game_tools_random.h"
#include "src/core/utility_json.h"
#include "src/model/enemy.h"
#include "src/model/hero.h"
#include "src/model/task.h"
#include "src/save/game_data_internal.h"
#include "src/save/json_table.h"
#include "src/save/level_tables.h"
#include "src/save/record.h"
#include "src/save/rq_user_default.h"

RQDataBase* RQDataBase::s_pSharedDataBase = nullptr;

namespace {

// The ten table files of "ChessBoardRes/sprite/" load in this order, with "SkillDescribe.json"
// between the eighth and the ninth.
constexpr const char* kSpritePrefix = "ChessBoardRes/sprite/";

}  // namespace

RQDataBase::RQDataBase() = default;

RQDataBase* RQDataBase::sharedDataBase() {
    if (!s_pSharedDataBase) {
        // Stored before init, so that whatever init runs gets this object and not a second one.
        s_pSharedDataBase = new RQDataBase();
        s_pSharedDataBase->init();
    }
    return s_pSharedDataBase;
}

// The static pointer is cleared before the release, so code reached from the destructor cannot
// fetch the dying object through it.
void RQDataBase::purgeSharedDataBase() {
    RQDataBase* instance = s_pSharedDataBase;
    s_pSharedDataBase = nullptr;
    if (instance) instance->release();
}

// Meant to run once per instance: loadTables overwrites the table pointers without releasing
// earlier ones.
bool RQDataBase::init() {
    frontScreenLinks().setIsInitData(true);
    mainHero = nullptr;
    engine::log("tobrenk RQDataBase::init 0");
    loadTables();
    initEventData();
    serverRecord = nullptr;
    GameTools::resetRandomSeed();
    resetInit();
    // Set before checkFileModify, so that a result the check stores here is not overwritten.
    isFileNotModify = true;
    checkFileModify();
    isInitGameData = true;
    engine::log("tobrenk RQDataBase::init 1");
    return true;
}

void RQDataBase::loadTables() {
    // A digested table that cannot be read fails the data-file check, whose refusal at the start
    // is the one box the player gets for it.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The previous setting is saved and put back, not forced to true, so a caller that had
    // switched the popups off keeps them off.
    const bool notify = files.isPopupNotify();
    files.setPopupNotify(false);
    // JsonParse returns an autoreleased dictionary; the retain keeps it alive until releaseTables
    // gives that reference back.
    auto load = [](const std::string& path) {
        engine::Dictionary* table = JsonParse(path);
        table->retain();
        return table;
    };
    const std::string sprite = kSpritePrefix;
    monsterTable = load(sprite + "uwiaug.sprite");
    skillTable = load(sprite + "gnenij.sprite");
    buffTable = load(sprite + "iatgnauhz.sprite");
    equipmentTable = load(sprite + "iebgnauhz.sprite");
    attributeGradeTable = load(sprite + "oahuxgnauhz.sprite");
    attributeMaxTable = load(sprite + "gnixuhsiebgnauhz.sprite");
    suitTable = load(sprite + "gnauhzoat.sprite");
    itemTable = load(sprite + "ujoad.sprite");
    files.setPopupNotify(notify);  // no digest guards the skill texts
    skillDescribe = load("word/SkillDescribe.json");
    files.setPopupNotify(false);
    taskTable = load(sprite + "uwner.sprite");
    towerTable = load(sprite + "ret_tw.sprite");
    files.setPopupNotify(notify);
}

// Empty text returns an empty dictionary without a report from here; text that fails to parse is
// reported, and the entries read up to then are still returned.
engine::Dictionary* RQDataBase::JsonParse(const std::string& path) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    const std::string text = Utility::getJsonText(path, false);
    // A table that breaks off part-way is damaged game data, as a missing one is.
    if (!text.empty() && !json_table::read(text, dictionary)) engine::FileUtils::getInstance().reportUnreadable(path);
    return dictionary;
}

void ParseDic(json::Object object, engine::Dictionary* dictionary) { json_table::fill(std::move(object), dictionary); }

void RQDataBase::addObjToDict(const std::string& key, const std::string& value, engine::Dictionary* dictionary) {
    if (dictionary) dictionary->addObjectIfAbsent(key, engine::String::create(value));
}

void RQDataBase::addObjToArray(const std::string& value, engine::Array* array) {
    if (array) array->addObject(engine::String::create(value));
}

// Changes memory only and writes nothing to the save. The VIP days and level gains are not
// covered; resetInit zeroes those itself.
void RQDataBase::forgetCachedSaveValues() {
    verifyTime = -1;
    diaNum = goldNum = diamondBuy = diamondSpend = resetTimes = reforgeTimes = merBuy = equBuy = blessBuy = -1;
    shopRefreshTime = -1;
    mercenaryShopRefreshTime = -1;
    acceptedTaskCountDay = taskRefreshTime = oneDayStartTime = -1;
}

void RQDataBase::resetInit() {
    forgetCachedSaveValues();
    isSaveDamaged = false;
    isSaveRepaired = false;
    vipArenaTimeDays = vipPvpDays = vipGameDays = vipRewardDays = 0;
    // Both must be read after the caches are dropped, because they are written back below. With
    // 500 diamonds still cached from the previous account, that 500 would go into the new
    // account's save.
    const int diamonds = getDiaNum();
    const int gold = getGoldNum();
    {
        // Lives to the closing brace, so the sets below share one batch.
        RQUserDefault::SaveCounter batch;
        RQUserDefault* store = RQUserDefault::sharedUserDefault();
        store->setIntegerForKey("intDiaNum", diamonds);
        store->setIntegerForKey("intGoldNum", gold);
        // The results of this run of getters are unused; the calls refill the caches just set to
        // -1.
        getDiamondBuy();
        getDiamondSpend();
        getResetTimes();
        getReforgeTimes();
        getEquBuy();
        getBlessBuy();
        getMerBuy();
        isNewTaskDay = false;
        levelAddGold = levelAddExp = levelDropTreasure = 0;
        firstEnter = store->getBoolForKey("isFirstEnter");
        firstConnect = true;
        firstRewardhouse = false;
        allLevelCount = kAllLevelCount;
        deleteTavernTasks();
        deleteMarketHeroes();
        deleteServerRecord();
    }
}

void RQDataBase::deleteTavernTasks() {
    for (RQTask* task : taskList) {
        // The hero must let go of the task before the delete, or it would keep a dangling pointer.
        if (mainHero) mainHero->removeTask(task);
        delete task;
    }
    taskList.clear();
}

void RQDataBase::deleteMarketHeroes() {
    // The list holds one reference to each hero; a screen that retained one keeps it.
    for (RQHero* hero : mercenaryList) {
        if (hero) hero->release();
    }
    mercenaryList.clear();
}

void RQDataBase::deleteServerRecord() {
    delete serverRecord;
    serverRecord = nullptr;
}

void RQDataBase::releaseTables() {
    // Walks the addresses of the members, so each can be set to null after its release; a second
    // call then finds nothing to release.
    for (engine::Dictionary** table : {&monsterTable, &skillTable, &buffTable, &equipmentTable, &attributeGradeTable,
                                       &attributeMaxTable, &suitTable, &itemTable, &skillDescribe, &taskTable,
                                       &towerTable, &eventTable}) {
        if (*table) (*table)->release();
        *table = nullptr;
    }
}

RQDataBase::~RQDataBase() {
    releaseTables();
    deleteMarketHeroes();
    // Taken by reference, so the null lands in the vector's own slot and not in a copy.
    for (RQEnemy*& enemy : mapEnemies) {
        if (enemy) enemy->release();
        enemy = nullptr;
    }
    mapEnemies.clear();
    // Must come before deleteTavernTasks: with mainHero null, that method skips the hero instead
    // of calling into a released one.
    deleteHero();
    deleteTavernTasks();
    deleteServerRecord();
}

void RQDataBase::deleteHero() {
    if (mainHero) mainHero->release();
    mainHero = nullptr;
}

void RQDataBase::addTask(RQTask* task) {
    if (task) taskList.push_back(task);
}

// The search compares pointers only, so a task missing from the list is never dereferenced. A
// found task leaves the list and then the hero before it is deleted, so neither is left holding
// it.
void RQDataBase::removeTask(RQTask* task) {
    auto found = std::find(taskList.begin(), taskList.end(), task);
    if (found == taskList.end()) return;
    taskList.erase(found);
    if (mainHero) mainHero->removeTask(task);
    delete task;
}

int RQDataBase::getCurServer() const { return iCurServerId; }
// Kept in memory only; resetInit does not assign it, so the choice of server outlasts an account
// reset.
void RQDataBase::setCurServer(int serverId) { iCurServerId = serverId; }

#pragma once

#include <string>
#include <vector>

#include "src/save/task_prize.h"

#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "engine/base/ref.h"
#include "src/core/json/elements.h"

namespace engine {
class Sprite;
}

class Record;
class RQBuff;
class RQEnemy;
class RQEquipment;
class RQFighter;
class RQHero;
class RQSkill;
class RQTask;

// The process-wide game data: the player's hero, the eleven game tables, the tavern tasks, the
// mercenary market, the board-event table, the server record and the cached save counters and
// flags of the running game. Screens read and write its public members directly. GL thread only.
//
// The accessors of the save keys live in files of their own topic: rq_data_base_counters.cpp
// (money and counters), rq_data_base_daily.cpp (the day, stamina and VIP days),
// rq_data_base_verify.cpp (digests and the verification code), rq_data_base_records.cpp (the
// server record and the hero names).
class RQDataBase : public engine::Ref {
public:
    // Creates and loads the instance on first use. Calls made while it loads get the same object.
    static RQDataBase* sharedDataBase();
    // Releases the instance; the next sharedDataBase builds and loads a new one.
    static void purgeSharedDataBase();

    // Loads the tables and resets the per-account state; always true.
    bool init();
    // The per-account reset run when the main menu switches accounts; keeps the hero and tables.
    void resetInit();
    // Drops the values cached from the save (counters, stamps, the verification time), so that the
    // next reads take them from the store again.
    void forgetCachedSaveValues();

    // One JSON resource file as an autoreleased dictionary: strings become string objects, objects
    // with members nested dictionaries, every other value an empty text. Missing, empty or
    // unparsable files give an empty or partly filled dictionary.
    static engine::Dictionary* JsonParse(const std::string& path);
    // Sets a new string object under the key; a key already present keeps its value.
    static void addObjToDict(const std::string& key, const std::string& value, engine::Dictionary* dictionary);
    static void addObjToArray(const std::string& value, engine::Array* array);

    // --- run-time state (no save key) ---
    RQHero* getHero() const { return mainHero; }
    // Destroys the hero; afterwards there is none.
    void deleteHero();
    bool getLastFightResult() const { return lastFightResult; }
    void setLastFightResult(bool won) { lastFightResult = won; }
    std::vector<RQTask*>& getTaskList() { return taskList; }
    // Appends the task; the list owns it from then on.
    void addTask(RQTask* task);
    // Removes the task from the tavern list and the hero's tasks and deletes it; a task not in
    // the list is left alone.
    void removeTask(RQTask* task);
    bool getFirstConnect() const { return firstConnect; }
    void setFirstConnect(bool value) { firstConnect = value; }
    bool getFirstRewardhouse() const { return firstRewardhouse; }
    void setFirstRewardhouse(bool value) { firstRewardhouse = value; }
    int getCurServer() const;
    void setCurServer(int serverId);
    bool getRateGame() const { return isRateGame; }
    void setRateGame(bool value) { isRateGame = value; }
    bool getIsFileNotModify() const { return isFileNotModify; }

    // --- money and counters (cached; -1 = not read yet) ---
    int getGoldNum();
    void saveGoldNum(int n);
    // Caches and writes n, marks the hero changed and saves the hero, in one batch.
    void setGoldNum(int n);
    int getDiaNum();
    void saveDiaNum(int n);
    // Adds diamonds (at least 0); a credit above iMaxDia is ignored; a credit counts as bought.
    void addDiaNum(int n);
    // Each credit as addDiaNum takes it, all in one save batch with one hero save: a large
    // server credit in many capped chunks costs one write.
    void addDiaNums(const std::vector<int>& credits);
    int getDiamondBuy();
    void saveDiamondBuy(int n);
    void addDiamondBuy(int n);
    int getDiamondSpend();
    void saveDiamondSpend(int n);
    void addDiamondSpend(int n);
    int getResetTimes();
    void saveResetTimes(int n);
    void addResetTimes(int n);
    int getReforgeTimes();
    void saveReforgeTimes(int n);
    void addReforgeTimes(int n);
    int getEquBuy();
    void saveEquBuy(int n);
    void addEquBuy(int n);
    int getBlessBuy();
    void saveBlessBuy(int n);
    void addBlessBuy(int n);
    int getMerBuy();
    void saveMerBuy(int n);
    void addMerBuy(int n);

    // --- gains of the current board level (read from the save at every get) ---
    int getLevelAddExp();
    void setLevelAddExp(int n);
    void addLevelAddExp(int n);
    int getLevelAddGold();
    void setLevelAddGold(int n);
    void addLevelAddGold(int n);
    int getLevelDropTreasure();
    void setLevelDropTreasure(int n);
    void addLevelDropTreasure(int n);

    // --- plain save keys ---
    int getDollar();
    int getAccountId();
    int getServerId();
    int getTowerFightFailTimes();
    void saveTowerFightFailTimes(int n);
    int getTowerCurSceneId();
    void saveTowerCurSceneId(int n);
    int getTowerCurFloor();
    void saveTowerCurFloor(int n);
    int getTowerCurExp();
    void saveTowerCurExp(int n);
    void addTowerCurExp(int n);
    int getTowerHighestFloor();
    void saveTowerHightestFloor(int n);
    int getEnterTowerTimes();
    void saveEnterTowerTimes(int n);
    bool getTowerIsBuyFastFight();
    void saveTowerIsBuyFastFight(bool b);
    bool getTowerIsBuyAutoFight();
    void saveTowerIsBuyAutoFight(bool b);
    bool getTowerContinueStatus();
    void saveTowerContinueStatus(bool b);
    bool getIsOpenTower();
    void saveIsOpenTower(bool b);
    int getTeachRecord();
    // Also drops the textures that nothing holds.
    void setTeachRecord(int n);
    int getTeachReward();
    void saveTeachReward(int n);
    bool getCompleteTeachChessBoard();
    void setCompleteTeachChessBoard(bool b);
    bool getFirstEnter();
    void setFirstEnter(bool b);
    bool getIsOpenNewCast();
    void setIsOpenNewCast(bool b);

    // --- the day, stamina, tasks of the day, pick list, packs and VIP days ---
    // The daily check, with the server's time from the challenge-refresh reply.
    void checkNewday(int serverTime);
    void resetTaskOneDay(bool newDay);
    // Resets the board-level gains and the team's level bonuses when the main map opens.
    void resetLevelData();
    void judgeTaskTime();
    int getPhyscial();
    void savePhysical(int n);
    // Stamina + n, kept within 0..400.
    void addPhysical(int n);
    // Pays a map's stamina cost (maps 1..18); false, and nothing taken, when it cannot.
    bool isEnoughPhysicalEnterChessBoard(int map);
    int getAddPhyscialTimesDays();
    void saveAddPhysicalTimesDays(int n);
    int getAcceptedTaskCountDay();
    void setAcceptedTaskCountDay(int n);
    // False when today's limit is reached.
    bool addAcceptedTaskCountDay(int n);
    int getCompletedTaskCountDay();
    void setCompletedTaskCountDay(int n);
    void addCompletedTaskCountDay(int n);
    int getOneDayStartTime();
    void setOneDayStartTime(double t);
    int getShopRefreshTime();
    void setShopRefreshTime(double t);
    int getTaskRefreshTime();
    void setTaskRefreshTime(double t);
    // Entry i of the reward house's pick list; 0 outside 0..14.
    int getPickList(int i);
    // Sets entry i (0..14) to v; an index outside is refused.
    void savePickList(int i, int v);
    int getExpPacketSold(int n);
    void setExpPacketSold(int n);
    void resetExpPacketSold();
    int getGiftPacketSold(int n);
    void setGiftPacketSold(int n);
    void resetDailyPacketSold();
    // "arena,pvp,game,reward" day counts; any other text is ignored.
    void setVip(const std::string& text);
    void setDays_Vip_arena_time(int n);
    void setDays_Vip_pvp(int n);
    void setDays_Vip_game(int n);
    void setDays_Vip_reward(int n);
    void addDays_Vip_arena_time(int n);
    void addDays_Vip_pvp(int n);
    void addDays_Vip_game(int n);
    void addDays_Vip_reward(int n);
    int getDays_Vip_arena_time() const { return vipArenaTimeDays; }
    int getDays_Vip_pvp() const { return vipPvpDays; }
    int getDays_Vip_game() const { return vipGameDays; }
    int getDays_Vip_reward() const { return vipRewardDays; }
    bool getIsVip() const;

    // --- digests and the verification code ---
    void checkFileModify();
    bool checkJsonFileModify();
    double getVerificationCode();
    void setVerificationCode();
    void readVerify_time();
    void saveVerify_time();

    // --- pictures ---
    // A new autoreleased sprite of the equipment image, with the cover of its suit or quality and,
    // with `flash`, the blessing animation running on it.
    engine::Sprite* getEquIconSprite(const std::string& imagePath, int suitId, int quality, bool flash);

    // --- records beside the save ---
    // The server record "a_server_android", opened on first use; owned here.
    Record* getServerRecord();
    std::string readHeroName();
    void saveHeroName(const std::string& name);
    void setIsCheckVip(bool b);
    bool getIsCheckVip();
    void setIsCheckNotice(bool b);
    bool getIsCheckNotice();
    void setIsCheckBBS(bool b);
    bool getIsCheckBBS();
    void setIsCheckShortCutBar(bool b);
    bool getIsCheckShortCutBar();
    void setIsCheckPhysical(bool b);
    bool getIsCheckPhysical();
    void setIsCheckCharge(bool b);
    bool getIsCheckCharge();

    // --- level tables (rq_data_base_levels.cpp) ---
    static int getAllLevelCount();
    // The map (1..17) holding a flat level; 17 above the last level, -1 below 1.
    int getMaxLevel(int flatLevel);
    // Board levels of a map, -1 outside 1..18.
    static int getMaxLevelCount(int map);
    // Board levels of all maps before this one.
    static int getMinLevel(int map);
    bool isOpenedTown(int building);
    // The buildings that the new playable level opens, in its list's order.
    static std::vector<int> getUnLockTown(int oldLevel, int newLevel);

    // --- board events (rq_data_base_events.cpp) ---
    // Builds eventTable, the 17 built-in event entries; the game data owns it.
    void initEventData();

    // --- generators (rq_data_base_generators.cpp); new objects belong to the caller ---
    // A plain piece (one reference, the caller's), or null when the table has none for the level.
    RQEquipment* creatEquipmentWith(int level, int profession, int type, int quality);
    // A suit piece of quality 4; suitChoice -1 draws the suit, 0 or 1 picks one of a level's pair.
    RQEquipment* creatSuitEquipmentWith(int level, int profession, int type, int suitChoice, bool high);
    // A plain piece for the hero; level -1 = the hero's, rounded up to a ten; type -1 = random.
    RQEquipment* createEquipmentWith(int quality, int level, int type);
    // Creates mainHero when there is none, with its talents and a first weapon.
    void createHero(int sex, const std::string& name, int profession, int talent1, int talent2);
    RQHero* getRandomHero(const std::string& name, int level);
    // A hero from the property-list hero file "ChessBoardRes/sprite/" + name; null when unreadable.
    RQHero* getHeroFromFile(const std::string& fileName);
    // An enemy of the map and type from the map-enemy cache (still owned by it), or null.
    RQEnemy* getEnemyFrom(int map, int monsterType);
    RQEnemy* getEnemyFromTower(int floor);
    int getExpOfCurFloorEnemy(int floor);
    RQSkill* CreatSkillWith(int id, bool mastered, bool talent, RQFighter* role);
    RQBuff* CreatBuffWith(int id, bool mastered, bool talent, RQFighter* role, float time, int slot);
    // Names of a map's monsters (type 0), or of its bosses (types above 1), in table order.
    std::vector<std::string> getMonsterNameFromMap(int map, bool bosses);
    // Whether an arena rival "stamp,a,b,c" is newer than the challenge stamp.
    bool checkHideEnemy(const std::string& text);
    void createMaxAttFile();
    // One defeated enemy's drop (the caller's), or null. bonus: extra percentage points.
    RQEquipment* getRandomEquipmentBy(RQEnemy* enemy, int bonus);
    // A new mercenary: rank, profession and sex -1 are drawn.
    RQHero* creatMercenaryWith(int level, bool market, int rank, int profession, int sex);

    // --- tavern tasks (rq_data_base_tasks.cpp) ---
    bool isUnOpenedTaskType(int kind);
    RQTask* getNewTask();
    // Null for a kind without a name (outside 0..18, or 17).
    RQTask* getNewTaskByType(int kind, int level);
    void saveTask();
    void readTask();
    void acceptTask(RQTask* task);
    void giveUpTask(RQTask* task);
    void completeTask(RQTask* task);
    // Pays the rewards, removes and deletes the task; the prizes to show.
    std::vector<TaskPrize> rewardTask(RQTask* task);

    // --- shop lists (rq_data_base_shop.cpp), through TownLinks::shopList ---
    void saveShopEqu(int list);
    std::string createSaveShopEquFormat(RQEquipment* piece, int list);
    // 1 after rebuilding the list, 0 when nothing is saved.
    int readShopEquList(int list);

    // --- the saved hero (rq_data_base_hero_save.cpp, rq_data_base_hero_read.cpp) ---
    // Writes the whole hero in one batch when its changed mark is set; costs nothing otherwise.
    void saveHero();
    void saveHeroAtt();
    void saveHeroEqu();
    std::string createSaveEquFormat(RQEquipment* piece);
    void saveItemList();
    void saveSkillInfo();
    // Gold + n (at least 0), then the hero is saved.
    void addGoldNum(int n);
    // 0 loaded (or a hero exists already), 11 damaged, 2 verification failed (hero deleted). A
    // save that fails its verification while its backup passes is read from the backup (logged).
    int readHero(bool verify);
    // "heroMercenary"; no batch of its own.
    void saveMercenary();
    // The mercenary market; no batch of its own.
    void saveMerShopData();
    void readMerShopData();
    // The account summary in the server record.
    void saveAccountInfo();

    static RQDataBase* s_pSharedDataBase;

    // Members in the order of the game's data layout; later topics read and write them directly.
    int vipArenaTimeDays = 0;
    int vipPvpDays = 0;
    int vipGameDays = 0;
    int vipRewardDays = 0;
    bool isSaveDamaged = false;
    bool isSaveRepaired = false;
    bool isFileNotModify = true;
    bool isJsonFileNotModify = true;
    int verifyTime = -1;
    bool isRateGame = false;
    RQHero* mainHero = nullptr;  // owned
    std::vector<RQEnemy*> mapEnemies;  // owned
    int mapEnemiesMapId = -1;
    bool lastFightResult = false;
    int diaNum = -1;
    int goldNum = -1;
    int diamondBuy = -1;
    int diamondSpend = -1;
    int resetTimes = -1;
    int reforgeTimes = -1;
    int merBuy = -1;
    int equBuy = -1;
    int blessBuy = -1;
    int levelAddGold = 0;
    int levelAddExp = 0;
    int levelDropTreasure = 0;
    std::vector<RQTask*> taskList;  // owned
    int acceptedTaskCountDay = -1;
    int taskRefreshTime = -1;
    int shopRefreshTime = -1;
    int oneDayStartTime = -1;
    bool firstEnter = false;
    bool firstConnect = true;
    bool firstRewardhouse = false;
    bool isCompleteGiftPag = false;
    bool isCompleteArena = false;
    bool isCompleteTower = false;
    bool isNewTaskDay = false;
    std::vector<RQHero*> mercenaryList;  // owned (one reference each)
    int mercenaryShopRefreshTime = -1;
    int allLevelCount = 49;
    engine::Dictionary* monsterTable = nullptr;  // the eleven tables: retained
    engine::Dictionary* skillTable = nullptr;
    engine::Dictionary* buffTable = nullptr;
    engine::Dictionary* equipmentTable = nullptr;
    engine::Dictionary* attributeGradeTable = nullptr;
    engine::Dictionary* attributeMaxTable = nullptr;
    engine::Dictionary* suitTable = nullptr;
    engine::Dictionary* itemTable = nullptr;
    engine::Dictionary* skillDescribe = nullptr;
    engine::Dictionary* taskTable = nullptr;
    engine::Dictionary* towerTable = nullptr;
    engine::Dictionary* eventTable = nullptr;  // owned
    Record* serverRecord = nullptr;            // owned

    RQDataBase();
    ~RQDataBase() override;

private:
    void loadTables();
    void releaseTables();
    // Sets the save's verification marker to its pending value (see rq_data_base_verify.cpp).
    void markVerificationPending();
    void deleteTavernTasks();
    void deleteMarketHeroes();
    void deleteServerRecord();
};

// Copies the JSON object into the dictionary, member by member in file order.
void ParseDic(json::Object object, engine::Dictionary* dictionary);

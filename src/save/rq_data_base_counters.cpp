// The game data's accessors of money, counters and plain save keys.
#include <algorithm>

#include "engine/resources/texture_cache.h"
#include "src/core/configuration.h"
#include "src/model/hero.h"
#include "src/save/game_data_internal.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"

namespace {

// Batches opened with this bit cause no write of their own; the write comes from their sets.
constexpr int kNoWriteBits = 2;

RQUserDefault* store() { return RQUserDefault::sharedUserDefault(); }

// A counter read from the save once, then kept in the game data (-1 = not read yet).
int cached(int& cache, const char* key) {
    // The value -1 doubles as the "not read yet" mark, so the store is asked on the first get and
    // later gets return the field. Code that changes one of these keys directly in the store would
    // leave the cached field stale; go through saveCached instead.
    if (cache == -1) cache = store()->getIntegerForKey(key);
    return cache;
}

// Writes the store and the cache together, so a get that follows a save returns n without another
// read. Saving -1 would put the cache back to its unread state, and the next get would fetch the
// value from the store.
void saveCached(int& cache, const char* key, int n) {
    store()->setIntegerForKey(key, n);
    cache = n;
}

// A missing hero is accepted, because counters can be changed while no main hero exists. Setting
// the flag does not save anything; the caller has to reach saveHero() for that.
void markHeroChanged(RQHero* hero) {
    if (hero) hero->isChanged = true;
}

}  // namespace

int RQDataBase::getGoldNum() { return cached(goldNum, "intGoldNum"); }

// Changes the gold key and its cache only. The hero is neither marked nor saved here, which is
// what setGoldNum adds on top.
void RQDataBase::saveGoldNum(int n) {
    RQUserDefault::SaveCounter batch(kNoWriteBits);
    // The pending mark goes in before the value changes, the same order used for the diamond
    // counters and the pick list.
    markVerificationPending();
    saveCached(goldNum, "intGoldNum", n);
}

// The full path for a gold change: cache and key through saveGoldNum, then the hero is marked
// changed and saved. The mark must come before saveHero(), and the batch opened first spans all of
// these steps.
void RQDataBase::setGoldNum(int n) {
    RQUserDefault::SaveCounter batch;
    goldNum = n;
    saveGoldNum(n);
    markHeroChanged(mainHero);
    saveHero();
}

int RQDataBase::getDiaNum() { return cached(diaNum, "intDiaNum"); }

// Like saveGoldNum, this leaves the hero untouched; addDiaNums marks and saves it after the
// balance is stored.
void RQDataBase::saveDiaNum(int n) {
    RQUserDefault::SaveCounter batch(kNoWriteBits);
    markVerificationPending();
    saveCached(diaNum, "intDiaNum", n);
}

// A single credit runs as a list of one, so it follows the same limit, purchase count and hero
// save as a list.
void RQDataBase::addDiaNum(int n) { addDiaNums({n}); }

// Applies the credits one after another, each on the balance the previous one left, and saves the
// hero once at the end. Starting from 100 with credits {50, -120}, and iMaxDia at 50 or more, the
// balance goes to 150 and then to 30, while the purchase counter rises by 50 only.
void RQDataBase::addDiaNums(const std::vector<int>& credits) {
    RQUserDefault::SaveCounter batch;
    bool credited = false;
    for (const int n : credits) {
        // A credit above iMaxDia is dropped whole rather than cut down to the limit, and the rest
        // of the list still counts.
        if (n > iMaxDia) continue;
        const int diamonds = game_data::clampedSum(getDiaNum(), n, 0);
        // Only positive amounts count as bought; a negative one lowers the balance and leaves
        // diamondBuy alone.
        if (n > 0) addDiamondBuy(n);
        saveDiaNum(diamonds);
        markHeroChanged(mainHero);
        credited = true;
    }
    // An empty list, or one whose entries were all over the limit, changes nothing and so skips
    // the hero save.
    if (credited) saveHero();
}

int RQDataBase::getDiamondBuy() { return cached(diamondBuy, "intDiamondBuy"); }

// Replaces the stored count; addDiamondBuy is the way to add to it, as it also marks the hero.
void RQDataBase::saveDiamondBuy(int n) {
    markVerificationPending();
    saveCached(diamondBuy, "intDiamondBuy", n);
}

int RQDataBase::getDiamondSpend() { return cached(diamondSpend, "intDiamondSpend"); }

void RQDataBase::saveDiamondSpend(int n) {
    RQUserDefault::SaveCounter batch;
    markVerificationPending();
    saveCached(diamondSpend, "intDiamondSpend", n);
}

// From here on the counters use the same cache pattern but raise no verification mark when saved.
int RQDataBase::getResetTimes() { return cached(resetTimes, "intResetTimes"); }
void RQDataBase::saveResetTimes(int n) { saveCached(resetTimes, "intResetTimes", n); }
int RQDataBase::getReforgeTimes() { return cached(reforgeTimes, "intReforgeTimes"); }
void RQDataBase::saveReforgeTimes(int n) { saveCached(reforgeTimes, "intReforgeTimes", n); }
int RQDataBase::getEquBuy() { return cached(equBuy, "intEquBuy"); }
void RQDataBase::saveEquBuy(int n) { saveCached(equBuy, "intEquBuy", n); }
int RQDataBase::getBlessBuy() { return cached(blessBuy, "intBlessBuy"); }
void RQDataBase::saveBlessBuy(int n) { saveCached(blessBuy, "intBlessBuy", n); }
int RQDataBase::getMerBuy() { return cached(merBuy, "intMerBuy"); }
void RQDataBase::saveMerBuy(int n) { saveCached(merBuy, "intMerBuy", n); }

// The counter adders: the cached count moves by n, never below 0, and the hero must be saved.
namespace {
// The getter and setter come in as member pointers so that one body serves all the counters.
// Reading through the getter matters: it replaces an unread -1 with the stored value before the
// sum. With a count of 5, n = -8 gives 0, not -3. The hero is marked but not saved here.
void addToCounter(RQDataBase& data, int (RQDataBase::*get)(), void (RQDataBase::*save)(int), int n) {
    (data.*save)(game_data::clampedSum((data.*get)(), n, 0));
    markHeroChanged(data.mainHero);
}
}  // namespace

void RQDataBase::addDiamondBuy(int n) { addToCounter(*this, &RQDataBase::getDiamondBuy, &RQDataBase::saveDiamondBuy, n); }
void RQDataBase::addDiamondSpend(int n) {
    addToCounter(*this, &RQDataBase::getDiamondSpend, &RQDataBase::saveDiamondSpend, n);
}
void RQDataBase::addResetTimes(int n) { addToCounter(*this, &RQDataBase::getResetTimes, &RQDataBase::saveResetTimes, n); }
void RQDataBase::addReforgeTimes(int n) {
    addToCounter(*this, &RQDataBase::getReforgeTimes, &RQDataBase::saveReforgeTimes, n);
}
void RQDataBase::addEquBuy(int n) { addToCounter(*this, &RQDataBase::getEquBuy, &RQDataBase::saveEquBuy, n); }
void RQDataBase::addBlessBuy(int n) { addToCounter(*this, &RQDataBase::getBlessBuy, &RQDataBase::saveBlessBuy, n); }
void RQDataBase::addMerBuy(int n) { addToCounter(*this, &RQDataBase::getMerBuy, &RQDataBase::saveMerBuy, n); }

// The gains of the current board level: every get refreshes the cache from the save; the adders
// add to the cache.
int RQDataBase::getLevelAddExp() { return levelAddExp = store()->getIntegerForKey("level_add_exp"); }
void RQDataBase::setLevelAddExp(int n) { saveCached(levelAddExp, "level_add_exp", n); }
// Adds to the field as it stands, without reading the save, so a get or set must have filled
// levelAddExp beforehand. The gold and treasure adders work the same way, and resetLevelData sets
// all three to 0.
void RQDataBase::addLevelAddExp(int n) { setLevelAddExp(game_data::clampedSum(levelAddExp, n)); }
int RQDataBase::getLevelAddGold() { return levelAddGold = store()->getIntegerForKey("level_add_gold"); }
void RQDataBase::setLevelAddGold(int n) { saveCached(levelAddGold, "level_add_gold", n); }
void RQDataBase::addLevelAddGold(int n) { setLevelAddGold(game_data::clampedSum(levelAddGold, n)); }
int RQDataBase::getLevelDropTreasure() { return levelDropTreasure = store()->getIntegerForKey("level_drop_treasure"); }
void RQDataBase::setLevelDropTreasure(int n) { saveCached(levelDropTreasure, "level_drop_treasure", n); }
void RQDataBase::addLevelDropTreasure(int n) { setLevelDropTreasure(game_data::clampedSum(levelDropTreasure, n)); }

// The accessors from here on keep no cached number: each get reads the store, so a value written
// under the same key elsewhere is seen at once.
int RQDataBase::getDollar() { return store()->getIntegerForKey("spend_dollar"); }
int RQDataBase::getAccountId() { return store()->getIntegerForKey("curAccountId"); }
int RQDataBase::getServerId() { return store()->getIntegerForKey("curServerId"); }

int RQDataBase::getTowerFightFailTimes() { return store()->getIntegerForKey("tower_fight_fail"); }
void RQDataBase::saveTowerFightFailTimes(int n) { store()->setIntegerForKey("tower_fight_fail", n); }
int RQDataBase::getTowerCurSceneId() { return store()->getIntegerForKey("tower_cur_scene"); }
void RQDataBase::saveTowerCurSceneId(int n) { store()->setIntegerForKey("tower_cur_scene", n); }
int RQDataBase::getTowerCurFloor() { return store()->getIntegerForKey("tower_cur_floor"); }
void RQDataBase::saveTowerCurFloor(int n) { store()->setIntegerForKey("tower_cur_floor", n); }
int RQDataBase::getTowerCurExp() { return store()->getIntegerForKey("tower_cur_exp"); }
void RQDataBase::saveTowerCurExp(int n) { store()->setIntegerForKey("tower_cur_exp", n); }
// Reads the current value from the store itself, so unlike the level gains it needs no earlier
// get.
void RQDataBase::addTowerCurExp(int n) { saveTowerCurExp(game_data::clampedSum(getTowerCurExp(), n)); }
int RQDataBase::getTowerHighestFloor() { return store()->getIntegerForKey("tower_hightest_floor"); }
// The spelling of the key has to match the one in getTowerHighestFloor; changing it in one place
// would separate the getter from the setter, and changing both would lose sight of values already
// saved.
void RQDataBase::saveTowerHightestFloor(int n) { store()->setIntegerForKey("tower_hightest_floor", n); }
// resetTaskOneDay puts this back to 2 on each new day.
int RQDataBase::getEnterTowerTimes() { return store()->getIntegerForKey("tower_enter_times"); }
void RQDataBase::saveEnterTowerTimes(int n) { store()->setIntegerForKey("tower_enter_times", n); }
bool RQDataBase::getTowerIsBuyFastFight() { return store()->getBoolForKey("tower_fastfight"); }
void RQDataBase::saveTowerIsBuyFastFight(bool b) { store()->setBoolForKey("tower_fastfight", b); }
bool RQDataBase::getTowerIsBuyAutoFight() { return store()->getBoolForKey("tower_autofight"); }
void RQDataBase::saveTowerIsBuyAutoFight(bool b) { store()->setBoolForKey("tower_autofight", b); }
bool RQDataBase::getTowerContinueStatus() { return store()->getBoolForKey("tower_continue"); }
void RQDataBase::saveTowerContinueStatus(bool b) { store()->setBoolForKey("tower_continue", b); }
bool RQDataBase::getIsOpenTower() { return store()->getBoolForKey("is_open_tower"); }
void RQDataBase::saveIsOpenTower(bool b) { store()->setBoolForKey("is_open_tower", b); }

int RQDataBase::getTeachRecord() { return store()->getIntegerForKey("teach_index"); }
// Every change of the record also asks the texture cache to drop its unused textures, so this
// setter does more than store a number.
void RQDataBase::setTeachRecord(int n) {
    store()->setIntegerForKey("teach_index", n);
    engine::TextureCache::getInstance().removeUnusedTextures();
}
int RQDataBase::getTeachReward() { return store()->getIntegerForKey("teachRewardIndex"); }
void RQDataBase::saveTeachReward(int n) { store()->setIntegerForKey("teachRewardIndex", n); }
bool RQDataBase::getCompleteTeachChessBoard() { return store()->getBoolForKey("CompleteTeachChessBoard"); }
void RQDataBase::setCompleteTeachChessBoard(bool b) { store()->setBoolForKey("CompleteTeachChessBoard", b); }
bool RQDataBase::getFirstEnter() { return store()->getBoolForKey("isFirstEnter"); }
// Keeps the member firstEnter in step with the key, though getFirstEnter answers from the store.
// judgeTaskTime sets it to true on the first start.
void RQDataBase::setFirstEnter(bool b) {
    store()->setBoolForKey("isFirstEnter", b);
    firstEnter = b;
}
bool RQDataBase::getIsOpenNewCast() { return store()->getBoolForKey("openNewCast"); }
void RQDataBase::setIsOpenNewCast(bool b) { store()->setBoolForKey("openNewCast", b); }

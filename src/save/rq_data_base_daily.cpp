// The game's day: the daily check, stamina, the day's task counters, refresh stamps, the reward
// house's pick list, the packs sold today and the VIP day counts with the limits they raise.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_text.h"
#include "src/model/hero.h"
#include "src/model/task.h"
#include "src/save/game_data_internal.h"
#include "src/save/level_tables.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/core/links/board_links.h"

namespace {

constexpr int kNoWriteBits = 2;
// Applied by addPhysical only; savePhysical stores whatever it is given.
constexpr int kMaxStamina = 400;
constexpr int kPickListSize = 15;
constexpr int kTaskKindArenaWin = 15;
constexpr int kTaskKindPacks = 16;
constexpr int kTaskKindTower = 18;
constexpr long long kSecondsPerDay = 86400;
constexpr long long kSecondsPerHour = 3600;

RQUserDefault* store() { return RQUserDefault::sharedUserDefault(); }

// C++ division rounds toward zero, which would put moments just before 1970 into day 0. Rounding
// down instead gives floorDivide(-1, 86400) = -1, while 86399 gives 0 and 86400 gives 1.
long long floorDivide(long long value, long long divisor) {
    long long quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Whole days since 1 January 1970 in universal time: consecutive dates differ by exactly one,
// across month and year ends alike.
int dayNumberOf(long long seconds) { return static_cast<int>(floorDivide(seconds, kSecondsPerDay)); }

// The start of the universal-time hour that holds the moment.
long long wholeHourOf(long long seconds) { return floorDivide(seconds, kSecondsPerHour) * kSecondsPerHour; }

// All tasks of the kind the hero holds are done; true when it holds none.
bool allTasksDone(const RQHero* hero, int kind) {
    // With no hero there is nothing left to do, so the answer is true. Null entries in the task
    // list are passed over in the same way.
    if (!hero) return true;
    return std::all_of(hero->taskList.begin(), hero->taskList.end(),
                       [kind](const RQTask* task) { return !task || task->kind != kind || task->done; });
}

// The pick list as stored: fewer than 15 entries read as fifteen 0; any entry but 1 reads as 0.
std::vector<int> readPickList() {
    // Only the first fifteen fields are looked at, so whatever splitString makes of the trailing
    // comma that savePickList writes has no effect.
    std::vector<std::string> texts = GameTools::splitString(store()->getStringForKey("pickList"), ",");
    std::vector<int> entries(kPickListSize, 0);
    if (texts.size() >= static_cast<std::size_t>(kPickListSize)) {
        for (int i = 0; i < kPickListSize; ++i) entries[i] = std::atoi(texts[i].c_str()) == 1 ? 1 : 0;
    }
    return entries;
}

}  // namespace

// Compares today's number with the stored lastDay, moves the run of consecutive days (daynum, 1 to
// 5) and triggers the daily resets. With lastDay 19000 and daynum 3, a check on day 19001 makes
// daynum 4; a check on day 19002 starts again at 1. A second check on the same day leaves the run
// as it is.
void RQDataBase::checkNewday(int serverTime) {
    RQUserDefault::SaveCounter batch;
    // The sum is widened to long long before the offset is added, so it cannot overflow an int.
    const long long now = static_cast<long long>(serverTime) + timeoffset;
    const int lastChTime = store()->getIntegerForKey("lastChTime");
    const int lastDay = store()->getIntegerForKey("lastDay");
    int daynum = store()->getIntegerForKey("daynum");
    const int today = dayNumberOf(now);

    if (lastDay <= 0) {
        if (firstConnect) firstRewardhouse = true;
        store()->setIntegerForKey("chTime", 0);
    }
    bool newDay = false;
    // A negative daynum is brought to 0 and treated as a new day even when the date has not
    // changed.
    if (daynum < 0) {
        daynum = 0;
        newDay = true;
    }
    if (today != lastDay) {
        // The run goes on only for exactly the next day and only up to 5; after the fifth day, or
        // after any other jump in the date, it restarts. Slots 5 and 6 are cleared on every change
        // of day, slots 0 to 4 only on a restart, so picks made earlier in the run survive.
        if (daynum <= 4 && today - 1 == lastDay) {
            ++daynum;
            savePickList(5, 0);
            savePickList(6, 0);
        } else {
            for (int i = 0; i <= 6; ++i) savePickList(i, 0);
            daynum = 1;
        }
        store()->setIntegerForKey("lastDay", today);
        store()->setIntegerForKey("daynum", daynum);
        store()->setIntegerForKey("chTime", 0);
        newDay = true;
    }
    // Called on an ordinary check too, because it also has to lower isNewTaskDay when the day has
    // not changed.
    resetTaskOneDay(newDay);
    if (newDay) {
        resetExpPacketSold();
        resetDailyPacketSold();
    }
    // Slot daynum - 1 belongs to the current day of the run, so this has to follow the clearing
    // above. It asks for the reward house only if that slot is still 0.
    if (firstConnect && getPickList(daynum - 1) == 0) firstRewardhouse = true;
    // The stamp is rounded down to the hour, so a check at 10000 seconds stores 7200 and the next
    // timeout counts from there. checkHideEnemy compares against the same key.
    if (now - lastChTime > iRefreshChallengeTimeout) {
        store()->setIntegerForKey("lastChTime", static_cast<int>(wholeHourOf(now)));
    }
    // Cleared last, since both tests above that raise firstRewardhouse depend on it.
    firstConnect = false;
}

// Records whether the day is new, then, only for a new day, resets the day's counters and grants
// stamina.
void RQDataBase::resetTaskOneDay(bool newDay) {
    isNewTaskDay = newDay;
    if (!newDay) return;
    RQUserDefault::SaveCounter batch;
    // Tasks still held from earlier days use up the new day's allowance: with 4 held and a limit
    // of 15, 11 single tasks can still be accepted.
    setAcceptedTaskCountDay(mainHero ? static_cast<int>(mainHero->taskList.size()) : 0);
    // A hero holding no arena or tower task starts the day with that flag already true.
    isCompleteArena = allTasksDone(mainHero, kTaskKindArenaWin);
    isCompleteTower = allTasksDone(mainHero, kTaskKindTower);
    store()->setBoolForKey("isCompleteArena", isCompleteArena);
    store()->setBoolForKey("isCompleteTower", isCompleteTower);
    setCompletedTaskCountDay(0);
    saveEnterTowerTimes(2);
    saveAddPhysicalTimesDays(3);
    // The grant goes through addPhysical and stops at 400, so 350 plus 100 ends at 400. It depends
    // on vipGameDays, which setVip must have filled earlier for the larger amount to apply.
    addPhysical(vipGameDays > 0 ? 200 : 100);
}

// Prepares a fresh board level: level gains back to 0, the team refilled, boss and box counts
// cleared, and task progress restarted where it does not carry over. Tasks and hero attributes are
// saved last, once every change is in.
void RQDataBase::resetLevelData() {
    RQUserDefault::SaveCounter batch;
    setLevelAddExp(0);
    setLevelAddGold(0);
    setLevelDropTreasure(0);
    if (mainHero) {
        for (int position = 0; position < 3; ++position) {
            RQHero* member = mainHero->getTeamMember(position);
            if (!member) continue;
            // The level bonuses are cleared before the refill, so that getHp and getSp are asked
            // only once levelAdd is back to zero.
            member->levelAdd.fill(0);
            member->setCurrentHp(member->getHp());
            member->setCurrentSp(member->getSp());
        }
    }
    const BoardLinks& board = boardLinks();
    board.saveBeatBossCount(0);
    board.saveOpenedBoxCount(0);
    if (mainHero) {
        for (RQTask* task : mainHero->taskList) {
            // Progress survives for tasks with keepProgress and for kinds 15 and 16; the others
            // begin each level at 0.
            if (task && !task->keepProgress && task->kind != kTaskKindArenaWin && task->kind != kTaskKindPacks) {
                task->progress = 0;
            }
        }
    }
    saveTask();
    saveHeroAtt();
}

// Runs its body only while no day start is stored. Storing the current time makes the key
// non-zero, so later calls return at once.
void RQDataBase::judgeTaskTime() {
    if (store()->getDoubleForKey("oneday_start_time") != 0) return;
    RQUserDefault::SaveCounter batch;
    setOneDayStartTime(static_cast<double>(GameTools::secondsNow()));
    setFirstEnter(true);
    isNewTaskDay = true;
    isCompleteArena = true;
    isCompleteTower = true;
    store()->setBoolForKey("isCompleteArena", true);
    store()->setBoolForKey("isCompleteTower", true);
}

int RQDataBase::getPhyscial() { return store()->getIntegerForKey("physical"); }

// Stores n without limits; changes by an amount should go through addPhysical, which keeps the
// result between 0 and 400.
void RQDataBase::savePhysical(int n) {
    RQUserDefault::SaveCounter batch(kNoWriteBits);
    store()->setIntegerForKey("physical", n);
}

void RQDataBase::addPhysical(int n) { savePhysical(game_data::clampedSum(getPhyscial(), n, 0, kMaxStamina)); }

// Tests and pays in one step: true means the cost has already been taken, so the caller must not
// deduct it again. Maps count from 1, and an unknown map or too little stamina returns false with
// nothing spent.
bool RQDataBase::isEnoughPhysicalEnterChessBoard(int map) {
    if (map < 1 || map > static_cast<int>(mapStaminaCost.size())) return false;
    const int cost = mapStaminaCost[map - 1];
    if (getPhyscial() < cost) return false;
    addPhysical(-cost);
    return true;
}

int RQDataBase::getAddPhyscialTimesDays() { return store()->getIntegerForKey("addPhysical_times_perday"); }
void RQDataBase::saveAddPhysicalTimesDays(int n) { store()->setIntegerForKey("addPhysical_times_perday", n); }

int RQDataBase::getAcceptedTaskCountDay() {
    if (acceptedTaskCountDay == -1) acceptedTaskCountDay = store()->getIntegerForKey("acceptedTaskCountDay");
    return acceptedTaskCountDay;
}

void RQDataBase::setAcceptedTaskCountDay(int n) {
    acceptedTaskCountDay = n;
    store()->setIntegerForKey("acceptedTaskCountDay", n);
}

bool RQDataBase::addAcceptedTaskCountDay(int n) {
    if (getAcceptedTaskCountDay() >= MAX_TASK_COUNT_DAY) return false;
    // The field can be used directly because the getter in the test above has already replaced an
    // unread -1.
    setAcceptedTaskCountDay(game_data::clampedSum(acceptedTaskCountDay, n));
    return true;
}

int RQDataBase::getCompletedTaskCountDay() { return store()->getIntegerForKey("completedTaskCountDay"); }
void RQDataBase::setCompletedTaskCountDay(int n) { store()->setIntegerForKey("completedTaskCountDay", n); }
void RQDataBase::addCompletedTaskCountDay(int n) { setCompletedTaskCountDay(game_data::clampedSum(getCompletedTaskCountDay(), n)); }

// The stamps are stored with six decimals and handed out as whole seconds.
int RQDataBase::getOneDayStartTime() {
    if (oneDayStartTime == -1) oneDayStartTime = game_data::wholeSeconds(store()->getDoubleForKey("oneday_start_time"));
    return oneDayStartTime;
}
// The cache holds whole seconds, as the getter would produce from the store, while the key keeps
// the fraction. The two refresh stamps below follow the same pattern.
void RQDataBase::setOneDayStartTime(double t) {
    oneDayStartTime = game_data::wholeSeconds(t);
    store()->setDoubleForKey("oneday_start_time", t);
}
int RQDataBase::getShopRefreshTime() {
    if (shopRefreshTime == -1) shopRefreshTime = game_data::wholeSeconds(store()->getDoubleForKey("shop_refresh_time"));
    return shopRefreshTime;
}
void RQDataBase::setShopRefreshTime(double t) {
    shopRefreshTime = game_data::wholeSeconds(t);
    store()->setDoubleForKey("shop_refresh_time", t);
}
int RQDataBase::getTaskRefreshTime() {
    if (taskRefreshTime == -1) taskRefreshTime = game_data::wholeSeconds(store()->getDoubleForKey("task_refresh_time"));
    return taskRefreshTime;
}
void RQDataBase::setTaskRefreshTime(double t) {
    taskRefreshTime = game_data::wholeSeconds(t);
    store()->setDoubleForKey("task_refresh_time", t);
}

// Returns the entry as stored, without the reduction to 0 or 1 that readPickList makes. An index
// outside the stored list reads as 0, so callers may pass daynum - 1 even when daynum is 0.
int RQDataBase::getPickList(int i) {
    std::vector<std::string> texts = GameTools::splitString(store()->getStringForKey("pickList"), ",");
    if (i < 0 || i >= static_cast<int>(texts.size())) return 0;
    return std::atoi(texts[i].c_str());
}

// Rewrites the whole list with one entry replaced. The entry takes v unchanged, but the others
// pass through readPickList, so a stored value other than 1 becomes 0 the next time a different
// slot is saved. An index outside 0 to 14 is ignored.
void RQDataBase::savePickList(int i, int v) {
    if (i < 0 || i >= kPickListSize) return;
    RQUserDefault::SaveCounter batch;
    // The order matters: mark pending, write the new text, then set the verification code so that
    // it is made after the change.
    markVerificationPending();
    std::vector<int> entries = readPickList();
    entries[i] = v;
    std::string text;
    for (int entry : entries) text += std::to_string(entry) + ",";
    store()->setStringForKey("pickList", text);
    setVerificationCode();
}

int RQDataBase::getExpPacketSold(int n) { return store()->getIntegerForKey(("buyexp" + std::to_string(n)).c_str()); }
// Sold is a flag, not a count: n chooses the key, for example "buyexp2", and the stored value is 1
// until the daily reset.
void RQDataBase::setExpPacketSold(int n) { store()->setIntegerForKey(("buyexp" + std::to_string(n)).c_str(), 1); }
void RQDataBase::resetExpPacketSold() {
    RQUserDefault::SaveCounter batch;
    for (int n = 0; n <= 2; ++n) store()->setIntegerForKey(("buyexp" + std::to_string(n)).c_str(), 0);
}

namespace {
std::string giftPacketKey(int n) { return "iap" + std::to_string(n) + "_sold"; }
}  // namespace

int RQDataBase::getGiftPacketSold(int n) { return store()->getIntegerForKey(giftPacketKey(n).c_str()); }
void RQDataBase::setGiftPacketSold(int n) { store()->setIntegerForKey(giftPacketKey(n).c_str(), 1); }
// Only pack 9 is offered anew each day; the flags of other packs stay set.
void RQDataBase::resetDailyPacketSold() { store()->setIntegerForKey(giftPacketKey(9).c_str(), 0); }

// Expects exactly four fields in the order arena, pvp, game, reward; anything else leaves the day
// counts unchanged. "3,0,7,0" gives 3 arena days and 7 game days, which raises both the challenge
// and the task limit to 25.
void RQDataBase::setVip(const std::string& text) {
    std::vector<std::string> fields = GameTools::splitString(text, ",");
    if (fields.size() != 4) return;
    const int arena = std::atoi(fields[0].c_str());
    const int pvp = std::atoi(fields[1].c_str());
    const int game = std::atoi(fields[2].c_str());
    const int reward = std::atoi(fields[3].c_str());
    setDays_Vip_game(game);
    setDays_Vip_reward(reward);
    setDays_Vip_arena_time(arena);
    setDays_Vip_pvp(pvp);
}

// Recomputes the challenge limit along with the days, so a count of 0 or less brings it back to
// 20.
void RQDataBase::setDays_Vip_arena_time(int n) {
    vipArenaTimeDays = n;
    iMaxChanllengePerDay = n > 0 ? 25 : 20;
}
// The same count also decides the size of the daily stamina grant in resetTaskOneDay.
void RQDataBase::setDays_Vip_game(int n) {
    vipGameDays = n;
    MAX_TASK_COUNT_DAY = n > 0 ? 25 : 15;
}
void RQDataBase::setDays_Vip_pvp(int n) { vipPvpDays = n; }
void RQDataBase::setDays_Vip_reward(int n) { vipRewardDays = n; }
void RQDataBase::addDays_Vip_arena_time(int n) { vipArenaTimeDays = game_data::clampedSum(vipArenaTimeDays, n, 0); }
void RQDataBase::addDays_Vip_pvp(int n) { vipPvpDays = game_data::clampedSum(vipPvpDays, n, 0); }
void RQDataBase::addDays_Vip_game(int n) { vipGameDays = game_data::clampedSum(vipGameDays, n, 0); }
void RQDataBase::addDays_Vip_reward(int n) { vipRewardDays = game_data::clampedSum(vipRewardDays, n, 0); }

// One running kind is enough, whichever it is.
bool RQDataBase::getIsVip() const {
    return vipArenaTimeDays > 0 || vipPvpDays > 0 || vipGameDays > 0 || vipRewardDays > 0;
}

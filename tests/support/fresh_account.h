#pragma once

// The state every game-level test bed starts from: the default globals with what the launch sets
// for the director's window (a bed that has brought up its 960 x 640 director gets the doubled
// fonts a player gets), no save-file checks, the first account's record, a fixed random seed, and
// neither the save store nor the game data loaded, so the first use reads this test's own
// writable folder.

#include "src/core/configuration.h"
#include "src/core/game_application.h"
#include "src/core/game_tools_random.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"

namespace rqtest {

inline void startFreshAccount(long seed = 7) {
    resetConfigurationGlobals();
    GameApplication::applyWindowSettings();
    isCheckDataFile = false;
    sCurRecordFile = "a_file_android_1_0";
    GameTools::setFixedRandomSeed(seed);
    RQUserDefault::purgeSharedUserDefault();
    RQDataBase::purgeSharedDataBase();
}

// Drops what startFreshAccount and the test built, in reverse.
inline void endFreshAccount() {
    RQDataBase::purgeSharedDataBase();
    RQUserDefault::purgeSharedUserDefault();
    GameTools::clearFixedRandomSeed();
    resetConfigurationGlobals();
}

}  // namespace rqtest

#include "src/screens/front/board_fight_plan.h"

namespace {

constexpr int kBackgroundByMap[18] = {1, 1, 3, 7, 8, 1, 6, 4, 2, 8, 1, 7, 5, 12, 13, 14, 2, 15};

}  // namespace

int boardFightBackground(int boardMap) {
    if (boardMap < 1 || boardMap > 18) return 1;
    return kBackgroundByMap[boardMap - 1];
}

std::vector<int> boardFightEnemyKinds(int flatLevel, int kind) {
    if (flatLevel <= 3) return {kind};
    if (flatLevel <= 5) return {kind == 3 ? 1 : 0, kind};
    // A last boss brings two event monsters; a boss one ordinary and one event monster.
    if (kind == 3) return {1, 1, kind};
    if (kind == 2) return {0, 1, kind};
    return {0, 0, kind};
}

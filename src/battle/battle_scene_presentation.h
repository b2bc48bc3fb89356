#pragma once

// The battle scene's side of a simulation: the node views of both roles, the entry of each pair of
// members, and the start of the playback (music, sound switch, per-frame update, speed-up).

#include <memory>

#include "src/battle/battle_role_view.h"

class BattleScenePresentation : public BattlePresentation {
public:
    std::unique_ptr<BattleRoleView> createRoleView(RQBattleRole& role) override;
    void playChangeRoleAni(RQBattleRole& hero, RQBattleRole& enemy) override;
    void startPlayback(BattleLayer& layer, bool firstRun) override;
};

// The simulation: two current roles run against each other in steps of 0.1 s of battle time until
// one side is beaten or 1000 s have passed; a team brings in its next member when one falls.

#include <algorithm>
#include <array>

#include "src/battle/battle_layer.h"
#include "src/battle/battle_role_view.h"
#include "src/battle/rq_battle_role.h"
#include "src/board/chess_board.h"
#include "src/model/enemy.h"
#include "src/model/hero.h"
#include "engine/scene/sprite.h"
#include "src/presentation/rq_action_manage.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"

namespace {

constexpr float kStep = 0.1f;
constexpr float kTimeLimit = 1000.0f;
constexpr int kTowerFloors = 80;

// Takes over the reference that comes with a newly built role. The RefPtr must hold the role
// before release gives that reference up, or the count could reach zero in between.
engine::RefPtr<RQBattleRole> adoptRole(RQBattleRole* role) {
    engine::RefPtr<RQBattleRole> held(role);
    if (role) role->release();
    return held;
}

float hpRatio(const RQBattleRole& role) {
    const int maximum = role.maxHp();
    // The casts keep the fraction: 300 of 1000 gives 0.3, where integer division would give 0. A
    // maximum of 0 counts as an empty bar instead of dividing by zero.
    return maximum == 0 ? 0.0f : static_cast<float>(role.currentHp) / static_cast<float>(maximum);
}

void clearActionManager(engine::Node* root) {
    RQActionManage* manage = RQActionManage::sharedActionManage();
    manage->clear();
    manage->setRootNode(root);
}

}  // namespace

// Simulates the whole team fight in one call and only then starts the playback. Each round of the
// loop sets up a pairing in resetRoleData and fights it out in runPairing, until resetRoleData
// reports that a side has no one left. With an empty team it returns early, with bolWin false and
// no playback.
void BattleLayer::battle(bool retry) {
    clearActionManager(rootNode_);
    systemTime = 0;
    bolGameOver = false;
    bolWin = false;
    // A try-again records anew: the new recording must play and end on a new result.
    isPlaybackFinished = false;
    isReplayMode = false;
    if (heroes_.empty() || enemies_.empty()) return;

    // A try-again without both roles from an earlier run has nothing to reuse and builds them like
    // a first run.
    const bool firstRun = !retry || !heroRole_ || !enemyRole_;
    if (firstRun) {
        RQHero* hero = heroes_[0].get();
        heroRole_ = adoptRole(RQBattleRole::battleRoleWithRole(hero, 0, rootNode_, background, 0, this, viewFlag));
        // The hero enters with the HP and SP he has now, not with his full values.
        heroRole_->setHp(hero->getCurrentHp());
        heroRole_->setSp(hero->getCurrentSp());
        enemyRole_ =
            adoptRole(RQBattleRole::battleRoleWithRole(enemies_[0].get(), 1, rootNode_, background, -1, this, viewFlag));
    } else {
        for (const auto& hero : heroes_) {
            hero->setCurrentHp(hero->getHp());
            hero->setCurrentSp(hero->getSp());
        }
        for (const auto& enemy : enemies_) {
            enemy->setHp(enemy->getHp());
            enemy->setSp(enemy->getSp());
        }
        heroRole_->setHp(heroes_[0]->getCurrentHp());
        heroRole_->setSp(heroes_[0]->getCurrentSp());
        enemyRole_->setHp(enemies_[0]->getHp());
        enemyRole_->setSp(enemies_[0]->getSp());
        // A state 7 left over from the last fight would make the first resetRoleData end the
        // battle or skip a member.
        heroRole_->state = 1;
        enemyRole_->state = 1;
        // These two lists are filled once per pairing, so the entries of the earlier run must go
        // before the new ones are added.
        memberChangeSteps_.clear();
        shownRoles_.clear();
        replayPairingIndex = 0;
        isIconTouchAllowed = true;
    }
    heroRole_->setTargetRole(enemyRole_.get());
    enemyRole_->setTargetRole(heroRole_.get());

    currentHero_ = 0;
    currentEnemy_ = 0;
    const int lastEnemy = static_cast<int>(enemies_.size()) - 1;
    while (!resetRoleData()) {
        runPairing(false);
        // Checked before the next resetRoleData, while currentEnemy_ still names the enemy just
        // fought. The last enemy's fall counts as a win even if the hero fell with him.
        if (currentEnemy_ == lastEnemy && enemyRole_->state == 7) bolWin = true;
    }

    if (viewFlag) {
        if (firstRun) {
            const int enemyType = ChessBoard::getFightEnemyType();
            // The conditional binds more loosely than ||, so any one of the three tests picks the
            // arena music. A try-again keeps the name chosen on the first run.
            musicName = enemyType == 2 || enemyType == 3 || s_returnScene == 3 ? "arena.mp3" : "fight.mp3";
        }
        if (presentation_) presentation_->startPlayback(*this, firstRun);
    }
    if (s_speedStatus) s_autoFightFlag = false;
}

// Runs one pairing to its end, the hero acting first in each step. heroFight forces the HP ratio
// rule at the time limit.
void BattleLayer::runPairing(bool heroFight) {
    while (!bolGameOver) {
        gameDt = kStep;
        heroRole_->update(kStep);
        // The hero's update may already have ended the fight; the enemy then gets no further turn.
        if (!bolGameOver) enemyRole_->update(kStep);
        systemTime += kStep;
        if (systemTime >= kTimeLimit) {
            applyTimeLimit(heroFight || s_returnScene == 1);
            bolGameOver = true;
        }
    }
}

// Names a loser by setting state 7, the same mark resetRoleData and bolWin look for. By ratio, a
// hero with 300 of 1000 (0.3) loses to an enemy with 200 of 500 (0.4), and on a tie the enemy
// loses. Without the ratio rule the hero loses if the enemy has any HP left.
void BattleLayer::applyTimeLimit(bool ratioRule) {
    bool heroLoses;
    if (ratioRule) {
        heroLoses = hpRatio(*heroRole_) < hpRatio(*enemyRole_);
    } else {
        heroLoses = enemyRole_->currentHp > 0;
    }
    (heroLoses ? heroRole_ : enemyRole_)->state = 7;
}

void BattleLayer::storeIntoCurrentHero() {
    RQHero* hero = heroes_[currentHero_].get();
    hero->setCurrentHp(heroRole_->currentHp);
    hero->setCurrentSp(heroRole_->currentSp);
}

// Prepares the next pairing and returns false, or returns true when the battle is over. The first
// call finds no one beaten and just brings in the opening pair. Later, if hero 0 falls and hero 1
// follows, the enemy stays with the HP he has left.
bool BattleLayer::resetRoleData() {
    if (heroes_.empty() || enemies_.empty() || !heroRole_ || !enemyRole_) return true;
    const bool lastHero = currentHero_ == static_cast<int>(heroes_.size()) - 1;
    const bool lastEnemy = currentEnemy_ == static_cast<int>(enemies_.size()) - 1;
    if ((lastHero && heroRole_->state == 7) || (lastEnemy && enemyRole_->state == 7)) {
        storeIntoCurrentHero();
        return true;
    }

    // Must come before currentHero_ moves on, or the fallen hero's values would be written into
    // his successor.
    storeIntoCurrentHero();
    // The index stays in range, because the fall of the last member has already returned above.
    if (heroRole_->state == 7) ++currentHero_;
    const std::vector<RQRole*> heroSide = heroTeam();
    const std::vector<RQRole*> enemySide = enemyTeam();
    RQHero* hero = heroes_[currentHero_].get();
    // A surviving hero gets back the values just stored; a successor starts with his own current
    // ones.
    heroRole_->LogicReset(heroSide, currentHero_, hero->getCurrentHp(), hero->getCurrentSp());
    if (enemyRole_->state == 7) {
        ++currentEnemy_;
        RQEnemy* enemy = enemies_[currentEnemy_].get();
        // A new enemy starts with full HP and SP, unlike a new hero.
        enemyRole_->LogicReset(enemySide, currentEnemy_, enemy->getHp(), enemy->getSp());
    } else {
        enemyRole_->LogicReset(enemySide, currentEnemy_, enemyRole_->currentHp, enemyRole_->currentSp);
    }

    playChangeRoleAni();
    // The step and the pair of roles are added together, so the same index in both lists means the
    // same pairing.
    memberChangeSteps_.push_back(RQActionManage::sharedActionManage()->getCurrentPos());
    shownRoles_.emplace_back(heroRole_->role, enemyRole_->role);
    // The view follows the logic reset because it shows the HP and SP that reset has put into the
    // roles.
    heroRole_->ViewReset(heroSide, currentHero_, heroRole_->currentHp, heroRole_->currentSp);
    enemyRole_->ViewReset(enemySide, currentEnemy_, enemyRole_->currentHp, enemyRole_->currentSp);
    heroRole_->setTargetRole(enemyRole_.get());
    enemyRole_->setTargetRole(heroRole_.get());
    // The time limit applies to each pairing, not to the whole battle.
    systemTime = 0;
    bolGameOver = false;
    return false;
}

void BattleLayer::battle(RQHero* hero, RQHero* rival) {
    // The caller's reference of the rival, given back at the end.
    engine::RefPtr<RQHero> handedOver(rival);
    if (rival) rival->release();
    clearActionManager(rootNode_);
    systemTime = 0;
    bolGameOver = false;
    if (!hero || !rival) return;

    // A hero fight is fought on the heroes' own attributes.
    const std::array<int, kExtraValueCount> savedExtra = hero->extraValue;
    // Cleared before the role is built and put back after the simulation, so both the building and
    // the fight see zeros. The early return above comes before this, so nothing needs restoring
    // there.
    hero->extraValue.fill(0);

    heroRole_ = adoptRole(RQBattleRole::battleRoleWithRole(hero, 0, rootNode_, background, 0, this, true));
    if (layerFlag) heroRole_->isHalfHpExecute = true;
    enemyRole_ = adoptRole(RQBattleRole::battleRoleWithRole(rival, 1, rootNode_, background, 0, this, true));
    rival->setCurrentHp(rival->getHp());
    rival->setCurrentSp(rival->getSp());

    playChangeRoleAni();
    memberChangeSteps_.push_back(RQActionManage::sharedActionManage()->getCurrentPos());
    shownRoles_.emplace_back(heroRole_->role, enemyRole_->role);
    // The bars start at the values the roles fight with.
    heroRole_->ViewReset({hero}, 0, heroRole_->currentHp, heroRole_->currentSp);
    enemyRole_->ViewReset({rival}, 0, enemyRole_->currentHp, enemyRole_->currentSp);
    heroRole_->setTargetRole(enemyRole_.get());
    enemyRole_->setTargetRole(heroRole_.get());

    runPairing(true);

    // If time runs out with equal HP ratios, the rival gets state 7 and the hero wins.
    bolWin = enemyRole_->state == 7;
    hero->extraValue = savedExtra;
    musicName = "arena.mp3";
    if (presentation_) presentation_->startPlayback(*this, true);
}

// Books a tower result, and does nothing for any other return scene. A win on floor 79 makes the
// floor 80, which reaches kTowerFloors and stores scene id 3; lower floors store 1. A loss leaves
// the floor alone, stores 2 and counts one more failure.
void BattleLayer::handleData() {
    if (s_returnScene != 3) return;
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQUserDefault::SaveCounter batch;
    if (bolWin) {
        const int floor = data->getTowerCurFloor() + 1;
        data->saveTowerCurFloor(floor);
        data->saveTowerHightestFloor(std::max(data->getTowerHighestFloor(), floor));
        // Only the first enemy's experience counts, however many were fought.
        if (!enemies_.empty()) data->addTowerCurExp(enemies_[0]->getExp());
        data->saveTowerCurSceneId(floor >= kTowerFloors ? 3 : 1);
    } else {
        data->saveTowerCurSceneId(2);
        data->saveTowerFightFailTimes(data->getTowerFightFailTimes() + 1);
    }
}

#pragma once

// The battle's test bed: the headless engine, the game data over the fixture skill and buff
// tables (tests/fixtures/battle), a fixed random seed, and a presentation that records every view
// call with the playback step it lands on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/dictionary.h"
#include "engine/base/ref.h"
#include "engine/base/string_object.h"
#include "src/battle/battle_layer.h"
#include "src/battle/battle_role_view.h"
#include "src/battle/battle_video.h"
#include "src/battle/rq_battle_role.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/model/buff.h"
#include "src/model/enemy.h"
#include "src/model/hero.h"
#include "src/model/skill.h"
#include "src/presentation/rq_action_manage.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "tests/support/engine_harness.h"
#include "tests/support/fresh_account.h"

namespace battle_test {

// Fighter values by dictionary key ("hp", "minAttack", "skill0", ...); unset keys take the role's
// defaults (speed 100, attack 1, the other attributes 10).
using Values = std::vector<std::pair<std::string, std::string>>;

inline engine::Dictionary* dictionaryOf(const Values& values) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    for (const auto& [key, value] : values) dictionary->setObject(key, engine::String::create(value));
    return dictionary;
}

// A new hero with full current HP and SP; the caller holds the one reference.
inline engine::RefPtr<RQHero> makeHero(const Values& values) {
    auto* hero = new RQHero(dictionaryOf(values));
    hero->setCurrentHp(hero->getHp());
    hero->setCurrentSp(hero->getSp());
    engine::RefPtr<RQHero> held(hero);
    hero->release();
    return held;
}

inline engine::RefPtr<RQEnemy> makeEnemy(const Values& values) {
    auto* enemy = new RQEnemy(dictionaryOf(values));
    engine::RefPtr<RQEnemy> held(enemy);
    enemy->release();
    return held;
}

inline engine::RefPtr<RQBattleRole> adoptRole(RQBattleRole* role) {
    engine::RefPtr<RQBattleRole> held(role);
    role->release();
    return held;
}

// Writes each view call as "step:side:call@time" into a shared log, the step being the action
// manager's current step when the call came. Numbers are written as the battle video writes them,
// so that a simulation and its replay from the text log alike.
class RecordingRoleView : public BattleRoleView {
public:
    RecordingRoleView(RQBattleRole& role, std::vector<std::string>& log) : role_(role), log_(log) {}

    void playAnimation(RQSkill& skill, float t) override { note("cast " + std::to_string(skill.id), t); }
    void playPassiveAnimation(int kind, float t) override { note("passive " + std::to_string(kind), t); }
    void playKillAnimation(float t) override { note("kill", t); }
    void playHitAnimation(int kind, float t) override { note("hit " + std::to_string(kind), t); }
    void playDodgeAnimation(float t) override { note("dodge", t); }
    void playBlockAnimation(float t) override { note("block", t); }
    void playBuffAppear(RQBuff& buff, float t) override { note("appear " + std::to_string(buff.id), t); }
    void playBuffTrigger(RQBuff& buff, float t) override { note("trigger " + std::to_string(buff.id), t); }
    void playBuffDisappear(RQBuff& buff, float t) override { note("disappear " + std::to_string(buff.id), t); }
    void playValueChange(const std::string& text, int kind, float t) override {
        note("value " + text + " " + std::to_string(kind), t);
    }
    void playHpChange(float percent, int hp, float t) override {
        lastHp = hp;
        note("hp " + battle_video::formatFloat(percent) + " " + std::to_string(hp), t);
    }
    void playSpChange(float percent, int sp, float t) override {
        lastSp = sp;
        note("sp " + battle_video::formatFloat(percent) + " " + std::to_string(sp), t);
    }
    void playDie(int number, float t) override { note("die " + std::to_string(number), t); }
    void viewReset(const std::vector<RQRole*>& team, int index, int hp, int sp) override {
        lastHp = hp;
        lastSp = sp;
        note("reset " + team[index]->getRoleName() + " " + std::to_string(hp) + " " + std::to_string(sp), 0);
    }

    int lastHp = -1;
    int lastSp = -1;

private:
    void note(const std::string& call, float t) {
        log_.push_back(std::to_string(RQActionManage::sharedActionManage()->getCurrentPos()) + ":" +
                       std::to_string(role_.side) + ":" + call + "@" + battle_video::formatFloat(t));
    }

    RQBattleRole& role_;
    std::vector<std::string>& log_;
};

class RecordingPresentation : public BattlePresentation {
public:
    std::unique_ptr<BattleRoleView> createRoleView(RQBattleRole& role) override {
        auto view = std::make_unique<RecordingRoleView>(role, log);
        views[role.side] = view.get();
        return view;
    }
    void playChangeRoleAni(RQBattleRole& hero, RQBattleRole& enemy) override {
        log.push_back(std::to_string(RQActionManage::sharedActionManage()->getCurrentPos()) + ":entry " +
                      hero.role->getRoleName() + " " + enemy.role->getRoleName());
    }
    void startPlayback(BattleLayer&, bool firstRun) override { playbacks.push_back(firstRun); }

    std::vector<std::string> log;
    std::vector<bool> playbacks;
    RecordingRoleView* views[2] = {nullptr, nullptr};  // the latest view of each side
};

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<rqtest::EngineHarness>();
        harness->setAssetRoot(std::string(RQ_TEST_FIXTURES) + "/battle");
        rqtest::startFreshAccount();
        RQDataBase::sharedDataBase();
        BattleLayer::initStaticData();
        engine::AutoreleasePool::push();
    }

    void TearDown() override {
        engine::AutoreleasePool::pop();
        RQActionManage::purgeActionManage();
        BattleLayer::initStaticData();
        RQDataBase::purgeSharedDataBase();
        RQUserDefault::purgeSharedUserDefault();
        harness.reset();
        GameTools::clearFixedRandomSeed();
        resetConfigurationGlobals();
    }

    // A recording layer that is in no scene, with no roles of its own.
    BattleLayer* recordingLayer() {
        BattleLayer* layer = BattleLayer::create();
        layer->bolRecord = true;
        return layer;
    }

    // Two roles facing each other on the layer (which may be null): side 0 from the hero values,
    // side 1 from the enemy values.
    std::pair<engine::RefPtr<RQBattleRole>, engine::RefPtr<RQBattleRole>> duel(const Values& hero, const Values& enemy,
                                                                               BattleLayer* layer = nullptr) {
        heroes.push_back(makeHero(hero));
        enemies.push_back(makeEnemy(enemy));
        auto a = adoptRole(RQBattleRole::battleRoleWithRole(heroes.back().get(), 0, nullptr, 0, 0, layer, false));
        auto b = adoptRole(RQBattleRole::battleRoleWithRole(enemies.back().get(), 1, nullptr, 0, -1, layer, false));
        a->setTargetRole(b.get());
        b->setTargetRole(a.get());
        a->state = 4;
        b->state = 2;
        return {a, b};
    }

    std::unique_ptr<rqtest::EngineHarness> harness;
    std::vector<engine::RefPtr<RQHero>> heroes;
    std::vector<engine::RefPtr<RQEnemy>> enemies;
};

}  // namespace battle_test

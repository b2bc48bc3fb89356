#pragma once

// The battle scene's test bed: the headless engine on the shipped content pack, the board's game
// data with a level-1 hero, the whole game's links with a loading hub that only notes the codes it
// is asked for, and a presentation that shows the fight with the real node views while it notes,
// for every HP and SP change, the role's own value and the playback step it lands on.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/director/scheduler.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "src/battle/battle_layer.h"
#include "src/battle/battle_role_node_view.h"
#include "src/battle/battle_scene_presentation.h"
#include "src/battle/rq_battle_role.h"
#include "src/board/log_output_layer.h"
#include "src/core/links/links.h"
#include "src/link_whole_game.h"
#include "src/presentation/rq_action_manage.h"
#include "src/screens/front/loading_layer.h"
#include "tests/battle/battle_test_support.h"
#include "tests/board/board_game_data.h"
#include "tests/support/engine_harness.h"

namespace battle_scene_test {

using battle_test::Values;

// The role's HP and SP as the simulation set them, by the step each change shows on.
struct Expected {
    int hp = -1;
    int sp = -1;
    float hpPercent = -1;
    float spPercent = -1;
};

class TracingView : public BattleRoleView {
public:
    TracingView(RQBattleRole& role, std::unique_ptr<BattleRoleNodeView> inner, std::map<int, Expected>& log)
        : role_(role), inner_(std::move(inner)), log_(log) {}

    void playAnimation(RQSkill& skill, float t) override { inner_->playAnimation(skill, t); }
    void playPassiveAnimation(int kind, float t) override { inner_->playPassiveAnimation(kind, t); }
    void playKillAnimation(float t) override { inner_->playKillAnimation(t); }
    void playHitAnimation(int kind, float t) override { inner_->playHitAnimation(kind, t); }
    void playDodgeAnimation(float t) override { inner_->playDodgeAnimation(t); }
    void playBlockAnimation(float t) override { inner_->playBlockAnimation(t); }
    void playBuffAppear(RQBuff& buff, float t) override { inner_->playBuffAppear(buff, t); }
    void playBuffTrigger(RQBuff& buff, float t) override { inner_->playBuffTrigger(buff, t); }
    void playBuffDisappear(RQBuff& buff, float t) override { inner_->playBuffDisappear(buff, t); }
    void playValueChange(const std::string& text, int kind, float t) override { inner_->playValueChange(text, kind, t); }
    void playHpChange(float percent, int hp, float t) override {
        Expected& now = entry();
        now.hp = role_.currentHp;
        now.hpPercent = static_cast<float>(role_.currentHp * 99.99 / role_.maxHp());
        EXPECT_EQ(hp, role_.currentHp);
        EXPECT_FLOAT_EQ(percent, now.hpPercent);
        inner_->playHpChange(percent, hp, t);
    }
    void playSpChange(float percent, int sp, float t) override {
        Expected& now = entry();
        now.sp = role_.currentSp;
        now.spPercent = static_cast<float>(role_.currentSp * 99.99 / role_.maxSp());
        EXPECT_EQ(sp, role_.currentSp);
        inner_->playSpChange(percent, sp, t);
    }
    void playDie(int number, float t) override { inner_->playDie(number, t); }
    void viewReset(const std::vector<RQRole*>& team, int index, int hp, int sp) override {
        Expected& now = entry();
        now.hp = hp;
        now.sp = sp;
        RQRole* member = team[static_cast<std::size_t>(index)];
        now.hpPercent = static_cast<float>(hp * 99.99 / member->getHp());
        now.spPercent = static_cast<float>(sp * 99.99 / member->getSp());
        inner_->viewReset(team, index, hp, sp);
    }

    BattleRoleNodeView& nodes() { return *inner_; }

private:
    // Later changes in the same step overwrite earlier ones: what counts is the step's end.
    Expected& entry() {
        const int step = RQActionManage::sharedActionManage()->getCurrentPos();
        auto found = log_.find(step);
        if (found == log_.end()) {
            Expected carried;
            if (!log_.empty()) carried = std::prev(log_.end())->second;
            found = log_.emplace(step, carried).first;
        }
        return found->second;
    }

    RQBattleRole& role_;
    std::unique_ptr<BattleRoleNodeView> inner_;
    std::map<int, Expected>& log_;
};

class TracingPresentation : public BattlePresentation {
public:
    std::unique_ptr<BattleRoleView> createRoleView(RQBattleRole& role) override {
        auto inner = std::make_unique<BattleRoleNodeView>(role);
        auto view = std::make_unique<TracingView>(role, std::move(inner), expected[role.side]);
        views[role.side] = view.get();
        return view;
    }
    void playChangeRoleAni(RQBattleRole& hero, RQBattleRole& enemy) override { real.playChangeRoleAni(hero, enemy); }
    void startPlayback(BattleLayer& layer, bool firstRun) override { real.startPlayback(layer, firstRun); }

    BattleScenePresentation real;
    std::map<int, Expected> expected[2];
    TracingView* views[2] = {nullptr, nullptr};
};

// The first child of the node that is a T, or null.
template <class T>
T* childOfType(engine::Node* parent) {
    for (engine::Node* child : parent->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

inline std::vector<int>& hubCodes() {
    static std::vector<int> codes;
    return codes;
}

class BattleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<rqtest::EngineHarness>();
        harness->setAssetRoot(RQ_ASSET_BUILD_DIR);
        board_test::prepareBoardGameData();
        // A level-1 hero without a weapon barely scratches: give it a blade.
        hero()->setMinAttack(12);
        hero()->setMaxAttack(18);
        hero()->setHit(60);
        clearLinks();
        linkWholeGame();
        hubCodes().clear();
        LoadingLayer::setSceneMaker([](int code, RQHero*) -> engine::Scene* {
            hubCodes().push_back(code);
            return engine::Scene::create();
        });
        BattleLayer::initStaticData();
        LogOutputLayer::clearStoredLines();
        LogOutputLayer::resetData();
        engine::AutoreleasePool::push();
    }

    void TearDown() override {
        engine::AutoreleasePool::pop();
        harness.reset();
        RQActionManage::purgeActionManage();
        BattleLayer::initStaticData();
        LogOutputLayer::clearStoredLines();
        board_test::releaseBoardGameData();
        LoadingLayer::setSceneMaker(nullptr);
        clearLinks();
    }

    RQHero* hero() { return RQDataBase::sharedDataBase()->getHero(); }

    RQEnemy* enemy(const Values& values) {
        enemies.push_back(battle_test::makeEnemy(values));
        return enemies.back().get();
    }

    // A board fight on the layer, shown through the tracing presentation, in a running scene.
    BattleLayer* boardFight(const std::vector<RQEnemy*>& foes) {
        engine::Scene* scene = engine::Scene::create();
        BattleLayer::setIntRetrunScene(0);
        BattleLayer* layer = BattleLayer::create();
        scene->addChild(layer);
        harness->runScene(scene);
        layer->setPresentation(&tracing);
        layer->setRoles({hero()}, foes);
        layer->showResult = true;
        layer->background = 1;
        layer->battle(false);
        layer->handleData();
        return layer;
    }

    // Frames of 1/60 s until the playback has finished (or a bound is reached); calls check at the
    // end of every step with the step that has just ended.
    template <class Check>
    int playToEnd(BattleLayer* layer, Check check, int maxFrames = 60000) {
        RQActionManage* manage = RQActionManage::sharedActionManage();
        int frames = 0;
        int running = manage->getRunningPos();
        while (!layer->isPlaybackFinished && frames < maxFrames) {
            harness->step();
            ++frames;
            const int now = manage->getRunningPos();
            if (now != running) {
                if (running >= 0) check(running);
                running = now;
            }
        }
        return frames;
    }
    int playToEnd(BattleLayer* layer) {
        return playToEnd(layer, [](int) {});
    }

    static float timeScale() { return engine::Director::shared()->getScheduler()->getTimeScale(); }

    std::unique_ptr<rqtest::EngineHarness> harness;
    TracingPresentation tracing;
    std::vector<engine::RefPtr<RQEnemy>> enemies;
};

// An enemy the level-1 hero beats, and one it cannot.
inline Values weakEnemy(const std::string& name) {
    return {{"roleName", name}, {"imagePath", "mon1_0.png"}, {"level", "1"}, {"hp", "40"}, {"sp", "20"},
            {"minAttack", "2"}, {"maxAttack", "4"}, {"defend", "0"}, {"dodge", "0"}, {"toughness", "0"},
            {"gold", "10"}, {"exp", "8"}, {"speed", "80"}};
}
inline Values strongEnemy() {
    return {{"roleName", "Stone Golem"}, {"imagePath", "mon4_3.png"}, {"level", "30"}, {"hp", "5000"},
            {"sp", "100"}, {"minAttack", "400"}, {"maxAttack", "500"}, {"defend", "300"}, {"hit", "200"},
            {"gold", "100"}, {"exp", "100"}, {"speed", "300"}, {"monstertype", "2"}};
}

}  // namespace battle_scene_test

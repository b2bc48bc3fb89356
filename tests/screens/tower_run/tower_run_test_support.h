#pragma once

// The tower's test bed: the widgets' one (the headless engine on the shipped content pack, the
// game data with a hero of our choosing, the whole game linked) with the loading hub replaced by a
// router that records each code and goes straight to the tower's destination (any other code
// gets an empty scene), and helpers that read what a frame shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/tower/map_tower_layer.h"
#include "src/screens/tower/tower_routes.h"
#include "src/screens/tower/tower_rules.h"
#include "src/widgets/confirm_layer.h"
#include "tests/widgets/widget_test_support.h"

namespace tower_test {

inline std::vector<int>& loadingCodes() {
    static std::vector<int> codes;
    return codes;
}

inline engine::Scene* routeLoading(int code, RQHero* /*hero*/) {
    loadingCodes().push_back(code);
    engine::Scene* scene = tower::towerLoadingDestination(code);
    return scene ? scene : engine::Scene::create();
}

// The hub that never reaches its destination (the process stops on the loading screen).
inline engine::Scene* recordLoadingOnly(int code, RQHero* /*hero*/) {
    loadingCodes().push_back(code);
    return engine::Scene::create();
}

// Every label text below the node, depth first in child order, joined.
inline std::string textOf(const engine::Node* node) {
    if (!node) return "";
    std::string text;
    if (auto* label = dynamic_cast<const engine::LabelTTF*>(node)) text += label->getString();
    for (const engine::Node* child : node->getChildren()) text += textOf(child);
    return text;
}

class TowerRunTest : public widget_test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        loadingCodes().clear();
        LoadingLayer::setSceneMaker(&routeLoading);
        MapTowerLayer::resetStatics();
        data()->saveEnterTowerTimes(2);
        data()->saveTowerHightestFloor(0);
    }
    void TearDown() override {
        LoadingLayer::setSceneMaker(nullptr);
        MapTowerLayer::resetStatics();
        WidgetTest::TearDown();
    }

    // A hero that beats every floor, or one that loses from floor 2 on.
    RQHero* strongHero() {
        RQHero* hero = makeHero(60);
        hero->extraValue = {200000, 500, 20000, 20000, 300, 5000, 5000, 100, 5000, 100, 1000};
        tower::restoreParty(hero);
        return hero;
    }
    RQHero* weakHero() {
        RQHero* hero = makeHero(1);
        tower::restoreParty(hero);
        return hero;
    }

    // The tower scene of the mode on stage, and its layer.
    MapTowerLayer* openTower(int mode) {
        harness->runScene(MapTowerLayer::scene(mode));
        return towerOnStage();
    }
    MapTowerLayer* towerOnStage() const {
        engine::Scene* running = harness->runningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren()) {
            if (auto* tower = dynamic_cast<MapTowerLayer*>(child)) return tower;
        }
        return nullptr;
    }
    // Lets a scene change through the 0.5 s fade finish.
    void finishSceneChange() { harness->advance(1.2f); }

    // The open confirm box on the node, its text, and a tap on its confirm button.
    static ConfirmLayer* boxOn(engine::Node* node) {
        return node ? dynamic_cast<ConfirmLayer*>(node->getChildByTag(ConfirmLayer::kTag)) : nullptr;
    }
    void confirmBox(engine::Node* owner) {
        ConfirmLayer* box = boxOn(owner);
        ASSERT_NE(box, nullptr);
        harness->tap(centreOf(Utility::getNodeByTag(box, "1,1", 0)));
        harness->advance(0.3f);
    }
    void tapArea(MapTowerLayer* tower, int tag) {
        for (const TouchRect& area : tower->getTouchRects()) {
            if (area.tag != tag) continue;
            harness->tap({area.rect.getMidX(), area.rect.getMidY()});
            harness->advance(0.2f);
            return;
        }
        ADD_FAILURE() << "no touch area " << tag;
    }
    static bool hasArea(const MapTowerLayer* tower, int tag) {
        for (const TouchRect& area : tower->getTouchRects()) {
            if (area.tag == tag) return true;
        }
        return false;
    }
    static engine::Node* frameOf(MapTowerLayer* tower) { return tower ? tower->getChildByTag(MapTowerLayer::kFrameTag) : nullptr; }

    // The save as a restarted process reads it: the store and the game data rebuilt from disk.
    void restart() {
        harness->runScene(engine::Scene::create());
        harness->step();
        RQDataBase::purgeSharedDataBase();
        RQUserDefault::purgeSharedUserDefault();
        ASSERT_EQ(data()->readHero(false), 0);
        ASSERT_NE(data()->getHero(), nullptr);
    }
};

}  // namespace tower_test

#pragma once

// The front screens' test bed: the network tests' bed with the loopback game server (the headless
// engine on the shipped pack, fresh game data, saves and network manager), plus helpers that find
// the screen on the stage and run frames until a scene change has finished.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "src/save/record.h"
#include "src/save/rq_data_base.h"
#include "src/screens/front/front_destinations.h"
#include "src/screens/front/front_switches.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/main_menu_layer.h"
#include "tests/net/net_test_support.h"

namespace front_test {

// The first child of type T of the running scene (past a transition: of the scene it leads to
// once it has finished); null when the stage shows something else.
template <class T>
T* screenOnStage() {
    engine::Scene* running = engine::Director::shared()->getRunningScene();
    if (running == nullptr) return nullptr;
    for (engine::Node* child : running->getChildren()) {
        if (T* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

class FrontTest : public net_test::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        iLanguage = 3;
        g_iPlayVideoState = 0;  // what the launch sets
        iReview = 0;
        resetFrontDestinations();
        MainMenuLayer::setIsInitData(false);
    }
    void TearDown() override {
        resetFrontDestinations();
        MainMenuLayer::setIsInitData(false);
        ServerTest::TearDown();
    }

    // Runs frames until a T is on the stage (real pauses let the loopback server answer).
    template <class T>
    T* until(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        T* found = nullptr;
        stepUntil([&] { return (found = screenOnStage<T>()) != nullptr; }, limit);
        return found;
    }

    // A loading screen for the code on the stage, entered.
    LoadingLayer* startLoading(int code) {
        harness->runScene(LoadingLayer::scene(code, nullptr));
        return screenOnStage<LoadingLayer>();
    }

    static Record serverRecord() { return Record("a_server_android", true); }
};

}  // namespace front_test

#pragma once

// The hub's test bed: the widgets' bed (headless engine on the shipped pack, a hero of our
// choosing) with an empty unlock queue, and helpers that build the hub at a playable level and
// find its layers.

#include <string>

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "src/board/chess_board.h"
#include "src/save/rq_user_default.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/prompt_frame_layer.h"
#include "src/screens/hub/ui_layer.h"
#include "tests/widgets/widget_test_support.h"

namespace hub_test {

class HubTest : public widget_test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        MainMapLayer::clearUnLockQueue();
        RQUserDefault::setStringForKey("unLock", "");
        makeHero(10);
        data()->setTeachRecord(-1);
        data()->setFirstRewardhouse(false);
        data()->savePhysical(100);
    }
    void TearDown() override {
        MainMapLayer::clearUnLockQueue();
        WidgetTest::TearDown();
    }

    // A hub of the mode for a save whose highest playable board is `playable`, on the stage.
    MainMapLayer* openHub(int playable, int mode = 0) {
        ChessBoard::savePlayableMapLevel(playable);
        harness->runScene(MainMapLayer::scene(mode));
        harness->step();
        return hubOnStage();
    }
    static MainMapLayer* hubOnStage() {
        engine::Scene* running = engine::Director::shared()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren()) {
            if (auto* hub = dynamic_cast<MainMapLayer*>(child)) return hub;
        }
        return nullptr;
    }
    static engine::Node* flag(MainMapLayer* hub, int index) { return hub->getMapSprite()->getChildByTag(1000 + index); }
    // Where a point of the map picture (pixels from its lower left) is on the screen.
    static engine::Point onScreen(MainMapLayer* hub, engine::Point onPicture) {
        const engine::Point at = hub->getMapSprite()->getPosition();
        return {at.x + onPicture.x, at.y + onPicture.y};
    }
    static PromptFrameLayer* promptFrame(MainMapLayer* hub) {
        return dynamic_cast<PromptFrameLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag));
    }
    // Taps a flag's centre from the table position and lets the press feedback run.
    void tapMap(MainMapLayer* hub, engine::Point onPicture) {
        harness->tap(onScreen(hub, onPicture));
        harness->advance(0.3f);
    }
};

}  // namespace hub_test

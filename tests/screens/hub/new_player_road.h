#pragma once

// The new player's road from the main menu to the first level's board, as the hub and host tests
// walk it: the menu's start, a hero of the first profession, the main map with the tutorials
// skipped (the base tutorial was completed on this device), the first level's flag, its prompt
// frame and the board.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/core/utility_nodes.h"
#include "src/save/record.h"
#include "src/save/rq_data_base.h"
#include "src/screens/front/create_role_layer.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/prompt_frame_layer.h"
#include "src/screens/tower/prize_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/level_up_panel.h"
#include "tests/screens/front/front_test_support.h"

namespace hub_road {

class NewPlayerRoad : public front_test::FrontTest {
protected:
    using Stage = std::function<void(const char* name)>;

    void SetUp() override {
        FrontTest::SetUp();
        MainMapLayer::clearUnLockQueue();
    }
    void TearDown() override {
        MainMapLayer::clearUnLockQueue();
        ChessBoard::clearSaveEventData();  // the board's process-wide records of the entered map
        FrontTest::TearDown();
    }

    // From the main menu on the stage to the main map, its tutorial skip confirmed; `stage` is
    // told "role_creation" and "main_map" once each screen is up. With takeRewards the skip's
    // level-up panels (and a reward popup) are confirmed as a player would, else they are put away
    // unconfirmed. Null (a failure added) when a screen did not come.
    MainMapLayer* createHeroAndSkipTutorials(const Stage& stage = {}, bool takeRewards = false) {
        harness->tap({480, 130});  // start
        if (until<CreateRoleLayer>() == nullptr) return failed("no role creation");
        harness->advance(0.5f);
        if (stage) stage("role_creation");
        harness->tap({404, 393});  // a slot of profession 0
        harness->advance(0.5f);
        serverRecord().setBoolForKey("isCompleteBaseTeach", true);
        harness->tap({460, 60});  // confirm
        MainMapLayer* hub = until<MainMapLayer>();
        if (hub == nullptr) return failed("no main map");
        harness->step();

        auto* question = dynamic_cast<ConfirmLayer*>(hub->getChildByTag(ConfirmLayer::kTag));
        if (question == nullptr) return failed("no offer to skip the tutorials");
        question->composeSelector();
        harness->advance(0.5f);
        EXPECT_EQ(RQDataBase::sharedDataBase()->getTeachRecord(), -1);
        if (takeRewards) {
            if (!confirmSkipRewards(hub)) return nullptr;
        } else {
            for (engine::Node* child : std::vector<engine::Node*>(hub->getChildren())) {
                if (child->getTag() == RQLevelUpPanel::kTag || child->getTag() == RQLevelUpPanel::kChainedTag) {
                    child->removeFromParent();
                }
            }
        }
        if (stage) stage("main_map");
        return hub;
    }

    // The first level's flag, the enter button of its prompt frame, and the board it leads to.
    ChessBoard* enterFirstLevel(MainMapLayer* hub) {
        const engine::Point at = hub->getMapSprite()->getPosition();
        harness->tap({at.x + 1100, at.y + 456});
        harness->advance(0.3f);
        auto* frame = dynamic_cast<PromptFrameLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag));
        if (frame == nullptr) return failed<ChessBoard>("no prompt frame");
        engine::Node* confirm = harness->findByTagPath("0,2", frame);
        if (confirm == nullptr) return failed<ChessBoard>("no enter button");
        const engine::Rect button = Utility::getNodeTouchRect(confirm);
        harness->tap({button.getMidX(), button.getMidY()});
        return until<ChessBoard>();
    }

private:
    // The level-up panels of the skip's experience, then its reward popup when one comes.
    bool confirmSkipRewards(MainMapLayer* hub) {
        int panels = 0;
        for (; panels < 10; ++panels) {
            engine::Node* panel = hub->getChildByTag(RQLevelUpPanel::kChainedTag);
            if (panel == nullptr) panel = hub->getChildByTag(RQLevelUpPanel::kTag);
            if (panel == nullptr) break;
            harness->advance(1.0f);
            const engine::Rect button =
                Utility::getNodeTouchRect(static_cast<RQLevelUpPanel*>(panel)->getConfirmButton());
            harness->tap({button.getMidX(), button.getMidY()});
            harness->advance(0.5f);
        }
        if (panels == 0) {
            ADD_FAILURE() << "no level-up after the skip";  // a new hero levels up on its experience
            return false;
        }
        for (engine::Node* child : hub->getChildren()) {
            if (auto* prize = dynamic_cast<PrizeLayer*>(child)) {
                harness->advance(0.5f);
                prize->hadleConfirm();
                harness->advance(0.5f);
                break;
            }
        }
        return true;
    }

    template <class T = MainMapLayer>
    static T* failed(const char* what) {
        ADD_FAILURE() << what;
        return nullptr;
    }
};

}  // namespace hub_road

// The new player's road to the first board: splash, menu, role creation, the hub with the
// tutorials skipped (the base tutorial was completed on this device), the first level's flag,
// its prompt frame and the board.

#include <gtest/gtest.h>

#include "src/board/chess_board.h"
#include "src/core/utility_nodes.h"
#include "src/save/record.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/create_role_layer.h"
#include "src/screens/front/play_fake_screen.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/prompt_frame_layer.h"
#include "src/widgets/confirm_layer.h"
#include "tests/screens/front/front_test_support.h"

namespace {

using front_test::FrontTest;
using front_test::screenOnStage;

class NewPlayerRoadTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        MainMapLayer::clearUnLockQueue();
    }
    void TearDown() override {
        MainMapLayer::clearUnLockQueue();
        ChessBoard::clearSaveEventData();  // the board's process-wide records of the entered map
        FrontTest::TearDown();
    }
};

TEST_F(NewPlayerRoadTest, ACreatedHeroReachesTheMapTapsTheFirstLevelAndEntersItsBoard) {
    harness->runScene(PlayFakeScreen::scene());
    ASSERT_NE(until<MainMenuLayer>(), nullptr);
    harness->advance(0.1f);
    harness->tap({480, 130});  // start
    ASSERT_NE(until<CreateRoleLayer>(), nullptr);
    harness->tap({404, 393});  // a slot of profession 0
    harness->advance(0.5f);
    serverRecord().setBoolForKey("isCompleteBaseTeach", true);
    harness->tap({460, 60});  // confirm
    MainMapLayer* hub = until<MainMapLayer>();
    ASSERT_NE(hub, nullptr);
    harness->step();

    // The base tutorial was completed on this device: the hub asks to skip the tutorials.
    auto* question = dynamic_cast<ConfirmLayer*>(hub->getChildByTag(ConfirmLayer::kTag));
    ASSERT_NE(question, nullptr);
    question->composeSelector();
    harness->advance(0.5f);
    EXPECT_EQ(RQDataBase::sharedDataBase()->getTeachRecord(), -1);
    for (engine::Node* child : std::vector<engine::Node*>(hub->getChildren())) {
        if (child->getTag() == 100103 || child->getTag() == 50000) child->removeFromParent();
    }
    const int stamina = RQUserDefault::getIntegerForKey("physical");

    const engine::Point at = hub->getMapSprite()->getPosition();
    harness->tap({at.x + 1100, at.y + 456});  // the first level's flag
    harness->advance(0.3f);
    auto* frame = dynamic_cast<PromptFrameLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag));
    ASSERT_NE(frame, nullptr);
    engine::Node* confirm = harness->findByTagPath("0,2", frame);
    ASSERT_NE(confirm, nullptr);
    const engine::Rect button = Utility::getNodeTouchRect(confirm);
    harness->tap({button.getMidX(), button.getMidY()});
    ChessBoard* board = until<ChessBoard>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(MainMapLayer::getEnterLevel(), 1);
    EXPECT_EQ(RQUserDefault::getIntegerForKey("physical"), stamina - 3);
}

}  // namespace

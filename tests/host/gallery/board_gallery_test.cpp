// The gallery of the dice board for a hero at the top of the game: its money plate and tool bar
// with the largest figures, the four tool dialogs (control dice, blessing, recover, last-boss die)
// and a lottery of every kind, each dealt and then opened, the try-again lottery of a lost fight
// among them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/core/utility_nodes.h"
#include "src/screens/town/lottery_sys_layer.h"
#include "tests/board/board_test_support.h"
#include "tests/host/gallery/gallery_bed.h"

namespace {

using gallery::onStage;

class BoardGallery : public gallery::GalleryTest {
protected:
    // The first level's board entered by a hero who has played up to the sea, ready to roll.
    ChessBoard* enterBoard() {
        richHero();
        ChessBoard::savePlayableMapLevel(18);
        harness->runScene(ChessBoard::sceneWithLevel(1));
        harness->advance(1.0f);
        ChessBoard* board = front_test::screenOnStage<ChessBoard>();
        if (board == nullptr || board->boardUI == nullptr) return nullptr;
        stepUntil([&] { return board->getIsCanShake(); });
        return board;
    }

    // Whether the ribbon in the frame's top-left corner leaves the first card, its glow and its
    // button clear.
    void expectRibbonClearOfTheFirstCard(LotterySysLayer* lottery, const std::string& name) {
        engine::Node* root = Utility::getNodeByTag(lottery->getContainer(), "100,0", 0);
        engine::Node* card = Utility::getNodeByTag(lottery->getContainer(), "100,0,1", 0);
        ASSERT_TRUE(root != nullptr && card != nullptr) << name;
        engine::Node* ribbon = nullptr;  // the one sprite the script does not tag
        for (engine::Node* child : root->getChildren()) {
            if (child->getTag() == -1 && dynamic_cast<engine::Sprite*>(child) != nullptr) ribbon = child;
        }
        ASSERT_NE(ribbon, nullptr) << name;
        EXPECT_EQ(overlapOf(ribbon, card), 0.0) << name << ": the ribbon hangs over the first card";
    }

    // How far (points) a general button's caption stands off the middle of the button's face, read
    // from the picture drawn without the caption: along the button's middle column the face runs
    // from the largest rise in brightness in its upper half to the largest fall, its darker lip.
    float captionOffFace(engine::Sprite* button) {
        auto* caption = button ? button->getChildByTag(0) : nullptr;
        if (caption == nullptr) return 1e9f;
        const engine::Rect drawn = worldRectOf(*button), words = worldRectOf(*caption);
        caption->setVisible(false);
        const engine::RefPtr<engine::Image> picture =
            screen_layout::drawStage(*shots, *engine::Director::shared()->getRunningScene(), {960, 640});
        caption->setVisible(true);
        const int x = static_cast<int>(drawn.getMidX()), top = static_cast<int>(640 - drawn.getMaxY());
        const int bottom = static_cast<int>(640 - drawn.getMinY());
        const auto brightness = [&](int y) {
            const unsigned char* p = picture->getData() + (std::size_t(y) * picture->getWidth() + x) * picture->bytesPerPixel();
            return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
        };
        int faceTop = top, edge = bottom;
        float largestRise = 0, largestFall = 0;
        for (int y = top + 1; y < bottom - 1; ++y) {
            const float change = brightness(y + 1) - brightness(y - 1);
            if (y < (top + bottom) / 2 && change > largestRise) {
                largestRise = change;
                faceTop = y;
            }
            if (y > top + 3 && -change > largestFall) {
                largestFall = -change;
                edge = y;
            }
        }
        return std::abs((640 - words.getMidY()) - (faceTop + edge) / 2.0f);
    }
};

TEST_F(BoardGallery, TheFourToolDialogs) {
    ChessBoard* board = enterBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->getIsCanShake());
    ChessBoardUI* ui = board->boardUI;
    // The largest money figures stand clear of the coin and gem pictures beside them, and the
    // control dice's count of 999 stays on its badge.
    const auto at = [&](const char* path) {
        engine::Node* node = Utility::getNodeByTag(ui, path, 0);
        EXPECT_NE(node, nullptr) << path;
        return node ? worldRectOf(*node) : engine::Rect{};
    };
    const engine::Rect coin = at("1002"), gold = at("1001"), gem = at("1003"), diamonds = at("1000");
    EXPECT_GE(gold.getMinX(), coin.getMaxX()) << "the gold figure runs over its coin";
    EXPECT_LE(gold.getMaxX(), gem.getMinX()) << "the gold figure runs over the diamonds' gem";
    EXPECT_GE(diamonds.getMinX(), gem.getMaxX()) << "the diamond figure runs over its gem";
    EXPECT_LE(diamonds.getMaxX(), at("1004").getMaxX()) << "the diamond figure runs off the money plate";
    const engine::Rect badge = at("0,5,11");
    const engine::Rect count = at("0,5,11,1");
    EXPECT_TRUE(badge.getMinX() <= count.getMinX() && count.getMaxX() <= badge.getMaxX())
        << "the control dice's count at x " << count.getMinX() << " to " << count.getMaxX() << " off its badge at "
        << badge.getMinX() << " to " << badge.getMaxX();
    // The hero's frame: the experience figures stand clear of the SP bar above them, and the level
    // badge clear of the head.
    engine::Node* heroFrame = Utility::getNodeByTag(ui, std::vector<int>{ChessBoardUI::kMercenaryPaneTag, ChessBoardUI::kHeroFrameTag}, 0);
    ASSERT_NE(heroFrame, nullptr);
    engine::Node* expFigures = Utility::getNodeByTag(heroFrame, "2,7", 0);
    engine::Node* spFrame = Utility::getNodeByTag(heroFrame, "1,1", 0);
    ASSERT_TRUE(expFigures && spFrame);
    const engine::Rect figures = worldRectOf(*expFigures), sp = worldRectOf(*spFrame);
    EXPECT_FALSE(figures.intersectsRect(sp)) << "the experience figures at y " << figures.getMinY() << " to " << figures.getMaxY()
                                             << " run over the SP bar at y " << sp.getMinY() << " to " << sp.getMaxY();
    EXPECT_EQ(overlapOf(heroFrame->getChildByTag(100), heroFrame->getChildByTag(10)), 0.0) << "the \"Lv.\" badge grazes the head";
    ui->createUseTool_controlDice();
    harness->advance(0.3f);
    shoot<ChessBoardUI>("board_control_dice");
    ui->removeControlDiceLayer();
    ui->createUseTool_blessing();
    harness->advance(0.3f);
    shoot<ChessBoardUI>("board_blessing");
    ui->removeBlessingLayer();
    ui->createUseTool_recover();
    harness->advance(0.3f);
    shoot<ChessBoardUI>("board_recover");
    ui->removeRecoverLayer();
    ui->createUseTool_LastBossDice();
    harness->advance(0.3f);
    shoot<ChessBoardUI>("board_last_boss_die");
    ui->removeLastBossDiceLayer();
}

TEST_F(BoardGallery, ALotteryOfEveryKind) {
    ChessBoard* board = enterBoard();
    ASSERT_NE(board, nullptr);
    for (int type : {0, 1, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(type);
        board->createLotteryUI(type, true, true);
        harness->advance(1.0f);
        auto* lottery = onStage<LotterySysLayer>();
        ASSERT_NE(lottery, nullptr);
        // The gold and diamond lines an event brings, up to the largest prizes they may carry.
        if (type == 0) lottery->decodeLotteryData({"{5000,30,0}", "{2000,40,0}", "{800,30,0}"});
        if (type == 1) lottery->decodeLotteryData({"{30,20,0}", "{10,40,0}", "{5,40,0}"});
        // A tool event's lines name tools 1 to 7, as the board hands them over after building the lottery.
        if (type == 4) lottery->decodeLotteryData({"{1,20,0}", "{3,20,0}", "{5,20,0}", "{6,20,0}", "{7,20,0}"});
        const std::string name = "lottery_kind_" + std::to_string(type);
        shoot<LotterySysLayer>(name);
        if (type != 7) expectRibbonClearOfTheFirstCard(lottery, name);
        if (type == 7) {
            // The disabled buttons' captions stand on the middle of the buttons' faces.
            EXPECT_LE(captionOffFace(lottery->getResetButton()), 2.0f) << "the reset caption off its button's face";
            EXPECT_LE(captionOffFace(lottery->getStartButton()), 2.0f) << "the fight caption off its button's face";
        }
        lottery->pressCard(0);
        harness->advance(1.0f);
        shoot<LotterySysLayer>(name + "_opened");
        if (type != 7) expectRibbonClearOfTheFirstCard(lottery, name + "_opened");
        lottery->removeFromParent();
        harness->step();
    }
}

}  // namespace

// Every square of every shipped board can be dragged to a place of the window that no plate of the
// board's interface covers (the money plate, the tool bar, the log panel, the roll and menu
// buttons, the team frames along the top), with the log panel folded and unfolded: the camera's
// limits, the map's margins and the plates' sizes decide it together.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "engine/scene/colorable.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/board/log_output_layer.h"
#include "src/core/clip_layer.h"
#include "src/core/utility_nodes.h"
#include "src/core/shared_constants.h"
#include "src/model/hero.h"
#include "src/presentation/rq_map.h"
#include "tests/board/board_test_support.h"

namespace {

using board_test::BoardTest;
using engine::Rect;

bool hasArea(const Rect& r) { return r.size.width > 0 && r.size.height > 0; }

Rect overlap(const Rect& a, const Rect& b) {
    const float left = std::max(a.getMinX(), b.getMinX());
    const float bottom = std::max(a.getMinY(), b.getMinY());
    const float right = std::min(a.getMaxX(), b.getMaxX());
    const float top = std::min(a.getMaxY(), b.getMaxY());
    if (right <= left || top <= bottom) return {};
    return {left, bottom, right - left, top - bottom};
}

// What the interface draws, in window points, cut by the clip windows it is drawn through.
void collectPlates(engine::Node* node, Rect clip, std::vector<Rect>& plates) {
    if (node == nullptr || !node->isVisible()) return;
    if (auto* clipping = dynamic_cast<ClipLayer*>(node)) clip = overlap(clip, clipping->getRect());
    const bool drawn = dynamic_cast<engine::Sprite*>(node) != nullptr || dynamic_cast<engine::LayerColor*>(node) != nullptr ||
                       dynamic_cast<engine::LabelTTF*>(node) != nullptr;
    const auto* colourable = dynamic_cast<const engine::Colorable*>(node);
    if (drawn && (colourable == nullptr || colourable->getOpacity() > 0)) {
        const Rect on = overlap(Utility::getNodeTouchRect(node), clip);
        if (hasArea(on)) plates.push_back(on);
    }
    for (engine::Node* child : node->getChildren()) collectPlates(child, clip, plates);
}

struct Span {
    float low;
    float high;
};

// Whether a w x h square with its origin somewhere in the box lies clear of every plate. If any
// clear place exists, the lowest, leftmost one has its x at the box's left edge or a plate's right
// edge and its y at the box's bottom or a plate's top, so those are the places to try.
bool clearPlaceExists(Span xs, Span ys, float w, float h, const std::vector<Rect>& plates) {
    if (xs.low > xs.high || ys.low > ys.high) return false;
    std::vector<float> candidatesX{xs.low};
    std::vector<float> candidatesY{ys.low};
    for (const Rect& plate : plates) {
        if (plate.getMaxX() >= xs.low && plate.getMaxX() <= xs.high) candidatesX.push_back(plate.getMaxX());
        if (plate.getMaxY() >= ys.low && plate.getMaxY() <= ys.high) candidatesY.push_back(plate.getMaxY());
    }
    for (float x : candidatesX) {
        for (float y : candidatesY) {
            const bool covered = std::any_of(plates.begin(), plates.end(), [&](const Rect& p) {
                return x < p.getMaxX() && x + w > p.getMinX() && y < p.getMaxY() && y + h > p.getMinY();
            });
            if (!covered) return true;
        }
    }
    return false;
}

class BoardSquareReach : public BoardTest {
protected:
    // The squares of the board that cannot be brought clear of the interface, as "(column,row)".
    std::string unreachableSquares(ChessBoard* board) {
        std::vector<Rect> plates;
        collectPlates(board->boardUI, {0, 0, 960, 640}, plates);
        const MapData& map = *board->mapData;
        const engine::Size window = board->screenSize;
        // How far the camera lets the map go either way.
        board->mapLayer->setPositionInPixels({-1e6f, -1e6f});
        board->resetCamerePosition();
        const engine::Point lowest = board->mapLayer->getPositionInPixels();
        board->mapLayer->setPositionInPixels({1e6f, 1e6f});
        board->resetCamerePosition();
        const engine::Point highest = board->mapLayer->getPositionInPixels();
        std::ostringstream out;
        for (std::size_t i = 0; i < map.wayPointCount(); ++i) {
            const MapWalkWayObject* way = map.wayPointAt(i);
            const engine::Node* square = board->mapLayer->getChildByTag(ChessBoard::kWayPointLayerTag)->getChildByTag(way->tag);
            if (square == nullptr) {
                out << " no square for tag " << way->tag;
                continue;
            }
            const Rect onMap = square->boundingBox();
            // Where on the window the square's origin can be brought, wholly inside it.
            const Span xs{std::max(onMap.getMinX() + lowest.x, 0.0f), std::min(onMap.getMinX() + highest.x, window.width - onMap.size.width)};
            const Span ys{std::max(onMap.getMinY() + lowest.y, 0.0f), std::min(onMap.getMinY() + highest.y, window.height - onMap.size.height)};
            if (!clearPlaceExists(xs, ys, onMap.size.width, onMap.size.height, plates)) {
                out << " (" << way->curPoint.x << "," << way->curPoint.y << ")";
            }
        }
        return out.str();
    }

    void checkEveryBoard(const char* team) {
        for (int level = 1; level <= static_cast<int>(boardMapNames().size()); ++level) {
            ChessBoard* board = openLevel(level);
            ASSERT_NE(board, nullptr) << level;
            LogOutputLayer* log = board->boardUI->logOutputLayer;
            ASSERT_NE(log, nullptr);
            for (bool unfolded : {false, true}) {
                log->setLogExtend(unfolded);
                EXPECT_EQ(unreachableSquares(board), "") << "board " << level << " (" << board->mapData->name << "), " << team
                                                         << ", log " << (unfolded ? "unfolded" : "folded")
                                                         << ": squares always under the interface";
            }
        }
    }

    // Two mercenaries in the team, so the interface shows three smaller frames in a row.
    static void hireTwo() {
        RQHero* player = RQDataBase::sharedDataBase()->getHero();
        for (int i = 1; i <= 2; ++i) {
            auto* mercenary = new RQHero(i % 2, "Mer" + std::to_string(i), i, 1);
            player->addMercenary(mercenary);
            mercenary->release();
            player->getTeamList()[static_cast<std::size_t>(i)] = Teammate{i - 1, mercenary};
        }
        player->getTeamOrder() = {0, 1, 2};
    }
};

// Every board of the list with the log folded and unfolded.
TEST_F(BoardSquareReach, EverySquareOfEveryBoardCanBeDraggedClearOfTheInterfaceOfTheHeroAlone) { checkEveryBoard("the hero alone"); }

TEST_F(BoardSquareReach, EverySquareOfEveryBoardCanBeDraggedClearOfTheInterfaceOfATeamOfThree) {
    hireTwo();
    checkEveryBoard("a team of three");
}

}  // namespace

/*
 * Drives an RQListWidget with simulated touches and checks where its cells stand, which one a tap
 * finds, and how the content scrolls. The fixture builds the list, keeps its cells in the order
 * they were added and works out screen points from the grid. A touch sent through the harness
 * reaches the list, which calls back into the cell, and the cell logs the call. Tests compare that
 * log, the selection and the content layer's height with worked numbers. Callers of makeList must
 * do so before using at() or contentY(), since both read the list it stores.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/director/touch_dispatcher.h"
#include "engine/scene/sprite.h"
#include "src/core/game_tools_values.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/prompt_handler.h"
#include "tests/support/engine_harness.h"
#include "widget_doubles.h"

namespace {

// Records what the list tells it.
class Cell : public RQListItem {
public:
    Cell() : RQListItem(0, 0, 100, 50) {}
    void touchBeganCallBack(engine::Point) override { events.push_back("began"); }
    void touchEndedCallBack(engine::Point) override {
        events.push_back("tap");
        // The tap is logged before the removal because removeItem may end the cell's life, so no
        // member may be used after this call.
        if (removeOnTap) getParentListWidget()->removeItem(this);
    }
    // Calls the base first and logs afterwards, so the list's own selection work still happens.
    // The two touch callbacks and drawInfoPanel replace the base version and only log.
    void select() override {
        RQListItem::select();
        events.push_back("select");
    }
    void unSelect() override {
        RQListItem::unSelect();
        events.push_back("unselect");
    }
    void drawInfoPanel() override { events.push_back("info"); }
    std::vector<std::string> events;
    bool removeOnTap = false;
};

class GridList : public ::testing::Test {
protected:
    // A 300 x 200 view of 100 x 50 cells (three columns) at (100, 100): the content's origin, the
    // view's top-left corner, is at (100, 300).
    RQListWidget* makeList(int cells, int viewWidth = 300, bool outside = false) {
        list_ = RQListWidget::listWidgetWithWidthHeight(viewWidth, 200, 100, 50, outside, -3);
        for (int i = 0; i < cells; ++i) {
            auto* cell = new Cell();
            // Kept in the order of adding and never updated on removal: after removeItem(3), list
            // index 3 holds cells_[4]. Don't follow the pointer of a cell the list has let go.
            cells_.push_back(cell);
            list_->addItem(cell);
        }
        list_->setPosition(100, 100);
        screen_->addChild(list_);
        harness_.step(0);
        return list_;
    }
    // The centre of cell i's grid place on the screen while the content is at the top.
    engine::Point at(int index) {
        // The remainder gives the column and the integer quotient the row. In three columns, index
        // 4 is column 1 and row 1, so the point is (100 + 50 + 100, 300 - 25 - 50) = (250, 225).
        // Once the content has scrolled, another cell stands there.
        return {100 + 50.0f + 100.0f * static_cast<float>(index % list_->columnCount),
                300 - 25.0f - 50.0f * static_cast<float>(index / list_->columnCount)};
    }
    // Starts at 200, the view's height, and grows as the content is pushed up; with 500 of content
    // it ends at 500.
    float contentY() { return list_->contentLayer->getPositionInPixels().y; }

    rqtest::EngineHarness harness_;
    // Members are initialised in the order they are declared, so harness_ has to stay above this
    // line, which uses it.
    engine::Layer* screen_ = widgettest::runScreen(harness_);
    RQListWidget* list_ = nullptr;
    std::vector<Cell*> cells_;
};

TEST_F(GridList, CellsStandInTheGrid) {
    // Positions are cell centres measured from the content's top-left corner, with y going down
    // into the negative. Index 4 in three columns is column 1, row 1: x = 50 + 100 = 150 and y =
    // -25 - 50 = -75.
    struct Case {
        int viewWidth, index;
        engine::Point position;
    } cases[] = {
        {300, 0, {50, -25}}, {300, 2, {250, -25}}, {300, 3, {50, -75}}, {300, 4, {150, -75}},
        {50, 0, {50, -25}},  {50, 1, {50, -75}},  // narrower than one cell: still one column
    };
    for (const Case& c : cases) {
        RQListWidget* list = RQListWidget::listWidgetWithWidthHeight(c.viewWidth, 200, 100, 50, false, -3);
        // Adds just enough cells for the wanted index to exist, so the checked cell is the last
        // one. The list is never put on the screen: the places must be right straight after
        // addItem, without a frame.
        for (int i = 0; i <= c.index; ++i) list->addItem(new Cell());
        EXPECT_EQ(list->getListItem(c.index)->getPositionInPixels(), c.position) << c.viewWidth << "/" << c.index;
        // getItem is asked in points while the table holds pixels, hence the conversion.
        EXPECT_EQ(list->getItem(GameTools::RQ_POINT_PIXELS_TO_POINTS(c.position)), list->getListItem(c.index));
        // The width counts 8 more than the view, while the height is the view's own.
        EXPECT_EQ(list->getWidth(), c.viewWidth + 8);
        EXPECT_EQ(list->getHeight(), 200);
    }
}

// Taps on a 250-wide view of two columns and three rows (five cells): a point on the edge between
// two cells belongs to the later one, cells touch with no gap between rows, and the 50 points
// right of the last column (the leftover width and the scroll bar's strip) hold no cell.
TEST_F(GridList, TapsFindTheCellByItsGridPlaceUpToEveryEdge) {
    makeList(5, 250);  // content origin (the view's top-left corner) at (100, 300)
    ASSERT_EQ(list_->columnCount, 2);
    struct Case {
        const char* name;
        engine::Point tap;  // screen points
        int cell;           // -1: none
    };
    // Each expected cell follows from the distance to the content's origin. The tap at (200, 250)
    // is 100 to the right and 50 down, so column 100 / 100 = 1, row 50 / 50 = 1 and index 1 * 2 +
    // 1 = 3. The tap at (250, 175) gives column 1, row 2 and index 5, which five cells don't have.
    const Case cases[] = {
        {"centre of cell 0", {150, 275}, 0},
        {"the view's left edge", {100, 280}, 0},
        {"just left of the edge between the columns", {199.5f, 275}, 0},
        {"on the edge between the columns", {200, 275}, 1},
        {"just inside the last column's right edge", {299.5f, 275}, 1},
        {"on the last column's right edge", {300, 275}, -1},
        {"the leftover width right of the columns", {330, 275}, -1},
        {"the scroll bar's strip", {354, 260}, -1},
        {"just above the edge between rows 0 and 1", {150, 250.5f}, 0},
        {"on the edge between rows 0 and 1", {150, 250}, 2},
        {"on the corner of four cells", {200, 250}, 3},
        {"on the edge between rows 1 and 2", {150, 200}, 4},
        {"the last row's empty place", {250, 175}, -1},
        {"below the last row", {150, 149.5f}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The logs are emptied for each case; a "tap" left from an earlier one would otherwise
        // count again.
        for (Cell* cell : cells_) cell->events.clear();
        harness_.touchDown(c.tap);
        harness_.touchUp(c.tap);
        RQListItem* expected = c.cell < 0 ? nullptr : cells_[static_cast<std::size_t>(c.cell)];
        EXPECT_EQ(list_->getSelectItem(), expected);
        for (Cell* cell : cells_) {
            const bool tapped = std::find(cell->events.begin(), cell->events.end(), "tap") != cell->events.end();
            // With no expected cell the right side is false for each cell, so this also proves
            // that nobody was tapped.
            EXPECT_EQ(tapped, cell == expected);
        }
    }
}

// The allowance holds for each axis on its own: {10, 10} is about 14 away in a straight line and
// still taps, while 11 along one axis doesn't.
TEST_F(GridList, ATapMayWanderTenPointsButNotEleven) {
    makeList(3);
    struct Case {
        engine::Point offset;
        bool taps;
    } cases[] = {{{10, 10}, true}, {{-10, 0}, true}, {{11, 0}, false}, {{0, -11}, false}};
    for (const Case& c : cases) {
        cells_[1]->events.clear();
        const engine::Point down = at(1);
        harness_.touchDown(down);
        harness_.touchUp({down.x + c.offset.x, down.y + c.offset.y});
        // The touch down leaves entries of its own, so only a log that ends in "tap" counts. The
        // empty check comes first because back() needs an entry.
        const bool tapped = !cells_[1]->events.empty() && cells_[1]->events.back() == "tap";
        EXPECT_EQ(tapped, c.taps) << c.offset.x << "," << c.offset.y;
    }
    // Away and back: the cell under the end point is tapped.
    cells_[2]->events.clear();
    harness_.touchDown(at(1));
    harness_.touchMove({at(1).x, at(1).y + 40});
    // Cell 2's centre is at x = 350, so the finger lifts at 255, only 5 from where it went down
    // and inside cell 1, which spans 200 to 300. The 40 points travelled in between don't cancel
    // the tap.
    harness_.touchUp({at(2).x - 95, at(2).y});
    EXPECT_TRUE(cells_[2]->events.empty());
    EXPECT_EQ(cells_[1]->events.back(), "tap");
}

TEST_F(GridList, DragsStopAtTheEndsAndMoveTheBar) {
    makeList(30);  // ten rows of 50: content height 500 in a 200 view
    ASSERT_TRUE(list_->scrollBar->isVisible());
    // The bar takes the same share of the view as the view takes of the content: 200 * 200 / 500 =
    // 80.
    EXPECT_EQ(list_->scrollBar->getContentSizeInPixels().height, 200 * 200 / 500);

    harness_.touchDown({200, 250});
    harness_.touchMove({200, 258});  // within the first 10 points: nothing moves
    EXPECT_EQ(contentY(), 200);
    harness_.touchMove({200, 290});
    EXPECT_EQ(contentY(), 232);  // only this move's own 32 points
    // The division is done in integers: 32 * 200 / 500 is 12, not 12.8, so the bar is expected at
    // 188. It goes down while the content goes up.
    EXPECT_EQ(list_->scrollBar->getPositionInPixels().y, 200 - 32 * 200 / 500);
    // Far more than the 300 points of travel there are, so the content must stop at its own
    // height, 500. The next move does the same at the top.
    harness_.touchMove({200, 1200});
    EXPECT_EQ(contentY(), 500);
    harness_.touchMove({200, -2000});
    EXPECT_EQ(contentY(), 200);
    harness_.touchUp({200, -2000});
    // Lifting after a drag is no tap, so no index is remembered.
    EXPECT_EQ(list_->lastTapIndex, -1);
}

TEST_F(GridList, AListThatFitsNeverScrolls) {
    makeList(6);
    EXPECT_FALSE(list_->scrollBar->isVisible());
    // Six cells make two rows, 100 high in a view of 200. The drag is 150 long, well past the ten
    // points of slack, so only the missing overflow can hold the content still.
    harness_.drag({200, 250}, {200, 400});
    EXPECT_EQ(contentY(), 200);
    EXPECT_FALSE(list_->scrollBar->isVisible());
}

// Claims every touch it is offered.
class Probe : public engine::TargetedTouchDelegate {
public:
    // Returning true claims the touch. The tests register the probe at 10, behind the list, so
    // began counts the touches the list let through.
    bool ccTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

TEST_F(GridList, EmptySpaceClearsTheSelectionAndIsStillSwallowed) {
    makeList(2);
    Probe probe;
    harness_.director()->getTouchDispatcher()->addTargetedDelegate(&probe, 10, true);
    harness_.tap(at(0));
    EXPECT_EQ(list_->getSelectItem(), cells_[0]);
    EXPECT_EQ(cells_[0]->events, (std::vector<std::string>{"began", "select", "tap"}));
    harness_.tap({250, 150});  // below the last cell, inside the view
    EXPECT_EQ(list_->getSelectItem(), nullptr);
    EXPECT_EQ(cells_[0]->events.back(), "unselect");
    // The view ends at x = 400 and the strip adds 8 points, so 405 still belongs to the list.
    harness_.tap({405, 150});  // the scroll bar's strip
    EXPECT_EQ(probe.began, 0);
    harness_.tap({50, 50});  // outside the view
    EXPECT_EQ(probe.began, 1);
    // The probe lives on the stack and the dispatcher knows its address, so it must be taken out
    // before the test returns.
    harness_.director()->getTouchDispatcher()->removeDelegate(&probe);
}

TEST_F(GridList, AnOutsideTouchListLetsTheScreenDriveIt) {
    makeList(2, 300, true);
    Probe probe;
    harness_.director()->getTouchDispatcher()->addTargetedDelegate(&probe, 10, true);
    harness_.tap(at(1));
    // The same probe that stayed at 0 behind an ordinary list now gets the touch, though the list
    // has seen it too and selected its cell.
    EXPECT_EQ(probe.began, 1);
    EXPECT_EQ(list_->getSelectItem(), cells_[1]);
    EXPECT_EQ(cells_[1]->events, (std::vector<std::string>{"began", "select"}));  // no tap: the screen has it
    harness_.director()->getTouchDispatcher()->removeDelegate(&probe);
}

TEST_F(GridList, RemovingACellSlidesTheOthersUp) {
    makeList(6, 200);  // two columns
    list_->removeItem(3);
    // The cells slide to their new places over time, so positions are read only after the movement
    // has had 0.2 seconds. Cell 4 takes index 3, which is column 1 and row 1, hence (150, -75).
    harness_.advance(0.2f);
    ASSERT_EQ(list_->getListSize(), 5);
    EXPECT_EQ(list_->getListItem(3), cells_[4]);
    EXPECT_EQ(cells_[4]->getPositionInPixels(), (engine::Point{150, -75}));
    EXPECT_EQ(cells_[5]->getPositionInPixels(), (engine::Point{50, -125}));
    EXPECT_EQ(list_->getItem(list_->conventToPanel({250, 175})), nullptr);  // where cell 5 stood
    // An index past the end is ignored and the size stays as it was.
    list_->removeItem(9);
    EXPECT_EQ(list_->getListSize(), 5);
}

TEST_F(GridList, RemovingAllCellsGoesBackToTheTop) {
    makeList(30);
    harness_.drag({200, 150}, {200, 400});
    ASSERT_GT(contentY(), 200);
    // The content has scrolled, so this isn't cell 0 but whichever cell now stands at that point.
    // Any selected cell will do, as the aim is to see removeAllItems clear it.
    harness_.tap(at(0));
    list_->removeAllItems();
    EXPECT_EQ(contentY(), 200);
    EXPECT_EQ(list_->getSelectItem(), nullptr);
    EXPECT_FALSE(list_->scrollBar->isVisible());
}

TEST_F(GridList, SetFirTouchSelectsTheFirstCell) {
    makeList(0);
    list_->setFirTouch();
    EXPECT_EQ(list_->getSelectItem(), nullptr);
    // Cell 2 stands in the third row with one column and at the end of the first row with three,
    // so the selection jumps back from both directions.
    for (int columns : {1, 3}) {
        screen_->removeAllChildren();
        // makeList appends to cells_, so without this cells_[0] would still be the first round's
        // cell.
        cells_.clear();
        makeList(4, columns * 100);
        harness_.tap(at(2));
        list_->setFirTouch();
        EXPECT_EQ(list_->getSelectItem(), cells_[0]);
        EXPECT_EQ(cells_[2]->events.back(), "unselect");
        // The log has "info" but no "tap": the cell is selected and draws its panel without its
        // tap action running.
        EXPECT_EQ(cells_[0]->events, (std::vector<std::string>{"began", "select", "info"}));
    }
}

TEST_F(GridList, TaggedCellsTagTheContentLayer) {
    makeList(0);
    list_->addItem(new Cell(), 77);
    // Adding with a tag marks two nodes: the cell gets the given 77 and the content layer gets
    // 10000.
    EXPECT_EQ(list_->contentLayer->getTag(), 10000);
    EXPECT_EQ(list_->getListItem(0)->getTag(), 77);
    EXPECT_EQ(list_->getItemIndex(nullptr), -1);
}

TEST_F(GridList, ACellMayRemoveItselfWhenTapped) {
    makeList(2);
    cells_[0]->removeOnTap = true;
    // The cell leaves the list while the list is still handing it the touch. The list must finish
    // that touch without using the cell again, and the other cell then moves up to index 0.
    harness_.tap(at(0));
    EXPECT_EQ(list_->getListSize(), 1);
    harness_.advance(0.2f);
    EXPECT_EQ(list_->getListItem(0)->getPositionInPixels(), (engine::Point{50, -25}));
}

class CountingHandler : public IPromptHandler {
public:
    int execute(void* sender) override {
        senders.push_back(sender);
        return 1;
    }
    std::vector<void*> senders;
};

TEST_F(GridList, ATouchCellHandsItsTapsToItsHandler) {
    makeList(0);
    // The handler is a local variable, so the cell may only borrow it. A cell that deleted its
    // handler, as the prompt dialogs do, would break here.
    CountingHandler handler;
    engine::Sprite* content = engine::Sprite::create();
    auto* cell = new RQTouchListItem(content, &handler);
    list_->addItem(cell);
    harness_.tap(at(0));
    EXPECT_EQ(handler.senders, (std::vector<void*>{cell}));
}

}  // namespace

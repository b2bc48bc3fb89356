#pragma once

// MapTavernTaskLayer: the tavern's task board. It shows the tavern's offer (at most five rows),
// the selected task's details, and buttons to accept or give up, to complete an accepted task at
// once for 20 diamonds or take a finished task's reward, and to draw a new offer early (a refresh
// card, else 5 diamonds). The offer is renewed every hour; accepted tasks and the arena, gift-pack
// and tower tasks survive a renewal. The hero's task page (TaskLayer) derives from it.
//
// Node paths from the board: 10 the root; "10,1,0" the anchor P; "10,1,33" the accept button,
// "10,1,39" the complete button, "10,1,40,0" the refresh label. Children of the root: 20000 + i
// the rows, 10000 the countdown, 10001 the highlight, 10002 the day counter, 10003 the details.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/resources/text_layout.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"
#include "src/screens/tower/end_callback.h"

class ChessBoard;
class RQTask;

class MapTavernTaskLayer : public engine::Layer {
public:
    static constexpr int kRootTag = 10;
    static constexpr int kCountdownTag = 10000;
    static constexpr int kHighlightTag = 10001;
    static constexpr int kDayCounterTag = 10002;
    static constexpr int kDetailTag = 10003;
    static constexpr int kFirstRowTag = 20000;
    static constexpr int kFirstRowTouchTag = 14;
    static constexpr int kMaxRows = 5;
    static constexpr int kMaxAccepted = 3;
    static constexpr int kCompletePrice = 20;
    static constexpr int kRefreshPrice = 5;
    static constexpr int kRefreshPeriod = 3600;  // seconds
    static constexpr int kBoxZ = 20;

    // new, init, autorelease; null when init fails.
    static MapTavernTaskLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;

    // The opener: setting one clears the other. Neither is owned.
    void setMainMapLayer(engine::Node* hub);
    void setChessBoardLayer(ChessBoard* board);
    ChessBoard* getChessBoardLayer() const { return chessBoard_; }
    engine::Node* getMainMapLayer() const { return mainMapLayer_; }
    void setFatherNode(engine::Node* node) { fatherNode_ = node; }
    engine::Node* getFatherNode() const { return fatherNode_; }
    void setCloseCallback(engine::Ref* target, std::function<void()> callback);
    template <class T>
    void setCloseCallback(T* target, void (T::*callback)()) {
        setCloseCallback(target, bindEndCallBack(target, callback));
    }

    // The board's own operations; the task page overrides some of them.
    virtual void handleTouchSpritePool(engine::Point point, bool ended);
    virtual void handleAcceptOrGiveUpBtn();
    virtual void giveupTask();
    virtual void getRewardFromTask();
    virtual void refreshBtnStatus();
    virtual void completeTaskRightNow();

    void handleBack();
    const TouchRectList& getTouchRects() const { return touchRects_; }
    // Where the tutorial step of the script points, in GL points (empty: nowhere on this screen).
    engine::Rect teachHole(const std::string& script) const;
    void setChoosedTask(int index);
    void refreshTask();
    void refreshTaskByHand();
    void refreshTaskSpendDia();
    void acceptTask();
    void handleCharge();
    void handleClosePrizeLayer();

    int getSelectedIndex() const { return selected_; }
    int getCountdown() const { return countdown_; }
    const std::vector<RQTask*>& shownTasks() const;
    RQTask* selectedTask() const;
    engine::Node* getRoot() const { return root_; }
    int shownRows() const;

protected:
    // What both pages build: the script, the line and the day counter (y offsets from P).
    bool buildPage(const std::string& script, float lineY, float counterY);
    void refreshTaskUI();
    void refreshTaskDetail();
    void drawDayCounter();
    void showBox(const std::string& text, int width, int height, int buttonMode, std::function<void()> confirm,
                 engine::TextAlignment alignment, const char* confirmSound);
    void replaceCompleteLabel(bool done, bool accepted);
    // After a task left the list: the same index, the last one, or nothing.
    void reselectAfterRemoval();
    void startTeach();

    TouchRectList touchRects_;
    engine::Node* root_ = nullptr;
    engine::Point anchor_;
    float counterY_ = 0;  // the day counter's height below the anchor
    std::vector<RQTask*>* tasks_ = nullptr;  // the game data's or the hero's; not owned
    int selected_ = -1;
    bool completeEnabled_ = false;
    bool askBeforePaying_ = false;
    engine::Node* fatherNode_ = nullptr;
    engine::Ref* closeTarget_ = nullptr;
    std::function<void()> closeCallback_;

private:
    void run(float dt);
    void initTaskData();
    void showCountdown();
    void teachAccept();
    void teachComplete();
    void teachLast();
    void teachPrize();
    void finishTeach();

    engine::Node* mainMapLayer_ = nullptr;
    ChessBoard* chessBoard_ = nullptr;
    engine::Node* countdownLabel_ = nullptr;
    int refreshTime_ = 0;
    int countdown_ = kRefreshPeriod;
    int drawnRows_ = 0;
};

#pragma once

// TaskLayer: the hero's own task page, opened from the hub's task button and from the board. It
// lists the tasks the hero accepted in the tavern (at most three) with the tavern board's rows,
// details, complete-now and reward, and lets the player give a task up; there is no accepting,
// no offer refresh, no countdown and no tutorial here.

#include "src/screens/town/map_tavern_task_layer.h"

class TaskLayer : public MapTavernTaskLayer {
public:
    // new, init, autorelease; null when init fails.
    static TaskLayer* create();

    bool init() override;
    void keyBackClicked() override;
    void handleAcceptOrGiveUpBtn() override;
    void giveupTask() override;
    void refreshBtnStatus() override;

    engine::Node* getNoTaskLabel() const { return noTaskLabel_; }

private:
    engine::Node* noTaskLabel_ = nullptr;
};

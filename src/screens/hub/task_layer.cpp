/*
 * Shows the hero's own tasks on the page inherited from the tavern board and lets the player drop
 * one after a confirmation. init() points the page at the hero's list, fills the rows, selects the
 * first and adds a label when there is nothing to show. Giving up goes from the button through a
 * ConfirmLayer to giveupTask(), which changes the data first and the page afterwards.
 */
#include "src/screens/hub/task_layer.h"

#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_values.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/model/task.h"
#include "src/save/rq_data_base.h"
#include "src/screens/town/town_screen_steps.h"
#include "src/widgets/confirm_layer.h"

namespace {
const char kWords[] = "TaskWord.plist";
}

TaskLayer* TaskLayer::create() { return town::createScreen<TaskLayer>(); }

bool TaskLayer::init() {
    if (!buildPage("UI/uiScript/script_map_task.plist", -330, -360)) return false;
    completeEnabled_ = true;
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    // This is a pointer into the hero, not a copy, and is set before refreshTaskUI() fills the
    // page.
    if (hero) tasks_ = &hero->taskList;
    refreshTaskUI();
    setChoosedTask(0);
    if (shownTasks().empty()) {
        if (engine::LabelTTF* none = engine::LabelTTF::create(Utility::getWordWithFile(kWords, "no_task"), "Helvetica",
                                                              static_cast<float>(custom_font_size[10]), {400, 0},
                                                              engine::TextAlignment::Center)) {
            none->setColor({255, 247, 216});
            none->setPositionInPixels({anchor_.x + 207, anchor_.y - 160});
            root_->addChild(none, 100000);
            noTaskLabel_ = none;
        }
    }
    closeTarget_ = nullptr;
    closeCallback_ = nullptr;
    return true;
}

void TaskLayer::refreshBtnStatus() {
    // The lookup follows a path of child tags and may find nothing, so both buttons are checked
    // for null before use.
    auto* accept = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(this, "10,1,33", 0));
    auto* complete = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(this, "10,1,39", 0));
    const bool any = !shownTasks().empty();
    for (engine::Sprite* button : {accept, complete}) {
        if (button) GameTools::setButtonIsEnable(button, dynamic_cast<engine::LabelTTF*>(button->getChildByTag(0)), any);
    }
    if (complete) {
        if (any) {
            if (engine::Texture2D* texture =
                    engine::TextureCache::getInstance().addImage("ChessBoardRes/images/gongyongUI2.png")) {
                complete->setTexture(texture);
                const engine::Size size = texture->getContentSizeInPixels();
                complete->setTextureRect(GameTools::RQ_RECT_PIXELS_TO_POINTS({0, 0, size.width, size.height}));
            }
        } else if (accept && accept->getTexture()) {
            // Texture and rectangle are taken over together, since a rectangle meant for another
            // texture would cut out the wrong part.
            complete->setTexture(accept->getTexture());
            complete->setTextureRect(accept->getTextureRect());
        }
    }
    RQTask* task = selectedTask();
    replaceCompleteLabel(task && task->done, true);
    // Disabling is repeated after replaceCompleteLabel(), and the label is looked up afresh, so
    // that the label now on the button is the one handled.
    if (!any && complete) {
        GameTools::setButtonIsEnable(complete, dynamic_cast<engine::LabelTTF*>(complete->getChildByTag(0)), false);
    }
}

void TaskLayer::handleAcceptOrGiveUpBtn() {
    if (!selectedTask()) return;
    ConfirmLayer::setTouchPriority(-200);
    ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile(kWords, "giveup_warning"), 400, 150, 0,
                                                        this, [this] { giveupTask(); }, false,
                                                        engine::TextAlignment::Center);
    if (!box) return;
    box->setLeftBtnSoundEffect("task_drop.mp3");
    addChild(box, 20);
}

void TaskLayer::giveupTask() {
    // The selection is read again here, because this runs later, from the confirm box's callback,
    // and there may no longer be one.
    RQTask* task = selectedTask();
    if (!task) return;
    RQDataBase::sharedDataBase()->giveUpTask(task);
    // The rows are refreshed after the removal and before a new selection is made. The task
    // pointer is not used once giveUpTask() has returned.
    refreshTaskUI();
    reselectAfterRemoval();
    GameTools::playSysSoundEffect("task_drop.mp3");
}

void TaskLayer::keyBackClicked() {
    // While the confirm box is open the back key is ignored here, so the page does not close
    // beneath it.
    if (getChildByTag(ConfirmLayer::kTag)) return;
    handleBack();
}

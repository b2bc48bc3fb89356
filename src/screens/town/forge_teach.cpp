// The forge's tutorial steps: a guided reinforce up to level 5, then a guided reset.
#include <algorithm>

#include "engine/scene/label_ttf.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/core/utility_nodes.h"
#include "src/model/equipment.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/town/map_forge_layer.h"
#include "src/screens/tower/prize_layer.h"
#include "src/screens/tower/teach_layer.h"
#include "src/screens/town/town_screen_steps.h"
#include "src/widgets/list_widget.h"

namespace {
// Draw order of the prize layers, passed to showPrizeStep for rewards 6 and 7; the teach steps use
// kTeachZ instead.
constexpr int kPrizeZ = 10000;
}

// The stored teach reward decides where the tutorial resumes. The value -100, which
// handleTeachOneOperateOver writes once the piece is past level 4, or one above 6 skips to the
// reset half; any other value starts at the reinforce button.
void MapForgeLayer::startTeach() {
    const int reward = RQDataBase::sharedDataBase()->getTeachReward();
    if (reward == -100 || reward > 6) {
        handleBeginResetTeach();
        return;
    }
    showButtonTeach("cast/teach_enter_cast_1.plist", &MapForgeLayer::pressReinforce);
}

// Gives the on-screen rectangle a step points at, looked up by script name. A script not listed
// here gets an empty rectangle, so a renamed step file has to be renamed here too.
engine::Rect MapForgeLayer::teachHole(const std::string& script) const {
    if (script == "cast/teach_enter_cast_1.plist") return town::touchAreaOf(touchRects_, 11);
    if (script == "cast/teach_enter_reset_8.plist") return town::touchAreaOf(touchRects_, 12);
    // The piece the reset steps name: the list's first row (the tutorial picks it), as drawn.
    if (script == "cast/teach_enter_reset_1.plist" || script == "cast/teach_enter_reset_5.plist") {
        if (list_ == nullptr || list_->getListSize() == 0) return {};
        const RQListItem* row = list_->getListItem(0);
        const engine::Rect view = list_->viewRect();
        const engine::Rect shown = TeachLayer::shownArea(row->hitRectOnScreen(), row);
        // Only what the list's view shows of it.
        const float left = std::max(shown.getMinX(), view.getMinX()), bottom = std::max(shown.getMinY(), view.getMinY());
        const float right = std::min(shown.getMaxX(), view.getMaxX()), top = std::min(shown.getMaxY(), view.getMaxY());
        // A row scrolled out of the view would give a negative size: a row whose bottom is at 300
        // under a view ending at 250 gives -50, which becomes 0.
        return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }
    return {};
}

TeachLayer* MapForgeLayer::showTeach(const char* script, void (MapForgeLayer::*next)()) {
    return town::showTeachStep(this, script, kTeachZ, next);
}

// No follow-up goes to showTeach; the button's action is attached afterwards, and just when the
// step was still unread. A step already read therefore does not press the button from here.
void MapForgeLayer::showButtonTeach(const char* script, void (MapForgeLayer::*press)()) {
    TeachLayer* teach = showTeach(script, nullptr);
    if (teach && teach->wasUnread()) teach->setEndCallBack(this, press);
}

void MapForgeLayer::handleReinforceForTeach() { handleReinforce(true); }

// Chooses the next step from the mode and the level the piece has now. Level 1 leads to the
// explanation with the gain, levels 2 and 3 repeat the reinforce, and a level above 4 opens the
// reset half. The first call at level 4 sets teachFailNext_ and repeats; if the next call still
// finds level 4, the cast_11_1 step is shown instead and the flag is cleared.
void MapForgeLayer::handleTeachOneOperateOver() {
    if (!isTeachStatus || !currentEquipment_) return;
    RQUserDefault::SaveCounter batch;
    if (mode_ == forge::kReinforce) {
        teachBackLock_ = true;
        const int level = currentEquipment_->upgradeLevel;
        if (level == 1) {
            teachFailNext_ = false;
            showTeach("cast/teach_enter_cast_8.plist", &MapForgeLayer::handleTeachReforePoint);
        } else if (level == 4 && teachFailNext_) {
            teachFailNext_ = false;
            showTeach("cast/teach_enter_cast_11_1.plist", &MapForgeLayer::handleReforgeRepeatTeach);
        } else if (level > 4) {
            teachBackLock_ = false;
            showTeach("cast/teach_enter_cast_12.plist", &MapForgeLayer::handleBeginResetTeach);
            // Lets a later startTeach go straight to the reset half instead of repeating the
            // reinforces.
            RQDataBase::sharedDataBase()->saveTeachReward(-100);
        } else {
            teachFailNext_ = level == 4;
            handleReforgeRepeatTeach();
        }
    } else if (mode_ == forge::kReset) {
        showTeach("cast/teach_enter_reset_9.plist", &MapForgeLayer::handleAfterResetTeachReward);
        // The tutorial is recorded as finished while the closing step is still up, and
        // isTeachStatus turns false, so a further call of this method returns at its first check.
        // The prize step ends in the same method again, which just stores the same values.
        handleCompleteForgeTeach();
    }
}

// Builds the layer itself instead of calling showTeach, because the "@" in its label must be
// replaced by the gain before the layer is added.
void MapForgeLayer::handleTeachReforePoint() {
    TeachLayer* teach = TeachLayer::layerWithScript(this, "cast/teach_enter_cast_9.plist");
    if (!teach) return;
    teach->setEndCallBack(this, &MapForgeLayer::handleReinforceForTeach);
    if (auto* label = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(teach, "2,3", 0))) {
        // What the reinforce this step leads to adds: the bonus is rounded down per level, so the
        // levels do not all add the same.
        const int level = currentEquipment_ ? currentEquipment_->upgradeLevel : 0;
        const int gain = currentEquipment_ ? currentEquipment_->upgradeBonusAt(level + 1) - currentEquipment_->upgradeBonus : 0;
        label->setString(GameTools::replaceString(label->getString(), "@", std::to_string(gain)));
    }
    addChild(teach, kTeachZ);
}

void MapForgeLayer::handleReforgeRepeatTeach() {
    showTeach("cast/teach_enter_cast_11.plist", &MapForgeLayer::handleReinforceForTeach);
}

// Starts the reset chain: reset_1, prize 6, reset_5, then the reset button. It goes back to the
// main page first, since teachHole takes the hole for reset_1 from the list's first row.
void MapForgeLayer::handleBeginResetTeach() {
    handleBackToMain();
    showTeach("cast/teach_enter_reset_1.plist", &MapForgeLayer::handleBeginResetTeachReward);
}

void MapForgeLayer::handleBeginResetTeachReward() {
    town::showPrizeStep(this, 6, kPrizeZ, &MapForgeLayer::handleBeginResetTeach2);
}

void MapForgeLayer::handleBeginResetTeach2() {
    // The list is refreshed before its first row is picked, so the pick falls on the row that
    // reset_5 then points at.
    refresh();
    if (list_ && list_->getListSize() > 0) list_->setFirTouch();
    showTeach("cast/teach_enter_reset_5.plist", &MapForgeLayer::handleBeginResetTeach3);
}

void MapForgeLayer::handleBeginResetTeach3() {
    showButtonTeach("cast/teach_enter_reset_8.plist", &MapForgeLayer::pressReset);
}

void MapForgeLayer::handleAfterResetTeachReward() {
    town::showPrizeStep(this, 7, kPrizeZ, &MapForgeLayer::handleCompleteForgeTeach);
}

void MapForgeLayer::handleCompleteForgeTeach() {
    RQDataBase::sharedDataBase()->setTeachRecord(-1);
    isTeachStatus = false;
}

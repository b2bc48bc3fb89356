/*
 * Runs the task board as one screen object that keeps a pointer to a live task list plus an index
 * of the chosen entry. Changes go to the shared game data first; the rows, the highlight, the
 * details and the buttons are then redrawn from the list. A one-second tick and the refresh button
 * both end in refreshTask(), which rebuilds the offer in place. Touches are matched against
 * touchRects_ and lead to accepting, giving up, completing or rewarding the task that
 * selectedTask() finds. The redraw order matters: refreshTaskUI() sets drawnRows_, and
 * setChoosedTask() checks its index against that number.
 */
#include "src/screens/town/adr_middle.h"
#include "src/core/name_families.h"
#include "src/screens/town/map_tavern_task_layer.h"

#include <cstdio>

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/battle/scorll_text_layer.h"
#include "src/board/chess_board.h"
#include "src/core/button_feedback.h"
#include "src/core/clip_layer.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_dialogs.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/shared_constants.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/model/task.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/town/charge_layer.h"
#include "src/screens/town/town_screen_steps.h"
#include "src/screens/tower/prize_layer.h"
#include "src/screens/tower/teach_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/level_up_panel.h"

namespace {

const char kScript[] = "UI/uiScript/script_map_tavern_task.plist";
const char kWords[] = "TaskWord.plist";
constexpr int kTeachZ = 1000;
// Above the tutorial steps at 1000 and the confirm boxes at kBoxZ, so a reward popup is drawn over
// both.
constexpr int kPrizeZ = 123457;
constexpr int kLevelUpTag = 50000;
// Drawing a new task gives up after this many empty draws and leaves the offer shorter: early
// map levels may have fewer open kinds than the offer has rows.
constexpr int kMaxEmptyDraws = 20;

bool superPackSold() { return RQDataBase::sharedDataBase()->getGiftPacketSold(0) != 0; }

}  // namespace

MapTavernTaskLayer* MapTavernTaskLayer::create() { return town::createScreen<MapTavernTaskLayer>(); }

// Clearing the other opener keeps handleClosePrizeLayer() from refreshing a stale one, since it
// tests the chess board before the hub.
void MapTavernTaskLayer::setMainMapLayer(engine::Node* hub) {
    mainMapLayer_ = hub;
    chessBoard_ = nullptr;
}

void MapTavernTaskLayer::setChessBoardLayer(ChessBoard* board) {
    chessBoard_ = board;
    mainMapLayer_ = nullptr;
}

// Call this after create(): init() ends by clearing the target and the callback, so anything set
// earlier is lost.
void MapTavernTaskLayer::setCloseCallback(engine::Ref* target, std::function<void()> callback) {
    closeTarget_ = target;
    closeCallback_ = std::move(callback);
}

// Gives a reference to the live list, so later additions and removals show through it. Before
// tasks_ is set it refers to a static empty vector, which lets callers skip a null test.
const std::vector<RQTask*>& MapTavernTaskLayer::shownTasks() const {
    static const std::vector<RQTask*> kNone;
    return tasks_ ? *tasks_ : kNone;
}

// Looks the index up anew on each call, so -1 or an index past the end of a shortened list yields
// null. Callers test for that rather than keep a task pointer between events.
RQTask* MapTavernTaskLayer::selectedTask() const {
    const std::vector<RQTask*>& list = shownTasks();
    return selected_ >= 0 && selected_ < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(selected_)]
                                                                       : nullptr;
}

int MapTavernTaskLayer::shownRows() const { return drawnRows_; }

// Must succeed before anything else is drawn: the other drawing methods use root_ without a null
// test. If the anchor node is missing, anchor_ keeps its default and the page is laid out from
// there.
bool MapTavernTaskLayer::buildPage(const std::string& script, float lineY, float counterY) {
    if (!engine::Layer::init()) return false;
    Utility::addChildFromScript(this, script);
    Utility::addTouchRectFromScript(script, this, touchRects_);
    root_ = getChildByTag(kRootTag);
    if (!root_) return false;
    if (engine::Node* anchor = Utility::getNodeByTag(root_, "1,0", 0)) anchor_ = anchor->getPositionInPixels();
    if (engine::Sprite* line = engine::Sprite::create("UIImages/line-big.png")) {
        line->setAnchorPoint({0, 0.5f});
        line->setPositionInPixels({anchor_.x + 30, anchor_.y + lineY});
        root_->addChild(line, 10);
    }
    // Stored before the first draw because drawDayCounter() reads it, and later redraws need the
    // same height again.
    counterY_ = counterY;
    drawDayCounter();
    return true;
}

// The order counts here: the page and its root come first, then the saved refresh time, then the
// list pointer, and last the offer and the selection that depend on them. The tutorial starts
// after a row has been selected, because its first step acts on the selection.
bool MapTavernTaskLayer::init() {
    if (!buildPage(kScript, -277, -307)) return false;
    GameTools::refreshRefreshBtn(Utility::getNodeByTag(this, "10,1,40,0", 0));
    completeEnabled_ = false;
    RQDataBase* data = RQDataBase::sharedDataBase();
    refreshTime_ = data->getTaskRefreshTime();
    const int size = custom_font_size[10];
    if (engine::LabelTTF* word = engine::LabelTTF::create(Utility::getWordWithFile(kWords, "word2"), sFontNormal,
                                                          static_cast<float>(size))) {
        word->setColor({243, 237, 175});
        // Anchored at its right edge, while the countdown is anchored at its left edge at the same
        // x, so the two texts meet at anchor x + 207 whatever their lengths are.
        word->setAnchorPoint({1, 0.5f});
        word->setPositionInPixels({anchor_.x + 207, anchor_.y - 345});
        root_->addChild(word, 10);
    }
    if (engine::LabelTTF* countdown = engine::LabelTTF::create("0", sFontNormal, static_cast<float>(size))) {
        countdown->setColor({219, 172, 90});
        countdown->setAnchorPoint({0, 0.5f});
        countdown->setPositionInPixels({anchor_.x + 207, anchor_.y - 345});
        root_->addChild(countdown, 10, kCountdownTag);
        countdownLabel_ = countdown;
    }
    const std::string tip =
        Utility::getWordWithFile(kWords, name_families::kTavernTip.name(GameTools::getIntRandom(1, 3)));
    if (ClipLayer* tipLayer = ScorllTextLayer::makeScorllDiffColorTextLayer(tip.c_str(), 255, 125, 95, 15.0f, {330, 500}, 18))
        root_->addChild(tipLayer, 10009);
    // 16 is also the task kind that refreshTask() stops adding once the pack is sold. The call
    // comes before the rows are drawn, so they show the state it leaves behind.
    if (superPackSold()) {
        if (RQHero* hero = data->getHero()) hero->handleTask(16, 1);
    }
    // Points at the game data's own vector, the same one refreshTask() edits, so a renewal needs
    // no new assignment.
    tasks_ = &data->getTaskList();
    initTaskData();
    // If initTaskData() renewed the offer, the rows are already drawn and this repeats the work.
    // If the hour is still running, this is their first drawing.
    refreshTaskUI();
    setChoosedTask(0);
    schedule(&MapTavernTaskLayer::run, 1.0f);
    if (isTeachStatus) startTeach();
    // The price question is armed anew each time the board is built, and a paid refresh that goes
    // through disarms it.
    askBeforePaying_ = true;
    closeTarget_ = nullptr;
    closeCallback_ = nullptr;
    return true;
}

// --- the hourly offer ---

void MapTavernTaskLayer::initTaskData() {
    // Settles whether the stored offer is still valid. With 600 seconds elapsed, 3600 - 600 = 3000
    // seconds remain and the saved tasks stay. At 3600 or more, or with no stored time (0), a new
    // offer is drawn at once.
    const long now = static_cast<long>(GameTools::secondsNow());
    const long elapsed = now - refreshTime_;
    if (refreshTime_ == 0 || elapsed >= kRefreshPeriod) {
        countdown_ = kRefreshPeriod;
        refreshTask();
    } else {
        countdown_ = static_cast<int>(kRefreshPeriod - elapsed);
    }
    showCountdown();
}

void MapTavernTaskLayer::showCountdown() {
    auto* label = dynamic_cast<engine::LabelTTF*>(countdownLabel_);
    if (!label) return;
    // Clamped so that the text never shows a negative time. For 3000 seconds the parts are 3000 /
    // 3600 = 0, 3000 / 60 % 60 = 50 and 3000 % 60 = 0, giving 00:50:00.
    const int left = countdown_ < 0 ? 0 : countdown_;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", left / 3600, left / 60 % 60, left % 60);
    label->setString(text);
}

void MapTavernTaskLayer::run(float) {
    --countdown_;
    // refreshTask() sets the countdown back to 3600, so the label jumps to 01:00:00 in the same
    // tick and the next renewal is an hour away.
    if (countdown_ <= 0) refreshTask();
    showCountdown();
}

// Renews the offer in four steps: drop the open ordinary tasks, add the special ones that are due,
// fill the remaining places with random draws, then save and redraw. The timer restarts here too,
// so a renewal by hand also begins a full hour.
void MapTavernTaskLayer::refreshTask() {
    // Lives until the function returns, so it spans all the data changes below, including the
    // final setTaskRefreshTime().
    RQUserDefault::SaveCounter batch;
    GameTools::playSysSoundEffect("item_record.mp3");
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->judgeTaskTime();
    std::vector<RQTask*>& list = data->getTaskList();
    bool arena = false, gift = false, tower = false;
    // Walks backwards because removeTask() shortens this same vector; the entries still to be
    // visited keep their positions. The test before the decrement also copes with an empty list,
    // where an unsigned size - 1 would wrap around.
    for (std::size_t i = list.size(); i-- > 0;) {
        RQTask* task = list[i];
        // These kinds stay even when not accepted. The flags remember which are present, so the
        // steps below don't add a second one of the same kind.
        if (task->kind == 15 || task->kind == 16 || task->kind == 18) {
            arena = arena || task->kind == 15;
            gift = gift || task->kind == 16;
            tower = tower || task->kind == 18;
        } else if (!task->accepted) {
            data->removeTask(task);
        }
    }
    // The data may have no task of the requested kind; a null result is dropped here so that it
    // never enters the list.
    auto add = [data](RQTask* task) {
        if (task) data->addTask(task);
    };
    // Added before the random draws, so the tutorial's kind 3 task gets its place while there is
    // still room.
    if (isTeachStatus) add(data->getNewTaskByType(3, -1));
    if (!data->isCompleteGiftPag && !gift && !superPackSold()) add(data->getNewTaskByType(16, 5));
    // Arena and tower tasks are considered once per new day, as the flag is cleared at the end of
    // the block. Each also needs its own complete flag, which is used up when a new task is
    // requested, so an unfinished one is not doubled.
    if (data->isNewTaskDay) {
        if (data->isCompleteArena && !arena) {
            data->isCompleteArena = false;
            add(data->getNewTaskByType(15, -1));
        }
        if (data->isCompleteTower && !tower && data->getIsOpenTower()) {
            data->isCompleteTower = false;
            add(data->getNewTaskByType(18, -1));
        }
        data->isNewTaskDay = false;
    }
    // The list is a reference, so its size grows with each addTask(). Tasks that were kept count
    // towards the five: with two kept and one special added, two draws fill the board, and with
    // five or more already there nothing is drawn.
    for (int emptyDraws = 0; list.size() < static_cast<std::size_t>(kMaxRows) && emptyDraws < kMaxEmptyDraws;) {
        if (RQTask* task = data->getNewTask()) {
            data->addTask(task);
        } else {
            ++emptyDraws;
        }
    }
    data->saveTask();
    refreshTaskUI();
    // The old index may now stand for a different task, so the selection returns to the first row.
    // An empty list makes 0 out of range and clears the details instead.
    setChoosedTask(0);
    countdown_ = kRefreshPeriod;
    showCountdown();
    // Saved so that initTaskData() can work out the remaining time when the board is next opened.
    refreshTime_ = static_cast<int>(GameTools::secondsNow());
    data->setTaskRefreshTime(static_cast<double>(refreshTime_));
}

// Tries the cheapest way first: a refresh card, then diamonds. Too few diamonds lead to the shop,
// and otherwise the price is confirmed unless a paid refresh has already gone through on this
// board.
void MapTavernTaskLayer::refreshTaskByHand() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    // useItem() both tests for the card and spends it, so it must not be called merely to check.
    // On success the button's label is redrawn before the offer is renewed.
    if (hero && hero->useItem(5)) {
        GameTools::refreshRefreshBtn(Utility::getNodeByTag(this, "10,1,40,0", 0));
        refreshTask();
        return;
    }
    const std::string price = std::to_string(kRefreshPrice);
    if (data->getDiaNum() < kRefreshPrice) {
        showBox(GameTools::replaceString(Utility::getWordWithFile("customWord.plist", "refresh_dia_not_enough"), "@", price),
                500, 300, 0, [this] { handleCharge(); }, engine::TextAlignment::Center, nullptr);
        return;
    }
    if (!askBeforePaying_) {
        refreshTaskSpendDia();
        return;
    }
    showBox(GameTools::replaceString(Utility::getWordWithFile("customWord.plist", "spend_dia_for_refresh"), "@", price),
            500, 300, 0, [this] { refreshTaskSpendDia(); }, engine::TextAlignment::Center, nullptr);
}

void MapTavernTaskLayer::refreshTaskSpendDia() {
    // The balance is tested again by the payment itself, since the confirm box may have been open
    // for a while. Nothing is renewed unless the payment succeeds.
    if (!GameTools::spendDiamond(kRefreshPrice)) {
        showBox(Utility::getWordWithFile("customWord.plist", "no_dia"), 500, 150, 0, [this] { handleCharge(); },
                engine::TextAlignment::Center, nullptr);
        return;
    }
    GameTools::refreshMoney(fatherNode_);
    refreshTask();
    // Cleared only after a successful payment, so a player who cancels or lacks diamonds is asked
    // again next time.
    askBeforePaying_ = false;
}

// --- rows, selection, buttons ---

void MapTavernTaskLayer::refreshTaskUI() {
    // Every row drawn last time goes, however many there were, with its touch area.
    for (int i = 0; i < std::max(drawnRows_, kMaxRows); ++i) {
        // Row i uses node tag 20000 + i and touch tag 14 + i. Old touch areas must go along with
        // the nodes, or a press could still select a row that is no longer drawn.
        if (engine::Node* row = root_->getChildByTag(kFirstRowTag + i)) row->removeFromParent(true);
        Utility::removeTouchRect(kFirstRowTouchTag + i, touchRects_);
    }
    const std::vector<RQTask*>& list = shownTasks();
    // Tasks past the fifth stay in the list but get no row and can't be selected by touch.
    drawnRows_ = std::min(static_cast<int>(list.size()), kMaxRows);
    for (int i = 0; i < drawnRows_; ++i) {
        engine::Sprite* row = GameTools::createTaskPanel(list[static_cast<std::size_t>(i)]);
        // A failed panel leaves a gap instead of moving the later rows up, so a row's tag still
        // equals its list index.
        if (!row) continue;
        // Rows are 45 pixels apart: row 0 lies 52 below the anchor, row 2 lies 52 + 90 = 142 below
        // it.
        row->setPositionInPixels({anchor_.x + 35, anchor_.y - 52 - 45.0f * static_cast<float>(i)});
        root_->addChild(row, 10, kFirstRowTag + i);
        Utility::addTouchRect(kFirstRowTouchTag + i, row, touchRects_);
    }
    if (isShowTouchRect) Utility::showTouchRect(this, touchRects_, 100000, 50000);
}

// Moves the selection to a drawn row and updates all that depends on it. An index outside the
// drawn rows hides the highlight and removes the details but leaves selected_ unchanged, so a
// caller that empties the board resets it separately, as reselectAfterRemoval() does.
void MapTavernTaskLayer::setChoosedTask(int index) {
    engine::Node* highlight = root_->getChildByTag(kHighlightTag);
    if (index >= 0 && index < drawnRows_) {
        selected_ = index;
        // Created on first use and then kept: refreshTaskUI() removes rows only, so later
        // selections just move this sprite. Its z order of 11 puts it above the rows at 10.
        if (!highlight) {
            if (engine::Sprite* picture = engine::Sprite::create("UIImages/task_bg_choosed.png")) {
                picture->setAnchorPoint({0, 0.5f});
                root_->addChild(picture, 11, kHighlightTag);
                highlight = picture;
            }
        }
        if (highlight) {
            if (engine::Node* row = root_->getChildByTag(kFirstRowTag + index)) {
                highlight->setPositionInPixels(row->getPositionInPixels());
            }
            highlight->setVisible(true);
        }
        refreshBtnStatus();
        refreshTaskDetail();
        return;
    }
    if (highlight) highlight->setVisible(false);
    if (engine::Node* detail = root_->getChildByTag(kDetailTag)) detail->removeFromParent(true);
    refreshBtnStatus();
}

// The old label is removed first because both use the same tag. refreshBtnStatus() calls this
// whenever a task is selected, so accepting one brings the count up to date.
void MapTavernTaskLayer::drawDayCounter() {
    if (engine::Node* old = root_->getChildByTag(kDayCounterTag)) old->removeFromParent(true);
    const std::string text = Utility::getWordWithFile(kWords, "word1") +
                             std::to_string(RQDataBase::sharedDataBase()->getAcceptedTaskCountDay()) + "/" +
                             std::to_string(MAX_TASK_COUNT_DAY);
    if (engine::LabelTTF* counter = engine::LabelTTF::create(text, sFontNormal, static_cast<float>(custom_font_size[10]))) {
        counter->setColor({243, 237, 175});
        counter->setPositionInPixels({anchor_.x + 207, anchor_.y + counterY_});
        root_->addChild(counter, 10, kDayCounterTag);
    }
}

// Builds a new label instead of changing the text, because the font size and the wrapping width
// depend on the state and the language. The new one takes over the old one's position and tag 0,
// by which the next call finds it.
void MapTavernTaskLayer::replaceCompleteLabel(bool done, bool accepted) {
    engine::Node* button = Utility::getNodeByTag(this, "10,1,39", 0);
    if (!button) return;
    engine::Point at{0, 0};
    if (engine::Node* old = button->getChildByTag(0)) {
        at = old->getPositionInPixels();
        old->removeFromParent(true);
    }
    const std::string text = Utility::getWordWithFile(kWords, done ? "reward_task" : "auto_complete");
    engine::LabelTTF* label = nullptr;
    // The longer-running choice is by language: for the unfinished text, languages 3, 4 and 6 get
    // an unwrapped label in the custom size, and the others one centred within a width of 200. The
    // reward text is not wrapped in any language.
    if (!done && iLanguage != 3 && iLanguage != 4 && iLanguage != 6) {
        label = engine::LabelTTF::create(text, sFontButton, static_cast<float>(iFontSize[20]), {200, 0},
                                         engine::TextAlignment::Center);
    } else {
        const int size = done && iLanguage == 5 ? iFontSize[20] : custom_font_size[4];
        label = engine::LabelTTF::create(text, sFontButton, static_cast<float>(size));
    }
    if (!label) return;
    label->setColor({255, 248, 214});
    // 127 is about half of 255, so the text fades along with the greyed button while the task is
    // not accepted.
    label->setOpacity(accepted ? 255 : 127);
    label->setPositionInPixels(at);
    button->addChild(label, 1, 0);
}

// Derives both buttons from the selected task. The complete button has two looks: its own picture
// in full colour for an accepted task, or the accept button's picture tinted grey.
// completeEnabled_ follows the same state and is what the touch handler checks.
void MapTavernTaskLayer::refreshBtnStatus() {
    auto* accept = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(this, "10,1,33", 0));
    auto* complete = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(this, "10,1,39", 0));
    RQTask* task = selectedTask();
    if (shownTasks().empty() || !task) {
        if (accept && complete && accept->getTexture()) {
            // Texture and rectangle are copied together; the rectangle describes an area of that
            // particular texture and would cut out the wrong part of another one.
            complete->setTexture(accept->getTexture());
            complete->setTextureRect(accept->getTextureRect());
        }
        completeEnabled_ = false;
        return;
    }
    if (accept) {
        if (auto* label = dynamic_cast<engine::LabelTTF*>(accept->getChildByTag(0))) {
            label->setString(Utility::getWordWithFile(kWords, task->accepted ? "giveup_task" : "accept_task"));
        }
    }
    if (complete) {
        complete->setColor(task->accepted ? engine::Color3B{255, 255, 255} : engine::Color3B{128, 128, 128});
        engine::Texture2D* texture = task->accepted ? engine::TextureCache::getInstance().addImage(
                                                          "ChessBoardRes/images/gongyongUI2.png")
                                                    : (accept ? accept->getTexture() : nullptr);
        if (texture) {
            complete->setTexture(texture);
            if (task->accepted) {
                const engine::Size size = texture->getContentSizeInPixels();
                // This picture is used whole, so the rectangle spans the full texture. It has to
                // be set again because the button may still carry the accept button's area.
                complete->setTextureRect(GameTools::RQ_RECT_PIXELS_TO_POINTS({0, 0, size.width, size.height}));
            } else if (accept) {
                complete->setTextureRect(accept->getTextureRect());
            }
        }
    }
    replaceCompleteLabel(task->done, task->accepted);
    completeEnabled_ = task->accepted;
    drawDayCounter();
}

// --- accept, give up, complete, reward ---

void MapTavernTaskLayer::handleAcceptOrGiveUpBtn() {
    RQTask* task = selectedTask();
    if (!task) return;
    if (task->accepted) {
        // The box keeps no task pointer. giveupTask() looks up the selection when the player
        // confirms, and does nothing if there is none by then.
        showBox(Utility::getWordWithFile(kWords, "giveup_warning"), 400, 150, 0, [this] { giveupTask(); },
                engine::TextAlignment::Center, "task_drop.mp3");
        GameTools::playSysSoundEffect("UI_click.wav");
        return;
    }
    acceptTask();
    GameTools::playSysSoundEffect("questreceived.mp3");
}

// Both limits are tested before the task changes hands, and a refusal leaves it in the offer with
// a message.
void MapTavernTaskLayer::acceptTask() {
    RQTask* task = selectedTask();
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    if (!task || !hero) return;
    // Tested before the daily count, because the next call raises that count. In the other order,
    // a hero with three tasks would use up a daily acceptance for nothing.
    if (static_cast<int>(hero->taskList.size()) >= kMaxAccepted) {
        showBox(Utility::getWordWithFile(kWords, "maxtask_same_warning"), 500, 250, 1, nullptr,
                engine::TextAlignment::Center, nullptr);
        return;
    }
    // Tests and counts in one call: false means the daily limit is reached, true means this
    // acceptance has already been counted.
    if (!data->addAcceptedTaskCountDay(1)) {
        showBox(GameTools::replaceString(Utility::getWordWithFile(kWords, "maxtask_warning"), "@",
                                         std::to_string(MAX_TASK_COUNT_DAY)),
                500, 250, 1, nullptr, engine::TextAlignment::Center, nullptr);
        return;
    }
    data->acceptTask(task);
    // A kind 16 task may be accepted after the pack was sold, so the hero's tasks are told again
    // now that this one is among them.
    if (superPackSold()) hero->handleTask(16, 1);
    refreshTaskUI();
    refreshTaskDetail();
    refreshBtnStatus();
}

void MapTavernTaskLayer::giveupTask() {
    RQTask* task = selectedTask();
    if (!task) return;
    RQDataBase::sharedDataBase()->giveUpTask(task);
    refreshTaskUI();
    refreshTaskDetail();
    refreshBtnStatus();
}

// One button serves two cases: an unfinished task leads to the offer to pay for completion, a
// finished one pays out its prizes. The result appears in a popup, and the money and head displays
// wait until it closes.
void MapTavernTaskLayer::getRewardFromTask() {
    RQTask* task = selectedTask();
    if (!task || !task->accepted) return;
    if (!task->done) {
        showBox(GameTools::replaceString(Utility::getWordWithFile(kWords, "complete_warning"), "@",
                                         std::to_string(kCompletePrice)),
                500, 250, 0, [this] { completeTaskRightNow(); }, engine::TextAlignment::Left, "task_complete.mp3");
        GameTools::playSysSoundEffect("UI_click.wav");
        return;
    }
    std::vector<st_prize> prizes;
    // The prizes are copied into the popup's own type. The task pointer is not used after
    // rewardTask(), which may take the task out of the list.
    for (const TaskPrize& prize : RQDataBase::sharedDataBase()->rewardTask(task)) {
        prizes.push_back({prize.type, prize.id, prize.count, prize.text});
    }
    if (PrizeLayer* popup = PrizeLayer::layerWidthPrize(prizes)) {
        popup->setEndCallBack(this, &MapTavernTaskLayer::handleClosePrizeLayer);
        addChild(popup, kPrizeZ);
    }
    // Rows first: reselectAfterRemoval() relies on the new drawnRows_.
    refreshTaskUI();
    reselectAfterRemoval();
    GameTools::playSysSoundEffect("task_reward.mp3");
}

void MapTavernTaskLayer::reselectAfterRemoval() {
    const int size = drawnRows_;
    // With five rows and the last one (index 4) selected, removing a task leaves four rows, and
    // min(4, 3) = 3 selects the new last row. A selection further up keeps its index and so moves
    // on to the next task.
    setChoosedTask(size == 0 ? -1 : std::min(selected_, size - 1));
    if (size == 0) selected_ = -1;
}

// Pays first and changes the task only if the payment succeeds. No prizes are given here; the
// button is redrawn from the task's new state, and collecting them takes another press.
void MapTavernTaskLayer::completeTaskRightNow() {
    RQTask* task = selectedTask();
    if (!task) return;
    if (!GameTools::spendDiamond(kCompletePrice)) {
        showBox(Utility::getWordWithFile("customWord.plist", "no_dia"), 500, 250, 0, [this] { handleCharge(); },
                engine::TextAlignment::Center, nullptr);
        return;
    }
    AdrMiddle::recordItem("taskfinish", 1);
    GameTools::refreshMoney(fatherNode_);
    RQDataBase::sharedDataBase()->completeTask(task);
    const int index = selected_;
    refreshTaskUI();
    // Selecting the same index again also rebuilds the details and puts the highlight back on the
    // redrawn row.
    setChoosedTask(index);
}

// Runs when the reward popup ends. The money display and the opener are updated first, then a
// level-up panel follows if the hero has gained levels.
void MapTavernTaskLayer::handleClosePrizeLayer() {
    GameTools::refreshMoney(fatherNode_);
    auto* hub = dynamic_cast<MainMapLayer*>(mainMapLayer_);
    if (chessBoard_) {
        chessBoard_->showCompletedTask();
        chessBoard_->refreshHeadInfo();
    } else if (hub) {
        hub->showCompletedTask();
        hub->refreashHeadInfo();
    }
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    if (!hero) return;
    // Adding zero changes no experience; the call is made for the list it returns, and an empty
    // one means there is no level-up to show.
    const std::vector<int> levelUp = hero->addExp(0);
    if (levelUp.empty()) return;
    auto* panel = new RQLevelUpPanel(levelUp, nullptr, false);
    if (chessBoard_) {
        // The callback captures the board pointer itself rather than this layer, so it does not
        // reach through the task screen when the panel ends.
        ChessBoard* board = chessBoard_;
        panel->setEndCallBack(board, [board] { board->refreshHeadInfo(); });
    } else if (hub) {
        panel->setEndCallBack(hub, &MainMapLayer::refreashHeadInfo);
    }
    addChild(panel, 1000, kLevelUpTag);
}

void MapTavernTaskLayer::handleCharge() {
    town::openDiamondShop(getParent(), 50, fatherNode_);
}

// Callers here pass mode 0 with a confirm action and mode 1 with none, for plain notices. A null
// confirmSound leaves the box's own sound in place.
void MapTavernTaskLayer::showBox(const std::string& text, int width, int height, int buttonMode,
                                 std::function<void()> confirm, engine::TextAlignment alignment,
                                 const char* confirmSound) {
    ConfirmLayer::setTouchPriority(-200);
    ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(text, width, height, buttonMode, this, std::move(confirm), false,
                                                        alignment);
    if (!box) return;
    if (confirmSound) box->setLeftBtnSoundEffect(confirmSound);
    addChild(box, kBoxZ);
}

// --- touches and leaving ---

void MapTavernTaskLayer::onEnter() {
    town::registerTouches(this);
    engine::Layer::onEnter();
}

void MapTavernTaskLayer::onExit() {
    town::unregisterTouches(this);
    engine::Layer::onExit();
}

bool MapTavernTaskLayer::ccTouchBegan(engine::Touch* touch) {
    handleTouchSpritePool(touch->getLocation(), false);
    // Returning true claims the touch, without which ccTouchEnded() would not be called and the
    // close button would not work.
    return true;
}

void MapTavernTaskLayer::ccTouchEnded(engine::Touch* touch) { handleTouchSpritePool(touch->getLocation(), true); }

// Handles both ends of a touch. The first area containing the point wins and ends the search, so
// the order of touchRects_ decides overlaps. The close button reacts on release, and the other
// buttons and the rows react on press.
void MapTavernTaskLayer::handleTouchSpritePool(engine::Point point, bool ended) {
    for (const TouchRect& area : touchRects_) {
        if (!area.rect.containsPoint(point)) continue;
        auto* button = dynamic_cast<engine::Sprite*>(area.node);
        const int tag = area.tag;
        if (ended) {
            if (tag == 10) {
                Utility::handleBtnCallBack(button, this, &MapTavernTaskLayer::handleBack, {0.5f, 0.5f}, "task_close.mp3");
            }
            return;
        }
        switch (tag) {
            case 11:
                Utility::handleBtnCallBack(button, this, &MapTavernTaskLayer::refreshTaskByHand, {0.5f, 0.5f},
                                           "UI_click.wav");
                break;
            case 12:
                Utility::handleBtnCallBack(button, this, Utility::PressHandler([this] { handleAcceptOrGiveUpBtn(); }),
                                           {0.5f, 0.5f}, "");
                break;
            case 13:
                // While disabled the press is swallowed without any feedback, since the return
                // below still ends the search.
                if (completeEnabled_) {
                    Utility::handleBtnCallBack(button, this, Utility::PressHandler([this] { getRewardFromTask(); }),
                                               {0.5f, 0.5f}, "");
                }
                break;
            default:
                // Tags 14 to 18 are the five rows; tag 16, for example, selects index 16 - 14 = 2.
                if (tag >= kFirstRowTouchTag && tag < kFirstRowTouchTag + kMaxRows) {
                    setChoosedTask(tag - kFirstRowTouchTag);
                    GameTools::playSysSoundEffect("click_task_pane.mp3");
                }
                break;
        }
        return;
    }
}

void MapTavernTaskLayer::keyBackClicked() {
    // Back is ignored during the tutorial and while a confirm box is open, so the board can't
    // vanish beneath either.
    if (isTeachStatus || getChildByTag(ConfirmLayer::kTag)) return;
    handleBack();
}

void MapTavernTaskLayer::handleBack() {
    // The callback or the removal may release the last reference to this layer. The extra one
    // keeps it alive until the function ends.
    engine::RefPtr<MapTavernTaskLayer> keepAlive(this);
    if (closeCallback_) closeCallback_();
    removeFromParent(true);
    engine::TextureCache::getInstance().removeUnusedTextures();
}

// --- tutorial ---

engine::Rect MapTavernTaskLayer::teachHole(const std::string& script) const {
    // Only the first step points at something here, the top row; other scripts get an empty
    // rectangle.
    return script == "task/teach_task_enter1.plist" ? town::touchAreaOf(touchRects_, kFirstRowTouchTag) : engine::Rect{};
}

// Starts a chain in which each step names the method to run when it ends: accept, complete, last
// words, prize, finish.
void MapTavernTaskLayer::startTeach() {
    town::showTeachStep(this, "task/teach_task_enter1.plist", kTeachZ, &MapTavernTaskLayer::teachAccept);
}

void MapTavernTaskLayer::teachAccept() {
    // Goes through the ordinary button handler, so the selected task is accepted under the same
    // limits as in normal play.
    handleAcceptOrGiveUpBtn();
    town::showTeachStep(this, "task/teach_task_enter7.plist", kTeachZ, &MapTavernTaskLayer::teachComplete);
    RQDataBase::sharedDataBase()->setTeachRecord(-1);
    // From here on a renewal no longer adds the kind 3 task and the back key works again, although
    // more steps are still to be shown.
    isTeachStatus = false;
}

void MapTavernTaskLayer::teachComplete() {
    // Skips the confirm box but takes the normal price.
    completeTaskRightNow();
    TeachLayer* teach =
        town::showTeachStep(this, "task/teach_task_enter_insert12.plist", kTeachZ, &MapTavernTaskLayer::teachLast);
    // The words name the price the completion just took.
    if (auto* words = teach ? dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(teach, "2,3", 0)) : nullptr) {
        words->setString(GameTools::replaceString(words->getString(), "@", std::to_string(kCompletePrice)));
    }
}

void MapTavernTaskLayer::teachLast() {
    town::showTeachStep(this, "task/teach_task_enter12.plist", kTeachZ, &MapTavernTaskLayer::teachPrize);
}

void MapTavernTaskLayer::teachPrize() {
    town::showPrizeStep(this, 3, 10000, &MapTavernTaskLayer::finishTeach);
}

void MapTavernTaskLayer::finishTeach() {
    isTeachStatus = false;
    if (mainMapLayer_) GameTools::refreshMoney(fatherNode_);
}

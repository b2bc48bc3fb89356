// The tower's fast fight: the floors fought headless, one per tick, into a scrolling list of eight
// rows; the replay slot of the last battle; the auto-fight switch the tower battle reads.

#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/director/scheduler.h"
#include "engine/resources/texture.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/battle/battle_layer.h"
#include "src/core/clip_layer.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_rich_text.h"
#include "src/core/game_tools_text.h"
#include "src/core/utility_words.h"
#include "src/model/enemy.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/tower/map_tower_layer.h"
#include "src/screens/tower/tower_routes.h"
#include "src/screens/tower/tower_rules.h"
#include "src/screens/town/adr_middle.h"

namespace {

// Fights the tower floor by floor without showing the battles and reports the results in a list
// that scrolls. Buying leads through handleEnterFastFight to createTowerFastFightInfo, which
// builds the frame, locks touch, opens climbBatch and schedules fastFightRun. A tick past the
// first delay fights the floor above the saved one and adds rows, until a loss or the top calls
// stopFastFight, which ends the schedule, enables the buttons and closes the batch. The replay
// slot and the auto-fight switch are static, so they outlast the layer when the scene is replaced.
constexpr int kRows = 8;
// These are node tags, used to find the buttons on the frame. The touch tags that stopFastFight
// registers are 21 and 22, so 21 is the confirm button as a node but the replay button as a touch.
constexpr int kReplayButtonTag = 20;
constexpr int kConfirmButtonTag = 21;
// fastFightElapsed is not reset between fights, so this wait comes once, before the first fight;
// after it every tick fights a floor.
constexpr float kFirstFightDelay = 0.5f;

struct LineKind {
    const char* word;  // null: an empty bar
    const char* icon;  // null: no icon
    bool floorValue;   // "@" is the floor fought, else the experience gathered
};
// The kind passed to addFightInfo is the index in this table, so reordering the entries changes
// what the callers' numbers show: 0 lost, 1 won, 2 won at the top, 5 an empty bar.
constexpr LineKind kLineKinds[7] = {
    {"fast_fight_fail", "UIImages/tower_lose.png", true},   {"fast_fight_win", "UIImages/tower_win.png", true},
    {"fast_fight_success", "UIImages/tower_win.png", true}, {"fast_fight_cur_exp", nullptr, false},
    {"fast_fight_total_exp", nullptr, false},               {nullptr, nullptr, false},
    {"fast_fight_end", nullptr, false},
};

RQDataBase* data() { return RQDataBase::sharedDataBase(); }

// The bar is 20 pixels narrower than the list and its callers place it at x 10, which leaves 10 on
// either side: 516 of 536.
engine::Layer* rowBar(bool won, int listWidth) {
    return GameTools::createBgBar(won ? "UIImages/tower_blue.png" : "UIImages/tower_red.png", listWidth - 20);
}

engine::LabelTTF* captionOf(engine::Node* button) {
    return button ? dynamic_cast<engine::LabelTTF*>(button->getChildByTag(0)) : nullptr;
}

}  // namespace

// --- buying and starting ---

void MapTowerLayer::handleFastFightConfirm() {
    if (data()->getTowerIsBuyFastFight()) {
        handleEnterFastFight();
        return;
    }
    showConfirm(GameTools::replaceString(tower::word("fast_fight_confirm"), "@", std::to_string(tower::kFastFightPrice)),
                &MapTowerLayer::handleFastFightPrice, false);
}

void MapTowerLayer::handleFastFightPrice() {
    if (data()->getTowerIsBuyFastFight()) {
        handleEnterFastFight();
        return;
    }
    handleEnoughPrice(0, tower::kFastFightPrice, this, &MapTowerLayer::handleEnterFastFight);
}

void MapTowerLayer::handleEnterFastFight() {
    // The flag tells a new purchase from a repeated entry, so the statistics call has to come
    // before the flag is saved.
    if (!data()->getTowerIsBuyFastFight()) AdrMiddle::recordItem("towerfast", 1);
    data()->saveTowerIsBuyFastFight(true);
    createTowerFastFightInfo();
}

void MapTowerLayer::createTowerFastFightInfo() {
    // The save gets the number of the floor frame, while the list's own mode 4 is kept in
    // sTowerMode alone. Both this and the purchase are written before climbBatch opens.
    data()->saveTowerCurSceneId(1);
    sTowerMode = 4;
    cleanFrame();

    const int width = iLanguage == 5 ? 636 : 536;
    engine::Node* frame = addFrame(width, 388);
    infoListFull = false;
    infoRowCount = 0;
    engine::Texture2D* rowTexture = engine::TextureCache::getInstance().addImage("UIImages/tower_blue.png");
    infoRowHeight = int((rowTexture ? rowTexture->getContentSizeInPixels().height : 30) + 5);
    fightInfoList = ClipLayer::layerWithClipWidthHeight(width, kRows * infoRowHeight);
    if (fightInfoList) {
        fightInfoList->setPositionInPixels({0, 93});
        frame->addChild(fightInfoList, 5);
        for (int row = 0; row < kRows; ++row) {
            engine::Layer* bar = rowBar(true, width);
            // y grows upwards, so row 0 is the top one: with a row height of 35 it sits at 245 and
            // row 7 at 0. The tag is the row number by which addFightInfo finds the bar to
            // replace.
            bar->setPositionInPixels({10, float((kRows - 1 - row) * infoRowHeight)});
            fightInfoList->addChild(bar, 0, row);
        }
    }
    const float middle = width / 2.0f;
    // Both buttons start disabled with -1 for a touch tag; stopFastFight registers their touch
    // rects once the climb is over.
    engine::Sprite* replay = addTowerButton(frame, Utility::getWordWithFile("customWord.plist", "replay"), {0.5f, 0},
                                            {middle - 150, 20}, -1);
    engine::Sprite* confirm = addTowerButton(frame, Utility::getWordWithFile("customWord.plist", "confirm"), {0.5f, 0},
                                             {middle + 150, 20}, -1);
    replay->setTag(kReplayButtonTag);
    confirm->setTag(kConfirmButtonTag);
    GameTools::setButtonIsEnable(replay, captionOf(replay), false);
    GameTools::setButtonIsEnable(confirm, captionOf(confirm), false);

    fastFightElapsed = 0;
    touchLocked = true;
    // A kill during the climb finds the save as it was before it, with the fast fight bought.
    climbBatch = std::make_unique<RQUserDefault::SaveCounter>();
    schedule(&MapTowerLayer::fastFightRun);
}

// --- the climb ---

void MapTowerLayer::fastFightRun(float dt) {
    fastFightElapsed += dt;
    if (fastFightElapsed <= kFirstFightDelay) return;

    // Read before the battle: the fight is against floor + 1, and the test for the top further
    // down needs this old value.
    const int floor = data()->getTowerCurFloor();
    RQHero* hero = data()->getHero();
    engine::RefPtr<RQEnemy> enemy = engine::adopt(data()->getEnemyFromTower(floor + 1));
    if (!enemy || !hero) {
        // The pack's tower ends below floor 80: its top is reached, and the run ends with its reward.
        addFightInfo(4, true);
        stopFastFight(true);
        return;
    }
    BattleLayer* battle = BattleLayer::layerWithRoles({hero}, {enemy.get()}, true, 10, 3, false);
    // The scheduler is shared by the whole game, so its speed is set to normal again once the
    // battle has been built, and the party is restored before the next tick fights with the same
    // hero.
    engine::Director::shared()->getScheduler()->setTimeScale(1.0f);
    tower::restoreParty(hero);
    const bool won = battle && battle->bolWin;
    // Kept after every fight, so that a climb ended by a missing floor still replays its last one.
    saveReplayData(enemy.get(), battle ? battle->sVideo : std::string());
    saveRepalyFightResult(won);

    // A win from kFloorCount - 2 beat floor kFloorCount - 1 and leaves one to fight, so the
    // schedule goes on. A win from kFloorCount - 1 beat the last floor and falls through to the
    // end of the climb.
    if (won && floor <= tower::kFloorCount - 2) {
        addFightInfo(1, true);
        addFightInfo(3, true);
        return;
    }
    if (won) {
        addFightInfo(2, true);
        addFightInfo(4, true);
    } else {
        addFightInfo(0, false);
        addFightInfo(3, false);
        addFightInfo(6, false);
        while (!infoListFull) addFightInfo(5, false);
    }
    stopFastFight(won);
}

void MapTowerLayer::stopFastFight(bool top) {
    // This batch is destroyed when the method returns, after climbBatch is reset on the last line,
    // so the scene number is saved with a batch open throughout.
    RQUserDefault::SaveCounter batch;
    data()->saveTowerCurSceneId(top ? 3 : 2);
    fastFightWon = top;
    unschedule(&MapTowerLayer::fastFightRun);
    engine::Node* frame = getChildByTag(kFrameTag);
    auto* replay = dynamic_cast<engine::Sprite*>(frame ? frame->getChildByTag(kReplayButtonTag) : nullptr);
    auto* confirm = dynamic_cast<engine::Sprite*>(frame ? frame->getChildByTag(kConfirmButtonTag) : nullptr);
    // A climb that fought nothing (the pack's top was reached already) has nothing to replay.
    if (replay && sReplayEnemy) {
        GameTools::setButtonIsEnable(replay, captionOf(replay), true);
        Utility::addTouchRect(21, replay, touchRects);
    }
    if (confirm) {
        GameTools::setButtonIsEnable(confirm, captionOf(confirm), true);
        Utility::addTouchRect(22, confirm, touchRects);
    }
    touchLocked = false;
    climbBatch.reset();
}

void MapTowerLayer::addFightInfo(int kind, bool won) {
    if (!fightInfoList || kind < 0 || kind > 6) return;
    // Once eight rows are filled, the top one is dropped and the others move up. The loop must run
    // from 1 upwards: each row takes the tag just vacated, whereas going down would give two rows
    // the same tag and make the lookup ambiguous.
    if (infoListFull) {
        fightInfoList->removeChildByTag(0, true);
        for (int i = 1; i <= infoRowCount; ++i) {
            if (engine::Node* row = fightInfoList->getChildByTag(i)) {
                row->setTag(i - 1);
                row->setPositionInPixels(row->getPositionInPixels() + engine::Point{0, float(infoRowHeight)});
            }
        }
    }
    // While the list fills, this removes the blank bar that held the place; after a scroll the tag
    // is already free.
    fightInfoList->removeChildByTag(infoRowCount, true);
    engine::Layer* bar = rowBar(won, fightInfoList->getWidth());
    bar->setPositionInPixels({10, float((kRows - 1 - infoRowCount) * infoRowHeight)});
    fightInfoList->addChild(bar, 0, infoRowCount);

    const LineKind& line = kLineKinds[kind];
    if (line.word) {
        engine::Node* content = engine::Node::create();
        bar->addChild(content, 1, 0);
        const float y = float(infoRowHeight / 2 - 5);
        if (line.icon) {
            if (engine::Sprite* icon = engine::Sprite::create(line.icon)) {
                icon->setAnchorPoint({0, 0.5f});
                icon->setPositionInPixels({10, y});
                content->addChild(icon);
            }
        }
        // A won floor is expected to be counted in the save by now, a lost one is not: with 5
        // saved, a win shows 5 and a loss shows 6.
        const int value = line.floorValue ? data()->getTowerCurFloor() - (won ? 1 : 0) + 1 : data()->getTowerCurExp();
        const std::string shown = line.floorValue ? getCurFloorString(value) : std::to_string(value);
        const std::string text = GameTools::replaceString("#fff7d8" + tower::word(line.word), "@", "#dccd34" + shown + "#fff7d8");
        if (engine::Layer* label = GameTools::createDiffColorWord(text, "Helvetica", iFontSize[18], {0, 0.5f}, 0, false)) {
            label->setPositionInPixels({57, y});
            content->addChild(label);
        }
    }
    // The eighth row raises the count to 8, which is put back to 7 so that every later row goes
    // into the bottom place after a scroll.
    if (++infoRowCount == kRows) {
        infoRowCount = kRows - 1;
        infoListFull = true;
    }
}

// --- leaving the list ---

void MapTowerLayer::fastFightOk() {
    // The modes match the scene numbers stopFastFight saved, so createMainLayer goes on from the
    // result of the climb.
    sTowerMode = fastFightWon ? 3 : 2;
    createMainLayer();
}

void MapTowerLayer::fastFightReplay() {
    tower::replaceThroughLoading(static_cast<int>(SceneCode::TowerReplay));
}

// --- the statics ---

void MapTowerLayer::saveReplayData(RQEnemy* enemy, const std::string& video) {
    // Retained before the old one is released, so that storing the same enemy again cannot destroy
    // it. The slot's own reference also keeps the enemy alive after fastFightRun drops its RefPtr.
    if (enemy) enemy->retain();
    if (sReplayEnemy) sReplayEnemy->release();
    sReplayEnemy = enemy;
    sReplayVideo = video;
}

RQEnemy* MapTowerLayer::getReplayEnemy() { return sReplayEnemy; }

std::string MapTowerLayer::getReplayVideo() { return sReplayVideo; }

void MapTowerLayer::saveRepalyFightResult(bool won) { sReplayWin = won; }

bool MapTowerLayer::getFightResult() { return sReplayWin; }

bool MapTowerLayer::getIsAutoFight() { return sIsAutoFight; }

void MapTowerLayer::setIsAutoFight(bool on) { sIsAutoFight = on; }

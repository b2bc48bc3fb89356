/*
 * Fills the detail part of a board fight's result panel and settles what the fight brings.
 * createDetailUI draws the layout for a win or a loss, credits rewards after a win, and heals the
 * team either way. The reward step adds up gold and experience, draws a possible item per enemy,
 * and then puts it all on the hero and saves. Leaving the panel starts in continueAfterResult,
 * which lets waiting level-ups go first and otherwise changes the scene.
 */
#include "src/battle/chess_board_result_layer.h"

#include "engine/director/director.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/battle/battle_scene_exits.h"
#include "src/board/log_output_layer.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_words.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/touch_rect.h"
#include "src/core/utility_words.h"
#include "src/model/enemy.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/scene_codes.h"
#include "src/core/links/tower_links.h"

namespace {

// A hero at level 69 still gains experience; one at level 70 gains none.
constexpr int kHighestLevelThatGainsExp = 69;

engine::Color3B nameColour(const RQEquipment& piece) {
    // Belonging to a suit outranks quality: a suit piece of quality 4 gets the suit colour, not
    // the one for 4.
    if (piece.suitId != -1) return {243, 109, 0};
    switch (piece.quality) {
        case 2: return {5, 220, 0};
        case 3: return {16, 122, 186};
        case 4: return {183, 90, 255};
        default: return {255, 241, 210};
    }
}

// A colour piece of the log's markup: red label, "+", the amount, back to the text colour.
std::string logPiece(const std::string& wordKey, int amount) {
    return "#FF0000" + Utility::getWordWithFile("customWord.plist", wordKey) + "+" + std::to_string(amount) + "#EDD488" + " ";
}

}  // namespace

void ChessBoardResultLayer::createDetailUI(int y) {
    if (getWin()) {
        // The layout comes first because creditRewards hangs the dropped items on the slots it
        // returns.
        const std::vector<engine::Sprite*> slots = drawWinLayout();
        if (!fightEnemies_.empty()) creditRewards(y, slots);
    } else {
        drawLossLayout();
    }
    healTeam();
}

void ChessBoardResultLayer::drawLossLayout() {
    const engine::Size w = engine::Director::shared()->getWinSizeInPixels();
    const float cx = w.width / 2;
    // The cast drops the half pixel of an odd height: 769 gives 434.5, which becomes 434.
    const float yl = static_cast<float>(static_cast<int>(w.height / 2 + 50));
    addPicture("UIImages/line-big.png", {cx, yl + 95});
    secondLabel_ = addLossText(lossTipKey_, {cx, yl + 95 - 35}, 10001);
    addPicture("UIImages/line-big.png", {cx, yl + 15});
    firstLabel_ = addLossText("lost_att", {cx, yl + 15 - 50}, kNoTag);
    if (engine::Sprite* frame = Utility::spriteWithSpriteFile("xuanzhejiaose.sprite", "clip2")) {
        frame->setPositionInPixels({cx - 4, yl - 110});
        addChild(frame, 0, kNoTag);
    }
    if (engine::Sprite* diamond = Utility::spriteWithSpriteFile("gongyong1.sprite", "clip5")) {
        diamond->setPositionInPixels({cx - 30, yl - 110});
        addChild(diamond, 0, kNoTag);
    }
    addWord(std::to_string(kTryAgainPrice), {cx + 20, yl - 110}, {237, 212, 136}, fontSize, true);
    engine::Sprite* tryAgain = GameTools::createGeneralButton2(Utility::getWordWithFile("customWord.plist", "tryAgain"));
    // The empty sprite keeps tryAgainButton_ from being null when it is registered for touches
    // below.
    if (!tryAgain) tryAgain = engine::Sprite::create();
    tryAgain->setPositionInPixels({cx, yl - 170});
    addChild(tryAgain, 2, kTryAgainButtonTag);
    tryAgainButton_ = tryAgain;
    addPicture("UIImages/line-big.png", {cx, yl - 205});
    Utility::addTouchRect(kTryAgainRect, tryAgainButton_, touchRects_);
}

// Must run once per result: each call credits the hero again, and expTotal_ adds to what it
// already holds.
void ChessBoardResultLayer::creditRewards(int y, const std::vector<engine::Sprite*>& slots) {
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    RQUserDefault::SaveCounter batch;
    std::string log = Utility::getWordWithFile(sDefaultWordFile, "log_win_reward");
    // Only the enemy's own share is doubled, not the level bonus. With a bonus of 10 and 50 gold
    // per enemy, two enemies bring 2 * (10 + 50 * 2) = 220.
    const int factor = data->getDays_Vip_reward() > 0 ? 2 : 1;
    const int levelGold = data->getLevelAddGold();
    const int levelExp = data->getLevelAddExp();
    int gold = 0;
    for (RQEnemy* enemy : fightEnemies_) {
        gold += levelGold + enemy->getGold() * factor;
        expTotal_ += levelExp + enemy->getExp() * factor;
    }
    goldTotal_ = gold;
    if (expTotal_ != 0) log += logPiece("exp", expTotal_);
    if (gold != 0) log += logPiece("gold", gold);
    LogOutputLayer::addChessBoardLog(log, true);
    addFigures(gold, expTotal_, y);

    const float cx = engine::Director::shared()->getWinSizeInPixels().width / 2;
    // At a width of 1024 this is 512 + 160 - 232 = 440.
    const float x0 = static_cast<float>(static_cast<int>(cx + 160 - 464 / 2));
    std::size_t dropped = 0;
    const int treasure = data->getLevelDropTreasure();
    for (RQEnemy* enemy : fightEnemies_) {
        RQEquipment* piece = data->getRandomEquipmentBy(enemy, treasure);
        // An enemy may drop nothing; dropped then stays as it is, so the slots fill without gaps.
        if (!piece) continue;
        // The local holder keeps the piece alive until the end of this round, after the reference
        // that came with it is released.
        engine::RefPtr<RQEquipment> held(piece);
        piece->release();
        // Drops beyond the last slot are not drawn, but they are still stored and logged below.
        if (dropped < slots.size()) {
            engine::Sprite* slot = slots[dropped];
            if (engine::Sprite* icon = piece->getIconSprite()) {
                icon->setScale(0.8f);
                icon->setAnchorPoint({0, 0});
                slot->addChild(icon);
            }
            const float slotHeight = slot->getContentSizeInPixels().height;
            const engine::LabelTTF* name = addWord(piece->name, {x0 - 7, slot->getPositionInPixels().y - slotHeight / 2 + 15},
                                                   nameColour(*piece), 24, false);
            centreNamePlateOn(dropped, *name);
        }
        ++dropped;
        if (hero) hero->addEquipToStorage(piece, -1);
        LogOutputLayer::addChessBoardLog(Utility::getWordWithFile(sDefaultWordFile, "log_win_reward") + "#FF0000" + piece->name,
                                         true);
    }
    data->addGoldNum(gold);
    if (hero) {
        if (hero->getLevel() <= kHighestLevelThatGainsExp) hero->setExp(hero->getExp() + expTotal_);
        hero->isChanged = true;
    }
    // Saving comes after the items, gold and experience have been applied, so that one save covers
    // them all.
    data->saveHero();
}

// Gives each team member 20% of full HP and 50% of full SP after a win, and the full amounts after
// a loss. A fallen member with 0 of 1000 HP stands at 200 after a win.
void ChessBoardResultLayer::healTeam() {
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    if (!hero) return;
    for (int i = 0; i < 3; ++i) {
        RQHero* member = hero->getTeamMember(i);
        if (!member) continue;
        if (getWin()) {
            // Multiplying before dividing matters in integers, since 20 / 100 alone would be 0.
            // With a maximum of 4 the share is still 0, and the lower bound of 1 keeps the member
            // alive.
            member->setCurrentHp(std::max(1, member->getCurrentHp() + member->getHp() * 20 / 100));
            member->setCurrentSp(member->getCurrentSp() + member->getSp() * 50 / 100);
        } else {
            member->setCurrentHp(std::max(1, member->getCurrentHp() + member->getHp()));
            member->setCurrentSp(member->getCurrentSp() + member->getSp());
        }
    }
}

void ChessBoardResultLayer::continueAfterResult(engine::Node* parent) {
    // The panel chains the further level-ups and changes the scene itself.
    if (!showPendingLevelUp(parent, true, nullptr)) enterNextScenen();
}

void ChessBoardResultLayer::enterNextScenen() {
    if (isTeachStatus) {
        // The tutorial scene is not in this library yet: its slot stands for it.
        towerLinks().setTeachFinishFight(true);
        BattleSceneExits::replaceInFade(towerLinks().teachTmpScene());
        // The tutorial has its own way out, so the loading hub must not be called as well.
        return;
    }
    BattleSceneExits::toLoadingHub(static_cast<int>(SceneCode::BoardResume));
}

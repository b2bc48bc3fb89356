// The board's tools: the control dice, the blessing, the recovery and the last-boss dice, with
// their prices, payment, effects and task progress.
#include <string>

#include "engine/director/director.h"
#include "engine/resources/texture.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_text.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/screens/town/adr_middle.h"
#include "src/widgets/confirm_layer.h"

namespace {

// Slot passed to useItem in handleControlDiceConfirm, which tries a die the hero owns before it
// offers one for diamonds.
constexpr int kControlDiceItem = 0;
constexpr int kControlDiceDiamonds = 5;
constexpr int kRecoverGold = 2000;
constexpr int kLastBossDiceDiamonds = 30;
constexpr int kToolStage = 100;

// Diamonds by board map number 0 to 18.
constexpr int kBlessingPrice[19] = {0, 5, 5, 5, 50, 50, 50, 50, 50, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};

std::string customWord(const std::string& key, const std::string& amount) {
    return GameTools::replaceString(Utility::getWordWithFile("customWord.plist", key), "@", amount);
}

// Works on the caller's variable by reference, so the result of a += can be passed straight in and
// the stored bonus itself is lifted.
void raiseToOne(int& value) {
    if (value < 1) value = 1;
}

}  // namespace

// Numbers outside the table are clamped to its ends, so the index always stays within 0 to 18: -1
// gives 0 diamonds, 3 gives 5 and 25 gives 100.
int ChessBoard::blessingPrice(int mapNumber) {
    if (mapNumber < 0) return kBlessingPrice[0];
    return kBlessingPrice[mapNumber > 18 ? 18 : mapNumber];
}

// The product is formed before the division, because percent / 100 alone would be 0 in whole
// numbers. For 20 percent of 123 that is 2460 / 100, kept as 24. Without a hero the bonus is 0.
int ChessBoard::getAddMaxHp(int percent) { return hero ? percent * hero->getHp() / 100 : 0; }
int ChessBoard::getAddMaxSp(int percent) { return hero ? percent * hero->getSp() / 100 : 0; }
int ChessBoard::getAddMaxAtt(int percent) { return hero ? percent * hero->getMaxAttack() / 100 : 0; }
int ChessBoard::getAddMinAtt(int percent) { return hero ? percent * hero->getMinAttack() / 100 : 0; }

// --- control dice ---

void ChessBoard::chooseControlDice() {
    // The six faces and the marker, tag 7, are siblings, so the marker can take the chosen face's
    // position unchanged. If the dialog or the face is missing, only the click sounds.
    engine::Node* faces = boardUI ? Utility::getNodeByTag(boardUI, std::vector<int>{ChessBoardUI::kControlDiceDialogTag, 2}, 0) : nullptr;
    engine::Node* face = faces ? faces->getChildByTag(controlDiceNum) : nullptr;
    if (engine::Node* marker = faces ? faces->getChildByTag(7) : nullptr; marker && face) marker->setPosition(face->getPosition());
    GameTools::playSysSoundEffect("UI_click.wav");
}

// An owned die is used up first and rolls at once. Without one, a confirm box either offers the
// purchase, which ends in handleControlDiceSpendDia, or leads to handleCharge when the diamonds
// fall short. Nothing is paid in this method.
void ChessBoard::handleControlDiceConfirm() {
    if (boardUI == nullptr) return;
    if (hero && hero->useItem(kControlDiceItem)) {
        // Copied before the dialog closes, so the roll keeps the chosen face whatever the closing
        // does. A 0 means no choice, and shakeDice then draws a face itself.
        const int face = controlDiceNum;
        boardUI->removeControlDiceLayer();
        shakeDice(face);
        controlDiceNum = 0;
        boardUI->refreshControlDiceNum();
        // Comes on top of the kind 1 progress that setDiceAct reports for every face from 1 to 6,
        // so one control die can advance both kinds.
        handleTaskSchedule(12, 1);
        return;
    }
    const bool canPay = RQDataBase::sharedDataBase()->getDiaNum() >= kControlDiceDiamonds;
    ConfirmLayer::setTouchPriority(-200);
    const std::string amount = std::to_string(kControlDiceDiamonds);
    ConfirmLayer* box = canPay ? ConfirmLayer::layerWithCallFunc(customWord("spend_dia_for_controlDice", amount), 500, 300, 0, this,
                                                                 &ChessBoard::handleControlDiceSpendDia, false, engine::TextAlignment::Left)
                               : ConfirmLayer::layerWithCallFunc(customWord("controlDice_dia_not_enough", amount), 500, 300, 0, this,
                                                                 &ChessBoard::handleCharge, false, engine::TextAlignment::Left);
    if (box) addChild(box, 20);
    boardUI->removeControlDiceLayer();
}

// The payment decides here, not the balance seen when the box was built: if it fails, no die is
// thrown and no task advances. The face is still read from controlDiceNum, so it may only be reset
// after the roll.
void ChessBoard::handleControlDiceSpendDia() {
    if (!spendDiamond(kControlDiceDiamonds)) return;
    if (boardUI) GameTools::refreshMoney(boardUI);
    shakeDice(controlDiceNum);
    controlDiceNum = 0;
    if (boardUI) boardUI->refreshControlDiceNum();
    handleTaskSchedule(12, 1);
}

void ChessBoard::handleControlDiceCancel() {
    if (boardUI) boardUI->removeControlDiceLayer();
}

// --- blessing ---

void ChessBoard::handleBlessingConfirm() {
    // The price follows from the map number that getMaxLevel returns for the current level; a 4
    // costs 50 diamonds. Effects, record and task progress come only after a successful payment.
    if (!spendDiamond(blessingPrice(RQDataBase::sharedDataBase()->getMaxLevel(curLevel)))) return;
    handleData_blessing();
    AdrMiddle::recordItem("mapbless", 1);
    if (boardUI) boardUI->removeBlessingLayer();
    handleTaskSchedule(13, 1);
}

void ChessBoard::handleData_blessing() {
    isBlessing = true;
    // All four amounts come from the hero and are worked out once before the loop, so each team
    // member gets the same bonus and the changes made in the loop cannot feed back into it.
    const int hp = getAddMaxHp(20);
    const int sp = getAddMaxSp(20);
    const int maxAttack = getAddMaxAtt(20);
    const int minAttack = getAddMinAtt(20);
    for (int position = 0; position < 3 && hero; ++position) {
        RQHero* member = hero->getTeamMember(position);
        if (member == nullptr) continue;
        member->levelAdd[ADD_MAX_HP] += hp;
        member->levelAdd[ADD_MAX_SP] += sp;
        // Attack bonuses end at 1 or more even if an earlier event had lowered them: -30 with 20
        // added gives -10, which is stored as 1. The HP and SP bonuses have no such floor.
        raiseToOne(member->levelAdd[ADD_MAX_ATTACK] += maxAttack);
        raiseToOne(member->levelAdd[ADD_MIN_ATTACK] += minAttack);
        member->levelAdd[ADD_DEFEND] += 200;
        member->isChanged = true;
    }
    refreshHeadInfo();
    isCanShake = false;
    // Stage 100 lets handleShakeDiceEndUIEvent reopen the roll without running a square's event.
    // Until then isCanShake keeps the die locked while the effect plays.
    turnStage = kToolStage;
    set_event_new_blessing_effect();
    GameTools::playSysSoundEffect("chessBoard_blessing.mp3");
    if (boardUI == nullptr) return;
    boardUI->addHeroBuff(4);
    const std::string grey = "ChessBoardRes/ChessBoardUI/bless_gray.png";
    auto* button = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(boardUI, std::string("0,5,10"), 0));
    if (engine::Texture2D* texture = button ? engine::TextureCache::getInstance().addImage(grey) : nullptr) {
        button->setTexture(texture);
        const engine::Size size = texture->getContentSizeInPixels();
        const float scale = engine::Director::shared()->getContentScaleFactor();
        // The texture size is in pixels but the rectangle is in points, hence the division: 80
        // pixels at a scale of 2 become 40.
        button->setTextureRect({0, 0, size.width / scale, size.height / scale});
    }
}

void ChessBoard::handleBlessingCancel() {
    if (boardUI) boardUI->removeBlessingLayer();
}

// --- recovery ---

void ChessBoard::handleRecoverConfirm() {
    if (!spendGold(kRecoverGold)) return;
    handleData_recover();
    if (boardUI) boardUI->removeRecoverLayer();
    handleTaskSchedule(14, 1);
}

void ChessBoard::handleData_recover() {
    for (int position = 0; position < 3 && hero; ++position) {
        RQHero* member = hero->getTeamMember(position);
        if (member == nullptr) continue;
        // The member's full HP is added to what is left, so 40 left of 100 passes 140 to the
        // setter. A sum below 1 is passed as 1.
        const int hp = member->getCurrentHp() + member->getHp();
        member->setCurrentHp(hp < 1 ? 1 : hp);
        member->setCurrentSp(member->getCurrentSp() + member->getSp());
    }
    refreshHeadInfo();
    isCanShake = false;
    turnStage = kToolStage;
    set_event_new_recover_effect();
    GameTools::playSysSoundEffect("chessBoard_recover.mp3");
}

void ChessBoard::handleRecoverCancel() {
    if (boardUI) boardUI->removeRecoverLayer();
}

// --- last-boss dice ---

void ChessBoard::handleLastBossDiceConfirm() {
    if (!spendDiamond(kLastBossDiceDiamonds)) return;
    // Sets up the state a walk would leave on a square of type 18 and starts the stages directly,
    // without a roll or a step. At stage 3 this type goes back through walkShakeStepEnd, which
    // replaces both fields with those of the square at the map's current point.
    eventId = 18;
    eventType = 18;
    turnStage = 0;
    handleShakeDiceEndUIEvent();
    if (boardUI) boardUI->removeLastBossDiceLayer();
}

void ChessBoard::handleLastBossDiceCancel() {
    if (boardUI) boardUI->removeLastBossDiceLayer();
}

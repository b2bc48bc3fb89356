// The board's events around their effect: the preparation that rolls and words the event, the
// dispatch that applies it, the close of every event (use-up, position, tasks), the lotteries and
// the shop they open, the event's text box, and the level's win.
#include <string>
#include <vector>

#include "engine/actions/appearance_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/board/log_output_layer.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_rich_text.h"
#include "src/core/game_tools_text.h"
#include "src/core/links/hub_screen_links.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/presentation/rq_map.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/town/lottery_sys_layer.h"
#include "src/screens/town/map_shop_layer.h"

namespace {

// Carries a board event from the end of the dice roll to its close.
// handleShakeDiceEndDataEvent_first draws the chance parts and leaves them in eventWord,
// eventChoice and randomEventKind; it must run before setEventWordInfo shows the word and before
// handleShakeDiceEndDataEvent applies the effect, because these read those fields. Fights and stat
// changes close at once through handleEventOver, while a lottery event closes later, when the
// lottery's end callback reaches handleEndLottery. Once gameWin has set isGameWin, that same
// callback leaves the board instead.
constexpr int kRandomEventType = 13;
constexpr int kLastBossDieType = 18;
constexpr int kMercenaryCertificate = 6;
constexpr int kLotteryTag = 6;
constexpr int kTextBoxTag = 5;
constexpr int kShopTag = 11;
constexpr int kMonsterKind = 3;

// The task kind one run of an event type advances; -1 none.
constexpr int kTaskKindOfType[17] = {-1, -1, -1, -1, 2, 4, 6, 8, 5, 7, 10, -1, -1, 9, 2, 5, 2};

// Event names by type, the keys of their words.
constexpr const char* kEventNames[18] = {"",       "start", "boss", "return", "hurt", "recover",
                                         "mercenary", "money", "box", "tool", "reward", "lass_boss",
                                         "fight",  "random_event", "hurt", "box", "hurt", "lastbossdice"};

std::string word(const std::string& key) { return Utility::getWordWithFile(sDefaultWordFile, key); }

// Tells handleEventOver whether the square loses its event. The fights (2, 11 and 12) stay,
// because their outcome is not known at the close: handleReturnOfFight clears the square after a
// win. Types not listed here are used up by one run.
bool isUsedUp(int type, int randomKind) {
    switch (type) {
        case 1: case 2: case 3: case 4: case 11: case 12: case 14: case 16: return false;
        case kRandomEventType: return randomKind != kMonsterKind;
        default: return true;
    }
}

}  // namespace

void ChessBoard::handleShakeDiceEndDataEvent_first() {
    if (eventType == -1) return;
    if (eventType == kLastBossDieType) return;  // no word, nothing to roll
    std::vector<std::string> entries;
    if (eventType == kRandomEventType) {
        readEventMultiContent(sBoardEventFile, eventId, entries);
    } else {
        readEventContent(sBoardEventFile, eventId, entries);
    }
    // kEventNames has 18 entries, so the check admits 0 to 17 and gives another type an empty
    // word.
    eventWord = eventType >= 0 && eventType < 18 ? word(kEventNames[eventType]) : "";
    attChangeSign = 0;
    if (eventType == 10) {
        std::vector<int> weights;
        if (entries.size() >= 3) {
            for (const std::string& w : GameTools::splitString(entries[2], "{", "}")) weights.push_back(std::atoi(w.c_str()));
        }
        // The choice is an index drawn by weight, with 0 when there are no weights or the draw is
        // negative. It serves twice: here it picks the piece of the word between semicolons, and
        // in the dispatch it picks the amount. A draw of 1 shows the second piece and later pays
        // the second amount.
        eventChoice = weights.empty() ? 0 : GameTools::getRandomPercent(weights);
        if (eventChoice < 0) eventChoice = 0;
        const std::vector<std::string> pieces = GameTools::splitString(eventWord, ";");
        if (static_cast<std::size_t>(eventChoice) < pieces.size()) eventWord = pieces[static_cast<std::size_t>(eventChoice)];
    } else if (eventType == kRandomEventType) {
        std::vector<int> weights;
        if (!entries.empty()) {
            // The weights follow the colon of the first entry, separated by commas: "key:40,60"
            // gives 40 and 60. Without a colon the list stays empty and the kind becomes -1.
            const std::size_t colon = entries[0].find(':');
            if (colon != std::string::npos) {
                for (const std::string& w : GameTools::splitString(entries[0].substr(colon + 1), ",")) weights.push_back(std::atoi(w.c_str()));
            }
        }
        randomEventKind = weights.empty() ? -1 : GameTools::getRandomPercent(weights);
        eventChoice = getRandomEventIndexByEventType(randomEventKind, entries);
        // A negative eventChoice turns into a huge number in the cast to size_t, so this single
        // comparison rejects both ends and passes an empty text on.
        handleRandomEvent_first(static_cast<std::size_t>(eventChoice) < entries.size() ? entries[static_cast<std::size_t>(eventChoice)] : "");
    } else if (eventType == 6) {
        // The certificate is looked up here but spent in the dispatch. The flag ties the two
        // steps, so that the word about the missing certificate and the skipped lottery agree.
        hasMercenaryCertificate = hero != nullptr && hero->getItemNum(kMercenaryCertificate) > 0;
        if (!hasMercenaryCertificate) eventWord = word("mercenary(certificate)");
    }
}

// The entries are read again because those of the preparation were local to it. A case that breaks
// out of the switch closes through the handleEventOver at the end; a case that returns has closed
// already, waits for a lottery, or skips that common close.
void ChessBoard::handleShakeDiceEndDataEvent() {
    openCanShakeFlag();
    if (eventType == -1) return;
    std::vector<std::string> entries;
    if (eventType == kRandomEventType) {
        readEventMultiContent(sBoardEventFile, eventId, entries);
    } else {
        readEventContent(sBoardEventFile, eventId, entries);
    }
    switch (eventType) {
        case 1: {
            RQUserDefault::SaveCounter batch;
            mapData->prePoint = {-1, -1};
            saveChessPrePos();
            return;
        }
        case 2:
            // The close saves the positions that readMapInfo loads again. The boss stays on its
            // square, since type 2 is not used up until the fight is won.
            enterFight(curLevel, 2);
            handleEventOver();
            return;
        case 12:
            enterFight(curLevel, 0);
            handleEventOver();
            return;
        case 11:
            enterFight(curLevel, 3);
            handleEventOver();
            // handleReturnOfFight reads this flag: a won fight then ends the level instead of
            // letting play go on.
            isLastBoss = true;
            // Holds while the level has not been passed yet: with a playable level of 4 it is true
            // on level 4 and false on level 3.
            if (readPlayableMapLevel() <= curLevel) {
                saveLastBossIsFight(true);
                if (boardUI) boardUI->setIsGrayLastBossDice(false);
            }
            return;
        case 3:
        case kLastBossDieType: {
            // Both types put the piece on a stored point without a walk: type 3 on the side road
            // point, type 18 on the point before the last boss. The old prePoint no longer fits
            // after such a jump and is cleared.
            const bool toBoss = eventType == kLastBossDieType;
            mapData->curPoint = toBoss ? mapData->lastBossPrePoint : mapData->sideRoadPoint;
            chessSprite->setPositionInPixels(mapData->getPositionInMap(mapData->curPoint));
            CamereInPosition(mapData->curPoint);
            RQUserDefault::SaveCounter batch;
            mapData->prePoint = {-1, -1};
            engine::Node* layer = wayPointLayer();
            if (toBoss) {
                curDir = getWayDir(mapData->curPoint, mapData->lastBossPoint);
                closeChessWaitAi();
                setChessWaitFrame(curDir, 0);
                if (layer && chessSprite->getParent() == layer) layer->reorderChild(chessSprite, getMaxZ(curDir));
                setEventData(mapData->curPoint, -1);
                hideOutsideScreen();
            } else {
                saveChessPrePos();
                const MapWalkWayObject* here = mapData->getWayPoint(mapData->curPoint);
                if (layer && chessSprite->getParent() == layer) layer->reorderChild(chessSprite, here ? here->z + 2 : 0);
            }
            setDiceDisAppear();
            // openCanShakeFlag has already run at the top of the method, so the flag has to be
            // cleared here, after it.
            isCanShake = false;
            setEventAfterHalfEffect();
            return;
        }
        case 4:
        case 14:
        case 16: {
            if (hero == nullptr) break;
            int loss = 0;
            // Read before the loop, because the loop may change this same hero's HP and the
            // displayed loss is measured from the old value.
            const int before = hero->getCurrentHp();
            for (const std::string& entry : entries) {
                if (entryKey(entry) != "hp") continue;
                const int p = decodeEventMode1(entry);
                loss = p * hero->getHp() / 100;
                for (int position = 0; position < 3; ++position) {
                    RQHero* member = hero->getTeamMember(position);
                    if (member == nullptr) continue;
                    const int hp = member->getCurrentHp() + p * member->getHp() / 100;
                    // The event leaves a member at least 1 HP. With 30 of 200 HP and p = -20 the
                    // sum is 30 - 40 = -10, so 1 is stored.
                    member->setCurrentHp(hp < 1 ? 1 : hp);
                }
            }
            if (boardUI) boardUI->refreshRoleInfo(false);
            // The displayed number keeps to the same floor: from 30 HP a computed loss of -40
            // becomes 1 - 30 = -29.
            if (before + loss < 1) loss = 1 - before;
            setAttValueAction(3, loss, 0.0f);
            break;
        }
        case 5: {
            if (hero == nullptr) break;
            for (const std::string& entry : entries) {
                const std::string key = entryKey(entry);
                if (key != "hp" && key != "mp") continue;
                int p = decodeEventMode1(entry);
                // One draw is made per entry and shared by the three positions, so the members get
                // the same percentage. With p = 30 the range is 20 to 30; a draw of 25 gives a
                // member with 240 full HP 25 * 240 / 100 = 60.
                p = GameTools::getIntRandom(p - 10, p);
                for (int position = 0; position < 3; ++position) {
                    RQHero* member = hero->getTeamMember(position);
                    if (member == nullptr) continue;
                    if (key == "hp") {
                        const int hp = member->getCurrentHp() + p * member->getHp() / 100;
                        member->setCurrentHp(hp < 1 ? 1 : hp);
                    } else {
                        member->setCurrentSp(member->getCurrentSp() + p * member->getSp() / 100);
                    }
                }
                if (boardUI) boardUI->refreshRoleInfo(false);
                if (key == "hp") {
                    setAttValueAction(3, p * hero->getHp() / 100, 0.0f);
                } else {
                    setAttValueAction(4, p * hero->getSp() / 100, 0.5f);
                }
            }
            break;
        }
        case 6:
            if (!hasMercenaryCertificate || hero == nullptr) break;
            hero->useItem(kMercenaryCertificate);
            // The lottery must hang under boardUI before decodeEventMode3 looks it up there by
            // tag. The return leaves the close to handleEndLottery; closing here as well would
            // count the task twice.
            createLotteryUI(3, false, true);
            decodeEventMode3(entries);
            return;
        case 7:
        case 8:
        case 9:
        case 15:
            // Event type 7 opens lottery type 0, 8 opens 6, 9 opens 4 and 15 opens 5.
            createLotteryUI(eventType == 7 ? 0 : eventType == 8 ? 6 : eventType == 9 ? 4 : 5, true, true);
            decodeEventMode3(entries);
            return;
        case 10: {
            std::vector<std::string> amounts = entries.size() >= 2 ? GameTools::splitString(entries[1], "{", "}") : std::vector<std::string>{};
            // A missing amount counts as 0. With amounts 5, 20 and 10, an eventChoice of 1 adds 20
            // gold and sets buff to 0.
            const auto amount = [&amounts](std::size_t i) { return i < amounts.size() ? std::atoi(amounts[i].c_str()) : 0; };
            RQDataBase* data = RQDataBase::sharedDataBase();
            int buff = -1;
            switch (eventChoice) {
                case 0: data->addLevelDropTreasure(amount(0)); buff = 2; break;
                case 1: data->addLevelAddGold(amount(1)); buff = 0; break;
                case 2: data->addLevelAddExp(amount(2)); buff = 3; break;
                default: break;
            }
            if (boardUI && buff != -1) boardUI->pendingBuffKind = buff;
            break;
        }
        case kRandomEventType:
            handleRandomEvent(static_cast<std::size_t>(eventChoice) < entries.size() ? entries[static_cast<std::size_t>(eventChoice)] : "");
            return;
        default: return;  // 0 and 17
    }
    handleEventOver();
}

void ChessBoard::handleEventOver() {
    RQUserDefault::SaveCounter batch;
    if (eventType == 8 || eventType == 15) {
        // The count rises before the comparison, and the test is for equality, so the extra task
        // step fires on the box that completes the level. With a boxCount of 4 that is the fourth
        // box.
        saveOpenedBoxCount(++openedBoxCount);
        if (openedBoxCount == mapData->boxCount) handleTaskSchedule(5, -1);
    }
    if (isUsedUp(eventType, randomEventKind)) {
        const MapWalkWayObject* here = mapData->getWayPoint(mapData->curPoint);
        engine::Node* layer = wayPointLayer();
        if (engine::Node* square = here && layer ? layer->getChildByTag(here->tag) : nullptr) square->setVisible(false);
        // Hiding the square changes the picture alone. The id -1 also goes into the way point and
        // its record, so the event does not come back when the board is rebuilt from saved event
        // data.
        setEventData(mapData->curPoint, -1);
    }
    saveChessCurPos();
    saveChessPrePos();
    // The table ends at index 16, so the range check must stop types 17 and 18, as well as -1,
    // before the lookup. Type 8, for example, advances task kind 5 by 1.
    if (eventType >= 0 && eventType < 17 && kTaskKindOfType[eventType] != -1) handleTaskSchedule(kTaskKindOfType[eventType], 1);
}

// Without boardUI or a lottery node nothing opens, and then no end callback follows either. The
// arguments change places on the way: the layer takes flagA first and the type second.
void ChessBoard::createLotteryUI(int lotteryType, bool flagA, bool flagB) {
    if (boardUI == nullptr) return;
    LotterySysLayer* lottery = LotterySysLayer::node();
    if (lottery == nullptr) return;
    lottery->setFatherNode(boardUI);
    lottery->createLotteryUI(flagA, lotteryType, flagB, true);
    // The lottery lies in the board's own tree, so the board outlives it.
    lottery->setEndSelectorHandler(this, [this] { handleEndLottery(); });
    boardUI->addChild(lottery, 100, kLotteryTag);
}

void ChessBoard::decodeEventMode3(const std::vector<std::string>& entries) {
    if (boardUI == nullptr) return;
    if (auto* lottery = dynamic_cast<LotterySysLayer*>(boardUI->getChildByTag(kLotteryTag))) lottery->decodeLotteryData(entries);
}

// Event lotteries and the box reward lottery share this callback. After a win there is no event
// left to close, so the board is left through handleReturn.
void ChessBoard::handleEndLottery() {
    isLotteryOver = false;
    if (boardUI) {
        if (boardUI->logOutputLayer) boardUI->logOutputLayer->refreshLog();
        boardUI->refreshControlDiceNum();
        GameTools::refreshMoney(boardUI);
    }
    if (isGameWin) {
        handleReturn();
    } else {
        handleEventOver();
    }
}

// The shop hangs on the board itself under its own tag, while boardUI is handed over as its father
// node. Closing it refreshes the displays through closeShop and does not close an event.
void ChessBoard::enterShop() {
    MapShopLayer* shop = MapShopLayer::create();
    if (shop == nullptr) return;
    addChild(shop, 10, kShopTag);
    shop->setFatherNode(boardUI);
    shop->setCloseCallback(this, [this] { closeShop(); });
    shop->setDiscount(0.7f);
}

void ChessBoard::closeShop() {
    if (boardUI == nullptr) return;
    GameTools::refreshMoney(boardUI);
    refreshHeadInfo();
    boardUI->refreshControlDiceNum();
    if (boardUI->logOutputLayer) boardUI->logOutputLayer->refreshLog();
}

void ChessBoard::setEventWordInfo(int z) {
    (void)z;
    if (boardUI == nullptr) return;
    engine::Node* box = boardUI->getChildByTag(kTextBoxTag);
    // Tested before the colour prefix goes on, because afterwards the string is never empty.
    const bool hasWord = !eventWord.empty();
    eventWord = std::string("#EDD488") + eventWord;
    if (!hasWord) {
        // A plain square has no word: an empty box would stand over the board for seconds.
        if (box) {
            box->stopAllActions();
            box->setVisible(false);
        }
    } else {
        if (box == nullptr) {
            box = engine::Sprite::create("ChessBoardRes/ChessBoardUI/tip_bg.png");
            if (box == nullptr) box = engine::Sprite::create();
            box->setPositionInPixels({screenSize.width * 0.5f, screenSize.height - (iPlatfrom == 0 ? 140.0f : 200.0f)});
            boardUI->addChild(box, 0, kTextBoxTag);
        } else {
            box->setVisible(true);
        }
        // An earlier box may still be waiting for its Hide. One run takes 0.5 + 3.0 = 3.5 seconds,
        // so without the stop a box shown 2 seconds ago would hide the new text after 1.5 seconds.
        box->stopAllActions();
        box->setScale(0);
        box->removeAllChildren(true);
        if (engine::Layer* text = GameTools::createDiffColorWord(eventWord, "Helvetica", iFontSize[18], {0.5f, 0.5f}, 0, false)) {
            const engine::Size size = box->getContentSizeInPixels();
            text->setPositionInPixels({size.width / 2, size.height / 2});
            box->addChild(text);
        }
        box->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.0f), engine::Delay::create(3.0f), engine::Hide::create()));
    }
    if (boardUI->logOutputLayer) {
        boardUI->logOutputLayer->addLog(eventWord, true);
    } else {
        LogOutputLayer::addChessBoardLog(eventWord, true);
    }
}

void ChessBoard::gameWin() {
    RQUserDefault::SaveCounter batch;
    isGameWin = true;
    saveGaming(false);
    handleTaskSchedule(11, 1);
    handleTaskSchedule(0, 1);
    // Winning a level other than the highest playable one unlocks nothing: on level 3 with a
    // playable level of 5 the method ends here, after the task counts.
    if (readPlayableMapLevel() != curLevel) return;
    // The last level stays the highest playable one: no map name lies beyond it.
    const int lastLevel = static_cast<int>(boardMapNames().size());
    savePlayableMapLevel(curLevel < lastLevel ? curLevel + 1 : lastLevel);
    saveLastBossIsFight(false);
    if (curLevel >= lastLevel) return;
    RQDataBase* data = RQDataBase::sharedDataBase();
    const int next = data->getMaxLevel(curLevel + 1);
    // If the maximum level rises, say from 10 to 20, addUnLockSt receives the 20 and
    // isNewMapUnlocked is set, which handleReturn reads to choose the scene.
    if (next > data->getMaxLevel(curLevel)) {
        hubScreenLinks().addUnLockSt(0, next);
        isNewMapUnlocked = true;
    }
    for (int building : RQDataBase::getUnLockTown(curLevel, curLevel + 1)) hubScreenLinks().addUnLockSt(1, building);
}

// Borrows the content of event 8 and the lottery type of a box event. gameWin has to come first:
// without isGameWin the end of this lottery would run handleEventOver for the current event
// instead of leaving the board.
void ChessBoard::openBoxRewardLottery() {
    std::vector<std::string> entries;
    readEventContent("ChessBoardRes/event/event.plist", 8, entries);
    createLotteryUI(6, true, true);
    decodeEventMode3(entries);
}

void ChessBoard::openLevelSettlement() {
    if (boardUI) boardUI->createSettleMentUI();
}

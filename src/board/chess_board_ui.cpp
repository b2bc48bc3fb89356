/*
 * Builds the board's interface from a script and turns touches and back-key actions into calls on
 * the board. A touch goes to the fork arrows while a direction is being chosen and otherwise to
 * the board's touch rectangles; routed actions come back through handleToolAction and
 * handleBackAction. The team pane is thrown away and rebuilt as a whole, so the frame pointers,
 * the buff row and the touch sprites registered with the board must be renewed with it. The buff
 * list mirrors the icons in the row and gives each new icon its place.
 */
#include "src/board/chess_board_ui.h"

#include <string>
#include <utility>

#include "engine/actions/appearance_actions.h"
#include "engine/actions/call_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/scene/sprite.h"
#include "src/battle/map_result_layer.h"
#include "src/board/board_touch_routing.h"
#include "src/board/chess_board.h"
#include "src/board/log_output_layer.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_sound.h"
#include "src/core/shared_constants.h"
#include "src/core/touch_rect.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/role_property.h"

namespace {

constexpr char kScript[] = "UI/uiScript/script_chessboard.plist";
constexpr int kArrowTags[4] = {11, 12, 13, 14};  // directions 1 to 4
// Width and height in pixels of one icon in the buff sheet. kBuffStep is 2 more, which leaves that
// gap between neighbours in the row.
constexpr int kBuffCell = 47;
constexpr int kBuffStep = 49;
constexpr int kSwapTouchTags[2] = {41, 42};
constexpr int kMercenaryTouchTags[2] = {33, 34};
constexpr int kSysMenuSlideTag = 7001;
constexpr float kSysMenuSlideSeconds = 0.5f;  // a full slide of 300 pixels at 600 a second

}  // namespace

// A layer that fails to build is deleted here, before autorelease, so the caller gets either null
// or an object it does not have to release itself.
ChessBoardUI* ChessBoardUI::create(ChessBoard* board) {
    auto* layer = new ChessBoardUI();
    if (!layer->initWithBoard(board)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ChessBoardUI::initWithBoard(ChessBoard* board) {
    if (board == nullptr || !engine::Layer::init()) return false;
    board_ = board;
    pendingBuffKind = -1;
    // The script's nodes must exist before the steps below, which look them up by tag to grey,
    // count, hide or register them.
    Utility::addChildFromScript(this, kScript);
    // The last-boss dice is greyed when the current level has reached the playable limit and the
    // last boss has not been fought yet.
    if (ChessBoard::curLevel >= ChessBoard::readPlayableMapLevel() && !ChessBoard::readLastBossIsFight()) setIsGrayLastBossDice(true);
    createLogOutput();
    Utility::addTouchRectFromScript(kScript, this, board->touchRects);
    refreshControlDiceNum();
    createMercenaryPane();
    // The dark strip behind the team frames along the window's top.
    if (engine::Layer* strip = GameTools::createRoleInfoBg(static_cast<int>(engine::Director::shared()->getWinSizeInPixels().width))) {
        addChild(strip, -1);
    }
    if (engine::Node* offMark = Utility::getNodeByTag(this, std::vector<int>{16, 200, 1, 2, 1}, 0)) offMark->setVisible(!isSound);
    GameTools::refreshMoney(this);
    // Puts the menu in its closed state without the slide or its sound.
    setSysMenuStatus(false);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    // With one-by-one touches, a touch that ccTouchBegan accepts stops at this layer, and one it
    // refuses travels on to the listeners behind it.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// While a direction is awaited, only the four arrows count and a tap elsewhere is refused, so no
// button can act in the middle of a fork. The event help also makes the layer refuse touches.
bool ChessBoardUI::ccTouchBegan(engine::Touch* touch) {
    const engine::Point location = touch->getLocation();
    if (board_->getIsChooseDir()) {
        engine::Node* map = board_->mapLayer;
        for (int d = 1; d <= 4 && map; ++d) {
            // The arrows are children of the map, not of this layer. Directions start at 1 and the
            // table at 0, so direction 2 is looked up as tag 12.
            engine::Node* arrow = map->getChildByTag(kArrowTags[d - 1]);
            if (arrow && Utility::getNodeTouchRect(arrow).containsPoint(location)) {
                board_->setChoosedDir(d);
                return true;
            }
        }
        return false;
    }
    if (board_->getIsEventHelp()) return false;
    return board_->handleTouchSpritePool(location);
}

void ChessBoardUI::setSysMenuStatus(bool open) {
    sysMenuOpen_ = open;
    sysMenuEnabled_ = open;
    // A slide still running would later apply its own end state over the one set here, so it is
    // cancelled first.
    stopActionByTag(kSysMenuSlideTag);
    if (engine::Node* body = Utility::getNodeByTag(this, std::vector<int>{kSystemMenuTag, kSystemMenuBodyTag}, 0)) body->setVisible(open);
}

// The open flag changes at once, but the enabled flag stays false until the delay ends. When
// opening, the body is shown at the start; when closing, it stays visible until the end.
void ChessBoardUI::setSysMenuAction(bool open) {
    sysMenuOpen_ = open;
    sysMenuEnabled_ = false;
    engine::Node* body = Utility::getNodeByTag(this, std::vector<int>{kSystemMenuTag, kSystemMenuBodyTag}, 0);
    if (body && open) body->setVisible(true);
    // Cancels the callback of an unfinished slide. If the menu is closed 0.2 seconds after it was
    // opened, only the closing callback runs, 0.5 seconds after the second call.
    stopActionByTag(kSysMenuSlideTag);
    // The slide runs on the layer itself, so the layer outlives it.
    engine::Action* slide = engine::Sequence::create(engine::Delay::create(kSysMenuSlideSeconds), engine::CallFunction::create([this, open] {
        sysMenuEnabled_ = open;
        // The body is looked up again rather than captured, since the callback runs later and the
        // node may be gone by then.
        if (engine::Node* menu = Utility::getNodeByTag(this, std::vector<int>{kSystemMenuTag, kSystemMenuBodyTag}, 0)) {
            menu->setVisible(open);
        }
    }));
    slide->setTag(kSysMenuSlideTag);
    runAction(slide);
    GameTools::playSysSoundEffect(open ? "UI_sys_menu_open.mp3" : "UI_sys_menu_close.mp3");
}

void ChessBoardUI::refreshGoldNum() { GameTools::refreshMoney(this); }
void ChessBoardUI::refreshDiaNum() { GameTools::refreshMoney(this); }

void ChessBoardUI::refreshRoleInfo(bool full) {
    (void)full;
    RQHero* hero = board_->hero;
    if (hero == nullptr) return;
    for (int position = 0; position < 3; ++position) {
        RQHero* member = hero->getTeamMember(position);
        // Frames are indexed by team position, not by their order on screen. An empty position or
        // a frame that could not be built is passed over.
        if (member && teamFrames_[static_cast<std::size_t>(position)]) {
            GameTools::refreshRoleInfoFrame(teamFrames_[static_cast<std::size_t>(position)], member);
        }
    }
}

void ChessBoardUI::createWarning_DiaNotEnough(int kind) {
    const std::string text = Utility::getWordWithFile("customWord.plist", kind == 1 ? "no_gold" : "no_dia");
    // Above every dialog of the interface, and its confirm leads to the diamond shop.
    ConfirmLayer::setTouchPriority(-200);
    if (ConfirmLayer* warning = ConfirmLayer::layerWithCallFunc(text, 500, 200, 0, board_, &ChessBoard::handleCharge, false,
                                                                engine::TextAlignment::Center)) {
        addChild(warning, kMoneyWarningZ);
    }
}

// Clears whatever may be open around a money warning, on this layer as well as on the board. Touch
// sprite 25 is held by the board, so it has to be taken out separately from the nodes.
void ChessBoardUI::removeWarning_DiaNotEnough() {
    removeChildByTag(kRecoverDialogTag, true);
    removeChildByTag(kBlessingDialogTag, true);
    board_->removeTouchSprite(25);
    removeChildByTag(7, true);
    board_->removeChildByTag(ChessBoard::kNotEnoughWarningTag, true);
}

// As a child the panel registers for touches after this layer, at the same priority, so the
// touches on the panel reach it first.
void ChessBoardUI::createLogOutput() {
    logOutputLayer = LogOutputLayer::create();
    if (logOutputLayer) addChild(logOutputLayer);
}

void ChessBoardUI::checkMercenaryInfo(int teamPosition) {
    RQHero* hero = board_->hero;
    RQHero* member = hero ? hero->getTeamMember(teamPosition) : nullptr;
    if (member == nullptr) return;
    addChild(new RQRoleProperty(member, 4), 1000);
}

// --- mercenary pane ---

void ChessBoardUI::createMercenaryPane() {
    removeChildByTag(kMercenaryPaneTag, true);
    // These touch sprites were registered with nodes of the old pane, so they go together with it.
    // For the same reason the frame and buff pointers are cleared before anything new is built.
    for (int tag : {32, 33, 34, 35, 41, 42}) board_->removeTouchSprite(tag);
    teamFrames_.fill(nullptr);
    buffHolder_ = nullptr;
    RQHero* hero = board_->hero;
    if (hero == nullptr) return;
    engine::Layer* pane = engine::Layer::create();
    addChild(pane, 0, kMercenaryPaneTag);
    // Each member is kept with its team position, because empty positions are left out here and
    // the list index may then differ from the position.
    std::vector<std::pair<int, RQHero*>> members;
    for (int position = 0; position < 3; ++position) {
        if (RQHero* member = hero->getTeamMember(position)) members.emplace_back(position, member);
    }
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    // Shared by both layouts: builds the hero's frame, tags it so that showHeroBuff can find it,
    // and registers the skill icon as touch 35 and the head as touch 32. Returns null when the
    // frame cannot be built.
    const auto heroFrame = [this, hero, pane](engine::Point at, float scale) {
        engine::Layer* frame = GameTools::createRoleInfoFrame(hero, true, true, true, false, false);
        if (frame == nullptr) return static_cast<engine::Node*>(nullptr);
        frame->setPositionInPixels(at);
        frame->setScale(scale);
        pane->addChild(frame, 3, kHeroFrameTag);
        if (engine::Node* skill = Utility::getNodeByTag(frame, std::vector<int>{3, 0}, 0)) {
            board_->addTouchSprite(board_->getTouchSpriteRect({}, skill), 35, skill);
        }
        if (engine::Node* head = frame->getChildByTag(10)) board_->addTouchSprite(board_->getTouchSpriteRect({}, head), 32, head);
        return static_cast<engine::Node*>(frame);
    };
    if (members.size() <= 1) {
        teamFrames_[0] = heroFrame({35, window.height - 110}, 1.0f);
    } else {
        // A platform value of 0 selects the tighter set of measures; in either set the swap icons
        // sit 30 pixels above the frames' y.
        const bool android = iPlatfrom == 0;
        const float frameY = android ? 550 : 670;
        const float iconY = android ? 580 : 700;
        const float heroStep = android ? 286 : 325;
        const float mercenaryStep = android ? 220 : 250;
        const float heroScale = android ? 0.75f : 0.8f;
        const float mercenaryScale = android ? 0.55f : 0.6f;
        // Running left edge in pixels. With the hero first and the tighter measures, his frame is
        // at 35 and the swap icon at 321; an icon 60 wide then moves the next frame to 321 + 30 +
        // 20 = 371.
        float x = 35;
        int mercenariesMet = 0;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const auto& [position, member] = members[i];
            engine::Node* frame = nullptr;
            if (member == hero) {
                frame = heroFrame({x, frameY}, heroScale);
                x += heroStep;
            } else {
                frame = GameTools::createRoleInfoFrame(member, true, false, false, true, false);
                if (frame) {
                    frame->setPositionInPixels({x, frameY});
                    frame->setScale(mercenaryScale);
                    pane->addChild(frame, 3);
                    // Mercenary touches 33 and 34 go by the order in which they are met, wherever
                    // the hero stands between them. The check keeps the index inside the two-entry
                    // table.
                    if (engine::Node* head = frame->getChildByTag(10); head && mercenariesMet < 2) {
                        board_->addTouchSprite(board_->getTouchSpriteRect({}, head), kMercenaryTouchTags[mercenariesMet], head);
                    }
                }
                ++mercenariesMet;
                x += mercenaryStep;
            }
            teamFrames_[static_cast<std::size_t>(position)] = frame;
            // One swap icon goes between two neighbours and none after the last: three members
            // give touches 41 and 42, two members only 41.
            if (i + 1 < members.size() && i < 2) {
                if (engine::Sprite* swap = engine::Sprite::create("UIImages/tihuan.png")) {
                    swap->setPositionInPixels({x, iconY});
                    pane->addChild(swap, 4, static_cast<int>(i) + 1);
                    board_->addTouchSprite(board_->getTouchSpriteRect({}, swap), kSwapTouchTags[i], swap);
                    x += swap->getContentSizeInPixels().width / 2 + 20;
                }
            }
        }
    }
    // Has to come last, since the buff row hangs on the hero's frame, which must already be in the
    // pane.
    showHeroBuff(pane);
}

void ChessBoardUI::handleMercenarySwitch(int p) {
    RQHero* hero = board_->hero;
    // Only 0 and 1 are valid, as p + 1 must stay within the three positions. With p = 1 an order
    // of 0, 1, 2 becomes 0, 2, 1.
    if (hero == nullptr || p < 0 || p > 1) return;
    std::array<int, 3>& order = hero->getTeamOrder();
    std::swap(order[static_cast<std::size_t>(p)], order[static_cast<std::size_t>(p) + 1]);
    // The new order is part of the hero's data, so he is marked as changed along with it.
    hero->isChanged = true;
    removeChildByTag(kMercenaryPaneTag, true);
    for (int tag : kSwapTouchTags) board_->removeTouchSprite(tag);
    createMercenaryPane();
}

// --- hero buffs ---

engine::Sprite* ChessBoardUI::createHeroBuff(int kind) {
    engine::Sprite* icon = engine::Sprite::create("UIImages/icon_buff.png");
    if (icon == nullptr) return nullptr;
    const float scale = engine::Director::shared()->getContentScaleFactor();
    // The icons lie side by side in one sheet, and the rectangle is in points. Kind 3 starts at
    // pixel 141, which at a scale of 2 is 70.5, with a cell of 23.5.
    icon->setTextureRect({static_cast<float>(kBuffCell * kind) / scale, 0, kBuffCell / scale, kBuffCell / scale});
    return icon;
}

void ChessBoardUI::showHeroBuff(engine::Node* pane) {
    // List and holder are reset before the frame is looked up, so when there is no hero frame the
    // row counts as empty and buffEffectOver adds nothing to it.
    heroBuffs_.clear();
    buffHolder_ = nullptr;
    engine::Node* frame = pane ? pane->getChildByTag(kHeroFrameTag) : nullptr;
    if (frame == nullptr) return;
    // Drops a row left from an earlier call, so that icons do not pile up on a frame that is still
    // in use.
    frame->removeChildByTag(kBuffRowTag, true);
    engine::Layer* holder = engine::Layer::create();
    holder->setPositionInPixels({108, -25});
    frame->addChild(holder, 10, kBuffRowTag);
    buffHolder_ = holder;
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = board_->hero;
    bool lowered = false;
    bool raised = false;
    // Lowered and raised are tested separately, so bonuses of -5 and 10 show both icons, while a
    // list of zeros shows neither.
    for (int value : hero->levelAdd) {
        lowered = lowered || value < 0;
        raised = raised || value > 0;
    }
    // The order of the entries must match the buff kinds, because the index is used both as the
    // kind and as the icon's place in the sheet.
    const bool present[5] = {data->getLevelAddGold() != 0, lowered, data->getLevelDropTreasure() != 0, data->getLevelAddExp() != 0, raised};
    for (int kind = 0; kind < 5; ++kind) {
        if (!present[kind]) continue;
        const engine::Point at{static_cast<float>(kBuffStep * heroBuffs_.size()), 0};
        if (engine::Sprite* icon = createHeroBuff(kind)) {
            icon->setPositionInPixels(at);
            holder->addChild(icon);
        }
        // Recorded even if the icon could not be created, so the slot stays reserved and later
        // icons keep their spacing.
        heroBuffs_.push_back({at, kind});
    }
}

// Flies an icon from the middle of the window to its place in the row; the row itself changes only
// when buffEffectOver runs, 0.3 + 0.5 + 0.5 = 1.3 seconds later.
void ChessBoardUI::addHeroBuff(int kind) {
    engine::Sprite* icon = createHeroBuff(kind);
    if (icon == nullptr) return;
    engine::Point target = Utility::getPositionByTag(this, {0, 0}, std::vector<int>{kMercenaryPaneTag, kHeroFrameTag, kBuffRowTag}, 0);
    // The first free slot by default: with two buffs shown it is 98 pixels along. A kind already
    // in the row sends the icon to its existing slot instead.
    engine::Point offset{static_cast<float>(kBuffStep * heroBuffs_.size()), 0};
    for (const st_buff& buff : heroBuffs_) {
        if (buff.kind == kind) offset = buff.position;
    }
    target = {target.x + offset.x, target.y + offset.y};
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    const float scale = engine::Director::shared()->getContentScaleFactor();
    icon->setScale(0);
    icon->setPositionInPixels({window.width / 2, window.height / 2});
    addChild(icon, 0, kFlyingBuffTag);
    // The icon is the layer's child, so the layer outlives its flight.
    icon->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.3f, 1.5f), engine::Delay::create(0.5f),
        engine::Spawn::create(engine::MoveTo::create(0.5f, {target.x / scale, target.y / scale}), engine::ScaleTo::create(0.5f, 0.8f)),
        engine::CallFunctionWithNode::create([this, kind](engine::Node* node) { buffEffectOver(node, kind); }, nullptr)));
}

// The slot is worked out again on landing, because the row may have been rebuilt during the
// flight. A rebuild after a blessing can already show kind 4, and the check for an equal kind then
// prevents a second icon.
void ChessBoardUI::buffEffectOver(engine::Node* icon, int kind) {
    if (icon) icon->removeFromParent(true);
    for (const st_buff& buff : heroBuffs_) {
        if (buff.kind == kind) return;
    }
    if (buffHolder_ == nullptr) return;
    const engine::Point at{static_cast<float>(kBuffStep * heroBuffs_.size()), 0};
    if (engine::Sprite* placed = createHeroBuff(kind)) {
        placed->setPositionInPixels(at);
        buffHolder_->addChild(placed);
    }
    heroBuffs_.push_back({at, kind});
}

// --- quit and map result ---

void ChessBoardUI::createQuitWarningUI() {
    ConfirmLayer::setTouchPriority(-200);
    ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile(sDefaultWordFile, "quit_describe"), 500, 250, 0, board_,
                                                        &ChessBoard::handleReturn, false, engine::TextAlignment::Left);
    // The button texts are set only on a box that was really built; a failed box leaves the board
    // as it was.
    if (box == nullptr) return;
    box->setButtonString(0, Utility::getWordWithFile(sDefaultWordFile, "quitWord1"));
    box->setButtonString(1, Utility::getWordWithFile(sDefaultWordFile, "quitWord2"));
    addChild(box, 20);
}

void ChessBoardUI::removeQuitWarningUI() {
    // The board holds the touch sprites and this layer the dialog node, so both sides are cleared.
    for (int tag : {38, 39, 40}) board_->removeTouchSprite(tag);
    removeChildByTag(kQuitChildTag, true);
}

void ChessBoardUI::createSettleMentUI() {
    auto* result = MapResultLayer::create();
    if (result == nullptr) return;
    addChild(result, 50, kMapResultTag);
    // The last fight's result picks the branch. The board settles the win or loss first, and only
    // then is the result's content built, so createUI runs on the settled state.
    const bool won = RQDataBase::sharedDataBase()->getLastFightResult();
    if (won) {
        board_->gameWin();
    } else {
        board_->gameLost();
    }
    result->createUI(won);
    result->setFatherNode(this);
}

// --- routed actions ---

void ChessBoardUI::handleToolAction(int action) {
    using A = BoardTouchAction;
    // Confirm and cancel actions go to the board, which takes the payment and runs the effect,
    // while opening a dialog stays in this layer. An action not listed is ignored.
    switch (static_cast<A>(action)) {
        case A::UseControlDice: createUseTool_controlDice(); break;
        case A::UseRecover: createUseTool_recover(); break;
        case A::UseBlessing: createUseTool_blessing(); break;
        case A::UseLastBossDice: createUseTool_LastBossDice(); break;
        case A::ControlDiceConfirm: board_->handleControlDiceConfirm(); break;
        case A::ControlDiceCancel: board_->handleControlDiceCancel(); break;
        case A::RecoverConfirm: board_->handleRecoverConfirm(); break;
        case A::RecoverCancel: board_->handleRecoverCancel(); break;
        case A::BlessingConfirm: board_->handleBlessingConfirm(); break;
        case A::BlessingCancel: board_->handleBlessingCancel(); break;
        case A::LastBossDiceConfirm: board_->handleLastBossDiceConfirm(); break;
        case A::LastBossDiceCancel: board_->handleLastBossDiceCancel(); break;
        case A::QuitWarning: createQuitWarningUI(); break;
        case A::RemoveQuitWarning: removeQuitWarningUI(); break;
        case A::RemoveUIAndReturn: {
            // Declared first in its own block, so it lives until the save, the reset and the
            // return are all done.
            RQUserDefault::SaveCounter batch;
            ChessBoard::saveGaming(false);
            board_->resetLevelData();
            removeQuitWarningUI();
            board_->handleReturn();
            break;
        }
        case A::FirstMercenarySwitch: handleMercenarySwitch(0); break;
        case A::SecondMercenarySwitch: handleMercenarySwitch(1); break;
        default: break;
    }
}

// Closes the tool dialogs directly, whereas a touch on cancel takes the way through the board; the
// board's cancel handlers end in the same remove calls.
void ChessBoardUI::handleBackAction(int action) {
    using B = BoardBackAction;
    switch (static_cast<B>(action)) {
        case B::RecoverCancel: removeRecoverLayer(); break;
        case B::BlessingCancel: removeBlessingLayer(); break;
        case B::ControlDiceCancel: removeControlDiceLayer(); break;
        case B::RemoveQuitWarning: removeQuitWarningUI(); break;
        case B::QuitWarning: createQuitWarningUI(); break;
        default: break;
    }
}

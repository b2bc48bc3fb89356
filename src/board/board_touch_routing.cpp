/*
 * Turns a touched tag and the open interface window into a route: an action, a press sound and how
 * the press is shown. The caller gets the window from openBoardWindow and hands it to
 * routeBoardTouch, which picks that window's row or, with none open, the board's own. The back key
 * has its own table, read straight from the nodes that are up. Nodes are only queried here, so
 * performing the action is left to the caller.
 */
#include "src/board/board_touch_routing.h"

#include "engine/scene/node.h"

namespace {

constexpr const char kClick[] = "UI_click.wav";
constexpr const char kCancel[] = "UI_cancel.wav";

// A null node counts as holding nothing, so the checks below need no null tests of their own.
bool has(const engine::Node* node, int tag) { return node != nullptr && node->getChildByTag(tag) != nullptr; }

BoardTouchRoute route(BoardTouchAction action, const char* sound, bool feedback = true) {
    BoardTouchRoute r;
    r.action = action;
    r.sound = sound;
    r.feedback = feedback;
    return r;
}

// A tag without an action in an open window's row: taken, nothing done.
BoardTouchRoute nothing() { return route(BoardTouchAction::Nothing, "", false); }

// The dialogs share these button tags, 23 to confirm and 24 to cancel. The cancel sound is fixed,
// while the confirm sound is the caller's, "" for a silent one.
BoardTouchRoute dialogRoute(int tag, BoardTouchAction confirm, const char* confirmSound, BoardTouchAction cancel) {
    if (tag == 23) return route(confirm, confirmSound);
    if (tag == 24) return route(cancel, kCancel);
    return nothing();
}

BoardTouchRoute boardRoute(int tag) {
    using A = BoardTouchAction;
    switch (tag) {
        case 1: return route(A::ShakeDice, "", false);
        case 17: return route(A::UseControlDice, kClick);
        case 18: return route(A::UseRecover, kClick);
        case 19: return route(A::UseBlessing, kClick);
        case 20: return route(A::Task, kClick);
        case 21: return route(A::QuitWarning, kClick);
        case 22: return route(A::Charge, kClick);
        case 32: return route(A::RoleHead, kClick);
        case 33: return route(A::FirstMercenaryInfo, kClick);
        case 34: return route(A::SecondMercenaryInfo, kClick);
        case 35: return route(A::RoleSkill, kClick);
        case 36: return route(A::SystemMenu, kClick);
        case 37: return route(A::Sound, kClick);
        case 41:
        case 42: {
            // Both switches differ only in the action; keepAnchor tells the press feedback to
            // leave the sprite's anchor alone.
            BoardTouchRoute r = route(tag == 41 ? A::FirstMercenarySwitch : A::SecondMercenarySwitch, kClick);
            r.keepAnchor = true;
            return r;
        }
        case 44: return route(A::UseLastBossDice, kClick);
        case 50: return route(A::WalkShakeStepEnd, "", false);
        default: return nothing();
    }
}

}  // namespace

int openBoardWindow(const engine::Node* boardInterface) {
    // The order is the priority when several windows are up: with 9 and 12 both present the answer
    // is 9, and the busy window beats them all.
    for (int window : {BoardWindow::kBusy, BoardWindow::kControlDice, BoardWindow::kRecover, BoardWindow::kBlessing,
                       BoardWindow::kLastBossDice, BoardWindow::kQuit}) {
        if (has(boardInterface, window)) return window;
    }
    return BoardWindow::kNone;
}

BoardTouchRoute routeBoardTouch(int openWindow, int tag) {
    using A = BoardTouchAction;
    // Tested before the window, so a touch that hit no rectangle is reported as not taken even
    // while the busy window is up.
    if (tag == -1) return route(A::NotTaken, "", false);
    switch (openWindow) {
        case BoardWindow::kBusy: return nothing();
        case BoardWindow::kControlDice:
            if (tag >= 26 && tag <= 31) {
                BoardTouchRoute r = route(A::ControlDiceFace, "", false);
                // Tags 26 to 31 stand for faces 1 to 6: tag 28 gives face 3.
                r.face = tag - 25;
                return r;
            }
            return dialogRoute(tag, A::ControlDiceConfirm, kClick, A::ControlDiceCancel);
        case BoardWindow::kRecover: return dialogRoute(tag, A::RecoverConfirm, "", A::RecoverCancel);
        case BoardWindow::kBlessing: return dialogRoute(tag, A::BlessingConfirm, "", A::BlessingCancel);
        case BoardWindow::kLastBossDice: return dialogRoute(tag, A::LastBossDiceConfirm, "", A::LastBossDiceCancel);
        case BoardWindow::kQuit:
            if (tag == 38) return route(A::RemoveUIAndReturn, kClick);
            // Two rectangles close the quit question; only 38 goes through with leaving.
            if (tag == 39 || tag == 40) return route(A::RemoveQuitWarning, kClick);
            return nothing();
        default: return boardRoute(tag);
    }
}

bool isPassedOverWhileMenuClosed(int tag) { return tag == 20 || tag == 21 || tag == 37; }

BoardBackAction routeBoardBackKey(const engine::Node* board, const engine::Node* boardInterface, bool busy, bool settling) {
    using A = BoardBackAction;
    // The checks run from the most to the least pressing, and the first match decides, so one key
    // press closes at most one thing.
    if (busy) return A::Nothing;
    // The same tag on the board and on the interface means different things: a box on the board is
    // closed by the key, one on the interface makes the key do nothing here.
    if (has(board, 10086)) return A::RemoveDiamondWarning;
    // Lottery, hero, task or diamond screen, a confirm box, or the busy window: they take the key.
    for (int tag : {6, 50, 10086, 7}) {
        if (has(boardInterface, tag)) return A::Nothing;
    }
    if (has(boardInterface, BoardWindow::kRecover)) return A::RecoverCancel;
    if (has(boardInterface, BoardWindow::kBlessing)) return A::BlessingCancel;
    if (has(boardInterface, BoardWindow::kControlDice)) return A::ControlDiceCancel;
    if (has(boardInterface, BoardWindow::kQuit)) return A::RemoveQuitWarning;
    if (has(board, 11) || has(board, 30)) return A::Nothing;  // the shop or the skill screen
    if (has(boardInterface, 100114) || settling) return A::Nothing;
    return A::QuitWarning;
}

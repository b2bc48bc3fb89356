#pragma once

// What a touch on one of the board's touch rectangles does, by the interface window that is open
// and the rectangle's tag, and what the back key does, by the windows that are up. Pure tables:
// the board looks the windows up and performs the action.

namespace engine {
class Node;
}

enum class BoardTouchAction {
    NotTaken,  // no rectangle took the touch
    Nothing,   // taken, no action
    ShakeDice,
    ControlDiceConfirm,
    ControlDiceCancel,
    ControlDiceFace,  // face in the route
    RecoverConfirm,
    RecoverCancel,
    BlessingConfirm,
    BlessingCancel,
    LastBossDiceConfirm,
    LastBossDiceCancel,
    RemoveUIAndReturn,
    RemoveQuitWarning,
    UseControlDice,
    UseRecover,
    UseBlessing,
    Task,
    QuitWarning,
    Charge,
    RoleHead,
    FirstMercenaryInfo,
    SecondMercenaryInfo,
    RoleSkill,
    SystemMenu,
    Sound,
    FirstMercenarySwitch,
    SecondMercenarySwitch,
    UseLastBossDice,
    WalkShakeStepEnd,
};

struct BoardTouchRoute {
    BoardTouchAction action = BoardTouchAction::NotTaken;
    const char* sound = "";      // the press sound, "" for none
    bool feedback = true;        // through the press feedback of the touched sprite
    bool keepAnchor = false;     // the feedback leaves the sprite's anchor
    int face = 0;                // the control-die face for ControlDiceFace
};

// Interface windows the routing tells apart (interface child tags).
namespace BoardWindow {
inline constexpr int kNone = 0;
inline constexpr int kBusy = 7;
inline constexpr int kControlDice = 9;
inline constexpr int kRecover = 10;
inline constexpr int kBlessing = 11;
inline constexpr int kLastBossDice = 24;
inline constexpr int kQuit = 12;
}  // namespace BoardWindow

// The first of the windows 7, 9, 10, 11, 24, 12 that the interface holds, else kNone.
int openBoardWindow(const engine::Node* boardInterface);

// The route of the rectangle with that tag (-1: no rectangle) while that window is open.
BoardTouchRoute routeBoardTouch(int openWindow, int tag);

// Whether the search for the touched rectangle passes over a rectangle of that tag.
bool isPassedOverWhileMenuClosed(int tag);

enum class BoardBackAction {
    Nothing,
    RemoveDiamondWarning,
    RecoverCancel,
    BlessingCancel,
    ControlDiceCancel,
    RemoveQuitWarning,
    QuitWarning,
};

// The back key on the board; busy: the token moves, the die cannot be rolled or the camera
// recentres; settling: the map result of a won level is being closed.
BoardBackAction routeBoardBackKey(const engine::Node* board, const engine::Node* boardInterface, bool busy, bool settling);

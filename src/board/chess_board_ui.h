#pragma once

// ChessBoardUI: the board's interface layer, built from "UI/uiScript/script_chessboard.plist":
// the roll button, the money labels, the tool row and the system menu. It takes the touches that
// land on the board's touch rectangles (registering the script's rectangles with the board) and
// the taps on the fork arrows, and lets every other touch through to the board below.

#include "engine/scene/layer.h"

class ChessBoard;

class ChessBoardUI : public engine::Layer {
public:
    static constexpr int kSystemMenuTag = 16;
    static constexpr int kSystemMenuBodyTag = 200;

    // Autoreleased; null when the layer cannot be built. The board is the layer's parent.
    static ChessBoardUI* create(ChessBoard* board);

    bool ccTouchBegan(engine::Touch* touch) override;

    bool isSysMenuOpen() const { return sysMenuOpen_; }
    // Opens or closes the system menu at once.
    void setSysMenuAction(bool open);
    void refreshGoldNum();
    void refreshDiaNum();
    void refreshRoleInfo(bool full);
    // The not-enough warning on the board (1 gold, 0 diamonds) and its removal.
    void createWarning_DiaNotEnough(int kind);
    void removeWarning_DiaNotEnough();
    void checkMercenaryInfo(int teamPosition);
    // Touch actions (BoardTouchAction) and back-key actions (BoardBackAction) of the tool, quit
    // and mercenary dialogs.
    void handleToolAction(int action);
    void handleBackAction(int action);

private:
    bool initWithBoard(ChessBoard* board);

    ChessBoard* board_ = nullptr;  // the parent
    bool sysMenuOpen_ = false;
};

#pragma once

// The current-task page opened from the board (so far only its frame). MapTavernTaskLayer is the
// tavern's task page; TaskLayer is the page of the tasks already taken.

#include "src/screens/town/screen_popup.h"

class ChessBoard;

class MapTavernTaskLayer : public ScreenPopup {
public:
    // The board that opened the page, told when tasks change; not owned, may be null.
    void setChessBoardLayer(ChessBoard* board) { chessBoard_ = board; }
    ChessBoard* getChessBoardLayer() const { return chessBoard_; }

private:
    ChessBoard* chessBoard_ = nullptr;
};

class TaskLayer : public MapTavernTaskLayer {
public:
    static TaskLayer* create();  // autoreleased; null when it cannot be built
};

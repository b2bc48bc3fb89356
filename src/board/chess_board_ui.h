#pragma once

// ChessBoardUI: the board's interface layer, built from "UI/uiScript/script_chessboard.plist":
// the roll button, the money labels, the tool row and the system menu, with the log panel, the
// mercenary pane, the hero's buff icons, the tool dialogs, the quit dialog and the level's map
// result. It takes
// the touches that land on the board's touch rectangles (registering the script's rectangles with
// the board) and the taps on the fork arrows, and lets every other touch through to the board.
//
// The source is split: chess_board_ui.cpp (build, touches, pane, buffs, quit, map result) and
// chess_board_ui_tools.cpp (the tool dialogs and their badges).

#include <array>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace engine {
class Sprite;
}
class ChessBoard;
class LogOutputLayer;

// One buff icon in the hero's buff row.
struct st_buff {
    engine::Point position;  // pixels, inside the row
    int kind = 0;            // 0 gold, 1 an attribute lowered, 2 treasure, 3 experience, 4 raised or blessed
};

class ChessBoardUI : public engine::Layer {
public:
    static constexpr int kSystemMenuTag = 16;
    static constexpr int kSystemMenuBodyTag = 200;
    static constexpr int kMercenaryPaneTag = 17;
    static constexpr int kHeroFrameTag = 1002;
    static constexpr int kBuffRowTag = 20;
    static constexpr int kFlyingBuffTag = 20;
    static constexpr int kMapResultTag = 100114;
    static constexpr int kControlDiceDialogTag = 9;
    static constexpr int kRecoverDialogTag = 10;
    static constexpr int kBlessingDialogTag = 11;
    static constexpr int kLastBossDiceDialogTag = 24;
    static constexpr int kQuitChildTag = 12;
    static constexpr int kMoneyWarningZ = 10000;

    // Autoreleased; null when the layer cannot be built. The board is the layer's parent.
    static ChessBoardUI* create(ChessBoard* board);

    bool ccTouchBegan(engine::Touch* touch) override;

    bool isSysMenuOpen() const { return sysMenuOpen_; }
    // The menu has finished opening: its task, quit and sound buttons take touches.
    bool isSysMenuEnabled() const { return sysMenuEnabled_; }
    // Opens or closes the system menu; its buttons wait until the 0.5 s slide has ended.
    void setSysMenuAction(bool open);
    // Puts the menu open or closed at once, as the layer starts.
    void setSysMenuStatus(bool open);
    void refreshGoldNum();
    void refreshDiaNum();
    void refreshRoleInfo(bool full);
    // The not-enough warning (1 gold, 0 diamonds), a confirm box whose confirm opens the diamond
    // shop, and the removal of the dialogs it interrupted.
    void createWarning_DiaNotEnough(int kind);
    void removeWarning_DiaNotEnough();
    void checkMercenaryInfo(int teamPosition);
    // Touch actions (BoardTouchAction) and back-key actions (BoardBackAction) of the tool, quit
    // and mercenary dialogs.
    void handleToolAction(int action);
    void handleBackAction(int action);

    // --- mercenary pane and buffs ---
    void createMercenaryPane();
    // Exchanges team order positions p and p + 1 and builds the pane again.
    void handleMercenarySwitch(int p);
    engine::Sprite* createHeroBuff(int kind);
    void addHeroBuff(int kind);
    void buffEffectOver(engine::Node* icon, int kind);
    void showHeroBuff(engine::Node* pane);
    const std::vector<st_buff>& getHeroBuffs() const { return heroBuffs_; }

    // --- log panel ---
    // The panel of the board's log along the window's bottom; it takes the touches on itself.
    void createLogOutput();

    // --- quit and map result ---
    void createQuitWarningUI();
    void removeQuitWarningUI();
    void createSettleMentUI();

    // --- tools ---
    void createUseTool_controlDice();
    void createUseTool_blessing();
    void createUseTool_recover();
    void createUseTool_LastBossDice();
    void removeControlDiceLayer();
    void removeBlessingLayer();
    void removeRecoverLayer();
    void removeLastBossDiceLayer();
    void refreshControlDiceNum();
    void setIsGrayLastBossDice(bool gray);

    int pendingBuffKind = -1;  // the buff to add when the running effect ends
    LogOutputLayer* logOutputLayer = nullptr;  // a child; null when it could not be built

private:
    bool initWithBoard(ChessBoard* board);
    // A tool dialog on the layer with its confirm and cancel buttons as touch rectangles 23, 24.
    engine::Sprite* addToolDialog(int height, const char* title, const char* message, int price, int currency, int tag);
    void removeToolDialog(int tag);

    ChessBoard* board_ = nullptr;  // the parent
    bool sysMenuOpen_ = false;
    bool sysMenuEnabled_ = false;
    engine::Node* buffHolder_ = nullptr;  // held by the hero's frame
    std::vector<st_buff> heroBuffs_;
    std::array<engine::Node*, 3> teamFrames_{};  // held by the pane
};

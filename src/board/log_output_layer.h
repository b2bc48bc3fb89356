#pragma once

// The board's log panel: a small list of what happened on the current board, newest line on top,
// each stamped with the local time. The lines live in a process-wide list so that screens over
// the board (shop, lottery, fight result) can add lines while no panel is on screen; the board
// shows them again when it comes back. Collapsed the panel shows 2 lines, expanded 6; it scrolls
// by dragging or with its two arrows.

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"

class ClipLayer;
namespace engine {
class Sprite;
}

class LogOutputLayer : public engine::Layer {
public:
    static constexpr int kMaxLines = 20;
    static constexpr int kLineHeight = 28;
    static constexpr int kExpandedLines = 6;
    static constexpr int kCollapsedLines = 2;

    // Stores a line (stamped when asked) without touching any panel; the list keeps the newest 20.
    static void addChessBoardLog(const std::string& text, bool stamp);
    // Collapsed, no line shown; the stored lines stay.
    static void resetData();
    // Empties the stored list (a fresh board level).
    static void clearStoredLines();
    static const std::vector<std::string>& storedLines();
    static bool getIsLogExtend();
    static int getCurLogCount();
    // "-HH:MM " of the local time inside a coloured span.
    static std::string timeStamp();

    static LogOutputLayer* create();  // initialised and autoreleased; null when init fails
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch*) override {}

    // Shows a line on top (and stores it too when stamped).
    void addLog(const std::string& text, bool stamp);
    // Shows the stored lines again, the newest 20 at most.
    void refreshLog();
    // Drops the oldest stored and the oldest shown line.
    void delLog();
    void setLogExtend(bool extend);
    // The icon's action: data non-null expands.
    void setLogOutputExtendAction(engine::Node* node, void* data);
    void setIconEnable();
    void setIconTouchEnable();
    void setLine(int line);
    void upLine();
    void downLine();
    void handleTouchSpritePool(engine::Point point);

    engine::Node* getLinesNode() const { return lines_; }
    engine::Sprite* getUpArrow() const { return upArrow_; }
    engine::Sprite* getDownArrow() const { return downArrow_; }
    bool areTouchesOn() const { return touchesOn_; }
    int visibleLines() const;

private:
    void showStoredLines();
    void updateTouchRect();

    TouchRectList touchRects_;
    bool touchesOn_ = true;
    int width_ = 500;
    engine::Rect panelRect_;
    engine::Node* holder_ = nullptr;
    engine::Node* upperBox_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Sprite* upArrow_ = nullptr;
    engine::Sprite* downArrow_ = nullptr;
    ClipLayer* outerClip_ = nullptr;
    ClipLayer* linesClip_ = nullptr;
    engine::Node* lines_ = nullptr;
};

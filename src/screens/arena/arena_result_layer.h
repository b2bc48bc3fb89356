#pragma once

// ArenaResultLayer: the result popup of an arena fight. Building it settles the fight at once:
// gold by the opponent's grade, the point change of the point rule, the cached user's point,
// grade (which never falls here) and counters, the rival marked defeated after a rivals-page
// win, and one challenge record queued for the next upload. A tutorial fight (or an opponent
// without a name) shows the popup and settles nothing. Confirming goes back to the arena, or to
// the arena tutorial scene while a tutorial runs.

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "src/core/json/elements.h"
#include "src/core/touch_rect.h"

namespace engine {
class Sprite;
}

class ArenaResultLayer : public engine::Layer {
public:
    // Autoreleased, initialised; settles nothing until showResult.
    static ArenaResultLayer* create();
    ArenaResultLayer();
    ~ArenaResultLayer() override = default;
    bool init() override;

    // Builds the popup for a win or a loss; settles the fight (once).
    void showResult(bool win);
    void createDetailUI(int y);
    void caculateReward();
    // The point rule for grades a and b.
    static void getPoint(int a, int b, int& gain, int& loss);
    // Adds to the member read as an integer text, stores the sum as text and returns it.
    static int addKeyValue(json::Object& object, const std::string& key, int add);
    void DrawUI(engine::Size window, engine::Rect panel);
    void enterNextScenen();

    // The point change as the popup shows it (VIP days scale the shown value only).
    int getShownPointChange() const;
    int getGoldReward() const { return goldReward; }
    int getPointChange() const { return pointChange; }
    bool isSettled() const { return settled_; }
    bool isWin() const { return win_; }
    const std::string& getLossTipKey() const { return lossTipKey_; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

private:
    json::Object params;
    int goldReward = 0;
    int pointChange = 0;
    bool win_ = false;
    bool settled_ = false;
    bool shown_ = false;
    std::string lossTipKey_;
    engine::Sprite* confirmButton_ = nullptr;
};

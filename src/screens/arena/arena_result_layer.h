#pragma once

// ArenaResultLayer: the result popup of an arena fight, on the fight results' frame and buttons.
// Building its detail part settles the fight at once:
// gold by the opponent's grade, the point change of the point rule, the cached user's point,
// grade (which never falls here) and counters, the rival marked defeated after a rivals-page
// win, and one challenge record queued for the next upload. A tutorial fight (or an opponent
// without a name) shows the popup and settles nothing. Confirming goes back to the arena, or to
// the arena tutorial scene while a tutorial runs.

#include <string>

#include "engine/base/geometry.h"
#include "src/battle/settlement_layer.h"
#include "src/core/json/elements.h"

class ArenaResultLayer : public SettlementLayer {
public:
    // Autoreleased, initialised; settles nothing until createUI.
    static ArenaResultLayer* create() { return engine::createAutoreleased<ArenaResultLayer>(); }
    ArenaResultLayer();

    // Settles the fight (once), then draws the plates and the two numbers on the row y.
    void createDetailUI(int y) override;
    void enterNextScenen() override;
    void caculateReward();
    // The point rule for grades a and b.
    static void getPoint(int a, int b, int& gain, int& loss);
    // Adds to the member read as an integer text, stores the sum as text and returns it.
    static int addKeyValue(json::Object& object, const std::string& key, int add);
    void DrawUI(engine::Size window, engine::Rect panel);

    // The point change as the popup shows it (VIP days scale the shown value only).
    int getShownPointChange() const;
    int getGoldReward() const { return goldReward; }
    int getPointChange() const { return pointChange; }
    bool isSettled() const { return settled_; }

private:
    json::Object params;
    int goldReward = 0;
    int pointChange = 0;
    bool settled_ = false;
};

#pragma once

// The result of a fight on a tower floor: it only shows the fight's figures (the battle has done
// the tower's bookkeeping) and goes back to the tower map in the frame mode the battle stored,
// after a level-up panel when one is due.

#include "src/battle/settlement_layer.h"

class TowerResultLayer : public SettlementLayer {
public:
    static TowerResultLayer* create() { return engine::createAutoreleased<TowerResultLayer>(); }
    TowerResultLayer() : SettlementLayer("fight_win", "fight_lost") {}

    void createDetailUI(int y) override;
    void enterNextScenen() override;
    // The tower map in the stored frame mode, in a fade.
    static void openTowerMap();

    int getExpTotal() const { return expTotal_; }

protected:
    void continueAfterResult(engine::Node* parent) override;

private:
    int expTotal_ = 0;
};

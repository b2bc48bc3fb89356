#pragma once

// The result of a fight entered from the dice board. After a win it credits and shows the gold,
// experience and equipment the enemies yield, writes them to the board log and saves the hero;
// after a loss it offers the try-again. Either way it heals the hero's team for the board. The way
// on is the board again (hub code 4), after a level-up panel when one is due, or the end of the
// tutorial fight in teach mode.

#include "src/battle/settlement_layer.h"

class ChessBoardResultLayer : public SettlementLayer {
public:
    static ChessBoardResultLayer* create() { return engine::createAutoreleased<ChessBoardResultLayer>(); }
    ChessBoardResultLayer() : SettlementLayer("fight_win", "fight_lost") {}

    void createDetailUI(int y) override;
    void enterNextScenen() override;

    int getExpTotal() const { return expTotal_; }
    int getGoldTotal() const { return goldTotal_; }

protected:
    void continueAfterResult(engine::Node* parent) override;

private:
    void drawLossLayout();
    void creditRewards(int y, const std::vector<engine::Sprite*>& slots);
    void healTeam();

    int expTotal_ = 0;
    int goldTotal_ = 0;
};

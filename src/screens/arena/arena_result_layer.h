#pragma once

// ArenaResultLayer: the arena's result screen, so far only what the battle needs of it: the
// settlement frame and buttons with no detail part, and the way back to the arena (hub code 1).
// The arena's own figures, ranking and share button are not built yet.

#include "src/battle/settlement_layer.h"

class ArenaResultLayer : public SettlementLayer {
public:
    static ArenaResultLayer* create() { return engine::createAutoreleased<ArenaResultLayer>(); }
    ArenaResultLayer() : SettlementLayer("fight_win", "fight_lost") {}

    void createDetailUI(int) override {}
    void enterNextScenen() override;
};

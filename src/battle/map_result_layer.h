#pragma once

// MapResultLayer: the result screen of a whole board level, put over the board by its interface
// when the level ends, on the fight results' frame with the confirm button alone. It names the
// level in its title, shows a loss tip after a loss, lists the hero's tasks, and on continuing
// lets the board go on (a win) or returns to the main map (a loss). It credits nothing.

#include "engine/base/geometry.h"
#include "src/battle/settlement_layer.h"

namespace engine {
class LabelTTF;
}

class MapResultLayer : public SettlementLayer {
public:
    static constexpr int kTitleTag = 10000;
    static constexpr int kTipTag = 10001;
    static constexpr int kConfirmTag = kConfirmButtonTag;

    static MapResultLayer* create() { return engine::createAutoreleased<MapResultLayer>(); }
    MapResultLayer() : SettlementLayer("map_win", "map_lost") {}

    void createDetailUI(int y) override;
    void enterNextScenen() override;
    void DrawUI(engine::Size window, engine::Rect frame);

    engine::LabelTTF* getTitleLabel() const { return firstLabel_; }
    engine::LabelTTF* getTipLabel() const { return secondLabel_; }
};

#pragma once

// MapResultLayer: the result screen of a whole board level, put over the board by its interface
// when the level ends. The settlement frame with one button: it names the level in its title,
// shows a loss tip after a loss, lists the hero's tasks, and on continuing lets the board go on
// (a win) or returns to the main map (a loss).

#include "engine/base/geometry.h"
#include "src/battle/settlement_layer.h"

class MapResultLayer : public SettlementLayer {
public:
    static constexpr int kTitleTag = 10000;
    static constexpr int kTipTag = 10001;
    static constexpr int kConfirmTag = kConfirmButtonTag;

    static MapResultLayer* create() { return engine::createAutoreleased<MapResultLayer>(); }
    MapResultLayer() : SettlementLayer("map_win", "map_lost") {}

    void enterNextScenen() override;
    void createDetailUI(int y) override;
    void DrawUI(engine::Size window, engine::Rect frame);

    bool isWin() const { return getWin(); }
    engine::LabelTTF* getTitleLabel() const { return firstLabel_; }
    engine::LabelTTF* getTipLabel() const { return secondLabel_; }
};

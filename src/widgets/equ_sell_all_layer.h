#pragma once

// EquSellAllLayer: the hero screen's panel that clears the bag in one go. The player ticks any of
// five boxes (quality 0, 2, 3 and 4 without a suit, and suit pieces of quality 4) and confirms;
// every stored piece of a ticked kind that is neither worn, upgraded nor blessed is then sold for
// half its gold price. Afterwards the panel refills the hero screen's bag list, updates its count
// label and money display, and closes. It claims every touch at priority -10.

#include <vector>

#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"

namespace engine {
class LabelTTF;
class Scene;
}  // namespace engine

class RQListWidget;

class EquSellAllLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -10;

    // A new scene holding a new panel.
    static engine::Scene* scene();

    // The hero screen creates the panel with new, calls this, and autoreleases it.
    bool init() override;
    ~EquSellAllLayer() override;

    // The hero screen's bag list and storage-count label (not owned) and its equipment-type
    // filter (-1 for every type).
    void setListWidget(RQListWidget* list, engine::LabelTTF* countLabel, int typeFilter);
    void handleBack();
    void handleConfirm();
    // Adds one box's pieces and their sell value to the counters; returns the pieces found.
    int FilterEqu(int index, bool isSuit, int& count, int& coin);
    void DoSell();
    void refresh();
    void addTouchPanel();
    void addTouchRect();
    void initWithData();
    void handleTouchSpritePool(engine::Point point);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    int getSellCount() const { return sellCount; }
    int getSellCoin() const { return sellCoin; }
    const std::vector<int>& getQualityList() const { return qualityList; }
    const TouchRectList& getTouchRects() const { return touchRects; }
    // Box 1 to 5: whether it is ticked (its state node shows).
    bool isTicked(int box);

private:
    engine::Node* stateNode(int box);
    engine::Node* frameNode(int box);

    int sellCount = 0;
    int sellCoin = 0;
    RQListWidget* listWidget = nullptr;
    int typeFilter = -1;
    engine::LabelTTF* countLabel = nullptr;
    TouchRectList touchRects;
    std::vector<int> qualityList;
};

#pragma once

// RQAttInforPanel: the explanation of a hero's eight battle attributes: for each its value and a
// short text with the figures that follow from it (a percentage, a multiplier, an interval), in a
// rich-text panel inside a one-cell scrolling list. It swallows every touch at priority -102 and
// closes on a tap outside its frame or on its close mark; the list, registered later at the same
// priority, takes the touches on its own area first so that it can be dragged.

#include <string>

#include "engine/scene/layer.h"

class RQHero;
class RQLabelPanel;
class RQListWidget;

class RQAttInforPanel : public engine::Layer {
public:
    static constexpr int kTag = 10089;
    static constexpr int kTouchPriority = -102;

    // The figure texts, as the explanation shows them (single precision where they have fractions).
    static std::string speedFigure(int speed);       // (100000 / v) x 0.01; "0" for a speed of 0 or less
    static std::string percentFigure(int value, float factor);  // value x factor, then "%"
    static std::string criticalMultiplier(int critical);        // 2 + v x 0.002

    // Reads the hero only here: the numbers are those of the moment it opens. Autoreleased.
    explicit RQAttInforPanel(RQHero* hero);
    ~RQAttInforPanel() override;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;

    RQLabelPanel* getTextPanel() const { return textPanel; }
    RQListWidget* getList() const { return list; }
    engine::Node* getPanelRoot() const { return panelRoot; }

private:
    engine::Node* panelRoot = nullptr;
    RQHero* hero = nullptr;
    RQLabelPanel* textPanel = nullptr;
    RQListWidget* list = nullptr;
};

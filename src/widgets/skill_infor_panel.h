#pragma once

// RQSkillInforPanel: the small modal popup that describes one skill with its layout from the
// skill descriptions, over a dark framed background with a close mark. It swallows every touch at
// priority -252 and closes on a tap outside the background or on the close mark.

#include "engine/scene/layer.h"

class RQLabelPanel;

class RQSkillInforPanel : public engine::Layer {
public:
    static constexpr int kTouchPriority = -252;
    static constexpr int kBackgroundTag = 0;

    // Builds the popup for the skill and autoreleases it: the caller only adds it to a parent.
    explicit RQSkillInforPanel(int skillId);
    ~RQSkillInforPanel() override;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    // The popup never enables the back key; nothing happens here.
    void keyBackClicked() override {}

    engine::Node* closeMark = nullptr;         // a child of the background
    RQLabelPanel* description = nullptr;       // a child of the background
};

#pragma once

// RQSkillHelpPanel: the skill screen's help page: five sections of fixed text from
// "skillHelpWord.plist" over the frame of "script_panel_skillhelp.plist". It swallows every touch
// at priority -102 and closes when a touch begins on (or within 10 points of) its close button.

#include "engine/scene/layer.h"

class RQLabelPanel;

class RQSkillHelpPanel : public engine::Layer {
public:
    static constexpr int kTag = 10088;
    static constexpr int kTouchPriority = -102;

    // Builds the page and autoreleases it: the creator only adds it to a parent.
    RQSkillHelpPanel();
    ~RQSkillHelpPanel() override;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    RQLabelPanel* getTextPanel() const { return textPanel; }

private:
    engine::Node* frame = nullptr;  // the script's child tagged 0
    RQLabelPanel* textPanel = nullptr;
};

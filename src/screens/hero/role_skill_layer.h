#pragma once

// RoleSkillLayer: the hero's skill screen (so far only its frame).

#include "src/screens/town/screen_popup.h"

class RoleSkillLayer : public ScreenPopup {
public:
    static RoleSkillLayer* create();  // autoreleased; null when it cannot be built
};

#pragma once

// RoleInfoLayer: the shared hero information screen (so far only its frame and the hero's name).

#include "src/screens/town/screen_popup.h"

class RoleInfoLayer : public ScreenPopup {
public:
    // Made on first use and kept until purged; the caller adds it to a parent.
    static RoleInfoLayer* sharedRoleInfoLayer();
    static void purgeSharedRoleInfoLayer();
    // 0: opened from the board (no team tab, no share button).
    static void setEnterScene(int scene) { enterScene_ = scene; }
    static int getEnterScene() { return enterScene_; }

private:
    static RoleInfoLayer* shared_;
    static int enterScene_;
};

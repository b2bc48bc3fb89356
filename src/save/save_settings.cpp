/*
 * Holds the settings in force in one static that starts from the built-in values and is replaced
 * or restored whole.
 */
#include "src/save/save_settings.h"

namespace {

SaveSettings builtInSettings() {
    SaveSettings s;
    s.recordKey = "q7Vx2mLp9Rt4Hs1K";
    s.defaultKey = "Zw8nC3eB6yUa0fJd";
    s.markerPending = 4127;
    s.markerVerified = 9361;
    s.firstWeight = 7;
    s.weightStep = 3;
    s.signPeriod = 3;
    return s;
}

SaveSettings& current() {
    static SaveSettings settings = builtInSettings();
    return settings;
}

}  // namespace

const SaveSettings& saveSettings() { return current(); }

bool replaceSaveSettings(const SaveSettings& settings) {
    // All checks precede the assignment, so a refusal changes nothing. A sign period of 0 would
    // make k % signPeriod a division by zero.
    if (settings.recordKey.size() != 16 || settings.defaultKey.size() != 16 ||
        settings.markerPending == settings.markerVerified || settings.signPeriod < 1) {
        return false;
    }
    current() = settings;
    return true;
}

void restoreDefaultSaveSettings() { current() = builtInSettings(); }

#pragma once

// RQArenaChallengeTab: what the three arena tabs share of a challenge: the versus panel they keep
// for their whole life, its confirm and cancel, the extra fight for diamonds and the way to the
// diamond shop. Each tab says how its fight starts.

#include "src/core/json/elements.h"
#include "src/screens/arena/arena_tab.h"

class RQArenaPromptScriptLayer;

class RQArenaChallengeTab : public RQArenaTab {
public:
    using RQArenaTab::RQArenaTab;
    ~RQArenaChallengeTab() override;

    // The versus panel's confirm and cancel (1: handled), the extra fight's confirm (1) and the
    // diamond shop's (0).
    int handleDiaConfirmBattle(void* panel);
    int handleDiaCancleBattle(void* panel);
    int handleDiaBattleByIAP(void* dialog);
    int handleDiaConfirmEnterCharge(void* dialog);

    RQArenaPromptScriptLayer* getVersusPanel() const { return versusPanel; }

protected:
    // The fight against the chosen opponent.
    virtual void startChallenge() = 0;
    // Makes and retains the panel on that layer.
    void makeVersusPanel(engine::Layer* parent);
    // A queried profile: refused with "fightlimit" for "limit" 1 (and "fightlimit2" for 2 when
    // refuseLimitTwo), otherwise shown in the versus panel on the host at z 49.
    void offerOpponent(const json::Object& profile, bool refuseLimitTwo, int panelTag, int boxTag);

    RQArenaPromptScriptLayer* versusPanel = nullptr;  // retained
};

/*
 * Keeps one versus panel for the tab and reuses it for each opponent. offerOpponent fills and
 * shows it; its buttons come back to the confirm and cancel handlers here. Confirming leads to
 * startChallenge, supplied by the derived tab, either directly or after the extra fight is paid.
 */
#include "src/screens/arena/arena_challenge_tab.h"

#include "engine/scene/layer.h"
#include "src/screens/arena/arena_challenge.h"
#include "src/screens/arena/arena_common.h"
#include "src/screens/arena/arena_prompt_script_layer.h"
#include "src/widgets/prompt_handler.h"

namespace {
using Handler = PromptFunHandler<RQArenaChallengeTab>;
}

RQArenaChallengeTab::~RQArenaChallengeTab() {
    if (versusPanel) versusPanel->release();
}

// The retain keeps the panel alive while it is off screen, since confirm and cancel both remove it
// from its parent. The destructor releases only the panel held at that time, so this is meant for
// one call per tab.
void RQArenaChallengeTab::makeVersusPanel(engine::Layer* parent) {
    versusPanel = RQArenaPromptScriptLayer::layerWithHandlers(parent, new Handler(this, &RQArenaChallengeTab::handleDiaConfirmBattle),
                                                              new Handler(this, &RQArenaChallengeTab::handleDiaCancleBattle),
                                                              "script_arena_dia.plist");
    if (versusPanel) versusPanel->retain();
}

void RQArenaChallengeTab::offerOpponent(const json::Object& profile, bool refuseLimitTwo, int panelTag, int boxTag) {
    const int limit = arena::intOf(profile, "limit");
    if (limit == 1 || (refuseLimitTwo && limit == 2)) {
        arena::showInfoBox(host, arena::word(limit == 1 ? "fightlimit" : "fightlimit2"), nullptr, 49, boxTag);
    } else if (versusPanel && !versusPanel->getParent() && host) {
        versusPanel->setHero(profile);
        host->addChild(versusPanel, 49, panelTag);
    }
}

int RQArenaChallengeTab::handleDiaConfirmBattle(void* /*panel*/) {
    // False means the extra-fight offer has taken over; the fight then starts from
    // handleDiaBattleByIAP, if at all.
    if (arena::confirmChallenge(versusPanel, host, new Handler(this, &RQArenaChallengeTab::handleDiaBattleByIAP),
                                new Handler(this, &RQArenaChallengeTab::handleDiaConfirmEnterCharge)))
        startChallenge();
    return 1;
}

int RQArenaChallengeTab::handleDiaCancleBattle(void* /*panel*/) {
    if (versusPanel) versusPanel->removeFromParent(true);
    return 1;
}

int RQArenaChallengeTab::handleDiaBattleByIAP(void* /*dialog*/) {
    arena::payExtraFight();
    startChallenge();
    return 1;
}

int RQArenaChallengeTab::handleDiaConfirmEnterCharge(void* dialog) {
    // A cast from void* adjusts nothing, so the dialog must arrive as an engine::Node pointer.
    arena::openDiamondShop(host, static_cast<engine::Node*>(dialog));
    return 0;
}

#pragma once

// The steps every arena tab's challenge shares: the profile sheet of a queried player, the offer
// of an extra fight for 20 diamonds once the day's challenges are used, and the diamond shop.

#include "src/core/json/elements.h"

namespace engine {
class Layer;
class Node;
}  // namespace engine
class IPromptHandler;

namespace arena {

inline constexpr int kExtraFightPrice = 20;

// Sets ishideEnemy from the profile's "vip" and shows its hero's property sheet on the host.
void showPropertySheet(engine::Layer* host, const json::Object& profile, int z, int tag);
// No challenge left: with 20 diamonds or more the confirm box for an extra fight (buy runs),
// otherwise the box that leads to the diamond shop (shop runs). Takes both handlers; the one
// not used is deleted.
void offerExtraFight(engine::Layer* host, IPromptHandler* buy, IPromptHandler* shop);
// The extra fight is paid: the analytics event and 20 diamonds.
void payExtraFight();
// Removes the dialog and opens the diamond shop on the host.
void openDiamondShop(engine::Layer* host, engine::Node* dialog);
// The versus panel's confirm: removes the panel; true (both handlers deleted) while a challenge
// of the day is left, otherwise the extra-fight offer takes them and the result is false.
bool confirmChallenge(engine::Node* panel, engine::Layer* host, IPromptHandler* buy, IPromptHandler* shop);
// Starts the fight: one challenge counted, the hero marked, the opponent stored with the battle
// mode, and the arena fight through the loading hub.
void startChallengeFight(const json::Object& opponent, const char* battleMode);

}  // namespace arena

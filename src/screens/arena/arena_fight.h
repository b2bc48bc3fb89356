#pragma once

// Where an arena fight starts. The tabs hand the opponent hero here (through the loading hub's
// code 9); the fight is simulated against the player's hero and its result popup settles it.

class RQHero;

// Fights the player's hero against the rival (taking over the caller's reference), records the
// outcome as the last fight result and replaces the running scene by the arena result popup.
// The fight is not played on screen: the popup follows the simulation directly.
void playArenaFight(RQHero* rival);

// The simulation alone: true when the player's hero beat the rival (whose reference it takes).
bool fightArenaRival(RQHero* rival);

#pragma once

// Fills HubScreenLinks (src/core/links/hub_screen_links.h): the unlock queue of the main map,
// which the board and the level-up panel add to. Called by linkWholeGame().
void installHubScreenLinks();

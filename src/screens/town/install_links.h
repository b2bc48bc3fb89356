#pragma once

// Fills every slot of TownLinks (src/core/links/town_links.h): the Java bridge's incoming calls,
// the device strings it handed in, mail and web pages, and the equipment shop's lists with their
// purge. Called by linkWholeGame().
void installTownLinks();

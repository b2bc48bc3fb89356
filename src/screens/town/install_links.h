#pragma once

// Fills the slots of TownLinks (src/core/links/town_links.h) that the Java bridge provides: the
// Java side's incoming calls, the device strings it handed in, mail and web pages. The shop's two
// slots (its lists and their purge) stand in until the equipment shop exists. Called by
// linkWholeGame().
void installTownLinks();

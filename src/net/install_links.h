#pragma once

// Fills every slot of NetLinks (src/core/links/net_links.h): a level-up marks the hero for upload
// through the offline cache. Called by linkWholeGame().
void installNetLinks();

#pragma once

// Fills every slot of PresentationLinks (src/core/links/presentation_links.h): the caches the
// application object purges, the map reader and map-layer cache behind Utility's map-layer
// helpers, the sprite-file cache behind Utility::spriteWithSpriteFile, and the animation-file
// runner of blessed equipment icons. Called by linkWholeGame().
void installPresentationLinks();

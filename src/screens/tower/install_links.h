#pragma once

// Fills the slots of TowerLinks (src/core/links/tower_links.h) that the tutorials built so far
// provide: the tutorial overlay and the arena tutorial scene. Called by linkWholeGame().
void installTowerLinks();

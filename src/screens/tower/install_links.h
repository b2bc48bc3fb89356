#pragma once

// Fills the slots of TowerLinks (src/core/links/tower_links.h) that the tutorials built so far
// provide: the tutorial overlay. The arena tutorial scene's two slots stand in until that scene
// exists. Called by linkWholeGame().
void installTowerLinks();

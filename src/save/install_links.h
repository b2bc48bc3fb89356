#pragma once

// Fills every slot of SaveLinks (src/core/links/save_links.h) with the game data and the save
// store. Called by linkWholeGame(); a slot reads the game data only while one exists (none is made
// by a slot call), except where the game data's own call would make it.
void installSaveLinks();

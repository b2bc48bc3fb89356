#pragma once

// Fills the core's display links with the game data: the money and stamina of RQDataBase, its
// current hero, and what the display builders show of a hero, a piece of equipment and a tavern
// task. Whoever links the whole game calls it once at start; tests call it when they need the links.
void linkSaveDisplayServicesIntoCore();

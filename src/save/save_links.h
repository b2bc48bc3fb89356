#pragma once

// Fills the core's late links with the services of this folder: the game data's purge and JSON
// reader, and the save store's work-file path. Whoever links the whole game calls it once at
// start; tests call it when they need the links.
void linkSaveServicesIntoCore();

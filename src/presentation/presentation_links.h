#pragma once

// Hands the core the services of the scripted presentation that it calls but cannot link: the
// purges of the application object's destructor, the map reader and map-layer cache behind
// Utility's map-layer helpers, and the sprite-file cache behind Utility::spriteWithSpriteFile. Whoever links the whole game calls this once at start.
void linkPresentationServicesIntoCore();

// Hands the data model and the game data the animation-file runner they call for blessed
// equipment icons ("skill/fangkuang/fkA.act"); they sit below this folder and cannot link it.
void linkPresentationServicesIntoGameData();

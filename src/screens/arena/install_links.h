#pragma once

// Hands the arena's rank tab to the main map's top list (MapTopLayer::rankTabFactory). Called by
// linkWholeGame().
void installArenaLinks();

#pragma once

// What the lower layers call of the dice board (src/board/). Its installer belongs in that folder;
// until it exists every slot stands in. See links.h for the rule.

#include <string>

#include "src/core/links/stand_in.h"

struct BoardLinks {
    // ChessBoard::saveBeatBossCount and ChessBoard::saveOpenedBoxCount.
    void (*saveBeatBossCount)(int count) = StandIn<"BoardLinks.saveBeatBossCount">{};
    void (*saveOpenedBoxCount)(int count) = StandIn<"BoardLinks.saveOpenedBoxCount">{};
    // LogOutputLayer::addChessBoardLog. Default: the line is dropped.
    void (*addChessBoardLog)(const std::string& line, bool stamp) = StandIn<"BoardLinks.addChessBoardLog">{};
    // ChessBoard::clearSaveEventData: the board's in-memory records go with the application (the
    // save holds them already).
    void (*clearSaveEventData)() = StandIn<"BoardLinks.clearSaveEventData">{};
};

BoardLinks& boardLinks();

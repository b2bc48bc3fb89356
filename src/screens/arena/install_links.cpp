/*
 * Registers a factory that builds an RQRankTab on whichever layer the top list passes in.
 */
#include "src/screens/arena/install_links.h"

#include <memory>

#include "src/screens/arena/rank_tab.h"
#include "src/screens/town/map_top_layer.h"

void installArenaLinks() {
    MapTopLayer::rankTabFactory = [](engine::Layer* host) -> std::unique_ptr<TopListTab> {
        return std::make_unique<RQRankTab>(host, true);
    };
}

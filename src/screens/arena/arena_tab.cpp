/*
 * Gives the arena tabs their empty defaults, the deferred agent switch in run() and the routing of
 * network problems.
 */
#include "src/screens/arena/arena_tab.h"

#include "src/screens/arena/arena_layer.h"

RQArenaTab::RQArenaTab(ArenaLayer* host) : host(host), arena_(host) {}

RQArenaTab::RQArenaTab(engine::Layer* host) : host(host) {}

void RQArenaTab::handle_touch(int /*tag*/) {}

void RQArenaTab::init() {}

void RQArenaTab::onExit() {}

void RQArenaTab::run() {
    if (!switchRequested) return;
    chooseAgent();
    // Cleared last, so a request raised inside chooseAgent is dropped with this one.
    switchRequested = false;
}

void RQArenaTab::setChangeable(bool value) {
    changeable = value;
    if (host) host->setTouchEnabled(value);
}

int RQArenaTab::handleHostNetWorkProblem(void* sender) {
    if (arena_) return arena_->handleQueryProblem(sender);
    return ArenaLayer::showNetWorkProblem(host);
}

#pragma once

// RQArenaTab: the base of the arena screen's three tabs. A tab is no node: it works on nodes of
// its host screen, gets the touches the host does not handle and a call of run() every frame,
// and defers its agent switch: requestSwitchAgent() now, chooseAgent() on the next run().
//
// The host is an engine layer: the arena screen, or the main map's top list for the rank tab.
// arenaHost() is the arena screen, or null under another host.

namespace engine {
class Layer;
}
class ArenaLayer;
namespace RQNet {
class Response;
}

class RQArenaTab {
public:
    explicit RQArenaTab(ArenaLayer* host);
    // A host that is not the arena screen (the top list).
    explicit RQArenaTab(engine::Layer* host);
    virtual ~RQArenaTab() = default;
    RQArenaTab(const RQArenaTab&) = delete;
    RQArenaTab& operator=(const RQArenaTab&) = delete;

    // The tag of a touched rectangle the host does not handle itself, -1 for none.
    virtual void handle_touch(int tag);
    virtual void init();
    virtual void onEnter() = 0;
    virtual void onExit();
    virtual void run();
    virtual void chooseAgent() = 0;

    void requestSwitchAgent() { switchRequested = true; }
    bool isSwitchRequested() const { return switchRequested; }
    // Switches the host's touches with the flag.
    void setChangeable(bool value);
    bool isChangeable() const { return changeable; }

    engine::Layer* hostLayer() const { return host; }
    ArenaLayer* arenaHost() const { return arena_; }

    // A failed request of a tab: the host's network-problem handling. The offline queue is left
    // alone; only the cached records are cleared.
    int handleHostNetWorkProblem(void* sender);

protected:

    engine::Layer* host;
    bool switchRequested = false;
    bool changeable = true;

private:
    ArenaLayer* arena_ = nullptr;
};

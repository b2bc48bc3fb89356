#pragma once

// LoadingLayer: the loading screen every scene change passes through. A caller asks for a scene
// code (scene_codes.h) and fades to the scene it gets; the screen shows a picture and a tip, waits
// a little over a second, lets the engine drop what the previous screen no longer holds, then
// builds the destination. Codes 10 (start-up), 5 (first connection) and 1 (offline arena) first
// talk to the server and change the scene from their reply handlers.

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "src/model/hero.h"

namespace engine {
class Scene;
}
namespace RQNet {
class NetAgent;
}
class RQHero;

class LoadingLayer : public engine::Layer {
public:
    // Sets nextScene and builds a scene holding a new loading layer with the hero as opponent (the
    // arena rival of code 9; may be null). The caller fades to it.
    static engine::Scene* scene(int code, RQHero* hero);
    // The code of the pending change; one loading screen exists at a time.
    static int nextScene;
    // Replaces the running scene by `scene` in a 0.5 s fade through black; for null (a screen
    // that could not be made) offerTheWayBack.
    static void fadeTo(engine::Scene* scene);
    // For a screen that could not be made: the game's message for damaged data over what is on
    // the stage, whose button leads back to the main menu (unless a box already stands there).
    static void offerTheWayBack();
    // How every other screen leaves through the hub: fades to the scene of the code; false (and a
    // log line) when there is none.
    static bool goTo(int code, RQHero* hero = nullptr);
    // What goTo builds the scene with (scene, unless a test watches the codes); null restores it.
    using SceneMaker = engine::Scene* (*)(int code, RQHero* hero);
    static void setSceneMaker(SceneMaker maker);

    ~LoadingLayer() override;

    bool init() override;
    void run(float dt);
    static std::string getTipWord();

    // Reply handlers of the code's request; each returns 0.
    int handleServerSResponse(void* sender);
    int handleServerFResponse(void* sender);
    int handleRefreshResponse(void* sender);
    int handleRefreshFailResponse(void* sender);

    // The start-up migration of the previous save layout and the repair of the slot lists.
    static void changeRecord();
    static void restoreRecord();

    RQHero* getOpponent() const { return opponent_.get(); }
    RQNet::NetAgent* getAgent() const { return agent_; }
    int getTicks() const { return ticks_; }

private:
    void actOnCode();
    void startUp();
    void sendRefresh(int userId);
    void boardFight();
    void replaceAfterRefresh();
    void deleteAgent();

    // Held while the hub waits: the screen that asked for the fight may give its own up at once.
    engine::RefPtr<RQHero> opponent_;
    RQNet::NetAgent* agent_ = nullptr;  // owned
    float elapsed_ = 0;
    int ticks_ = 0;
};

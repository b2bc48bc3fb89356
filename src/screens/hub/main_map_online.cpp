// The hub's two entries that need the server, the arena and the top list. Each first asks the
// server's time; the common refresh handler applies the reply's VIP state, new day and client
// version before the entry goes on. A failed request leaves the player on the map with the common
// network error.

#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"
#include "src/core/utility_words.h"
#include "src/net/commands.h"
#include "src/net/net_agent.h"
#include "src/net/net_handlers.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/town/map_top_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/prompt_handler.h"

namespace {

constexpr int kBoxZ = 10000;
constexpr int kTopListZ = 10;

// A one-button box of the arena's word, over everything on the hub.
void showArenaWord(MainMapLayer* hub, const char* key) {
    ConfirmLayer::setTouchPriority(-200);
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile("ArenaWord.plist", key), 500, 200,
                                                            1, hub, ConfirmLayer::Callback(), false,
                                                            engine::TextAlignment::Center)) {
        hub->addChild(box, kBoxZ);
    }
}

}  // namespace

void MainMapLayer::offerArenaAccount() {
    ConfirmLayer::setTouchPriority(-200);
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(
            Utility::getWordWithFile("ArenaWord.plist", "rank_without_reg"), 500, 200, 0, this,
            &MainMapLayer::handleEnterArena, false, engine::TextAlignment::Center)) {
        addChild(box, kBoxZ);
    }
}

void MainMapLayer::chooseAgent() {
    delete netAgent;
    netAgent = nullptr;
}

void MainMapLayer::sendGetTime(int (MainMapLayer::*onReply)(void*)) {
    chooseAgent();
    netAgent = new RQNet::NetAgent(new RQNet::GetTimeCommand(), this, "GetTime");
    netAgent->addSuccessHandler(new RQRefreshChallengeHandler());
    netAgent->addSuccessHandler(new PromptFunHandler<MainMapLayer>(this, onReply));
    netAgent->setFailHandler(new PromptFunHandler<MainMapLayer>(this, &MainMapLayer::handleNetWorkProblem));
    netAgent->start();
}

// No server account is needed: the arena makes one.
void MainMapLayer::handleEnterArena() {
    bool updateShown = false;
    checkUpdate(updateShown);
    if (updateShown) return;
    sendGetTime(&MainMapLayer::handleArena);
}

int MainMapLayer::handleArena(void* /*sender*/) {
    GameTools::playSysSoundEffect("enter_arena.mp3");
    requestSwitchAgent();
    LoadingLayer::goTo(code(SceneCode::Arena));
    return 0;
}

void MainMapLayer::handleTop() {
    if (RQUserDefault::getIntegerForKey("user_id") < 1) {
        offerArenaAccount();
        return;
    }
    bool updateShown = false;
    checkUpdate(updateShown);
    if (updateShown) return;
    // Known to be offline, the list cannot come: say so without a request.
    if (isOffline) {
        showArenaWord(this, "netError");
        return;
    }
    sendGetTime(&MainMapLayer::handleTopScore);
}

int MainMapLayer::handleTopScore(void* /*sender*/) {
    requestSwitchAgent();
    if (MapTopLayer* top = MapTopLayer::node()) {
        addChild(top, kTopListZ, kPopupTag);
        top->setFatherNode(this);
    }
    return 0;
}

// The agent stays the hub's until the next request or the hub's end.
int MainMapLayer::handleNetWorkProblem(void* /*sender*/) {
    showArenaWord(this, "netError");
    return 0;
}

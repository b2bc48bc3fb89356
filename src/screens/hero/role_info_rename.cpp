// The hero information screen's rename: the name dialog, the "Rename" request and its answer.

#include "engine/director/director.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/net/commands.h"
#include "src/net/net_agent.h"
#include "src/net/net_manager.h"
#include "src/net/response.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/register_layer.h"
#include "src/widgets/prompt_handler.h"
#include "src/widgets/prompt_layer.h"

namespace {
constexpr int kRenameDialogZ = 10000;
}  // namespace

// Clearing the name first makes handleRenameResponse do nothing until the player confirms a new
// one. No pointer to the dialog is kept here: its two handlers get it as their argument and remove
// it.
void RoleInfoLayer::openRenameDialog() {
    pendingName.clear();
    RegisterLayer* dialog =
        RegisterLayer::layerWithHandlers(this, new PromptFunHandler<RoleInfoLayer>(this, &RoleInfoLayer::handleDiaRenameResponse),
                                         new PromptFunHandler<RoleInfoLayer>(this, &RoleInfoLayer::handleDiaRenameFailResponse));
    if (dialog) addChild(dialog, kRenameDialogZ);
}

int RoleInfoLayer::handleDiaRenameFailResponse(void* dialog) {
    if (auto* node = static_cast<RegisterLayer*>(dialog)) node->removeFromParent(true);
    return 0;
}

int RoleInfoLayer::handleDiaRenameResponse(void* dialog) {
    auto* registerLayer = static_cast<RegisterLayer*>(dialog);
    if (registerLayer == nullptr) return 0;
    // Held in a local string, because the dialog is removed at the end of this method.
    const std::string name = registerLayer->getText();
    // An empty name would leave the server's name and ours apart: the dialog stays open instead.
    if (name.empty()) return 0;
    const int userId = RQUserDefault::getIntegerForKey("user_id");
    auto* command = new RQNet::RenameCommand(userId, name);
    // Both answer handlers ignore their reply argument, so the name is stored before the request
    // starts, ready for handleRenameResponse to apply.
    pendingName = name;
    // One agent is held at a time: that of an earlier rename is deleted before its pointer is
    // overwritten. On the first rename the pointer is null and the delete does nothing.
    delete netAgent;
    netAgent = new RQNet::NetAgent(command, this, "rename");
    netAgent->addSuccessHandler(new PromptFunHandler<RoleInfoLayer>(this, &RoleInfoLayer::handleRenameResponse));
    netAgent->setFailHandler(new PromptFunHandler<RoleInfoLayer>(this, &RoleInfoLayer::handleRenameFailResponse));
    netAgent->start();
    registerLayer->removeFromParent(true);
    return 0;
}

int RoleInfoLayer::handleRenameResponse(void* /*reply*/) {
    if (pendingName.empty()) return 0;
    RQUserDefault::SaveCounter batch;
    RQDataBase* data = RQDataBase::sharedDataBase();
    if (RQHero* mainHero = data->getHero()) mainHero->setName(pendingName);
    RQNet::NetManager* manager = RQNet::NetManager::getInstance();
    // A local object, so the new name reaches the manager through setUser; the other keys go back
    // as they were read.
    json::Object user = manager->getUser();
    user["name"] = json::String(pendingName);
    manager->setUser(user);
    // Redrawn after setName, so that the status tab can show the new name.
    setStatusInfo();
    data->saveHeroName(pendingName);
    // Under a parent of another type the cast gives null and the head info is left alone.
    if (auto* hub = dynamic_cast<MainMapLayer*>(getParent())) hub->refreashHeadInfo();
    return 0;
}

// Changes no name; it picks one of three messages and shows it in a box.
int RoleInfoLayer::handleRenameFailResponse(void* /*reply*/) {
    RQNet::Response* response = RQNet::NetManager::getInstance()->getResponse();
    std::string info;
    if (response) {
        const json::Object& object = response->getInfo();
        const auto found = object.find("info");
        if (found != object.end() && found->element.is<json::String>()) info = found->element.as<json::String>().value();
    }
    std::string message;
    // As for Register: only the server's whole "f" reply refuses a name.
    if (response == nullptr || response->getError() != 0 || !response->isWholeReply() || !response->hasOutcome()) {
        message = Utility::getWordWithFile("ArenaWord.plist", "netError");
    } else {
        // With a whole reply, error 0 and the info "name contains filter" the word is
        // regname_filter; any other info, or none, gives RegFailConfirmInfo.
        message = Utility::getWordWithFile("ArenaWord.plist",
                                           info == "name contains filter" ? "regname_filter" : "RegFailConfirmInfo");
    }
    if (RQGenralConfirmLayer* box = RQGenralConfirmLayer::infolayerWithHandlers(this, nullptr, 550, 250, message)) {
        const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
        // Half of what the 550 by 250 box leaves free: in a 640 by 960 window that is (45, 355).
        box->setPositionInPixels({(window.width - 550) / 2, (window.height - 250) / 2});
        addChild(box, 1000);
    }
    return 0;
}


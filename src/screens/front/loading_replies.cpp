// The loading hub's reply handlers: the server list of the start-up and the profile refresh of
// the first connection.

#include "engine/scene/node.h"
#include "src/core/configuration.h"
#include "src/core/json/elements.h"
#include "src/core/utility_json.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/net/net_manager.h"
#include "src/net/response.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/diamond_credit.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/main_menu_layer.h"
#include "src/screens/front/server_list_reply.h"
#include "src/screens/town/adr_middle.h"
#include "src/widgets/confirm_layer.h"

namespace {

// With no response held this returns an empty object, so the handlers below can search and fill
// the result without a null check.
json::Object latestInfo() {
    RQNet::Response* response = RQNet::NetManager::getInstance()->getResponse();
    return response ? response->getInfo() : json::Object();
}

}  // namespace

// The fade to the main menu starts whatever the reply held. A true result from
// applyServerListReply only adds the recordError box on top of this layer first.
int LoadingLayer::handleServerSResponse(void* /*sender*/) {
    if (server_list::applyServerListReply(latestInfo())) {
        if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile("customWord.plist", "recordError"),
                                                                500, 250, 1, nullptr, ConfirmLayer::Callback(), false,
                                                                engine::TextAlignment::Center)) {
            addChild(box, 10000);
        }
    }
    fadeTo(MainMenuLayer::scene());
    return 0;
}

int LoadingLayer::handleRefreshResponse(void* /*sender*/) {
    RQUserDefault::SaveCounter batch;
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    // Without a positive user id or without a hero nothing of the reply is applied, and the
    // handler goes straight to the scene change.
    if (RQUserDefault::sharedUserDefault()->getIntegerForKey("user_id") > 0 && hero != nullptr) {
        json::Object info = latestInfo();
        // The local hero's career and sex replace whatever the reply carried. This has to happen
        // before setUser and assignNetProperties, since both are given this same object.
        info["career"] = json::String(std::to_string(hero->getProfession()));
        info["sex"] = json::String(std::to_string(hero->getSex()));
        RQNet::NetManager::getInstance()->setUser(info);
        hero->assignNetProperties(info);
        const auto added = info.find("diamondadd");
        // A reply without diamondadd counts as 0. The amount goes through diamondCredits together
        // with iMaxDia before it is added, so the raw figure is not credited directly.
        const int amount = added == info.end() ? 0 : Utility::getIntFromJsonString(added->element);
        data->addDiaNums(diamondCredits(amount, iMaxDia));
        AdrMiddle::recordItem("login_4", 1);
    }
    replaceAfterRefresh();
    return 0;
}

// With no usable reply, the user already held by the net manager is the base, and only grade and
// point are renewed from the local hero. Without a hero the user is set back unchanged. Both
// outcomes of the refresh leave through replaceAfterRefresh.
int LoadingLayer::handleRefreshFailResponse(void* /*sender*/) {
    RQNet::NetManager* manager = RQNet::NetManager::getInstance();
    json::Object user = manager->getUser();
    if (RQHero* hero = RQDataBase::sharedDataBase()->getHero()) {
        user["grade"] = json::String(std::to_string(hero->getGrade()));
        user["point"] = json::String(std::to_string(hero->getPoint()));
    }
    manager->setUser(user);
    replaceAfterRefresh();
    return 0;
}

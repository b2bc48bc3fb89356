/*
 * Turns the reply that the agent is presenting into game state. currentInfo() and currentExtras()
 * fetch its two parts from the manager, so execute() finds data only while a response is presented
 * there. The refresh handler applies the info in a single call; the two collecting handlers pick
 * extras by their "c" text and keep the results in their own members.
 */
#include "src/net/net_handlers.h"

#include "src/core/configuration.h"
#include "src/core/utility_json.h"
#include "src/model/hero.h"
#include "src/net/commands.h"
#include "src/net/json_factory.h"
#include "src/net/net_manager.h"
#include "src/net/response.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"

namespace {

// The current response's info and extras; empty ones while there is no response.
const json::Object& currentInfo() {
    // Static, because the function returns a reference that must outlive the call.
    static const json::Object empty;
    RQNet::Response* response = RQNet::NetManager::getInstance()->getResponse();
    return response ? response->getInfo() : empty;
}

const json::Array& currentExtras() {
    static const json::Array empty;
    RQNet::Response* response = RQNet::NetManager::getInstance()->getResponse();
    return response ? response->getExtras() : empty;
}

const json::UnknownElement* memberOf(const json::Object& object, std::string_view name) {
    auto found = object.find(name);
    return found == object.end() ? nullptr : &found->element;
}

bool hasText(const json::Object& object, std::string_view name, std::string_view text) {
    const json::UnknownElement* element = memberOf(object, name);
    return element && element->is<json::String>() && element->as<json::String>().value() == text;
}

// A JSON number cut to an int; values beyond the int range stop at its ends.
int cutToInt(double value) {
    // NaN is the one value unequal to itself. Casting it, or a value out of range, to int would be
    // undefined, hence the checks before the cast. 12.9 becomes 12, -12.9 becomes -12 and 3e9
    // becomes 2147483647.
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

}  // namespace

int RQRefreshChallengeHandler::execute(void* /*sender*/) {
    // A copy, so the element pointers taken below do not depend on the response staying alive.
    const json::Object info = currentInfo();
    RQUserDefault::SaveCounter batch;
    RQDataBase* data = RQDataBase::sharedDataBase();

    const json::UnknownElement* vip = memberOf(info, "vip");
    if (vip && vip->is<json::String>() && !vip->as<json::String>().value().empty()) {
        data->setVip(vip->as<json::String>().value());
    }

    // The server sends the time as text or, on some paths, as a number.
    const json::UnknownElement* time = memberOf(info, "time");
    int serverTime = time ? Utility::getIntFromJsonString(*time) : 0;
    if (serverTime == 0 && time && time->is<json::Number>()) {
        serverTime = cutToInt(time->as<json::Number>().value());
    }
    // Called on every run, with 0 when the time is missing or unreadable.
    data->checkNewday(serverTime);

    const json::UnknownElement* version = memberOf(info, "version");
    // Only a strictly newer version raises the flag; nothing here lowers it again.
    if (version && Utility::getIntFromJsonString(*version) > RQNet::kClientVersion) bNeedUpdate = true;
    return 0;
}

int RQRefreshServerHandler::execute(void* /*sender*/) {
    const json::Object copy = currentInfo();
    (void)copy;
    return 0;
}

FriendConfirmHandler::~FriendConfirmHandler() {
    for (RQHero* hero : heroes) hero->release();
}

int FriendConfirmHandler::execute(void* /*sender*/) {
    if (done) return 0;
    for (const json::UnknownElement& extra : currentExtras()) {
        if (!extra.is<json::Object>() || !hasText(extra.as<json::Object>(), "c", "ConfirmReq")) continue;
        heroes.push_back(RQNet::JsonFactory::getInstance()->createHeroFromObject(extra.as<json::Object>()));
    }
    // Returning 1 makes the agent call again next frame with the same reply; the flag turns that
    // call into a plain 0, so no hero is collected twice.
    done = true;
    return 1;
}

int EmplyeeAwardHandler::execute(void* /*sender*/) {
    if (done) return 0;
    for (const json::UnknownElement& extra : currentExtras()) {
        if (!extra.is<json::Object>()) continue;
        const json::Object& award = extra.as<json::Object>();
        if (!hasText(award, "c", "EmpAward")) continue;
        const json::UnknownElement* gold = memberOf(award, "gold");
        const json::UnknownElement* exp = memberOf(award, "exp");
        const json::UnknownElement* name = memberOf(award, "f");
        // An award that lacks a member, or has its gold as text, is dropped whole and the loop
        // goes on. Gold 12.7 and exp 3 from "A" are stored as {"A", 12, 3}.
        if (!gold || !gold->is<json::Number>() || !exp || !exp->is<json::Number>() || !name ||
            !name->is<json::String>()) {
            continue;
        }
        awards.push_back({name->as<json::String>().value(), cutToInt(gold->as<json::Number>().value()),
                          cutToInt(exp->as<json::Number>().value())});
    }
    done = true;
    return 1;
}

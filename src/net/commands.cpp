/*
 * Builds the request objects of the single commands from the values they were constructed with.
 * Each execute wraps its data through makeRequest, which puts the name under "c" and the data, if
 * there is any, under "d". The subclasses of UserIDSendCommand start from idData, the two commands
 * that upload a hero from the profile JsonFactory makes.
 */
#include "src/net/commands.h"

#include "src/net/json_factory.h"
#include "src/core/links/town_links.h"

namespace RQNet {

json::Object GetServerCommand::execute() {
    json::Object data;
    data["myversion"] = kClientVersion;
    data["device"] = json::String(townLinks().deviceId());
    return makeRequest("Server", &data);
}

json::Object GetTimeCommand::execute() { return makeRequest("GetTime", nullptr); }

json::Object UserIDSendCommand::idData() const {
    json::Object data;
    data["_id"] = userId;
    return data;
}

// Serves every subclass that adds no data of its own, such as Refresh and Rank1, which differ only
// in the name.
json::Object UserIDSendCommand::execute() {
    const json::Object data = idData();
    return makeRequest(commandName.c_str(), &data);
}

json::Object Rank2Command::execute() {
    // idData returns a fresh object, so members added to it affect no other request.
    json::Object data = idData();
    data["level"] = level;
    return makeRequest(commandName.c_str(), &data);
}

json::Object RivalCommand::execute() {
    json::Object data = idData();
    data["grade"] = grade;
    return makeRequest(commandName.c_str(), &data);
}

json::Object VipCommand::execute() {
    json::Object data = idData();
    data["vip"] = json::String(days);
    return makeRequest(commandName.c_str(), &data);
}

json::Object UserQueryCommand::execute() {
    json::Object data;
    data["name"] = json::String(targetName);
    data["myname"] = json::String(ownName);
    return makeRequest("UserQuery", &data);
}

json::Object BattleQueryCommand::execute() {
    json::Object data;
    data["name"] = json::String(playerName);
    data["type"] = query ? 1 : 0;
    return makeRequest("Battle", &data);
}

json::Object RivalsUpdateCommand::execute() {
    // An empty id list still sends "ids", as an empty array.
    json::Array list;
    for (const std::string& id : ids) list.append(json::String(id));
    json::Object data;
    data["ids"] = list;
    return makeRequest("UpdateRivals", &data);
}

json::Object RenameCommand::execute() {
    json::Object data;
    data["_id"] = userId;
    data["name"] = json::String(newName);
    return makeRequest("Rename", &data);
}

json::Object RegisterCommand::execute() {
    json::Object data = JsonFactory::getInstance()->createJsonObjectForUpdate(hero);
    data["name"] = json::String(playerName);
    return makeRequest("Register", &data);
}

json::Object UpdateCommand::execute() {
    json::Object data = JsonFactory::getInstance()->createJsonObjectForUpdate(hero);
    // The profile carries no "_id", so it is added here, as text and not as the number
    // RenameCommand sends.
    data["_id"] = json::String(userId);
    return makeRequest("update", &data);
}

json::Object AddBattleRecordCommand::execute() {
    json::Object data;
    data["name"] = json::String(playerName);
    data["enemy"] = records;
    // Both kinds of record share one data layout; only the name tells them apart.
    return makeRequest(play ? "AddPlay" : "AddChan", &data);
}

}  // namespace RQNet

/*
 * Turns command objects into JSON requests. Each execute copies the command's fields into a data
 * object and returns what makeRequest builds from it and the command's name. The key names and
 * value types form the wire layout, so ids kept as strings go out as text and ids kept as ints go
 * out as numbers.
 */
#include "src/net/unused_commands.h"

#include "src/core/game_tools_random.h"

namespace RQNet {

json::Object AddEmpRecordCommand::execute() {
    // No employees gives an empty "enemy" list, and the request is still built.
    json::Array list;
    for (const Employee& employee : employees) {
        json::Object entry;
        entry["e"] = json::String(employee.name);
        entry["win"] = json::Boolean(true);
        entry["gold"] = employee.gold;
        entry["exp"] = employee.exp;
        // The clock is read for each entry, so entries of one request can differ by a second. A
        // double holds whole seconds exactly.
        entry["time"] = static_cast<double>(GameTools::secondsNow());
        list.append(entry);
    }
    json::Object data;
    data["_id"] = json::String(userId);
    data["enemy"] = list;
    return makeRequest("AddEmp", &data);
}

json::Object AddConsumeRecordCommand::execute() {
    json::Object data;
    data["_id"] = json::String(userId);
    data["dia"] = diamonds;
    return makeRequest("AddCon", &data);
}

json::Object ConfirmCommand::execute() {
    json::Object data;
    data["_id"] = json::String(userId);
    data["f"] = json::String(friendName);
    return makeRequest("Confirm", &data);
}

json::Object AddFriendCommand::execute() {
    // Takes the whole ConfirmCommand request and replaces only "c" with its own name, so a change
    // to the parent's data changes this request too.
    json::Object request = ConfirmCommand::execute();
    request["c"] = json::String("AddFriend");
    return request;
}

json::Object ReceiveMessageCommand::execute() {
    json::Object data;
    // userId is an int here, so no json::String wrapper is used and the id stays a number.
    data["_id"] = userId;
    data["time"] = static_cast<double>(time);
    data["notice"] = notice;
    return makeRequest("receiveMessage", &data);
}

json::Object SendMessageCommand::execute() {
    json::Object data;
    data["_id"] = userId;
    data["content"] = json::String(content);
    data["time"] = static_cast<double>(time);
    return makeRequest("sendMessage", &data);
}

json::Object UpdateTurntable_noticeCommand::execute() {
    json::Object data;
    data["_id"] = userId;
    data["Winning"] = json::String(winning);
    data["signe"] = json::String(signe);
    return makeRequest("UpdateTurntable_notice", &data);
}

json::Object GetTurntableCommand::execute() {
    json::Object data;
    data["_id"] = userId;
    data["signe"] = json::String(signe);
    data["type"] = type;
    data["number"] = number;
    data["activities"] = activities;
    return makeRequest("GetTurntable", &data);
}

json::Object UnlockCommand::execute() {
    json::Object data;
    data["_id"] = json::String(userId);
    data["name"] = json::String(name);
    return makeRequest("Unlock", &data);
}

}  // namespace RQNet

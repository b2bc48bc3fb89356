/*
 * Builds the {"c", "d"} request shape, alone or as a batch. A batch skips null entries when it
 * executes and deletes every command it holds, so a command may belong to one batch only.
 */
#include "src/net/command.h"

namespace RQNet {

json::Object makeRequest(const char* name, const json::Object* data) {
    json::Object request;
    request["c"] = json::String(name);
    if (data) request["d"] = *data;
    return request;
}

CombineCommand::~CombineCommand() {
    for (Command* command : commands) delete command;
}

json::Object CombineCommand::execute() {
    json::Array list;
    for (Command* command : commands) {
        if (command) list.append(command->execute());
    }
    json::Object request;
    request["c"] = json::String("Combine");
    request["d"] = list;
    return request;
}

}  // namespace RQNet

#pragma once

// RQNet::Command: a server request that builds its own request object {"c": name, "d": data}.
// The transport calls execute() on the GL thread when it sends; the agent holding the command
// owns it. RQNet::CombineCommand packs several commands into one "Combine" request.

#include <vector>

#include "src/core/json/elements.h"

namespace RQNet {

class Command {
public:
    virtual json::Object execute() = 0;
    virtual ~Command() = default;
};

class CombineCommand : public Command {
public:
    CombineCommand() = default;
    // Takes ownership of every command in the list.
    explicit CombineCommand(std::vector<Command*> list) : commands(std::move(list)) {}
    ~CombineCommand() override;
    CombineCommand(const CombineCommand&) = delete;
    CombineCommand& operator=(const CombineCommand&) = delete;

    // Takes ownership.
    void addCommand(Command* command) { commands.push_back(command); }
    // {"c": "Combine", "d": [each sub-request in order]}; the sub-requests carry no "pf".
    json::Object execute() override;

    const std::vector<Command*>& getCommands() const { return commands; }

private:
    std::vector<Command*> commands;
};

// {"c": name} followed by "d" when data is given: the shape every command's execute returns.
json::Object makeRequest(const char* name, const json::Object* data);

}  // namespace RQNet

#pragma once

// The command family: every request the game sends, each with its "c" name and its "d" members
// in wire order. Texts, lists and arrays are copied at construction; a hero is only referred to
// and must outlive the command (the request reflects the hero as it is when it is sent).

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/json/elements.h"
#include "src/net/command.h"

class RQHero;

namespace RQNet {

// The client version the server compares with.
inline constexpr int kClientVersion = 1019;

// "Server": {"myversion": 1019, "device": the device id}.
class GetServerCommand : public Command {
public:
    json::Object execute() override;
};

// "GetTime", without "d".
class GetTimeCommand : public Command {
public:
    json::Object execute() override;
};

// A named command whose data is {"_id": number}.
class UserIDSendCommand : public Command {
public:
    explicit UserIDSendCommand(std::int32_t userId) : userId(userId) {}
    UserIDSendCommand(std::int32_t userId, std::string name) : userId(userId), commandName(std::move(name)) {}
    json::Object execute() override;

protected:
    // {"_id": number}, for the subclasses that add members behind it.
    json::Object idData() const;

    std::int32_t userId;
    std::string commandName;
};

class RefreshCommand : public UserIDSendCommand {
public:
    explicit RefreshCommand(std::int32_t userId) : UserIDSendCommand(userId, "Refresh") {}
};

class Rank1Command : public UserIDSendCommand {
public:
    explicit Rank1Command(std::int32_t userId) : UserIDSendCommand(userId, "Rank1") {}
};

class Rank3Command : public UserIDSendCommand {
public:
    explicit Rank3Command(std::int32_t userId) : UserIDSendCommand(userId, "Rank3") {}
};

// "Rank2": {"_id", "level"}; the level is the one at construction.
class Rank2Command : public UserIDSendCommand {
public:
    Rank2Command(std::int32_t userId, std::int32_t level) : UserIDSendCommand(userId, "Rank2"), level(level) {}
    json::Object execute() override;

private:
    std::int32_t level;
};

// "Rival": {"_id", "grade"}.
class RivalCommand : public UserIDSendCommand {
public:
    RivalCommand(std::int32_t userId, std::int32_t grade) : UserIDSendCommand(userId, "Rival"), grade(grade) {}
    json::Object execute() override;

private:
    std::int32_t grade;
};

// "SetVip": {"_id", "vip": the day list text}.
class VipCommand : public UserIDSendCommand {
public:
    VipCommand(std::int32_t userId, std::string days) : UserIDSendCommand(userId, "SetVip"), days(std::move(days)) {}
    json::Object execute() override;

private:
    std::string days;
};

// "UserQuery": {"name": the target, "myname": the player}.
class UserQueryCommand : public Command {
public:
    UserQueryCommand(std::string targetName, std::string ownName)
        : targetName(std::move(targetName)), ownName(std::move(ownName)) {}
    json::Object execute() override;

private:
    std::string targetName;
    std::string ownName;
};

// "Battle": {"name", "type": 1 with the query flag, else 0}.
class BattleQueryCommand : public Command {
public:
    BattleQueryCommand(std::string playerName, bool query) : playerName(std::move(playerName)), query(query) {}
    json::Object execute() override;

private:
    std::string playerName;
    bool query;
};

// "UpdateRivals": {"ids": one string per id, in order}.
class RivalsUpdateCommand : public Command {
public:
    explicit RivalsUpdateCommand(std::vector<std::string> ids) : ids(std::move(ids)) {}
    json::Object execute() override;

private:
    std::vector<std::string> ids;
};

// "Rename": {"_id": number, "name"}.
class RenameCommand : public Command {
public:
    RenameCommand(std::int32_t userId, std::string newName) : userId(userId), newName(std::move(newName)) {}
    json::Object execute() override;

private:
    std::int32_t userId;
    std::string newName;
};

// "Register": the hero profile's members, then "name".
class RegisterCommand : public Command {
public:
    RegisterCommand(std::string playerName, RQHero& hero) : playerName(std::move(playerName)), hero(hero) {}
    json::Object execute() override;

private:
    std::string playerName;
    RQHero& hero;
};

// "update": the hero profile's members, then "_id" as the server's id text.
class UpdateCommand : public Command {
public:
    UpdateCommand(std::string userId, RQHero& hero) : userId(std::move(userId)), hero(hero) {}
    json::Object execute() override;

private:
    std::string userId;
    RQHero& hero;
};

// "AddChan" (challenge records) or, with the play flag, "AddPlay": {"name", "enemy": the records}.
class AddBattleRecordCommand : public Command {
public:
    AddBattleRecordCommand(std::string playerName, json::Array records, bool play)
        : playerName(std::move(playerName)), records(std::move(records)), play(play) {}
    json::Object execute() override;

private:
    std::string playerName;
    json::Array records;
    bool play;
};

}  // namespace RQNet

#pragma once

// Requests the server understands but that no screen sends (their only builders are unused).
// They keep their wire layouts so that a screen that needs one later gets it right.

#include <cstdint>
#include <string>
#include <vector>

#include "src/net/command.h"
#include "src/net/employee.h"

namespace RQNet {

// "AddEmp": {"_id": text, "enemy": [{"e": name, "win": true, "gold", "exp", "time": now}, ...]}.
class AddEmpRecordCommand : public Command {
public:
    AddEmpRecordCommand(std::string userId, std::vector<Employee> employees)
        : userId(std::move(userId)), employees(std::move(employees)) {}
    json::Object execute() override;

private:
    std::string userId;
    std::vector<Employee> employees;
};

// "AddCon": {"_id": text, "dia": number}.
class AddConsumeRecordCommand : public Command {
public:
    AddConsumeRecordCommand(std::string userId, int diamonds) : userId(std::move(userId)), diamonds(diamonds) {}
    json::Object execute() override;

private:
    std::string userId;
    int diamonds;
};

// "Confirm" and "AddFriend": {"_id": text, "f": text}.
class ConfirmCommand : public Command {
public:
    ConfirmCommand(std::string userId, std::string friendName) : userId(std::move(userId)), friendName(std::move(friendName)) {}
    json::Object execute() override;

protected:
    std::string userId;
    std::string friendName;
};

class AddFriendCommand : public ConfirmCommand {
public:
    using ConfirmCommand::ConfirmCommand;
    json::Object execute() override;
};

// "receiveMessage": {"_id", "time", "notice"} as numbers.
class ReceiveMessageCommand : public Command {
public:
    ReceiveMessageCommand(int userId, long time, int notice) : userId(userId), time(time), notice(notice) {}
    json::Object execute() override;

private:
    int userId;
    long time;
    int notice;
};

// "sendMessage": {"_id": number, "content": text, "time": number}.
class SendMessageCommand : public Command {
public:
    SendMessageCommand(int userId, std::string content, long time) : userId(userId), content(std::move(content)), time(time) {}
    json::Object execute() override;

private:
    int userId;
    std::string content;
    long time;
};

// "UpdateTurntable_notice": {"_id": number, "Winning": text, "signe": text}.
class UpdateTurntable_noticeCommand : public Command {
public:
    UpdateTurntable_noticeCommand(int userId, std::string winning, std::string signe)
        : userId(userId), winning(std::move(winning)), signe(std::move(signe)) {}
    json::Object execute() override;

private:
    int userId;
    std::string winning;
    std::string signe;
};

// "GetTurntable": {"_id": number, "signe": text, "type", "number", "activities": numbers}.
class GetTurntableCommand : public Command {
public:
    GetTurntableCommand(int userId, std::string signe, int type, int number, int activities)
        : userId(userId), signe(std::move(signe)), type(type), number(number), activities(activities) {}
    json::Object execute() override;

private:
    int userId;
    std::string signe;
    int type;
    int number;
    int activities;
};

// "Unlock": {"_id": text, "name": text}.
class UnlockCommand : public Command {
public:
    UnlockCommand(std::string userId, std::string name) : userId(std::move(userId)), name(std::move(name)) {}
    json::Object execute() override;

private:
    std::string userId;
    std::string name;
};

}  // namespace RQNet

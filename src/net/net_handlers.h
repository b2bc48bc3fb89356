#pragma once

// The network client's own prompt handlers. Every agent runs FriendConfirmHandler and
// EmplyeeAwardHandler first on a successful reply; each takes two calls, one frame apart.
// RQRefreshChallengeHandler applies the server's time, VIP days and version.

#include <vector>

#include "src/net/employee.h"
#include "src/widgets/prompt_handler.h"

class RQHero;

class RQRefreshChallengeHandler : public IPromptHandler {
public:
    // Reads "vip", "time" and "version" of the reply's info; returns 0.
    int execute(void* sender) override;
};

// Copies the reply's info and drops it; nothing constructs it.
class RQRefreshServerHandler : public IPromptHandler {
public:
    int execute(void* sender) override;
};

// Collects the heroes of the extras' "ConfirmReq" objects. Nothing reads them yet.
class FriendConfirmHandler : public IPromptHandler {
public:
    FriendConfirmHandler() = default;
    ~FriendConfirmHandler() override;
    FriendConfirmHandler(const FriendConfirmHandler&) = delete;
    FriendConfirmHandler& operator=(const FriendConfirmHandler&) = delete;

    // 1 on the first call (after collecting), 0 afterwards.
    int execute(void* sender) override;
    const std::vector<RQHero*>& getHeroes() const { return heroes; }

private:
    bool done = false;
    std::vector<RQHero*> heroes;  // one reference each
};

// Collects the extras' "EmpAward" objects ("f" text, "gold" and "exp" numbers).
class EmplyeeAwardHandler : public IPromptHandler {
public:
    // 1 on the first call (after collecting), 0 afterwards.
    int execute(void* sender) override;
    const std::vector<RQNet::Employee>& getAwards() const { return awards; }

private:
    bool done = false;
    std::vector<RQNet::Employee> awards;
};

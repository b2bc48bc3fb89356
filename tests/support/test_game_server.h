#pragma once

// A loopback game server for tests: cpp-httplib on 127.0.0.1 at a port chosen at run time. It
// speaks every request of the game (the "message=" form body with the JSON envelope) with canned,
// stateful replies (registered users, rank lists, battle records, rivals, the combined upload)
// and records every body it got. Tests may replace the reply of a command with their own text or
// with a transport fault. It is test support, not a shipped server.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "src/core/json/elements.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace rqtest {

struct ReceivedRequest {
    std::string body;         // the POST body exactly as it arrived
    std::string contentType;  // its Content-Type header
    std::string message;      // the form field "message", form-decoded
    std::string command;      // the envelope's "c"; "" when the message did not parse
    json::Object envelope;    // the parsed envelope (empty when it did not parse)
};

// One player the server knows.
struct ServerPlayer {
    int id = 0;
    std::string name;
    int grade = 1;
    int point = 0;
    std::string vip = "0,0,0,0";
    json::Object profile;  // the hero profile last uploaded ("Register" or "update")
};

class TestGameServer {
public:
    enum class Fault {
        None,
        EmptyBody,      // 200 with no body
        CutConnection,  // announces a body, sends part of it and closes the connection
        Stall,          // answers only after the stall is released (or after 10 s)
        HttpError,      // 500 with an HTML page
        Redirect,       // 302 to another address, its body a refusal that must not be believed
        ServerErrorRefusal,  // 500 whose body is a well-formed refusal
    };

    // Starts listening; the server is ready when the constructor returns.
    TestGameServer();
    // Releases any stall and stops the server.
    ~TestGameServer();
    TestGameServer(const TestGameServer&) = delete;
    TestGameServer& operator=(const TestGameServer&) = delete;

    int port() const { return port_; }
    // "127.0.0.1:PORT/Rivenquest.php": the scheme-less address the game sends to.
    std::string address() const;
    // "127.0.0.1:PORT": the host the server list names, to which the game adds the path.
    std::string host() const;
    // Points sCurServerUrl at this server.
    void useAsGameServer() const;

    // Canned reply text for a command name ("*" for every command), used instead of the built-in
    // reply until cleared.
    void setReply(const std::string& command, std::string text);
    void setFault(const std::string& command, Fault fault);
    void clearCanned();
    // Ends every stalled reply now.
    void releaseStall();

    std::vector<ReceivedRequest> requests() const;
    std::size_t requestCount() const;
    // The last request, or an empty one.
    ReceivedRequest lastRequest() const;
    // Waits until `count` requests have arrived; false on time-out.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

    // --- the game state behind the built-in replies ---
    // Adds a registered player with a hero profile; returns its id.
    int addPlayer(const std::string& name, const json::Object& profile, int grade = 1, int point = 0);
    // A copy of the player with that id or name; id 0 when unknown.
    ServerPlayer player(int id) const;
    ServerPlayer playerNamed(const std::string& name) const;
    // Battle records kept for a player name, in arrival order (as the "Battle" reply gives them).
    json::Array recordsOf(const std::string& name) const;
    // The server clock in seconds the replies carry ("time").
    void setServerTime(long seconds);
    void setServerVersion(int version);

private:
    struct Canned {
        std::string text;
        Fault fault = Fault::None;
        bool hasText = false;
    };

    void handle(const httplib::Request& request, httplib::Response& response);
    // The built-in stateful reply to one envelope (state_ locked by the caller).
    std::string reply(const json::Object& envelope);
    json::Object replyOne(const std::string& command, const json::Object& data);
    json::Object playerObject(const ServerPlayer& player) const;
    json::Array rankList(int kind) const;
    ServerPlayer* findById(int id);
    ServerPlayer* findById(const std::string& id);
    ServerPlayer* findByName(const std::string& name);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<ReceivedRequest> received_;
    std::map<std::string, Canned> canned_;
    bool stallReleased_ = false;
    std::condition_variable stallEnded_;

    std::vector<ServerPlayer> players_;
    std::map<std::string, json::Array> records_;
    int nextId_ = 1001;
    long serverTime_ = 1700000000;
    int serverVersion_ = 1019;
};

}  // namespace rqtest

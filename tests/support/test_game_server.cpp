/*
 * Runs an HTTP server on a background thread and answers the game's POST requests there, while the
 * test thread sets up state and reads back what arrived. A request passes through handle(), which
 * decodes the form body, parses and logs the envelope, and then picks a canned answer, a transport
 * fault or the built-in reply(). One mutex guards the request log, the canned answers and the
 * player state; two condition variables signal an arrival and the end of a stall. The destructor
 * stops the server and joins the thread before the members they use go away.
 */
#include "tests/support/test_game_server.h"

#include <httplib.h>

#include <stdexcept>

#include "src/core/configuration.h"
#include "src/core/json/reader.h"

namespace rqtest {

namespace {

constexpr char kPath[] = "/Rivenquest.php";
constexpr auto kLongestStall = std::chrono::seconds(10);

// Gives -1 for a character that is no hex digit; formField() tests for that before it combines two
// digits.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A form field as a standard form decoder reads it: fields split at "&", the name ends at the
// first "=", "+" is a blank and "%XX" a byte. (cpp-httplib's own parser keeps only the text
// after the last "=", which a JSON value may contain.)
std::string formField(const std::string& body, const std::string& name) {
    std::size_t start = 0;
    // The last field ends at body.size(), so start becomes size + 1 and the loop ends. An empty
    // body gets one pass over an empty field.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string field = body.substr(start, end - start);
        const std::size_t equals = field.find('=');
        if (equals != std::string::npos && field.compare(0, equals, name) == 0 && equals == name.size()) {
            std::string value;
            for (std::size_t i = equals + 1; i < field.size(); ++i) {
                // From "message=a%3D1+2" this makes "a=1 2", as %3D is 3 * 16 + 13 = 61, the code
                // of "=". A "%" without two hex digits after it, such as a closing "%4", is kept
                // as it stands.
                if (field[i] == '+') {
                    value += ' ';
                } else if (field[i] == '%' && i + 2 < field.size() && hexValue(field[i + 1]) >= 0 &&
                           hexValue(field[i + 2]) >= 0) {
                    value += static_cast<char>(hexValue(field[i + 1]) * 16 + hexValue(field[i + 2]));
                    i += 2;
                } else {
                    value += field[i];
                }
            }
            return value;
        }
        start = end + 1;
    }
    return {};
}

}  // namespace

TestGameServer::TestGameServer() : server_(std::make_unique<httplib::Server>()) {
    // One request per connection, so that no idle kept-alive connection occupies a server thread.
    server_->set_keep_alive_max_count(1);
    server_->Post(kPath, [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test game server: no loopback port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // The socket already listens; stop() only works once the accept loop runs.
    for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TestGameServer::~TestGameServer() {
    // Must come before stop() and join(): the join waits for handlers still running, and a stalled
    // one would hold it up for as long as kLongestStall.
    releaseStall();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string TestGameServer::address() const { return host() + kPath; }

std::string TestGameServer::host() const { return "127.0.0.1:" + std::to_string(port_); }

void TestGameServer::useAsGameServer() const { sCurServerUrl = address(); }

void TestGameServer::setReply(const std::string& command, std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A command has one entry, so the latest setReply() or setFault() for it replaces the one
    // before.
    canned_[command] = Canned{std::move(text), Fault::None, true};
}

void TestGameServer::setFault(const std::string& command, Fault fault) {
    std::lock_guard<std::mutex> lock(mutex_);
    canned_[command] = Canned{std::string(), fault, false};
}

void TestGameServer::clearCanned() {
    std::lock_guard<std::mutex> lock(mutex_);
    canned_.clear();
}

void TestGameServer::releaseStall() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Nothing sets this flag back, so once released, later Stall faults of this server answer at
    // once.
    stallReleased_ = true;
    stallEnded_.notify_all();
}

std::vector<ReceivedRequest> TestGameServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::size_t TestGameServer::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_.size();
}

ReceivedRequest TestGameServer::lastRequest() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_.empty() ? ReceivedRequest() : received_.back();
}

bool TestGameServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // Counts from the server's construction, not from this call. To wait for one more request,
    // pass requestCount() + 1 taken before it is sent.
    return arrived_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

void TestGameServer::handle(const httplib::Request& request, httplib::Response& response) {
    // Held until the answer is set, so reply() and its helpers must not call the public methods
    // that lock: the mutex is not recursive.
    std::unique_lock<std::mutex> lock(mutex_);
    ReceivedRequest received;
    received.body = request.body;
    received.contentType = request.get_header_value("Content-Type");
    received.message = formField(request.body, "message");
    try {
        json::Reader::read(received.envelope, received.message);
        auto name = received.envelope.find("c");
        if (name != received.envelope.end() && name->element.is<json::String>()) {
            received.command = name->element.as<json::String>().value();
        }
    } catch (const json::Exception&) {
        // Drops what was read before the error. The command is still "", so without a canned "*"
        // answer the built-in reply is the unknown-command one.
        received.envelope.clear();
    }
    // Logged before the answer is chosen, so that requests met with a fault count too.
    received_.push_back(received);
    arrived_.notify_all();

    auto canned = canned_.find(received.command);
    if (canned == canned_.end()) canned = canned_.find("*");
    if (canned == canned_.end()) {
        response.set_content(reply(received.envelope), "text/html");
        return;
    }
    // A copy, because the Stall case gives up the mutex while it waits and another thread may then
    // change canned_.
    const Canned answer = canned->second;
    switch (answer.fault) {
        case Fault::None:
            response.set_content(answer.text, "text/html");
            return;
        case Fault::EmptyBody:
            response.set_content("", "text/html");
            return;
        case Fault::HttpError:
            response.status = 500;
            response.set_content("<html><body>Internal Server Error</body></html>", "text/html");
            return;
        case Fault::Redirect:
            response.set_redirect("http://127.0.0.1:1/elsewhere.php");
            response.set_content(R"({"f" : "moved"})", "text/html");
            return;
        case Fault::ServerErrorRefusal:
            response.status = 500;
            response.set_content(R"({"f" : "db down"})", "text/html");
            return;
        case Fault::Stall:
            stallEnded_.wait_for(lock, kLongestStall, [&] { return stallReleased_; });
            response.set_content("{\"s\" : {}}", "text/html");
            return;
        case Fault::CutConnection:
            response.set_content_provider(
                4096, "text/html", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // Hands over 11 of the 4096 bytes announced; returning false then aborts the
                    // transfer.
                    if (offset == 0) sink.write("{\"s\" : {\"cut", 11);
                    return false;  // the connection is closed with most of the body missing
                });
            return;
    }
}

int TestGameServer::addPlayer(const std::string& name, const json::Object& profile, int grade, int point) {
    std::lock_guard<std::mutex> lock(mutex_);
    ServerPlayer player;
    player.id = nextId_++;
    player.name = name;
    player.grade = grade;
    player.point = point;
    player.profile = profile;
    // Unlike "Register", this checks neither for a refused name nor for a duplicate; a lookup by
    // name finds the player added first.
    players_.push_back(player);
    return player.id;
}

ServerPlayer TestGameServer::player(int id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const ServerPlayer& player : players_) {
        if (player.id == id) return player;
    }
    // The default id 0 cannot belong to a player, as ids count up from 1001.
    return {};
}

ServerPlayer TestGameServer::playerNamed(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const ServerPlayer& player : players_) {
        if (player.name == name) return player;
    }
    return {};
}

json::Array TestGameServer::recordsOf(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = records_.find(name);
    return found == records_.end() ? json::Array() : found->second;
}

void TestGameServer::setServerTime(long seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    serverTime_ = seconds;
}

void TestGameServer::setServerVersion(int version) {
    std::lock_guard<std::mutex> lock(mutex_);
    serverVersion_ = version;
}

}  // namespace rqtest

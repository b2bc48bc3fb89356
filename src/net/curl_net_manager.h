#pragma once

// RQNet::CurlNetManager: the network manager's transport. Each request is one HTTP POST of
// "message=" and the request's JSON text, made with libcurl's easy interface on a detached
// worker thread. The GL thread prepares everything the worker needs in a Transfer that the two
// share; the worker touches nothing else, so neither a deleted agent nor a deleted manager can
// be written after its end.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "src/core/json/elements.h"
#include "src/net/net_manager.h"

namespace RQNet {

// One request's state, shared by the GL thread and its worker.
struct Transfer {
    std::uint64_t serial = 0;
    std::string address;  // host and path, no scheme
    std::string body;     // the whole POST body
    std::string logText;  // the request text with the device id and MAC masked
    std::string deviceId; // masked in replies when they are logged
    std::string macAddress;
    long connectTimeoutSeconds = 0;
    long transferTimeoutSeconds = 0;
    std::size_t maxReplyBytes = 0;
    bool logTraffic = false;
    std::atomic<void*> curlHandle{nullptr};  // present while the transfer runs
    std::unique_ptr<Response> response;      // written by the worker before `ready`
    std::atomic<bool> ready{false};          // release on the worker, acquire on the GL thread
    bool collected = false;                  // GL thread: the response has been taken
    Transfer();
    ~Transfer();
};

// Carries a transfer to its worker thread.
class ThreadHolder {
public:
    explicit ThreadHolder(std::shared_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {}
    void recvMsg();

private:
    std::shared_ptr<Transfer> transfer_;
};

class CurlNetManager : public NetManager {
public:
    // Seams for the two resources a send needs; tests replace them to make them fail.
    struct Hooks {
        void* (*createHandle)();  // a libcurl easy handle, or null
        // Starts entry(argument) on a detached thread; false when no thread could be made.
        bool (*startThread)(void* (*entry)(void*), void* argument);
    };
    static Hooks& hooks();
    static void resetHooks();

    static CurlNetManager* init();
    ~CurlNetManager() override;

    std::uint64_t sendCommand(Command& command) override;
    bool isRequestInFlight() override;

    // The worker's body: the transfer, then the parse, then the hand-over.
    static void listenTo(Transfer& transfer);

    // The request object as last sent, with "pf".
    const json::Object& getRequest() const { return request; }

    // Pieces of the wire format, shared with the tests and the test server.
    // "message=" + the JSON text with "%", "&" and "+" percent-encoded, so that a form decoder
    // gives back the text byte for byte while every other byte stays as it is.
    static std::string makeBody(const std::string& jsonText);
    // A double quote directly before "{" becomes a blank, from the third character on; the
    // server's output relies on it.
    static std::string cleanReply(std::string text);
    // The reply text as a response (never fails).
    static Response* parseReply(const std::string& text);
    // The address requests go to now: the test endpoint with isTestServer, else sCurServerUrl.
    static std::string currentAddress();

protected:
    void collectResponse() override;
    std::uint64_t latestSerial() const override;

private:
    CurlNetManager() = default;
    void startWorker(const std::shared_ptr<Transfer>& transfer);

    json::Object request;
    std::shared_ptr<Transfer> current_;
};

}  // namespace RQNet

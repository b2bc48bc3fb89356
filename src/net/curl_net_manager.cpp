/*
 * Sends one command at a time as an HTTP POST and turns the answer, or the failure to get one,
 * into a Response. sendCommand runs on the GL thread: it fills a Transfer and gives a share of it
 * to a detached worker, whose listenTo performs the transfer, parses the reply and sets ready
 * last. The GL thread then moves the response out in collectResponse. A global serial tells the
 * newest request from older ones, and a finished response is collected before the next send
 * replaces its Transfer.
 */
#include "src/net/curl_net_manager.h"

#include <curl/curl.h>
#include <pthread.h>

#include <cstdio>

#include "engine/base/log.h"
#include "src/core/configuration.h"
#include "src/core/json/reader.h"
#include "src/core/json/writer.h"
#include "src/net/command.h"
#include "src/core/links/town_links.h"
#include "src/net/net_settings.h"
#include "src/net/response.h"

namespace RQNet {

NetSettings& netSettings() {
    static NetSettings settings;
    return settings;
}

namespace {

// Every manager's requests count here, so that a worker of a manager that was deleted while it
// ran never clears isConneting for a newer request.
std::atomic<std::uint64_t> latestRequestSerial{0};

void* createCurlHandle() { return curl_easy_init(); }

// The thread is never joined, so it is created detached and releases its resources when it ends.
// On false no thread ran and the argument still belongs to the caller.
bool startDetachedThread(void* (*entry)(void*), void* argument) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const int result = pthread_create(&thread, &attributes, entry, argument);
    pthread_attr_destroy(&attributes);
    return result == 0;
}

// The thread owns the holder; deleting it drops the worker's share of the Transfer, which frees
// the Transfer if the manager has already let go.
void* workerEntry(void* argument) {
    auto* holder = static_cast<ThreadHolder*>(argument);
    holder->recvMsg();
    delete holder;
    return nullptr;
}

// What the write callback fills: the body so far, never longer than the bound.
struct ReplySink {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLong = false;
};

std::size_t writeCallback(char* data, std::size_t size, std::size_t count, void* stream) {
    auto* sink = static_cast<ReplySink*>(stream);
    const std::size_t bytes = size * count;
    // The body never exceeds maxBytes, so the unsigned subtraction cannot wrap. With a bound of
    // 100 and 90 bytes stored, a chunk of 20 exceeds the 10 left and is refused whole.
    if (bytes > sink->maxBytes - sink->body.size()) {
        // Taking less than was handed over makes libcurl end the transfer with a write error.
        sink->tooLong = true;
        return 0;
    }
    sink->body.append(data, bytes);
    return bytes;
}

void replaceAll(std::string& text, const std::string& secret) {
    // An empty text would match at every position and the loop would never end.
    if (secret.empty()) return;
    // The search resumes behind the three inserted characters; otherwise a text such as "*" would
    // match its own replacement forever.
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3)) {
        text.replace(at, secret.size(), "***");
    }
}

std::string masked(std::string text, const Transfer& transfer) {
    replaceAll(text, transfer.deviceId);
    replaceAll(text, transfer.macAddress);
    return text;
}

// Completes a transfer that never reached the network.
void completeWithError(Transfer& transfer, Resource::EResponse_Error code) {
    transfer.response.reset(Response::getErrorResponse(code));
    transfer.ready.store(true, std::memory_order_release);
    if (transfer.serial == latestRequestSerial.load()) isConneting = false;
}

}  // namespace

Transfer::Transfer() = default;
Transfer::~Transfer() {
    // The exchange hands the handle to one caller only, so the clean-ups in listenTo, startWorker
    // and here cannot free it twice.
    if (void* handle = curlHandle.exchange(nullptr)) curl_easy_cleanup(handle);
}

void ThreadHolder::recvMsg() { CurlNetManager::listenTo(*transfer_); }

CurlNetManager::Hooks& CurlNetManager::hooks() {
    static Hooks current{&createCurlHandle, &startDetachedThread};
    return current;
}

void CurlNetManager::resetHooks() { hooks() = Hooks{&createCurlHandle, &startDetachedThread}; }

CurlNetManager* CurlNetManager::init() {
    // libcurl's global set-up is not thread-safe, so it runs here on the GL thread, once.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)curlReady;
    return new CurlNetManager();
}

CurlNetManager::~CurlNetManager() = default;

bool CurlNetManager::isRequestInFlight() {
    return current_ && !current_->ready.load(std::memory_order_acquire);
}

std::uint64_t CurlNetManager::latestSerial() const { return current_ ? current_->serial : 0; }

void CurlNetManager::collectResponse() {
    // The acquire pairs with the worker's release, so the response is complete once ready is seen.
    // Without the collected flag a second call would overwrite response_ with the null left by the
    // move.
    if (!current_ || current_->collected || !current_->ready.load(std::memory_order_acquire)) return;
    response_ = std::shared_ptr<Response>(std::move(current_->response));
    responseSerial_ = current_->serial;
    current_->collected = true;
}

// Returns the new request's serial, or 0 while an earlier one is still running; serials start at
// 1, so the two cannot be confused. A local failure also returns a serial, with an error response
// waiting under it.
std::uint64_t CurlNetManager::sendCommand(Command& command) {
    // The in-flight test looks at the response flag, not at the handle: the handle goes away
    // before the reply is parsed, and a send in that gap would take over the reply.
    if (isRequestInFlight()) return 0;
    collectResponse();

    auto transfer = std::make_shared<Transfer>();
    transfer->serial = ++latestRequestSerial;
    transfer->curlHandle = hooks().createHandle();
    current_ = transfer;
    if (!transfer->curlHandle.load()) {
        completeWithError(*transfer, Resource::ERROR_HANDLE);
        return transfer->serial;
    }

    request = command.execute();
    request["pf"] = json::String("android");
    const std::string text = json::Writer::toString(request);
    // These fields must be filled before startWorker: the worker reads them without a lock.
    // Copying the settings keeps a later change from reaching a running request.
    transfer->address = currentAddress();
    transfer->body = makeBody(text);
    const NetSettings& settings = netSettings();
    transfer->connectTimeoutSeconds = settings.connectTimeoutSeconds;
    transfer->transferTimeoutSeconds = settings.transferTimeoutSeconds;
    transfer->maxReplyBytes = settings.maxReplyBytes;
    transfer->logTraffic = settings.logTraffic;
    if (transfer->logTraffic) {
        transfer->deviceId = townLinks().deviceId();
        transfer->macAddress = townLinks().macAddress();
        transfer->logText = masked(text, *transfer);
    }
    startWorker(transfer);
    return transfer->serial;
}

void CurlNetManager::startWorker(const std::shared_ptr<Transfer>& transfer) {
    auto* holder = new ThreadHolder(transfer);
    if (!hooks().startThread(&workerEntry, holder)) {
        delete holder;
        if (void* handle = transfer->curlHandle.exchange(nullptr)) curl_easy_cleanup(handle);
        completeWithError(*transfer, Resource::ERROR_HANDLE);
    }
}

void CurlNetManager::listenTo(Transfer& transfer) {
    if (transfer.logTraffic) std::printf(" de send %s\n", transfer.logText.c_str());

    CURL* curl = static_cast<CURL*>(transfer.curlHandle.load());
    ReplySink sink;
    sink.maxBytes = transfer.maxReplyBytes;
    curl_easy_setopt(curl, CURLOPT_URL, transfer.address.c_str());
    // libcurl keeps only a pointer to the POST data, so transfer.body must stay alive and
    // unchanged until the transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, transfer.body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeCallback);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, transfer.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, transfer.transferTimeoutSeconds);
    // Time-outs must not use signals on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // Frees the handle while sink, to which it still points, is alive. ready is still false, so
    // the request counts as in flight until the reply is parsed.
    curl_easy_cleanup(transfer.curlHandle.exchange(nullptr));
    std::string received = std::move(sink.body);

    if (sink.tooLong) {
        engine::log("net: a reply longer than %zu bytes is dropped as a network failure", transfer.maxReplyBytes);
    }
    // An oversized reply lands here too, because the refused chunk makes curl_easy_perform return
    // an error.
    if (result != CURLE_OK) {
        transfer.response.reset(Response::getErrorResponse(Resource::ERROR_NETWORK));
    } else {
        if (transfer.logTraffic) {
            std::string codes;
            // Collects the last three bytes as decimal codes: a reply ending in "}} gives
            // 34125125. A shorter reply starts at 0, since size() - 3 would wrap.
            for (std::size_t i = received.size() >= 3 ? received.size() - 3 : 0; i < received.size(); ++i) {
                codes += std::to_string(static_cast<unsigned char>(received[i]));
            }
            std::printf("recv is %s%s\n", masked(received, transfer).c_str(), codes.c_str());
        }
        transfer.response.reset(parseReply(cleanReply(std::move(received))));
        if (status < 200 || status > 299) {
            engine::log("net: a reply with HTTP status %ld is no answer of the game server", status);
            transfer.response->markNotWhole();
        }
    }
    // Must follow the last write to the response, because from here on the GL thread may take it.
    transfer.ready.store(true, std::memory_order_release);
    if (transfer.serial == latestRequestSerial.load()) isConneting = false;
}

std::string CurlNetManager::makeBody(const std::string& jsonText) {
    std::string body = "message=";
    body.reserve(body.size() + jsonText.size());
    for (char c : jsonText) {
        // In a form body "&" would end the field, "+" would decode to a blank and "%" would start
        // an escape: a+b&c becomes a%2Bb%26c.
        switch (c) {
            case '%': body += "%25"; break;
            case '&': body += "%26"; break;
            case '+': body += "%2B"; break;
            default: body += c;
        }
    }
    return body;
}

std::string CurlNetManager::cleanReply(std::string text) {
    for (std::size_t i = 2; i < text.size(); ++i) {
        // For example, {"a":"{"b":1} becomes {"a": {"b":1}. The blank keeps the length, so the
        // scan's indices stay valid.
        if (text[i] == '{' && text[i - 1] == '"') text[i - 1] = ' ';
    }
    return text;
}

Response* CurlNetManager::parseReply(const std::string& text) {
    json::Object reply;
    try {
        json::Reader::read(reply, text);
    } catch (const json::Exception& error) {
        // Whatever was read before the error is used.
        const std::string dropped = std::string("Caught json::Exception: ") + error.what();
        (void)dropped;
        auto* response = new Response(std::move(reply));
        response->markNotWhole();
        return response;
    }
    return new Response(std::move(reply));
}

std::string CurlNetManager::currentAddress() {
    if (isTestServer) return sTestServerHost + "/Rivenquest_test/Rivenquest.php";
    return sCurServerUrl;
}

}  // namespace RQNet

#pragma once

// RQNet::Response: one request's outcome, either the server's reply taken apart into a success
// flag, an info object, the extras and an error code, or an error made by the transport when no
// reply could be had.

#include "src/core/json/elements.h"

namespace RQNet {

namespace Resource {
enum EResponse_Error {
    ERROR_NONE = 0,
    ERROR_NETWORK = 1,      // the transfer failed (no connection, cut, timed out, refused send)
    ERROR_HANDLE = 2,       // the transfer handle (or its worker) could not be created
    ERROR_BOTH_S_AND_F = 3, // the reply holds both "s" and "f"
    ERROR_SERVER = 4,       // the reply holds "error"
};
}  // namespace Resource

class Response {
public:
    Response() = default;
    // Parses a reply; never fails. See the comment in response.cpp for the member rules.
    explicit Response(json::Object reply);

    // A new empty response with that code and success false; the caller owns it.
    static Response* getErrorResponse(Resource::EResponse_Error code);

    bool isSuccess() const { return success; }
    // Whether the reply named an outcome ("s" or "f"): a reply without one is no answer at all.
    bool hasOutcome() const { return outcomeSeen_; }
    // False when the reply came with an HTTP status other than 2xx, or did not parse to its end:
    // whatever was read of it is kept, but it is a fault of the transport or the server, never
    // the server's considered answer.
    bool isWholeReply() const { return whole_; }
    void markNotWhole() { whole_ = false; }
    Resource::EResponse_Error getError() const { return error; }
    json::Object& getInfo() { return info; }
    const json::Object& getInfo() const { return info; }
    json::Array& getExtras() { return extras; }
    const json::Array& getExtras() const { return extras; }

private:
    bool success = false;
    json::Object info;
    json::Array extras;
    Resource::EResponse_Error error = Resource::ERROR_NONE;
    bool outcomeSeen_ = false;
    bool whole_ = true;
};

}  // namespace RQNet

#include "src/net/response.h"

#include <cstdio>

namespace RQNet {

namespace {

void warnInfo() { std::puts("warning when loading the info"); }

}  // namespace

// Members are taken in reply order: "e" adds an extra, "s"/"f" set the outcome and the info (the
// later of the two wins, and meeting both is code 3), "error" sets code 4 and nothing else. An
// object payload replaces the info; an array goes under "array"; a single value under "info" (a
// failure keeps only a string there).
Response::Response(json::Object reply) {
    bool seen = false;
    for (json::Object::Member& member : reply) {
        const std::string& name = member.name;
        json::UnknownElement& value = member.element;
        if (name == "e") {
            extras.append(value);
        } else if (name == "s" || name == "f") {
            const bool isS = name == "s";
            if (seen) error = Resource::ERROR_BOTH_S_AND_F;
            success = isS;
            if (value.is<json::Object>()) {
                info = value.as<json::Object>();
            } else if (value.is<json::Array>()) {
                info["array"] = value;
            } else {
                warnInfo();
                if (isS || value.is<json::String>()) {
                    info["info"] = value;
                } else {
                    warnInfo();
                }
            }
            seen = true;
            outcomeSeen_ = true;
        } else if (name == "error") {
            error = Resource::ERROR_SERVER;
        }
    }
}

Response* Response::getErrorResponse(Resource::EResponse_Error code) {
    auto* response = new Response();
    response->error = code;
    return response;
}

}  // namespace RQNet

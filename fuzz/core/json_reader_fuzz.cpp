// The JSON reader takes server replies and files a user can edit: any bytes must give elements or
// a json::Exception, never a crash. What it keeps must also survive the writer and a second read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "src/core/json/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    json::Object object;
    try {
        json::Reader::read(object, text);
    } catch (const json::Exception&) {
        // The partly filled object is checked below like a complete one.
    }
    json::Object again;
    json::Reader::read(again, json::Writer::toString(object));  // throws, and so fails, if unreadable
    if (!(again == object)) std::abort();

    json::UnknownElement element;
    try {
        json::Reader::read(element, text);
    } catch (const json::Exception&) {
    }
    return 0;
}

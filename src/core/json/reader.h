#pragma once

#include <cstddef>
#include <iosfwd>
#include <string_view>

#include "src/core/json/elements.h"

namespace json {

// Parses JSON text. Every read empties its target first and throws json::Exception on bad syntax,
// on a member name repeated within one object, on nesting deeper than maxDepth and on any text
// after the top-level value ("Expected End of token stream; found " and that text's first token).
// After an error the target keeps every member (or element) of the top level that was complete
// before the error; the one being read when it came is left out whole.
class Reader {
public:
    // Deeper input is refused rather than built: destroying, copying and writing elements recurse.
    static constexpr std::size_t maxDepth = 512;

    // The text must be one object.
    static void read(Object& target, std::string_view text);
    static void read(Object& target, std::istream& input);
    // The text must be one array.
    static void read(Array& target, std::string_view text);
    // Any value; an object or array is kept partly filled as above.
    static void read(UnknownElement& target, std::string_view text);

private:
    class Builder;
    static void parse(Builder& builder, std::string_view text);
};

}  // namespace json

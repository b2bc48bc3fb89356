#pragma once

#include <iosfwd>
#include <string>

#include "src/core/json/elements.h"

namespace json {

// Writes elements in the game's fixed text layout, which the game server and the files beside the
// save expect byte for byte:
// - an object on one line: {"name" : value,"other" : value} ("{}" when empty);
// - a non-empty array as "[", a line end, each element on its own line indented by one tab per
//   enclosing object and array (itself included), "," after all but the last, then "]" on its own
//   line one tab less ("[]" when empty);
// - strings and names in double quotes with \" \\ \b \f \n \r \t, other control bytes as \u00XX,
//   every other byte (UTF-8 included) unchanged;
// - numbers in general notation with 20 significant digits ("3", "0.10000000000000000555",
//   "1e+21"); true, false, null.
class Writer {
public:
    static void write(const Object& object, std::ostream& output);
    static void write(const Array& array, std::ostream& output);
    static void write(const UnknownElement& element, std::ostream& output);

    static std::string toString(const Object& object);
    static std::string toString(const Array& array);
    static std::string toString(const UnknownElement& element);
};

}  // namespace json

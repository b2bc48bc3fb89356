#pragma once

#include <string_view>
#include <string>

#include "engine/base/array.h"
#include "engine/base/dictionary.h"

namespace engine {

// Reads XML property lists into dictionaries and arrays whose leaves are all String objects:
//   <string>    the text as written ("" for <string/>)
//   <integer>, <real>, <date>, <data>   their text as written, surrounding white space trimmed
//   <true/>, <false/>                   "1" and "0" (callers read flags with atoi)
// A key repeated in one <dict> keeps its last value. The root is a <plist> element holding one
// value, or that value's element itself.
//
// Outside files are never trusted: no DTD is loaded, no entity is declared or substituted, and
// nothing is fetched from the network; a document that declares entities is refused.
// Every failure (unreadable file, malformed XML, a value of the wrong shape) gives null and one
// log line naming the file; the results are autoreleased.
namespace plist {

Dictionary* dictionaryWithContentsOfFile(const std::string& path);  // path relative to the assets or absolute
Array* arrayWithContentsOfFile(const std::string& path);

// The same from text in memory; `name` only labels the log line.
Dictionary* dictionaryWithData(std::string_view xml, const std::string& name = "<memory>");
Array* arrayWithData(std::string_view xml, const std::string& name = "<memory>");

}  // namespace plist
}  // namespace engine

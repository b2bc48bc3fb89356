#pragma once

// JSON text as the game data's dictionaries: a string becomes a string object, an object with
// members a nested dictionary, every other value (number, boolean, null, array, empty object) an
// empty text. The text must be one object; when it is not well formed the dictionary holds what
// json::Reader keeps of it (the top-level members complete before the error), so that a damaged
// file reads the same whichever path read it.

#include <string>
#include <string_view>

#include "engine/base/dictionary.h"
#include "src/core/json/elements.h"

namespace json_table {

// Fills the empty dictionary from the text. Well-formed text takes the fast path; anything it
// refuses is read again by the exact reader. False when the text did not read whole (the
// dictionary then holds what came before the error).
bool read(const std::string& text, engine::Dictionary* dictionary);

// The fast path alone: builds straight from a validating tokenizer and returns false, with the
// dictionary emptied, for any text the exact reader would not accept whole (bad syntax, a name
// repeated in one object, nesting deeper than json::Reader::maxDepth, text after the object).
bool readWellFormed(const std::string& text, engine::Dictionary* dictionary);

// The exact path alone: json::Reader's object, then the conversion; false on a reader error.
bool readExactly(std::string_view text, engine::Dictionary* dictionary);

// The conversion of an already parsed object, member by member in its order.
void fill(json::Object object, engine::Dictionary* dictionary);

}  // namespace json_table

// The list splitters and sub-text readers on arbitrary text: saves, tables and server texts all
// pass through them, so no input may read out of range, and the plain splits must lose nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/core/game_tools_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // splitString loses only the separators: joining with them gives the text back, less a
    // trailing separator.
    std::string joined;
    const auto pieces = GameTools::splitString(text, ",");
    for (std::size_t i = 0; i < pieces.size(); ++i) joined += (i ? "," : "") + pieces[i];
    std::string expected = text;
    if (!expected.empty() && expected.back() == ',') expected.pop_back();
    if (joined != expected) std::abort();

    std::string argJoined;
    const auto args = GameTools::splitArgString(text, ",");
    for (std::size_t i = 0; i < args.size(); ++i) argJoined += (i ? "," : "") + args[i];
    if (argJoined != text) std::abort();

    std::string specialJoined;
    const auto items = GameTools::splitStringSpecial(text);
    for (std::size_t i = 0; i < items.size(); ++i) specialJoined += (i ? ";" : "") + items[i];
    if (specialJoined != text) std::abort();

    for (const std::string& chunk : GameTools::splitStringByLength(text, "#")) (void)chunk.size();
    (void)GameTools::getSubStr(text, "{", "}");
    (void)GameTools::splitString(text, "{", "}");
    (void)GameTools::getSubStr(text, "/", true);
    (void)GameTools::getSubStr_endStr(text, ".", 0);
    (void)GameTools::find_count_of(text, "((");
    (void)GameTools::pointFromString(text);
    (void)GameTools::transToIntVector(pieces);
    return 0;
}

/*
 * Looks up profession texts in the word lists and builds the star-row captions.
 */
#include "src/core/profession_words.h"

#include "src/core/name_families.h"
#include "src/core/utility_words.h"

namespace profession_words {

std::string nameKey(int profession) { return name_families::kProfessionName.name(profession + 1); }

std::string name(int profession) { return Utility::getWordWithFile(kWordFile, nameKey(profession)); }

std::string description(int profession) {
    // Two lookups: the name found first is the key of the description, so a profession without a
    // name stops here.
    const std::string text = name(profession);
    return text.empty() ? std::string() : Utility::getWordWithFile(kWordFile, text);
}

std::string starRowCaption(int row) {
    if (row < 0 || row >= int(kStarRows.size())) return "";
    const char* word = kStarRows[std::size_t(row)];
    // Row 0 gives "H P:" directly; row 2 looks up "atk" first.
    return (row < 2 ? std::string(word) : Utility::getWordWithFile(kStarRowWordFile, word)) + ":";
}

}  // namespace profession_words

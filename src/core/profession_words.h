#pragma once

// The words every screen shows for a profession: its name, its description and the captions of
// its seven star rows. Role creation and class transfer both read them here, so the two screens
// cannot name one profession or one star row apart.

#include <array>
#include <string>

namespace profession_words {

// The word list of the names and descriptions: "name" + (profession + 1) holds the name, and the
// description is stored under the name's own text.
inline constexpr char kWordFile[] = "createRoleWord.plist";
// The star rows, top first: the first two are shown as they stand, the others are keys of
// "customWord.plist".
inline constexpr std::array<const char*, 7> kStarRows = {"H P", "S P", "atk", "spd", "def", "crt", "avd"};
inline constexpr char kStarRowWordFile[] = "customWord.plist";

std::string nameKey(int profession);
std::string name(int profession);         // "" for a profession without a name
std::string description(int profession);  // the text stored under the name
// The caption of star row 0..6 followed by ":"; "" outside the rows.
std::string starRowCaption(int row);

}  // namespace profession_words

#pragma once

// Utility: word lists. Every visible text is looked up by key in a word list under "word/": a
// property list, or JSON when the file name contains ".json" anywhere.

#include <string>

namespace Utility {

// The text under the key ("" when there is none); the file is loaded and cached on first use.
// A property list that cannot be read is not cached, so a later lookup tries again.
std::string getWordWithFile(const std::string& fileName, const std::string& key);
// The same in the default word list "word.plist".
std::string getWordWithFile(const std::string& key);

}  // namespace Utility

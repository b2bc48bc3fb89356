/*
 * Turns font names into font file paths. fontFileFor answers from the resolved_ memo where it can
 * and otherwise calls resolve, which tries registered names, then font files among the assets,
 * then a Liberation face matching the name, then the first default. Remembered answers depend on
 * the folders and registrations, so changing either clears the memo.
 */
#include "engine/resources/font_registry.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/resources/file_utils.h"

namespace engine {

namespace {

std::string lowercase(std::string text) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// Liberation is metric-compatible with the classic sans, serif and mono faces the names ask for.
std::string liberationFileFor(const std::string& fontName) {
    const std::string name = lowercase(fontName);
    const bool bold = contains(name, "bold") || contains(name, "black") || contains(name, "heavy");
    const bool italic = contains(name, "italic") || contains(name, "oblique");
    std::string family = "Sans";
    // "serif" counts only without "sans", so "MS Sans Serif" stays Sans. This test comes before
    // the mono one, so a name with both "serif" and "mono" gets Serif.
    if (contains(name, "georgia") || contains(name, "times") || (contains(name, "serif") && !contains(name, "sans")) ||
        contains(name, "palatino") || contains(name, "garamond")) {
        family = "Serif";
    } else if (contains(name, "courier") || contains(name, "mono") || contains(name, "consol")) {
        family = "Mono";
    }
    // "Georgia Bold Italic" ends up as LiberationSerif-BoldItalic.ttf.
    std::string style = bold && italic ? "BoldItalic" : bold ? "Bold" : italic ? "Italic" : "Regular";
    return "Liberation" + family + "-" + style + ".ttf";
}

bool isFontFileName(const std::string& fontName) {
    const std::string lower = lowercase(fontName);
    return lower.ends_with(".ttf") || lower.ends_with(".ttc") || lower.ends_with(".otf");
}

bool isFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

FontRegistry& FontRegistry::getInstance() {
    static FontRegistry instance;
    return instance;
}

FontRegistry::FontRegistry()
    : folders_{"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation",
               "/usr/share/fonts/truetype/wqy", "/usr/share/fonts/truetype/dejavu"} {
    resolveDefaults();
}

void FontRegistry::setFontFolders(std::vector<std::string> folders) {
    folders_ = std::move(folders);
    resolveDefaults();
}

void FontRegistry::resolveDefaults() {
    // Order matters from here on: resolve takes the front of defaults_, so the fallback goes in
    // last and leads only when neither other font is found. Fonts that are not installed are left
    // out, so the list holds no empty paths.
    fallback_ = findInstalled("wqy-microhei.ttc");
    defaults_.clear();
    for (const char* name : {"LiberationSans-Regular.ttf", "DejaVuSans.ttf"}) {
        if (std::string path = findInstalled(name); !path.empty()) defaults_.push_back(std::move(path));
    }
    if (!fallback_.empty()) defaults_.push_back(fallback_);
    resolved_.clear();
}

std::string FontRegistry::findInstalled(const std::string& fileName) const {
    // Folders are searched in order, so the earlier one wins when several hold the same file.
    for (const std::string& folder : folders_) {
        std::string path = folder + "/" + fileName;
        if (isFile(path)) {
            return path;
        }
    }
    return {};
}

void FontRegistry::registerFont(const std::string& fontName, const std::string& fontFile) {
    registered_[fontName] = fontFile;
    // The name may already have been resolved to some other file.
    resolved_.clear();
}

std::string FontRegistry::fontFileFor(const std::string& fontName) const {
    if (auto found = resolved_.find(fontName); found != resolved_.end()) {
        return found->second;
    }
    std::string file = resolve(fontName);
    if (!isFontFileName(fontName)) {  // asset fonts depend on the asset root, which may change
        resolved_.emplace(fontName, file);
    }
    return file;
}

std::string FontRegistry::resolve(const std::string& fontName) const {
    // A registered file wins over the other sources and is returned without checking that it
    // exists.
    if (auto found = registered_.find(fontName); found != registered_.end()) {
        return found->second;
    }
    if (isFontFileName(fontName)) {
        const std::string asset = FileUtils::getInstance().fullPathFromRelativePath(fontName);
        if (isFile(asset)) {
            return asset;
        }
    }
    // Font file names that match no asset also arrive here, so a missing "Title-Bold.ttf" still
    // gets LiberationSans-Bold.ttf when that is installed.
    if (std::string path = findInstalled(liberationFileFor(fontName)); !path.empty()) {
        return path;
    }
    // Empty when none of the default fonts was found, so callers must expect an empty path.
    return defaults_.empty() ? std::string() : defaults_.front();
}

}  // namespace engine

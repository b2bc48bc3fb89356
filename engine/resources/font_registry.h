#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// Maps the font names that scripts and code use ("Helvetica", "Helvetica-Bold",
// "Georgia-BoldItalic", or any other) to font files on this machine. Unknown names pick a family
// (serif, mono, or sans) and a weight from words in the name; a name that is itself a readable
// font file (an asset path or absolute) is used as it stands. Text the chosen font lacks is drawn
// with the CJK fallback font.
class FontRegistry {
public:
    static FontRegistry& getInstance();

    // The font file for a name; empty only when no font file is installed at all.
    std::string fontFileFor(const std::string& fontName) const;
    // The font for characters the chosen font lacks (CJK); empty when none is installed.
    const std::string& fallbackFontFile() const { return fallback_; }
    // The plain faces that stand in for a name without a font of its own, best first: also what
    // a label falls back to when its font file cannot be read. Looked up once per set of folders.
    const std::vector<std::string>& defaultFontFiles() const { return defaults_; }

    // Pins a name to a file, overriding the built-in choice.
    void registerFont(const std::string& fontName, const std::string& fontFile);
    // Folders searched for the built-in fonts, in order; the defaults are Debian's font folders.
    void setFontFolders(std::vector<std::string> folders);

private:
    FontRegistry();
    std::string findInstalled(const std::string& fileName) const;
    std::string resolve(const std::string& fontName) const;
    void resolveDefaults();

    std::vector<std::string> folders_;
    std::map<std::string, std::string> registered_;
    std::string fallback_;
    std::vector<std::string> defaults_;
    mutable std::map<std::string, std::string> resolved_;  // labels ask often; files are looked up once
};

}  // namespace engine

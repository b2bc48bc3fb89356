/*
 * Turns UTF-8 text into measured lines and, on request, into a picture of them. layoutText decodes
 * the text, splits it at newlines, wraps each paragraph when there is a box width, and records
 * line widths and font metrics; renderText takes that result and draws its lines glyph by glyph.
 * Both share one set of FreeType faces, sizes and measured advances, and hold its mutex while they
 * use a face. A face has a single current size, so each asks for its faces at the size it needs
 * before anything else.
 */
#include "engine/resources/text_layout.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/resources/font_file_check.h"
#include "engine/resources/font_registry.h"

namespace engine {

namespace {

// Measuring and drawing must load glyphs with the same flags, or the advances would not fit the
// drawn shapes. Embedded bitmaps are ignored, so only outlines are used.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT;
constexpr float kMinFontSize = 1;
constexpr float kMaxFontSize = 512;

// Reads the sequence length from the lead byte's high bits, then appends six bits per following
// byte. E4 B8 AD: the lead gives length 3 and code 4, then 0x138, then 0x4E2D.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char lead = bytes[i];
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // The length is checked against the end of the text before any following byte is read.
        bool valid = length > 0 && i + length <= n;
        for (int k = 1; valid && k < length; ++k) {
            valid = (bytes[i + k] & 0xC0) == 0x80;
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        // The smallest code that needs each length, indexed by length. C0 80 would decode to 0,
        // below the 0x80 that two bytes require, so it is refused and becomes two replacement
        // characters, one for each byte.
        static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(U'\uFFFD');  // one replacement per bad byte keeps going without overreading
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// U+3000, the ideographic space, also lies in the first range of isCjk, so a line may break on
// either side of it.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Scripts written without spaces may break between any two characters.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

// FreeType faces by file, sized on demand, with the advances already measured. Labels live on the
// GL thread, but the lock keeps a stray caller from corrupting FreeType's state.
class Fonts {
public:
    static Fonts& shared() {
        static Fonts fonts;
        return fonts;
    }

    // The methods below do not lock. The caller holds this from faces() until it has finished with
    // the pair, because another faces() call could resize the same faces in between.
    std::mutex& mutex() { return mutex_; }

    // The face for a font name and the CJK fallback, both sized; either may be null.
    struct Pair {
        // Borrowed from faces_, never to be released by the holder.
        FT_Face primary = nullptr;
        FT_Face fallback = nullptr;
    };
    // Faces are shared by all font sizes, so both are sized on each call; the pair is good for
    // this size only until the next call.
    Pair faces(const std::string& fontName, float pixelSize) {
        const FontRegistry& registry = FontRegistry::getInstance();
        Pair pair{face(registry.fontFileFor(fontName)), face(registry.fallbackFontFile())};
        // A font file that cannot be read gives way to the default face, not to blank labels.
        if (!pair.primary) {
            for (const std::string& file : registry.defaultFontFiles()) {
                if ((pair.primary = face(file))) break;
            }
        }
        setSize(pair.primary, pixelSize);
        if (pair.fallback != pair.primary) {
            setSize(pair.fallback, pixelSize);
        }
        return pair;
    }

    // The face that has the character (the fallback for what the primary lacks) and its glyph.
    static std::pair<FT_Face, FT_UInt> glyphFor(const Pair& pair, char32_t c) {
        // FreeType returns index 0 for a character the face lacks, which sends the search on to
        // the fallback.
        if (pair.primary) {
            if (FT_UInt index = FT_Get_Char_Index(pair.primary, c)) return {pair.primary, index};
        }
        if (pair.fallback) {
            if (FT_UInt index = FT_Get_Char_Index(pair.fallback, c)) return {pair.fallback, index};
        }
        // Neither face has the character: glyph 0, the font's missing-glyph shape, is measured and
        // drawn instead. The face is null only when both are.
        return {pair.primary ? pair.primary : pair.fallback, 0};
    }

    float advance(const Pair& pair, char32_t c) {
        // A carriage return takes no room, so text with "\r\n" line ends measures like text with
        // "\n".
        if (c == U'\r') {
            return 0;
        }
        auto [face, index] = glyphFor(pair, c);
        if (!face) {
            return 0;
        }
        // The scale is read from the face as it is sized now, so faces() must have run for the
        // wanted size first.
        const Key key{face, face->size->metrics.x_scale, index};
        if (auto found = advances_.find(key); found != advances_.end()) {
            return found->second;
        }
        float width = 0;
        if (FT_Load_Glyph(face, index, kLoadFlags) == 0) {
            // FreeType gives the advance in 64ths of a pixel: 640 is 10 pixels.
            width = static_cast<float>(face->glyph->advance.x) / 64.0f;
        }
        // A glyph that fails to load is stored with width 0 as well, so it is not tried again at
        // this size.
        advances_.emplace(key, width);
        return width;
    }

private:
    struct Key {
        FT_Face face;
        FT_Fixed scale;  // differs for every character size, fractional ones too
        FT_UInt glyph;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.face) ^ (std::size_t(k.scale) << 7) ^ (std::size_t(k.glyph) * 2654435761u);
        }
    };

    Fonts() {
        // Without the library every face is null: lines are still split, but their widths and the
        // line height stay 0.
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            log("fonts: FreeType cannot start; text will measure as empty");
        }
    }
    ~Fonts() {
        if (library_) FT_Done_FreeType(library_);  // frees the faces too
    }

    FT_Face face(const std::string& path) {
        if (!library_ || path.empty()) {
            return nullptr;
        }
        // A null entry is a file already refused; finding it here avoids opening the file and
        // logging again for each label.
        auto found = faces_.find(path);
        if (found != faces_.end()) {
            return found->second;
        }
        FT_Face loaded = nullptr;
        // Fonts that hold only bitmaps are refused, since kLoadFlags loads outlines alone.
        if (FT_New_Face(library_, path.c_str(), 0, &loaded) != 0 || !FT_IS_SCALABLE(loaded)) {
            if (loaded) FT_Done_Face(loaded);
            loaded = nullptr;
            log("fonts: cannot load %s; the default face stands in", path.c_str());
        } else if (FT_IS_SFNT(loaded) && !fontTablesAreWhole(path)) {
            FT_Done_Face(loaded);
            loaded = nullptr;
            log("fonts: %s is cut short or damaged; the default face stands in", path.c_str());
        }
        // Accepted faces stay open until the destructor, so the face pointers used as keys in
        // sizes_ and advances_ remain valid.
        faces_.emplace(path, loaded);
        return loaded;
    }

    // Sizing a face again to the size it has changes nothing, yet costs FreeType the size's
    // metrics (and a TrueType face its hinting set-up): most layouts ask for the last size.
    void setSize(FT_Face face, float pixelSize) {
        if (!face) return;
        // FreeType takes 64ths of a point, and at 72 dpi a point is a pixel: 12.5 pixels become
        // 800.
        const auto size = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64));
        // A new entry already holds the wanted size although the face has not been sized yet, so
        // the early return must also test `added`.
        auto [last, added] = sizes_.try_emplace(face, size);
        if (!added && last->second == size) return;
        last->second = size;
        // On failure the record is dropped; otherwise the next request for this size would be
        // skipped as already done.
        if (FT_Set_Char_Size(face, 0, size, 72, 72) != 0) sizes_.erase(face);
    }

    std::mutex mutex_;
    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;
    std::unordered_map<FT_Face, FT_F26Dot6> sizes_;  // what each face was last sized to
    std::unordered_map<Key, float, KeyHash> advances_;
};

// Adds up the advances of [begin, end) without kerning. renderText moves its pen by the same
// advances, so this is the width it will use.
float runWidth(Fonts& fonts, const Fonts::Pair& pair, const std::u32string& text, std::size_t begin, std::size_t end) {
    float width = 0;
    for (std::size_t i = begin; i < end; ++i) {
        width += fonts.advance(pair, text[i]);
    }
    return width;
}

void addLine(Fonts& fonts, const Fonts::Pair& pair, TextLayout& layout, const std::u32string& text, std::size_t begin,
             std::size_t end, bool trimEnd) {
    // A line of nothing but spaces ends up empty yet is still added, and so keeps its height.
    while (trimEnd && end > begin && isSpace(text[end - 1])) {
        --end;
    }
    layout.lines.push_back({text.substr(begin, end - begin), runWidth(fonts, pair, text, begin, end)});
}

// Greedy wrapping: fills a line until a character no longer fits, then goes back to the last
// break. With 10-pixel characters and a 50-pixel box, "ab cde" overflows at "e" (60); the last
// break is after the space, so the lines are "ab", 20 wide once trimmed, and "cde".
void wrapParagraph(Fonts& fonts, const Fonts::Pair& pair, TextLayout& layout, const std::u32string& text,
                   float boxWidth) {
    const std::size_t n = text.size();
    std::size_t start = 0;
    // A blank paragraph still takes up one line.
    if (n == 0) {
        layout.lines.push_back({});
        return;
    }
    while (start < n) {
        float width = 0;
        std::size_t lastBreak = std::u32string::npos;
        std::size_t i = start;
        for (; i < n; ++i) {
            const char32_t c = text[i];
            // Noted before the overflow test, so that a CJK character that does not fit can itself
            // begin the next line. The line's own start is no break, or the line could be empty.
            if (i > start && (isCjk(c) || isCjk(text[i - 1]))) {
                lastBreak = i;
            }
            const float advance = fonts.advance(pair, c);
            // Spaces never overflow: they run past the edge and are trimmed. The first character
            // is accepted whatever its width, so each pass consumes something even in a box
            // narrower than one glyph.
            if (!isSpace(c) && i > start && width + advance > boxWidth) {
                break;
            }
            width += advance;
            // The break lies after the space, which leaves the space on the line being ended.
            if (isSpace(c)) {
                lastBreak = i + 1;
            }
        }
        if (i == n) {
            addLine(fonts, pair, layout, text, start, n, true);
            return;
        }
        // Without a break the word is cut where it overflowed: "abcdef" at 10 pixels each in a box
        // of 50 gives "abcde" and "f".
        const std::size_t end = lastBreak != std::u32string::npos && lastBreak > start ? lastBreak : i;
        addLine(fonts, pair, layout, text, start, end, true);
        start = end;
        while (start < n && isSpace(text[start])) {
            ++start;
        }
    }
}

}  // namespace

TextLayout layoutText(const std::string& utf8, const TextStyle& style) {
    TextLayout layout;
    layout.style = style;
    // The clamped size is stored in the layout, so that renderText draws at the size measured
    // here.
    layout.style.fontSize = std::clamp(style.fontSize, kMinFontSize, kMaxFontSize);
    Fonts& fonts = Fonts::shared();
    // Held to the end of the function. The mutex is not recursive, so nothing called from here may
    // lock it again.
    std::lock_guard<std::mutex> lock(fonts.mutex());
    const Fonts::Pair pair = fonts.faces(style.fontName, layout.style.fontSize);
    // Line height and ascent come from the primary face alone, even for lines drawn partly with
    // the fallback. Rounding up (900/64 = 14.06 becomes 15) keeps baselines on whole pixels.
    if (FT_Face metrics = pair.primary ? pair.primary : pair.fallback) {
        layout.lineHeight = std::ceil(static_cast<float>(metrics->size->metrics.height) / 64.0f);
        layout.ascent = std::ceil(static_cast<float>(metrics->size->metrics.ascender) / 64.0f);
    }

    const std::u32string text = decodeUtf8(utf8);
    if (!text.empty()) {
        std::size_t begin = 0;
        // Runs once more after the last newline, so "a\n" gives two lines, the second empty. Empty
        // text gives none.
        while (true) {
            const std::size_t newline = text.find(U'\n', begin);
            const std::u32string paragraph =
                text.substr(begin, newline == std::u32string::npos ? std::u32string::npos : newline - begin);
            if (style.boxWidth > 0) {
                wrapParagraph(fonts, pair, layout, paragraph, style.boxWidth);
            } else {
                // Without a box, trailing spaces are kept and count towards the width.
                addLine(fonts, pair, layout, paragraph, 0, paragraph.size(), false);
            }
            if (newline == std::u32string::npos) break;
            begin = newline + 1;
        }
    }

    float widest = 0;
    for (const auto& line : layout.lines) {
        widest = std::max(widest, line.width);
    }
    layout.size.width = style.boxWidth > 0 ? style.boxWidth : std::ceil(widest);
    layout.size.height = style.boxHeight > 0 ? style.boxHeight : layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

// The box width stays 0, so only newlines split the text and the widest line counts. The result is
// not rounded up, unlike the layout's own size.
float measureTextWidth(const std::string& utf8, const std::string& fontName, float fontSize) {
    TextStyle style;
    style.fontName = fontName;
    style.fontSize = fontSize;
    float widest = 0;
    for (const auto& line : layoutText(utf8, style).lines) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

Image* renderText(const TextLayout& layout) {
    // Anything beyond the largest image side is cut off.
    const int width = std::min(static_cast<int>(std::ceil(layout.size.width)), Image::kMaxSide);
    const int height = std::min(static_cast<int>(std::ceil(layout.size.height)), Image::kMaxSide);
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    // Every pixel starts white and fully transparent; drawing then changes only the alpha byte.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    }

    Fonts& fonts = Fonts::shared();
    {
        std::lock_guard<std::mutex> lock(fonts.mutex());
        // The faces may have been resized for other text since the layout was made.
        const Fonts::Pair pair = fonts.faces(layout.style.fontName, layout.style.fontSize);
        for (std::size_t row = 0; row < layout.lines.size(); ++row) {
            const TextLayout::Line& line = layout.lines[row];
            const float baseline = layout.lineHeight * static_cast<float>(row) + layout.ascent;
            if (baseline - layout.ascent >= static_cast<float>(height)) {
                break;  // a fixed box cuts off the lines below it
            }
            float pen = 0;
            // The offset is a whole number: a line of 61.5 in a width of 100 starts at 19 when
            // centred. It is negative for a line wider than the image, whose overhang the pixel
            // checks below cut off.
            if (layout.style.alignment == TextAlignment::Center) {
                pen = std::floor((static_cast<float>(width) - line.width) / 2);
            } else if (layout.style.alignment == TextAlignment::Right) {
                pen = std::floor(static_cast<float>(width) - line.width);
            }
            for (char32_t c : line.text) {
                // Must come before the glyph is rendered: measuring may load a glyph into the
                // face's single glyph slot and would overwrite the bitmap.
                const float advance = fonts.advance(pair, c);
                auto [face, index] = Fonts::glyphFor(pair, c);
                // Spaces only move the pen; a font without a tab or U+3000 would otherwise draw
                // its missing-glyph shape.
                if (face && !isSpace(c) && FT_Load_Glyph(face, index, kLoadFlags | FT_LOAD_RENDER) == 0) {
                    const FT_Bitmap& bitmap = face->glyph->bitmap;
                    const int left = static_cast<int>(pen) + face->glyph->bitmap_left;
                    // bitmap_top counts upwards from the baseline while rows count downwards:
                    // baseline 12 and top 9 start at row 3.
                    const int top = static_cast<int>(baseline) - face->glyph->bitmap_top;
                    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                        for (unsigned y = 0; y < bitmap.rows; ++y) {
                            const int py = top + static_cast<int>(y);
                            if (py < 0 || py >= height) continue;
                            for (unsigned x = 0; x < bitmap.width; ++x) {
                                const int px = left + static_cast<int>(x);
                                if (px < 0 || px >= width) continue;
                                unsigned char& alpha = pixels[(static_cast<std::size_t>(py) * width + px) * 4 + 3];
                                // Neighbouring glyph boxes can overlap; taking the larger value
                                // keeps one glyph's empty corner from erasing another. Bitmap rows
                                // may be padded, hence the step by pitch instead of width.
                                alpha = std::max(alpha, bitmap.buffer[y * static_cast<unsigned>(std::abs(bitmap.pitch)) + x]);
                            }
                        }
                    }
                }
                // The pen keeps its fraction and is cut to whole pixels only for placing, so
                // rounding errors do not add up along the line.
                pen += advance;
            }
        }
    }
    Image* image = Image::create();
    image->initWithRawData(pixels.data(), width, height, true);
    return image;
}

}  // namespace engine

/*
 * Turns "#"-marked text into a layer of coloured labels. createDiffColorWord cuts the text and
 * readPiece decodes each part; with width 0 the pieces become a row of labels, otherwise a
 * PanelWriter feeds them to a flow panel that also handles links and line breaks. Pieces must be
 * processed in order, because the font size and an open link carry over from one to the next. Link
 * tags come from counters kept behind widgetLinks(), which are shared beyond a single call.
 */
#include "src/core/game_tools_rich_text.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/core/links/widget_links.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_words.h"

namespace GameTools {

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr int kEmailSeries = 900;
constexpr int kWebSeries = 1000;

struct Piece {
    engine::Color3B color;
    std::optional<int> fontSize;  // set by a size marker
    std::string body;
};

// Parsing stops at the first character that isn't a hexadecimal digit, so "zz" reads as 0 and
// doesn't fail.
unsigned char hexPair(const std::string& text, std::size_t at) {
    const std::string digits = text.substr(at, 2);
    return static_cast<unsigned char>(std::strtoul(digits.c_str(), nullptr, 16) & 0xFFu);
}

// The piece's header and body; nothing for a piece the mark-up cannot read.
std::optional<Piece> readPiece(const std::string& text) {
    if (text.size() < 6) return std::nullopt;
    Piece piece{{hexPair(text, 0), hexPair(text, 2), hexPair(text, 4)}, std::nullopt, {}};
    // In "ff0000$14Hi" the "$" is at index 6, the size digits 14 give 20, and the body starts at
    // index 9.
    if (text.size() > 6 && text[6] == '$') {
        if (text.size() < 9) return std::nullopt;
        piece.fontSize = hexPair(text, 7);
        piece.body = text.substr(9);
    } else {
        piece.body = text.substr(6);
    }
    return piece;
}

// The parts between occurrences of the whole marker.
std::vector<std::string> splitAtMarker(const std::string& text, const std::string& marker) {
    // There is at least one part: text without the marker comes back whole, and a marker at the
    // end leaves an empty last part.
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + marker.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Fills one panel piece by piece, keeping a link that stays open into the next piece.
class PanelWriter {
public:
    explicit PanelWriter(LabelFlowPanel& panel) : panel_(panel) {}

    void write(const Piece& piece, int size) {
        // One kind of link is chosen for the whole piece, and "/@" takes precedence over "/!".
        const bool email = piece.body.find("/@") != std::string::npos;
        const std::string marker = email ? "/@" : "/!";
        const int series = email ? kEmailSeries : kWebSeries;
        std::string rest = piece.body;
        const std::size_t at = rest.find(marker);
        if (at != std::string::npos) {
            const std::string before = rest.substr(0, at);
            const std::string after = rest.substr(at + marker.size());
            // An open link is ended by this piece's first marker. The address joins the earlier
            // text with the text before the marker, and is registered from the first tag of the
            // opening piece onwards.
            if (linkOpen_) {
                panel_.addLabelTTFWithTag(before, size, piece.color, 0, nextTag(series), false);
                registerLink(openText_ + before, openFirstTag_, series);
                // Has to be cleared before writeLines, which holds back unbroken text while a link
                // is open.
                linkOpen_ = false;
                rest = after;
            } else {
                panel_.addLabelTTF2(before, size, piece.color, 0, false);
                const std::size_t close = after.find(marker);
                // Taken before the link text is added, since adding it can move the counter on.
                const int firstTag = nextTag(series);
                if (close != std::string::npos) {
                    const std::string linkText = after.substr(0, close);
                    panel_.addLabelTTFWithTag(linkText, size, piece.color, 0, firstTag, false);
                    registerLink(linkText, firstTag, series);
                    rest = after.substr(close + marker.size());
                } else {
                    panel_.addLabelTTFWithTag(after, size, piece.color, 0, firstTag, false);
                    // With no closing marker the address is still incomplete, so registration
                    // waits for the piece that closes the link.
                    linkOpen_ = true;
                    openText_ = after;
                    openFirstTag_ = firstTag;
                    rest = after;
                }
            }
        }
        writeLines(rest, size, piece.color);
    }

private:
    static int count(int series) {
        return widgetLinks().linkCount(series);
    }
    static int nextTag(int series) { return series + count(series); }

    static void registerLink(const std::string& address, int firstTag, int series) {
        // A link may have taken several tags. If it began at 902 and the count is now 4, both 902
        // and 903 get the address.
        for (int tag = firstTag; tag < series + count(series); ++tag) widgetLinks().setLinkAddress(address, tag);
    }

    void writeLines(const std::string& text, int size, engine::Color3B color) {
        if (text.find("/%") == std::string::npos) {
            // The piece that opens a link has already added this text to the panel; adding it
            // again would show it twice.
            if (!linkOpen_) panel_.addLabelTTF(text, size, color, 0, false);
            return;
        }
        const std::vector<std::string> lines = splitAtMarker(text, "/%");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            panel_.addLabelTTF(lines[i], size, color, 0, false);
            // Breaks go between lines only, so "a/%b" gets one and nothing follows the last line.
            if (i + 1 < lines.size()) panel_.addEnter();
        }
    }

    // Held by reference, so the panel must outlive the writer.
    LabelFlowPanel& panel_;
    bool linkOpen_ = false;
    std::string openText_;
    int openFirstTag_ = 0;
};

// Call this after the content has been added, as it copies the panel's extent at that moment.
void takePanelSize(engine::Layer* layer, const LabelFlowPanel& panel) {
    layer->setContentSizeInPixels({static_cast<float>(panel.getWidth()), static_cast<float>(panel.getHeight())});
}

}  // namespace

engine::Layer* createDiffColorWord(const std::string& text, const std::string& fontName, int fontSize,
                                   engine::Point anchor, int width, bool cutLongPieces) {
    const std::vector<std::string> pieces = cutLongPieces ? splitStringByLength(text, "#") : splitString(text, "#");
    engine::Layer* layer = engine::Layer::create();
    std::unique_ptr<LabelFlowPanel> panel;
    if (width != 0) {
        panel = widgetLinks().createLabelPanel(width, 4);
        // Without a panel the caller gets an empty layer, not null.
        if (!panel) return layer;
    }

    // Fewer than two pieces means there was no mark-up to apply.
    if (pieces.size() < 2) {
        if (!panel) {
            engine::LabelTTF* label = createWord(text, fontName, fontSize, kWhite);
            label->setAnchorPoint(anchor);
            layer->addChild(label);
            layer->setContentSizeInPixels(label->getContentSizeInPixels());
        } else {
            panel->addLabelTTF(text, fontSize, kWhite, 0, false);
            layer->addChild(panel->node(), 0, 0);
            takePanelSize(layer, *panel);
        }
        return layer;
    }

    int size = fontSize;
    if (panel) {
        layer->addChild(panel->node(), 0, 0);
        PanelWriter writer(*panel);
        // Index 0 is the text before the first "#", which is dropped.
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            if (pieces[i].empty()) continue;
            const std::optional<Piece> piece = readPiece(pieces[i]);
            if (!piece) continue;
            if (piece->fontSize) size = *piece->fontSize;
            writer.write(*piece, size);
        }
        panel->node()->setAnchorPoint(anchor);
        takePanelSize(layer, *panel);
        return layer;
    }

    float x = 0;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (pieces[i].empty()) continue;
        const std::optional<Piece> piece = readPiece(pieces[i]);
        if (!piece) continue;
        if (piece->fontSize) size = *piece->fontSize;
        engine::LabelTTF* label = createWord(piece->body, fontName, size, piece->color);
        label->setAnchorPoint({0, 0});
        const engine::Size labelSize = label->getContentSizeInPixels();
        label->setPositionInPixels({x, -anchor.y * labelSize.height});
        // The tag is the piece's index, so skipped pieces leave gaps in the numbering.
        layer->addChild(label, 0, static_cast<int>(i));
        // Cut to whole pixels, so that the next label starts on one: 33.7 becomes 33.
        x = static_cast<float>(static_cast<int>(x + labelSize.width));
    }
    for (engine::Node* label : layer->getChildren()) {
        const engine::Point at = label->getPositionInPixels();
        // The shift needs the finished row width, hence a second pass. A row of 120 with anchor x
        // 0.5 moves 60 to the left.
        label->setPositionInPixels({at.x - x * anchor.x, at.y});
    }
    layer->setContentSizeInPixels({x, static_cast<float>(fontSize)});
    return layer;
}

}  // namespace GameTools

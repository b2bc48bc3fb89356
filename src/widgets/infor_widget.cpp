/*
 * Turns marked-up strings into a column of coloured labels on a translucent layer. setInformation
 * walks the lines from last to first; readLine cuts each at its semicolons and lets readAttribute
 * fill a LineStyle, from which the label is made. The init methods have to succeed first, since
 * they store the pixel width that centres the labels.
 */
#include "src/widgets/infor_widget.h"

#include "engine/scene/label_ttf.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/shared_constants.h"

namespace {

// The defaults, white and not a spacer, hold for a line without valid attributes.
struct LineStyle {
    std::string text;
    engine::Color3B color{255, 255, 255};
    bool spacer = false;
};

// Pieces between ";" characters; a trailing ";" leaves an empty last piece.
std::vector<std::string> splitPieces(const std::string& line) {
    std::vector<std::string> pieces(1);
    for (char c : line) {
        if (c == ';') {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

void readAttribute(const std::string& piece, LineStyle& style) {
    const std::size_t colon = piece.find(':');
    // One opening character, the key, ":", the value, one closing character.
    if (piece.size() < 3 || colon == std::string::npos || colon == 0 || colon >= piece.size() - 1) {
        return;
    }
    const std::string key = piece.substr(1, colon - 1);
    // For "<labelColor:255,0,0>" the colon is at 11 of 20 characters, so the key is "labelColor"
    // and the value the 7 characters "255,0,0".
    const std::string value = piece.substr(colon + 1, piece.size() - colon - 2);
    if (key == "line") {
        style.spacer = true;
    } else if (key == "labelColor") {
        const std::vector<std::string> parts = GameTools::splitString(value, ",");
        // Fewer than three parts leave the colour as it was. Each number is narrowed to one byte,
        // so it should lie between 0 and 255.
        if (parts.size() >= 3) {
            style.color = {static_cast<std::uint8_t>(GameTools::leadingInt(parts[0])),
                           static_cast<std::uint8_t>(GameTools::leadingInt(parts[1])),
                           static_cast<std::uint8_t>(GameTools::leadingInt(parts[2]))};
        }
    }
}

LineStyle readLine(const std::string& line) {
    const std::vector<std::string> pieces = splitPieces(line);
    LineStyle style;
    // A single piece is the text itself.
    style.text = pieces.size() >= 2 ? pieces[pieces.size() - 2] : pieces.front();
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        readAttribute(pieces[i], style);
    }
    return style;
}

}  // namespace

RQInforWidget* RQInforWidget::inforWidgetWithWH(int width, int height) {
    auto* widget = new RQInforWidget();
    if (!widget->initWithWH(width, height)) {
        delete widget;
        return nullptr;
    }
    return widget;
}

RQInforWidget* RQInforWidget::inforWidgetWithColorWH(engine::Color4B color, int width, int height) {
    auto* widget = new RQInforWidget();
    if (!widget->initWithColorWH(color, width, height)) {
        delete widget;
        return nullptr;
    }
    return widget;
}

bool RQInforWidget::initWithWH(int width, int height) { return initWithColorWH({255, 255, 255, 80}, width, height); }

bool RQInforWidget::initWithColorWH(engine::Color4B color, int width, int height) {
    const engine::Size size =
        GameTools::RQ_SIZE_PIXELS_TO_POINTS({static_cast<float>(width), static_cast<float>(height)});
    if (!LayerColor::init(color, size.width, size.height)) {
        return false;
    }
    // Kept in pixels, unlike the layer's own size, because the labels are placed in pixels.
    width_ = width;
    return true;
}

void RQInforWidget::setInformation(std::vector<std::string> lines) {
    removeAllChildren(true);
    lines_ = std::move(lines);
    const int size = iFontSize[48];
    const bool android = iPlatfrom == 0;
    int y = 0;
    for (std::size_t i = lines_.size(); i-- > 0;) {
        const LineStyle style = readLine(lines_[i]);
        // A spacer takes up its row too, so the height is added before the skip.
        y += size + (android ? 2 : 4);
        if (style.spacer) {
            continue;
        }
        engine::LabelTTF* label = engine::LabelTTF::create(style.text, sFontNormal, static_cast<float>(size));
        label->setColor(style.color);
        // The label sits in the middle of its row: with a size of 24 off Android, rows are 28 high
        // and the lowest two centres are at 14 and 42.
        label->setPositionInPixels(
            {static_cast<float>(width_ / 2), static_cast<float>(y - size / 2 - (android ? 1 : 2))});
        addChild(label);
    }
}

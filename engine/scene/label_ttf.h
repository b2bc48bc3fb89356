#pragma once

#include <string>

#include "engine/resources/text_layout.h"
#include "engine/scene/sprite.h"

namespace engine {

// A line or box of text in a TrueType font. The content size comes from the real font's metrics
// (in points; pixels through the content scale factor): without a box it is the text's own size;
// with one, the box width is kept and lines wrap inside it, and a box height of 0 grows with the
// lines. Lines stack from the top of the box. White text tinted by the colour; anchor at the centre.
class LabelTTF : public Sprite {
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    // Dimensions in points; alignment left 0, centre 1, right 2.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                            TextAlignment alignment);

    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize, Size dimensions = {},
                        TextAlignment alignment = TextAlignment::Center);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return alignment_; }
    // The rectangle the drawn lines cover, in node space (points): narrower than the content size
    // where a box is wider than its text; lines that a fixed box cuts off do not count. Empty for
    // an empty text.
    Rect getTextRect() const;
    // The number of lines the text was broken into.
    std::size_t getLineCount() const { return layout_.lines.size(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToSurface) override;

    LabelTTF() = default;

private:
    void relayout();
    void renderIfNeeded();

    std::string text_;
    std::string fontName_ = "Helvetica";
    float fontSize_ = 12;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Center;
    TextLayout layout_;
    bool textureDirty_ = true;
};

}  // namespace engine

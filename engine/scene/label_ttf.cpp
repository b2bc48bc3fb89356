/*
 * Measures text as soon as it changes and makes its picture at the next draw. The setters skip
 * equal values and otherwise run the layout again, which updates the size, drops the old texture
 * and marks the picture as stale. The stored layout is what the size queries read and what
 * rendering uses, so both agree on line breaks and widths. Drawing renders a stale picture once
 * and leaves the quad to the sprite.
 */
#include "engine/scene/label_ttf.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/content_scale.h"

namespace engine {

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlignment::Center);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                           TextAlignment alignment) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, alignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelTTF::init() { return initWithString("", "Helvetica", 12); }

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                              TextAlignment alignment) {
    if (!Sprite::init()) {
        return false;
    }
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    alignment_ = alignment;
    relayout();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    // Setting the same text again, as a counter might each frame, costs a comparison and keeps the
    // texture.
    if (text != text_) {
        text_ = text;
        relayout();
    }
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName != fontName_) {
        fontName_ = fontName;
        relayout();
    }
}

void LabelTTF::setFontSize(float fontSize) {
    if (fontSize != fontSize_) {
        fontSize_ = fontSize;
        relayout();
    }
}

void LabelTTF::setDimensions(Size dimensions) {
    if (!(dimensions == dimensions_)) {
        dimensions_ = dimensions;
        relayout();
    }
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        relayout();
    }
}

// Measuring is cheap and happens at once, because callers read the size right away; the picture
// is drawn only when the label is first drawn (many labels exist only to be measured).
void LabelTTF::relayout() {
    // Layout is done in pixels and the result brought back to points: a 12 point font at scale 2
    // is laid out at 24 pixels, and a measured width of 90 pixels becomes 45 points.
    const float scale = contentScaleFactor();
    TextStyle style;
    style.fontName = fontName_;
    style.fontSize = fontSize_ * scale;
    style.boxWidth = dimensions_.width > 0 ? dimensions_.width * scale : 0;
    style.boxHeight = dimensions_.height > 0 ? dimensions_.height * scale : 0;
    style.alignment = alignment_;
    layout_ = layoutText(text_, style);
    const Size points = layout_.size * (1 / scale);
    // The old picture belongs to the old layout, so it goes at once; getTexture is null until the
    // next draw renders the new one.
    setTexture(nullptr);
    setTextureRect(Rect(Point(), points));
    textureDirty_ = true;
}

Rect LabelTTF::getTextRect() const {
    const float width = layout_.size.width;
    const float height = layout_.size.height;
    // Starting minX at the full width and maxX at 0 lets the first line with ink set both; if
    // there is none, the test after the loop returns an empty rectangle.
    float minX = width, maxX = 0, covered = 0;
    for (std::size_t row = 0; row < layout_.lines.size(); ++row) {
        const float top = layout_.lineHeight * static_cast<float>(row);
        if (top >= height) break;
        covered = std::min(height, top + layout_.lineHeight);
        const float lineWidth = layout_.lines[row].width;
        // A blank line has already added to the covered height but must not widen the rectangle.
        if (lineWidth <= 0) continue;
        float left = 0;
        if (layout_.style.alignment == TextAlignment::Center) left = std::floor((width - lineWidth) / 2);
        if (layout_.style.alignment == TextAlignment::Right) left = std::floor(width - lineWidth);
        minX = std::min(minX, left);
        maxX = std::max(maxX, left + lineWidth);
    }
    if (maxX <= minX || covered <= 0) return {};
    const float toPoints = 1 / contentScaleFactor();
    return Rect(minX * toPoints, (height - covered) * toPoints, (maxX - minX) * toPoints, covered * toPoints);
}

void LabelTTF::renderIfNeeded() {
    if (!textureDirty_) {
        return;
    }
    // Cleared before rendering, so text that yields no image is not tried again every frame; the
    // next relayout sets it again.
    textureDirty_ = false;
    Image* image = renderText(layout_);
    if (image) {
        // The decoder set below copies the layout instead of pointing at the label, so it still
        // works after the label has changed or gone.
        Texture2D* texture = Texture2D::createAdoptingImage(image);
        // Text can be drawn again at will, so the picture need not outlive its upload: a lost
        // graphics context draws it anew.
        texture->setDecoder([layout = layout_]() -> RefPtr<Image> { return RefPtr<Image>(renderText(layout)); });
        setTexture(texture);
    }
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& nodeToSurface) {
    renderIfNeeded();
    if (getTexture()) {  // an empty label draws nothing, never a solid box
        Sprite::draw(renderer, nodeToSurface);
    }
}

}  // namespace engine

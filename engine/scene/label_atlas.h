#pragma once

#include <string>

#include "engine/resources/texture.h"
#include "engine/scene/colorable.h"
#include "engine/scene/node.h"

namespace engine {

// Text drawn from a character map: an image cut into equal cells, one character per cell, left
// to right and then row by row from the top, the first cell showing the start character. Each
// byte of the text takes one cell width; a byte without a cell leaves its place empty.
// Anchor at the bottom left.
class LabelAtlas : public Node, public Colorable {
public:
    // Cell size in points, truncated to whole numbers. Null when the image cannot be loaded.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              char startChar);
    // The same from a character-map description file (format at the reader).
    static LabelAtlas* create(const std::string& text, const std::string& charMapPlist);

    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                        char startChar);
    bool initWithString(const std::string& text, const std::string& charMapPlist);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture2D* getTexture() const { return texture_.get(); }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToSurface) override;
    Colorable* asColorable() override { return this; }

    LabelAtlas() = default;

private:
    RefPtr<Texture2D> texture_;
    std::string text_;
    int itemWidth_ = 0;   // points
    int itemHeight_ = 0;  // points
    unsigned char startChar_ = 0;
};

}  // namespace engine

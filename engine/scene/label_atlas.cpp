/*
 * Draws a string as textured quads, one for each byte that has a cell, with the cell worked out
 * from the byte's code. Creation runs a set-up function on a new label and deletes the label if
 * that fails. The set-up from a description file converts its entries and hands them to the image
 * set-up, which stores the texture, cell size and start code before the text. Cell sizes are kept
 * in points for layout and turned back into pixels when drawing looks up the image.
 */
#include "engine/scene/label_atlas.h"

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/resources/content_scale.h"
#include "engine/resources/plist_reader.h"
#include "engine/resources/texture_cache.h"

namespace engine {

// Character-map description file (an XML property list; numbers as decimal text):
//
//   <dict>
//     textureFilename   the character-map image, relative to the assets (or beside this file)
//     itemWidth         cell width in pixels of the image
//     itemHeight        cell height in pixels of the image
//     firstChar         character code of the first cell ("48" for '0')
//   </dict>

namespace {

// Takes the set-up as a callable that returns false on failure. A failed label is deleted
// directly, as it has not reached the autorelease pool; a finished one is autoreleased, so a
// caller that wants to keep it must retain it or add it to a node.
template <class Init>
LabelAtlas* makeLabel(Init init) {
    auto* label = new LabelAtlas();
    if (!init(*label)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

}  // namespace

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               char startChar) {
    return makeLabel([&](LabelAtlas& l) { return l.initWithString(text, charMapFile, itemWidth, itemHeight, startChar); });
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapPlist) {
    return makeLabel([&](LabelAtlas& l) { return l.initWithString(text, charMapPlist); });
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                                char startChar) {
    // Drawing divides by the cell size, so zero and negative sizes are refused here, before the
    // image is loaded.
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("label atlas: cell size %dx%d of %s is empty", itemWidth, itemHeight, charMapFile.c_str());
        return false;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(charMapFile);
    if (!texture) {
        return false;
    }
    texture_.reset(texture);
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    // Going through unsigned char keeps codes 128 to 255 positive where char is signed; draw
    // converts the text bytes the same way before subtracting.
    startChar_ = static_cast<unsigned char>(startChar);
    // Comes last because the content size is computed from the cell size stored above.
    setString(text);
    return true;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapPlist) {
    Dictionary* description = plist::dictionaryWithContentsOfFile(charMapPlist);
    if (!description) {
        return false;
    }
    std::string image = description->textForKey("textureFilename");
    // A bare image name is taken from the description's own folder: "fonts/digits.plist" naming
    // "digits.png" gives "fonts/digits.png". A name that already has a slash is left alone.
    if (const auto slash = charMapPlist.find_last_of('/'); slash != std::string::npos && !image.empty() &&
                                                            image.front() != '/' && image.find('/') == std::string::npos) {
        image = charMapPlist.substr(0, slash + 1) + image;
    }
    const float scale = contentScaleFactor();
    // Pixels become whole points, rounded towards zero: 25 pixels at scale 2 give 12 points, and
    // draw then steps 24 pixels per cell. Text that is not a number reads as 0, which the size
    // check in the other overload refuses.
    const int width = static_cast<int>(std::atoi(description->textForKey("itemWidth").c_str()) / scale);
    const int height = static_cast<int>(std::atoi(description->textForKey("itemHeight").c_str()) / scale);
    const int first = std::atoi(description->textForKey("firstChar").c_str());
    if (first < 0 || first > 255) {
        log("label atlas: %s has a first character %d outside one byte", charMapPlist.c_str(), first);
        return false;
    }
    return initWithString(text, image, width, height, static_cast<char>(first));
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    // The width counts bytes, not characters: 5 bytes in cells of 12 points make 60, and a UTF-8
    // character of two bytes takes two cells. Bytes without a cell count too.
    setContentSize(Size(static_cast<float>(itemWidth_) * static_cast<float>(text_.size()), static_cast<float>(itemHeight_)));
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& nodeToSurface) {
    if (!texture_ || opacity_ == 0) {
        return;
    }
    const float scale = contentScaleFactor();
    const float cellWidth = static_cast<float>(itemWidth_) * scale;   // pixels of the image
    const float cellHeight = static_cast<float>(itemHeight_) * scale;
    const float textureWidth = static_cast<float>(texture_->getPixelsWide());
    const float textureHeight = static_cast<float>(texture_->getPixelsHigh());
    // Rounding down leaves out a partial cell at the right or bottom edge of the image.
    const int columns = static_cast<int>(textureWidth / cellWidth);
    const int rows = static_cast<int>(textureHeight / cellHeight);
    const Color4B color = getDisplayColor();
    const float w = static_cast<float>(itemWidth_);
    const float h = static_cast<float>(itemHeight_);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // With start code 48, the byte '7' (55) is cell 7; in an image of 4 columns that is column
        // 3, row 1.
        const int cell = static_cast<int>(static_cast<unsigned char>(text_[i])) - startChar_;
        // The column test also guards the modulo and division below against an image narrower than
        // one cell.
        if (cell < 0 || columns <= 0 || cell >= columns * rows) {
            continue;
        }
        const float left = static_cast<float>(cell % columns) * cellWidth / textureWidth;
        const float top = static_cast<float>(cell / columns) * cellHeight / textureHeight;
        const float right = left + cellWidth / textureWidth;
        const float bottom = top + cellHeight / textureHeight;
        const float x = w * static_cast<float>(i);
        Quad quad;
        // Image rows run downwards while node space runs upwards, so the lower corners take the
        // larger texture coordinate.
        quad.bottomLeft = {nodeToSurface.apply({x, 0}), {left, bottom}, color};
        quad.bottomRight = {nodeToSurface.apply({x + w, 0}), {right, bottom}, color};
        quad.topLeft = {nodeToSurface.apply({x, h}), {left, top}, color};
        quad.topRight = {nodeToSurface.apply({x + w, h}), {right, top}, color};
        renderer.drawQuad(texture_.get(), quad);
    }
}

}  // namespace engine

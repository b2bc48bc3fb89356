/*
 * Builds text labels, pairs of an icon and an amount, and rows of bitmap digits. The createWord
 * overloads fill in defaults and end in one of two builders, one for a centred line and one for
 * text in a box. The gold and diamond functions load an icon and hand it to createImageWithNum,
 * which makes the label and leaves the placing to pairIconAndLabel. Children are placed in pixels
 * inside a new empty sprite, which the caller receives as the node to position.
 */
#include "src/core/game_tools_words.h"

#include <algorithm>
#include <cstdlib>

#include "engine/scene/label_atlas.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_values.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"

namespace GameTools {

engine::LabelTTF* createWord(const std::string& text, const std::string& fontName, int fontSize, engine::Color3B color) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, fontName, static_cast<float>(fontSize));
    label->setColor(color);
    label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

engine::LabelTTF* createWord(const std::string& text, int fontSize, engine::Color3B color) {
    return createWord(text, sFontNormal, fontSize, color);
}
engine::LabelTTF* createWord(const std::string& text, int fontSize) {
    return createWord(text, sFontNormal, fontSize, sDefaultWordColor);
}
engine::LabelTTF* createWord(const std::string& text, engine::Color3B color) {
    // With no parameter of that name here, fontSize means the shared default; in the overloads
    // that take a size, the parameter hides it.
    return createWord(text, sFontNormal, fontSize, color);
}
engine::LabelTTF* createWord(const std::string& text) { return createWord(text, sFontNormal, fontSize, sDefaultWordColor); }

engine::LabelTTF* createWord(const std::string& text, engine::Size box, engine::TextAlignment alignment,
                             const std::string& fontName, int fontSize, engine::Color3B color) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, fontName, static_cast<float>(fontSize), box, alignment);
    label->setColor(color);
    return label;
}

engine::LabelTTF* createWord(const std::string& text, engine::Size box, engine::TextAlignment alignment, int fontSize,
                             engine::Color3B color) {
    return createWord(text, box, alignment, sFontNormal, fontSize, color);
}

int getWordHight(const std::string& text, int lineWidth, int fontSize) {
    // This label serves only to measure the text on one line and is not returned.
    engine::LabelTTF* label = engine::LabelTTF::create(text, sFontNormal, static_cast<float>(fontSize));
    const engine::Size size = label->getContentSizeInPixels();
    const int w = static_cast<int>(size.width);
    const int h = static_cast<int>(size.height);
    if (lineWidth <= 0) return h;
    // A text 250 pixels wide and 20 high at line width 100 gives 2 full lines plus 1 for the
    // remainder, so 60. The early return above keeps a zero width out of the division.
    return (w / lineWidth + (w % lineWidth != 0 ? 1 : 0)) * h;
}

engine::Sprite* pairIconAndLabel(engine::Sprite* icon, engine::Size iconSize, engine::LabelTTF* label, int labelTag,
                                 bool below, float gap) {
    const float w = iconSize.width;
    const float h = iconSize.height;
    const engine::Size text = label->getContentSizeInPixels();
    engine::Sprite* pair = engine::Sprite::create();
    // With the anchor in its lower left corner, the icon's positions below are those of that
    // corner. Icon and label must both be non-null.
    icon->setAnchorPoint({0, 0});
    if (!below) {
        const float width = w + gap + text.width;
        const float height = std::max(h, text.height);
        pair->setContentSizeInPixels({width, height});
        icon->setPositionInPixels({0, (height - h) / 2});
        label->setAnchorPoint({0, 0.5f});
        label->setPositionInPixels({w + gap, height / 2});
        // An icon 40 wide, gap 2 and a label 58 wide make a pair 100 wide, and the anchor is 20 /
        // 100 = 0.2, the icon's centre. The test avoids dividing by a zero width.
        pair->setAnchorPoint({width > 0 ? w / 2 / width : 0, 0.5f});
    } else {
        const float width = std::max(w, text.width);
        const float height = h + gap + text.height;
        pair->setContentSizeInPixels({width, height});
        icon->setPositionInPixels({(width - w) / 2, text.height + gap});
        label->setAnchorPoint({0.5f, 1});
        label->setPositionInPixels({width / 2, text.height});
        // The label takes the bottom and the icon stands above it. A 40 x 30 icon over a 60 x 20
        // label without gap makes a 60 x 50 pair, with the icon at (10, 20) and the anchor at 20 /
        // 50 = 0.4 of the height.
        pair->setAnchorPoint({0.5f, height > 0 ? (text.height + gap) / height : 0});
    }
    pair->addChild(icon, 0, kIconOfPairTag);
    pair->addChild(label, 0, labelTag);
    return pair;
}

engine::Sprite* createImageWithNum(engine::Sprite* icon, int number, int mode) {
    if (icon == nullptr) return nullptr;
    // Here the caller gets the bare icon back, without a pair around it, so there is no child to
    // look up by tag.
    if (mode != 0 && mode != 2) return icon;
    const engine::Size size = iPlatfrom != 0 ? icon->getTextureRect().size : icon->getContentSizeInPixels();
    // Mode 0 takes entry 1 of the size table and mode 2 takes entry 4, so the table needs at least
    // five entries.
    engine::LabelTTF* label = createWord(std::to_string(number), sFontButton, custom_font_size[mode == 0 ? 1 : 4],
                                         sDefaultWordColor);
    return pairIconAndLabel(icon, size, label, 0, mode == 2, mode == 0 ? 2 : 0);
}

engine::Sprite* createGoldWithNum(int amount) {
    return createImageWithNum(Utility::spriteWithSpriteFile(sCommonSpriteFile, "clip6"), amount, 0);
}

engine::Sprite* createDiaWithNum(int amount) {
    return createImageWithNum(Utility::spriteWithSpriteFile(sCommonSpriteFile, "clip5"), amount, 0);
}

engine::Sprite* getNumSprite(const std::string& atlasImage, int cellWidth, int cellHeight, int number, int gap,
                             int alignment) {
    // Widening before taking the magnitude matters for -2147483648, whose positive counterpart
    // does not fit in a 32-bit int.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(number)));
    engine::Sprite* sprite = engine::Sprite::create();
    const int step = cellWidth + gap;
    // The gap after the last digit is not counted. Three digits with cells of 20 and gap 2 take 3
    // * 22 - 2 = 64 pixels; centred, they start at -32, -10 and 12, and the last cell ends at 32.
    const int total = static_cast<int>(digits.size()) * step - gap;
    int x = alignment == 1 ? 0 : alignment == 2 ? -total : -(total / 2);
    // The atlas label gets its cell size in points, cut to whole numbers, while x and step stay in
    // pixels.
    const int itemWidth = static_cast<int>(RQ_NUM_PIXELS_TO_POINTS(static_cast<float>(cellWidth)));
    const int itemHeight = static_cast<int>(RQ_NUM_PIXELS_TO_POINTS(static_cast<float>(cellHeight)));
    for (char digit : digits) {
        engine::LabelAtlas* label = engine::LabelAtlas::create(std::string(1, digit), atlasImage, itemWidth, itemHeight, '0');
        if (label != nullptr) {
            label->setPositionInPixels({static_cast<float>(x), 0});
            sprite->addChild(label);
        }
        // Advancing even when no label was made keeps the remaining digits in their places.
        x += step;
    }
    return sprite;
}

}  // namespace GameTools

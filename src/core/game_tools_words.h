#pragma once

// GameTools: text labels, amounts beside icons and numbers drawn with bitmap digits. Positions
// are pixel positions in the parent; results are new autoreleased nodes.

#include <string>

#include "engine/base/geometry.h"
#include "engine/resources/text_layout.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

namespace GameTools {

// One-line labels anchored at their centre. Without a font: "Helvetica"; without a size:
// fontSize; without a colour: (237, 212, 136).
engine::LabelTTF* createWord(const std::string& text, const std::string& fontName, int fontSize, engine::Color3B color);
engine::LabelTTF* createWord(const std::string& text, int fontSize, engine::Color3B color);
engine::LabelTTF* createWord(const std::string& text, int fontSize);
engine::LabelTTF* createWord(const std::string& text, engine::Color3B color);
engine::LabelTTF* createWord(const std::string& text);
// Labels wrapped inside a box (points; height 0 grows with the text); no anchor is set.
engine::LabelTTF* createWord(const std::string& text, engine::Size box, engine::TextAlignment alignment,
                             const std::string& fontName, int fontSize, engine::Color3B color);
engine::LabelTTF* createWord(const std::string& text, engine::Size box, engine::TextAlignment alignment, int fontSize,
                             engine::Color3B color);

// The pixel height the text needs at that line width: the lines are counted by width alone
// (one-line width / line width, rounded up), without regard to word breaks. A width of 0 or less
// counts one line.
int getWordHight(const std::string& text, int lineWidth, int fontSize);
// An icon and a label beside it, right of it `gap` pixels away and centred on its height, or
// `gap` pixels under it and centred on its width, as the children of an empty sprite just large
// enough for both: a figure lies inside the picture that holds it. The label gets `labelTag`, the
// icon kIconOfPairTag. The pair's anchor is where the icon's centre (beside) or the middle of its
// lower edge (below) lies; anchored at (0, 0), a pair beside an icon no shorter than the label has
// the icon's lower left corner there. iconSize is the icon's size in pixels.
inline constexpr int kIconOfPairTag = 1;
engine::Sprite* pairIconAndLabel(engine::Sprite* icon, engine::Size iconSize, engine::LabelTTF* label, int labelTag,
                                 bool below, float gap);
// The icon with a number label (tag 0) in such a pair: mode 0 right of it, 2 pixels away; mode 2
// under it. The pair is laid out for the icon at its own size: scale the pair, not the icon. Any
// other mode returns the icon unchanged; null for a null icon.
engine::Sprite* createImageWithNum(engine::Sprite* icon, int number, int mode);
// The gold ("clip6") or diamond ("clip5") icon of "gongyong1.sprite" with the amount to its right.
engine::Sprite* createGoldWithNum(int amount);
engine::Sprite* createDiaWithNum(int amount);
// An empty sprite holding one atlas label per decimal digit (most significant first, cells of
// cellWidth x cellHeight pixels starting with "0"): alignment 1 starts at the origin, 2 ends at
// it, any other centres on it. A negative number shows the digits of its magnitude.
engine::Sprite* getNumSprite(const std::string& atlasImage, int cellWidth, int cellHeight, int number, int gap,
                             int alignment);

}  // namespace GameTools

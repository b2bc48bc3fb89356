#pragma once

// Small building blocks shared by the popups, cells and celebrations: sprites that never come
// back null, the equipment description, window sizes in pixels, the destructors' clean-up and the
// one-number fill of a word used as a format.

#include <string>

#include "engine/base/geometry.h"
#include "src/widgets/touch_area.h"  // widgets::rectHolds

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class RQEquipment;
class RQLabelPanel;

namespace widgets {

// The entry of a ".sprite" file, through the widget links (the core's sprite files unless a test
// replaces them). A missing file or entry gives an empty sprite (a zero-size container), so a
// layout never meets a null node.
engine::Sprite* spriteOf(const std::string& spriteFile, const std::string& entry);
// The same for a button: an entry that cannot be read stands in with the button's room (pixels),
// drawing nothing, so that its caption shows and a tap on it still lands.
engine::Sprite* buttonOf(const std::string& spriteFile, const std::string& entry, engine::Size standInPixels);
// The rounded button of the shared sheet ("buy-1.sprite" "clip4") and its room.
inline constexpr engine::Size kRoundedButtonPixels{144, 52};
// The image as a sprite; an empty sprite when it cannot be loaded.
engine::Sprite* imageSprite(const std::string& imageFile);
// An untextured sprite drawn as a solid rectangle (pixels) of the colour.
engine::Sprite* solidSprite(engine::Rect rectInPixels, engine::Color3B color);

// The core's description panel of a piece (320 pixels wide); an empty panel of that width when
// the core cannot make one.
RQLabelPanel* equipmentPanel(RQEquipment* piece);

engine::Size winSizeInPixels();
// The destructors' clean-up: every child removed with clean-up (a node's own removeAllChildren
// would hold the dying node), then the textures that nothing holds any more dropped.
void releaseChildrenAndTextures(engine::Node* dying);

// The text with its first "%d" filled with the number and every other byte copied as it stands
// (a word list is never handed to printf); cut to at most maxBytes bytes.
std::string fillNumber(const std::string& format, int number, std::size_t maxBytes);

}  // namespace widgets

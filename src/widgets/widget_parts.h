#pragma once

// Small building blocks shared by the popups, cells and celebrations: sprites that never come
// back null, centred coloured labels, the enabled look of a button, window sizes in pixels.

#include <string>

#include "engine/base/geometry.h"
#include "src/widgets/touch_area.h"  // widgets::rectHolds

namespace engine {
class LabelTTF;
class Node;
class Sprite;
}  // namespace engine

class RQEquipment;
class RQLabelPanel;

namespace widgets {

// The entry of a ".sprite" file (the widget link's stand-in when one is set). A missing file or
// entry gives an empty sprite (a zero-size container), so a layout never meets a null node.
engine::Sprite* spriteOf(const std::string& spriteFile, const std::string& entry);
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
// Point and rectangle helpers in the node's pixels.
void setPixelPosition(engine::Node* node, float x, float y);

// The text with its first "%d" filled with the number and every other byte copied as it stands
// (a word list is never handed to printf); cut to at most maxBytes bytes.
std::string fillNumber(const std::string& format, int number, std::size_t maxBytes);

}  // namespace widgets

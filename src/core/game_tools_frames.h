#pragma once

// GameTools: the frames, rounded boxes and buttons that dialogs, pop-ups and tool bars are drawn
// on. Sizes, offsets and positions are design pixels (positions are set as pixel positions);
// colour-layer sizes are converted to points. Every result is a new autoreleased node; pieces come
// from ".sprite" files (keeping the anchors the files give them) and images of the content pack.
// A piece that cannot be made is left out.

#include <string>

#include "engine/base/geometry.h"

namespace engine {
class LabelTTF;
class Layer;
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

namespace GameTools {

// The fill of the window frame and of the boxes drawn like it: dark, nearly opaque.
inline constexpr unsigned char kFrameFillAlpha = 235;
// The window frame: a dark fill (kFrameFillAlpha), corners and repeated edges of
// "map_ui.sprite", with the close mark (tag 1) at the top right when asked.
engine::Layer* createFrame(int width, int height, bool closeMark);
// The same with the fill at the given alpha.
engine::Layer* createFrame(int width, int height, bool closeMark, unsigned char fillAlpha);
// The frame tiled from "lankuang.sprite" pieces on a layer of size zero; with dim, a window-sized
// dimming layer (alpha 128) at z -1 around the frame centred in the window.
engine::Layer* createGeneralBottomFrame(int width, int height, bool alternativeCorner, bool dim);
// The plate under an item's name and description on the hero screens, at the bottom left of the
// 280 x 130 box that holds them: a mid tone, on which both the white name and the black
// description read.
void addItemNotePlate(engine::Node* box);
// The three-piece bar of "UIImages/tower_frame.png"; the layer's content size is width x 34.
engine::Layer* createFrame2(int width);
// The image tiled along the width, the last tile cut so the strip ends exactly at the width.
engine::Layer* createBgBar(const std::string& imageFile, int width);
// Whole tiles of "UIImages/RoleInfobg.png" (the strip may run past the width), along the top.
engine::Layer* createRoleInfoBg(int width);
// Boxes of black (alpha 204) with corners of "ChessBoardRes/ChessBoardUI/RoundRect.png".
engine::Layer* createRoundRect(int width, int height);
// Mode 0 rounded top (corners tag 1, body tag 2), 1 rounded bottom (body tag 2, corners tag 3);
// any other mode an empty layer.
engine::Layer* createHalfRoundRect(int width, int height, int mode);
// A colour layer of the rectangle (points, no conversion) added to the parent; null parent: not added.
engine::LayerColor* addColorLayer(engine::Node* parent, engine::Color4B color, engine::Rect rect, int z, int tag);
// Nothing on Android (iPlatfrom 0); elsewhere the frame script "UI/uiScript/script_ui_frame.plist".
void addGeneralFrame(engine::Node* parent);

// The piece with a centred "Helvetica-Bold" caption (tag 0, colour (255, 248, 214)) at position x
// its size; wrap makes the caption a box as wide as the button. Null when the piece is missing.
engine::Sprite* createButton(const std::string& spriteFile, const std::string& pieceName, const std::string& text,
                             int fontSize, engine::Point position, bool wrap);
// "gongyong1.sprite" "clip1" with the caption a little above the middle; without the piece, a
// stand-in of its size (160 x 56 pixels) that draws only the caption.
engine::Sprite* createGeneralButton(const std::string& text, int fontSize);
engine::Sprite* createGeneralButton(const std::string& text, float scale, int fontSize);
engine::Sprite* createGeneralButton2(const std::string& text);  // custom_font_size[4], scale 0.8
engine::Sprite* createGeneralButton3(const std::string& text);  // custom_font_size[4], scale 0.5
engine::Sprite* createRoundedButton(const std::string& text);   // "buy-1.sprite" "clip4", custom_font_size[6]
// The enabled or disabled look; touches are the owner's business either way.
void setButtonIsEnable(engine::Sprite* button, engine::LabelTTF* label, bool enabled);
// Sets the pixel position and the tag and adds the sprite.
void addSpriteWithTag(engine::Node* parent, engine::Sprite* sprite, engine::Point pixelPosition, int tag);

// The pixel size of a node's content; zero for null.
engine::Size pixelSizeOf(const engine::Node* node);

}  // namespace GameTools

/*
 * Builds window frames, tiled strips, rounded boxes and captioned buttons out of sheet pieces,
 * image cells and flat colour layers. The tiled builders measure one piece with pixelSizeOf, work
 * out how many copies cover the length, and pass the copies to put, which places them in pixels. A
 * missing piece measures as zero and is skipped by put, so a frame comes out with a gap instead of
 * failing. The button makers meet in withCaption, which fixes the caption's place, colour and tag.
 * The functions keep no state of their own between calls; addGeneralFrame loads sprite frames into
 * the shared cache.
 */
#include "src/core/game_tools_frames.h"

#include <algorithm>

#include "engine/director/director.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_values.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/ui_script.h"

namespace GameTools {

namespace {

constexpr char kWindowFrameFile[] = "map_ui.sprite";
constexpr char kCloseMarkFile[] = "zhujiemian.sprite";
constexpr char kBottomFrameFile[] = "lankuang.sprite";
constexpr char kTowerFrameImage[] = "UIImages/tower_frame.png";
constexpr char kRoundCornerImage[] = "ChessBoardRes/ChessBoardUI/RoundRect.png";
constexpr char kRoleInfoTile[] = "UIImages/RoleInfobg.png";
// Shared by withCaption and setButtonIsEnable, so a button enabled again gets back exactly the
// colour it was made with.
constexpr engine::Color3B kButtonLabelColor{255, 248, 214};
// The shared sheet's button piece ("gongyong1.sprite" "clip1"), in pixels.
constexpr engine::Size kGeneralButtonPixels{160, 56};

engine::Sprite* piece(const char* file, const char* name) { return Utility::spriteWithSpriteFile(file, name); }

// Adds the node at a pixel position (anchor unchanged unless given); nothing for null.
void put(engine::Node* parent, engine::Node* node, engine::Point pixels, int z = 0) {
    // Lets callers pass the result of a sprite factory straight in without checking it first.
    if (node == nullptr) return;
    node->setPositionInPixels(pixels);
    parent->addChild(node, z);
}

// For pieces that must sit by a chosen corner whatever anchor the sprite file gives them; the
// other overload keeps the file's anchor.
void put(engine::Node* parent, engine::Node* node, engine::Point anchor, engine::Point pixels) {
    if (node == nullptr) return;
    node->setAnchorPoint(anchor);
    put(parent, node, pixels);
}

// Negative sizes become 0, because callers subtract corners and margins from the asked size and a
// small box can go below zero.
engine::LayerColor* colorLayerInPixels(engine::Color4B color, float width, float height) {
    return engine::LayerColor::create(color, RQ_NUM_PIXELS_TO_POINTS(std::max(0.0f, width)),
                                      RQ_NUM_PIXELS_TO_POINTS(std::max(0.0f, height)));
}

// How many pieces of a width cover a gap: the whole pieces, plus one for a remainder. None for a
// gap of 0 or less or a piece narrower than one pixel.
int piecesFor(float gap, float pieceWidth) {
    // The remainder is taken on whole pixels. A gap of 250 with pieces 32 wide gives 7 whole
    // pieces and 26 pixels over, so 8.
    const int whole = static_cast<int>(pieceWidth);
    const int g = static_cast<int>(gap);
    if (g <= 0 || whole <= 0) return 0;
    return static_cast<int>(gap / pieceWidth) + (g % whole != 0 ? 1 : 0);
}

// A row of edge pieces from x = start, the last one set against `end` with the far anchor.
void addEdge(engine::Layer* layer, const char* name, float start, float end, float y, bool top) {
    // The first piece serves both to measure the width and as the piece at i = 0, so it must not
    // be added before the loop.
    engine::Sprite* first = piece(kWindowFrameFile, name);
    if (first == nullptr) return;
    const float width = pixelSizeOf(first).width;
    const int count = piecesFor(end - start, width);
    for (int i = 0; i < count; ++i) {
        engine::Sprite* edge = i == 0 ? first : piece(kWindowFrameFile, name);
        if (edge == nullptr) continue;
        if (!top) edge->setAnchorPoint({0, 0});
        // The last piece is hung by its far corner and overlaps its neighbour instead of running
        // past the end. From 40 to 290 with pieces 32 wide, seven stand at 40, 72 and so on to
        // 232, and the eighth covers 258 to 290, 6 pixels of it over the seventh. A single piece
        // is also set against the end, not the start.
        if (i == count - 1) {
            edge->setAnchorPoint(top ? engine::Point{1, 1} : engine::Point{1, 0});
            put(layer, edge, {end, y});
        } else {
            put(layer, edge, {static_cast<float>(i) * width + start, y});
        }
    }
}

// The rectangle is given in image pixels and converted here, since Sprite::create is handed
// points.
engine::Sprite* imageCell(const char* image, engine::Rect pixels) {
    return engine::Sprite::create(image, RQ_RECT_PIXELS_TO_POINTS(pixels));
}

// Changes the given sprite itself and returns it, passing null through so that it can be nested
// inside a put call.
engine::Sprite* flipped(engine::Sprite* sprite, bool x, bool y) {
    if (sprite == nullptr) return nullptr;
    sprite->setFlipX(x);
    sprite->setFlipY(y);
    return sprite;
}

// With width 250 and tiles 64 wide the count is 4 and the remainder 58. With cutLast, three whole
// tiles are followed by a 58 pixel cell ending at 250; without it, four whole tiles run on to 256.
// A missing image or a width of 0 or less gives an empty layer, not null.
engine::Layer* tiledStrip(const std::string& image, int width, bool cutLast) {
    engine::Layer* layer = engine::Layer::create();
    engine::Sprite* probe = engine::Sprite::create(image);
    if (probe == nullptr || width <= 0) return layer;
    const int w = static_cast<int>(pixelSizeOf(probe).width);
    const float h = pixelSizeOf(probe).height;
    if (w <= 0) return layer;
    const int remainder = width % w;
    const int count = width / w + (remainder != 0 ? 1 : 0);
    const int whole = cutLast ? count - 1 : count;
    for (int i = 0; i < whole; ++i) put(layer, engine::Sprite::create(image), {0, 0}, {static_cast<float>(i * w), 0});
    if (cutLast) {
        // An exact fit has remainder 0, and the last cell is then a full tile; using the remainder
        // as it stands would make it zero wide.
        const float lastWidth = static_cast<float>(remainder != 0 ? remainder : w);
        put(layer, imageCell(image.c_str(), {0, 0, lastWidth, h}), {1, 0}, {static_cast<float>(width), 0});
    }
    return layer;
}

}  // namespace

// Zero for null lets the layout arithmetic go on when a piece is missing: without its left corner,
// an edge simply starts at 0.
engine::Size pixelSizeOf(const engine::Node* node) { return node ? node->getContentSizeInPixels() : engine::Size{}; }

// At half alpha the screen behind ran through the frame's words; nearly opaque, it stays a shade.
engine::Layer* createFrame(int width, int height, bool closeMark) {
    return createFrame(width, height, closeMark, kFrameFillAlpha);
}

engine::Layer* createFrame(int width, int height, bool closeMark, unsigned char fillAlpha) {
    const float W = static_cast<float>(width);
    const float H = static_cast<float>(height);
    engine::Layer* layer = engine::Layer::create();
    // The fill stays inside the border art: 16 pixels free at the bottom and 37 at the top, 53 in
    // all. A frame 300 high is filled from 16 to 263. It is added first so that corners and edges
    // lie over it.
    put(layer, colorLayerInPixels({0, 0, 0, fillAlpha}, W, H - 53), {0, 16});

    engine::Sprite* topLeft = piece(kWindowFrameFile, "clip0");
    const float cornerWidth = pixelSizeOf(topLeft).width;
    put(layer, topLeft, {0, H});
    // With a close mark the right corner is a piece of its own; otherwise the left corner is
    // mirrored.
    engine::Sprite* topRight = closeMark ? piece(kWindowFrameFile, "clip1") : flipped(piece(kWindowFrameFile, "clip0"), true, false);
    put(layer, topRight, {1, 1}, {W, H});
    addEdge(layer, "clip4", cornerWidth, W - cornerWidth, H, true);

    if (closeMark) {
        engine::Sprite* mark = piece(kCloseMarkFile, "clip2");
        if (mark != nullptr) {
            mark->setAnchorPoint({1, 1});
            mark->setPositionInPixels({W - 7, H - 6});
            // Added directly because put takes no tag. Owners find the mark by tag 1, and coming
            // after the corner at the same z it lies on top of it.
            layer->addChild(mark, 0, 1);
        }
    }

    engine::Sprite* bottomLeft = piece(kWindowFrameFile, "clip2");
    engine::Sprite* bottomRight = piece(kWindowFrameFile, "clip3");
    const float leftWidth = pixelSizeOf(bottomLeft).width;
    const float rightWidth = pixelSizeOf(bottomRight).width;
    put(layer, bottomLeft, {0, 0}, {0, 0});
    put(layer, bottomRight, {1, 0}, {W, 0});
    addEdge(layer, "clip5", leftWidth, W - rightWidth, 0, false);
    return layer;
}

// Tiles are placed at x = column * u and at the y of their upper side, so the layout relies on the
// sprite file anchoring these pieces at the top left. Corners fill the first and last column and
// row; edges and the inner fill appear only when there are more than two.
engine::Layer* createGeneralBottomFrame(int width, int height, bool alternativeCorner, bool dim) {
    const float W = static_cast<float>(width);
    const float H = static_cast<float>(height);
    engine::Layer* layer = engine::Layer::createUnsized();
    if (dim) {
        const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
        // The offset is relative to the frame, so the dimming covers the window only while the
        // frame stands centred in it. For a frame 400 wide in a window 960 wide, x is -280, which
        // undoes the frame's own 280.
        put(layer, colorLayerInPixels({0, 0, 0, 128}, window.width, window.height),
            {(W - window.width) / 2, (H - window.height) / 2}, -1);
    }
    engine::Sprite* topLeft = piece(kBottomFrameFile, "clip4");
    if (topLeft == nullptr) return layer;
    const float u = pixelSizeOf(topLeft).width;
    const float v = pixelSizeOf(topLeft).height;
    // Counts a started cell as a whole one: a length of 250 with cells of 40 gives 7. A cell
    // narrower than one pixel gives 0, which also avoids dividing by zero.
    const auto cells = [](float length, float cell) {
        const int whole = static_cast<int>(cell);
        if (whole <= 0) return 0;
        return static_cast<int>(length / cell) + (static_cast<int>(length) % whole != 0 ? 1 : 0);
    };
    const int columns = cells(W, u);
    const int rows = cells(H, v);
    if (columns > 2) {
        for (int j = 1; j <= columns - 2; ++j) {
            // The last middle tile is pulled back to end where the right corner begins. With W 250
            // and u 40, tiles stand at 40, 80, 120 and 160, and the last at 170 instead of 200,
            // ending at 210.
            const float x = j == columns - 2 ? W - 2 * u : static_cast<float>(j) * u;
            put(layer, piece(kBottomFrameFile, "clip1"), {x, H});
            put(layer, piece(kBottomFrameFile, "clip7"), {x, v});
        }
    }
    if (rows > 2) {
        for (int j = 2; j <= rows - 1; ++j) {
            // The same for the sides: the last tile's upper side is set at H - v, the lower side
            // of the top corner.
            const float y = j == rows - 1 ? H - v : static_cast<float>(j) * v;
            put(layer, piece(kBottomFrameFile, "clip5"), {0, y});
            put(layer, piece(kBottomFrameFile, "clip8"), {W - u, y});
        }
    }
    if (columns > 2 && rows > 2) {
        for (int k = 2; k <= columns - 1; ++k) {
            for (int i = 2; i <= rows - 1; ++i) {
                put(layer, piece(kBottomFrameFile, "clip0"), {static_cast<float>(k - 1) * u, static_cast<float>(i) * v});
            }
        }
    }
    // The top left corner was made early for its size but is added here with the other three, so
    // that the corners cover any fill tile reaching into their cells.
    put(layer, topLeft, {0, H});
    put(layer, piece(kBottomFrameFile, "clip6"), {0, v});
    put(layer, piece(kBottomFrameFile, alternativeCorner ? "clip9" : "clip3"), {W - u, H});
    put(layer, piece(kBottomFrameFile, "clip2"), {W - u, v});
    return layer;
}

void addItemNotePlate(engine::Node* box) {
    engine::Sprite* plate = engine::Sprite::create("UIImages/itemNotePlate.png");
    if (box == nullptr || plate == nullptr) return;
    plate->setAnchorPoint({0, 0});
    // Centred under the texts, which wrap in 276 pixels about the box's x 145.
    plate->setPositionInPixels({1, 0});
    // z -1 keeps the plate behind the texts, whether they are added before or after it.
    box->addChild(plate, -1);
}

// The image is read as three cells 32 wide: left cap, repeatable middle, right cap. For width 250
// the 186 pixels between the caps take 6 middles, the last ending at 224. The right cap, added
// last, starts at 218 and covers the excess. Below a width of 64 the caps overlap.
engine::Layer* createFrame2(int width) {
    engine::Layer* layer = engine::Layer::create();
    engine::Sprite* leftCap = imageCell(kTowerFrameImage, {0, 0, 32, 34});
    if (leftCap == nullptr) return layer;
    put(layer, leftCap, {0, 0}, {0, 0});
    layer->setContentSizeInPixels({static_cast<float>(width), pixelSizeOf(leftCap).height});
    const int middle = (width - 64) / 32 + ((width - 64) % 32 != 0 ? 1 : 0);
    for (int i = 0; i < middle; ++i) {
        put(layer, imageCell(kTowerFrameImage, {32, 0, 32, 34}), {0, 0}, {static_cast<float>((i + 1) * 32), 0});
    }
    engine::Sprite* rightCap = imageCell(kTowerFrameImage, {64, 0, 32, 34});
    put(layer, rightCap, {0, 0}, {static_cast<float>(width) - pixelSizeOf(rightCap).width, 0});
    return layer;
}

engine::Layer* createBgBar(const std::string& imageFile, int width) { return tiledStrip(imageFile, width, true); }

engine::Layer* createRoleInfoBg(int width) {
    engine::Layer* layer = tiledStrip(kRoleInfoTile, width, false);
    engine::Sprite* probe = engine::Sprite::create(kRoleInfoTile);
    const float window = engine::Director::shared()->getWinSizeInPixels().height;
    // The position is measured from the window's bottom left, so the strip meets the top edge only
    // under a parent standing at that origin.
    layer->setPositionInPixels({0, window - pixelSizeOf(probe).height});
    return layer;
}

// The box is three bands that meet without overlapping, since doubled translucent black would show
// darker. With corners of 10 x 10, a 200 x 100 box has a 180 x 10 strip between each pair of
// corners and a 200 x 80 middle at y 10. The image serves unflipped as the bottom left corner and
// is mirrored for the other three.
engine::Layer* createRoundRect(int width, int height) {
    const float W = static_cast<float>(width);
    const float H = static_cast<float>(height);
    engine::Layer* layer = engine::Layer::create();
    engine::Sprite* probe = engine::Sprite::create(kRoundCornerImage);
    if (probe == nullptr) return layer;
    const float cw = pixelSizeOf(probe).width;
    const float ch = pixelSizeOf(probe).height;
    const engine::Color4B black{0, 0, 0, 204};

    // A sprite without an image, used only to group the band's two corners and the strip between
    // them.
    engine::Sprite* top = engine::Sprite::create();
    put(top, flipped(engine::Sprite::create(kRoundCornerImage), false, true), {0, 1}, {0, H});
    put(top, colorLayerInPixels(black, W - 2 * cw, ch), {cw, H - ch});
    put(top, flipped(engine::Sprite::create(kRoundCornerImage), true, true), {1, 1}, {W, H});
    layer->addChild(top);
    put(layer, colorLayerInPixels(black, W, H - 2 * ch), {0, ch});
    engine::Sprite* bottom = engine::Sprite::create();
    put(bottom, engine::Sprite::create(kRoundCornerImage), {0, 0}, {0, 0});
    put(bottom, colorLayerInPixels(black, W - 2 * cw, ch), {cw, 0});
    put(bottom, flipped(engine::Sprite::create(kRoundCornerImage), true, false), {1, 0}, {W, 0});
    layer->addChild(bottom);
    return layer;
}

engine::Layer* createHalfRoundRect(int width, int height, int mode) {
    const float W = static_cast<float>(width);
    const float H = static_cast<float>(height);
    engine::Layer* layer = engine::Layer::create();
    engine::Sprite* probe = engine::Sprite::create(kRoundCornerImage);
    if (probe == nullptr || (mode != 0 && mode != 1)) return layer;
    const float cw = pixelSizeOf(probe).width;
    const float ch = pixelSizeOf(probe).height;
    const engine::Color4B black{0, 0, 0, 204};
    engine::Sprite* corners = engine::Sprite::create();
    // Only one end is rounded, so a single corner height comes off and the body runs square to the
    // other end.
    engine::LayerColor* body = colorLayerInPixels(black, W, H - ch);
    if (mode == 0) {
        put(corners, flipped(engine::Sprite::create(kRoundCornerImage), false, true), {0, 1}, {0, H});
        put(corners, colorLayerInPixels(black, W - 2 * cw, ch), {cw, H - ch});
        put(corners, flipped(engine::Sprite::create(kRoundCornerImage), true, true), {1, 1}, {W, H});
        layer->addChild(corners, 0, 1);
        body->setPositionInPixels({0, 0});
        layer->addChild(body, 0, 2);
    } else {
        // Raised by the corner height to leave room for the rounded band below; in mode 0 the body
        // starts at 0 and the band stands on top.
        body->setPositionInPixels({0, ch});
        layer->addChild(body, 0, 2);
        put(corners, engine::Sprite::create(kRoundCornerImage), {0, 0}, {0, 0});
        put(corners, colorLayerInPixels(black, W - 2 * cw, ch), {cw, 0});
        put(corners, flipped(engine::Sprite::create(kRoundCornerImage), true, false), {1, 0}, {W, 0});
        layer->addChild(corners, 0, 3);
    }
    return layer;
}

engine::LayerColor* addColorLayer(engine::Node* parent, engine::Color4B color, engine::Rect rect, int z, int tag) {
    engine::LayerColor* layer = engine::LayerColor::create(color, rect.size.width, rect.size.height);
    // Uses plain points, unlike put and the other builders here, so pixel values must be converted
    // by the caller.
    layer->setPosition(rect.origin);
    if (parent != nullptr) parent->addChild(layer, z, tag);
    return layer;
}

void addGeneralFrame(engine::Node* parent) {
    if (iPlatfrom == 0 || parent == nullptr) return;
    // The sheet goes into the cache before the script runs, so that frames the script takes from
    // it can be found.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(std::string(sPathUIImages) + "gameFrame.plist");
    Utility::addChildFromScript(parent, std::string(sPathUIScript) + "script_ui_frame.plist");
}

namespace {

// The button must not be null; callers check or substitute it first. The position is a fraction of
// the button's size: (0.5, 0.6) on 160 x 56 puts the caption's centre at (80, 33.6). The button's
// own anchor is reset to its middle, whatever the sprite file gave, so owners place every
// captioned button by its centre.
engine::Sprite* withCaption(engine::Sprite* button, const std::string& text, int fontSize, engine::Point position,
                            bool wrap) {
    const engine::Size size = pixelSizeOf(button);
    engine::LabelTTF* label = nullptr;
    if (wrap) {
        // The wrap width is converted to points only where iPlatfrom is 0; elsewhere the pixel
        // width is passed unchanged.
        const float boxWidth = iPlatfrom == 0 ? RQ_NUM_PIXELS_TO_POINTS(size.width) : size.width;
        label = engine::LabelTTF::create(text, sFontButton, static_cast<float>(fontSize), {boxWidth, 0},
                                         engine::TextAlignment::Center);
    } else {
        label = engine::LabelTTF::create(text, sFontButton, static_cast<float>(fontSize));
    }
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPositionInPixels({position.x * size.width, position.y * size.height});
    label->setColor(kButtonLabelColor);
    // Tag 0 is how an owner gets the caption back, for instance to pass it to setButtonIsEnable.
    button->addChild(label, 0, 0);
    button->setAnchorPoint({0.5f, 0.5f});
    return button;
}

}  // namespace

engine::Sprite* createButton(const std::string& spriteFile, const std::string& pieceName, const std::string& text,
                             int fontSize, engine::Point position, bool wrap) {
    engine::Sprite* button = Utility::spriteWithSpriteFile(spriteFile, pieceName);
    return button == nullptr ? nullptr : withCaption(button, text, fontSize, position, wrap);
}

engine::Sprite* createGeneralButton(const std::string& text, int fontSize) {
    engine::Sprite* button = Utility::spriteWithSpriteFile(sCommonSpriteFile, "clip1");
    if (button == nullptr) {
        // Every box and notice confirms with this button: without its sheet it still takes its
        // room and shows its caption, so that none is left with no way to close it.
        button = engine::Sprite::create();
        // The size is needed before withCaption, which places the caption by it; with a zero size
        // the caption would sit on the button's corner.
        button->setContentSizeInPixels(kGeneralButtonPixels);
    }
    return withCaption(button, text, fontSize, {0.5f, 0.6f}, false);
}

engine::Sprite* createGeneralButton(const std::string& text, float scale, int fontSize) {
    engine::Sprite* button = createGeneralButton(text, fontSize);
    // The caption is a child and shrinks along with the button: 160 x 56 at 0.8 shows as 128 x
    // 44.8.
    if (button != nullptr) button->setScale(scale);
    return button;
}

engine::Sprite* createGeneralButton2(const std::string& text) {
    return createGeneralButton(text, 0.8f, custom_font_size[4]);
}

engine::Sprite* createGeneralButton3(const std::string& text) {
    return createGeneralButton(text, 0.5f, custom_font_size[4]);
}

// Goes through createButton, so unlike the general buttons it has no substitute and is null when
// the piece is missing.
engine::Sprite* createRoundedButton(const std::string& text) {
    return createButton(sBuySpriteFile, "clip4", text, custom_font_size[6], {0.5f, 0.5f}, false);
}

// Changes colours only. White leaves the picture's own colours and 128 grey darkens it; the
// caption is coloured separately, and either argument may be null.
void setButtonIsEnable(engine::Sprite* button, engine::LabelTTF* label, bool enabled) {
    if (button != nullptr) button->setColor(enabled ? engine::Color3B{255, 255, 255} : engine::Color3B{128, 128, 128});
    if (label != nullptr) label->setColor(enabled ? kButtonLabelColor : engine::Color3B{150, 150, 150});
}

// The sprite keeps its own anchor, so the position means whatever point that anchor marks, the
// centre for buttons made here.
void addSpriteWithTag(engine::Node* parent, engine::Sprite* sprite, engine::Point pixelPosition, int tag) {
    if (parent == nullptr || sprite == nullptr) return;
    sprite->setPositionInPixels(pixelPosition);
    sprite->setTag(tag);
    parent->addChild(sprite);
}

}  // namespace GameTools

#pragma once

// RQSprite: one ".sprite" file, which cuts one image into named clips and defines named sprites
// made of pieces, each piece one clip with its own place, flip, scale, turn and anchor.
// RQSpriteCache keeps loaded files by name for the whole run.
//
// The file, a property list under "ChessBoardRes/sprite/":
//   "imagePath"     the image; only the part after the last "/" counts, found in "ChessBoardRes/images/"
//   "clipData"      { clip name: "{x,y,w,h}" in pixels of the image }
//   "mapSpriteData" { sprite name: { clip name: piece } }
//   piece           "pos" "{x,y}" (pixels), "filp" 1 horizontal, 2 vertical, 3 both, "scale",
//                   "rotate" (degrees), "anchor" "{x,y}"
// Everything is taken in ascending byte order of the keys: pieces "clip10" and "clip2" are added
// in that order, so "clip2" draws on top. A missing number reads as 0 (a piece without "scale"
// is drawn at scale 0).

#include <string>
#include <vector>

#include "engine/base/dictionary.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {
class Sprite;
}

struct Clip {
    std::string name;
    engine::Rect rect;  // pixels
};

struct SpriteProperty {
    engine::Rect rect;       // pixels, from the clip of the piece's name
    engine::Point position;  // pixels
    int flip = 0;
    float scale = 0;
    float rotation = 0;      // degrees
    engine::Point anchor;
};

struct MapSprite {
    std::string name;
    std::vector<SpriteProperty> pieces;  // in clip-name order
};

class RQSprite : public engine::Ref {
public:
    // Reads "ChessBoardRes/sprite/" + fileName (extension included). An unreadable file gives a
    // file without clips or sprites. The caller holds the one reference.
    explicit RQSprite(const std::string& fileName);
    // From an already read file, for callers that have the dictionary.
    explicit RQSprite(const engine::Dictionary* file);

    void initRQSprite(const engine::Dictionary* file);

    // A new autoreleased sprite, or null (and the log line "未找到 mapSpriteName = %s") when the
    // file has no sprite of that name. One piece: that piece's sprite, moved to (0, 0), its piece
    // position kept as the sprite offset for the caller to add. Several pieces: an empty sprite with
    // one child per piece at its own position; the offset is then (0, 0). No pieces: an empty sprite.
    engine::Sprite* createSpriteWithName(const std::string& spriteName);
    // The offset of the sprite made last, in pixels; (0, 0) before any.
    engine::Point getSpriteOffset() const { return spriteOffset_; }

    // One piece's sprite (autoreleased; null when the image cannot be loaded).
    static engine::Sprite* initRQSprite(const std::string& imagePath, const SpriteProperty& piece);
    static void initSpriteProperty(engine::Sprite* sprite, const SpriteProperty& piece);
    // The rectangle of the first clip of that name; the zero rectangle when there is none.
    static engine::Rect getClipRect(const std::string& name, const std::vector<Clip>& clips);

    const std::string& getImagePath() const { return imagePath_; }
    const std::vector<Clip>& getClips() const { return clips_; }
    const std::vector<MapSprite>& getSprites() const { return sprites_; }

private:
    engine::Point spriteOffset_;
    std::string imagePath_;
    std::vector<Clip> clips_;
    std::vector<MapSprite> sprites_;
};

class RQSpriteCache : public engine::Ref {
public:
    static RQSpriteCache* sharedRQSpriteCache();
    // Releases the cache and every file it holds; the next access makes a new, empty one.
    static void purgesharedRQSpriteCache();

    RQSprite* RQSpriteByName(const std::string& name) const;  // null when absent
    // Stores and retains the file when the name is free; a taken name keeps its file.
    void addRQSprite(RQSprite* sprite, const std::string& name);

private:
    RQSpriteCache();
    ~RQSpriteCache() override;

    static RQSpriteCache* s_shared;
    engine::Dictionary* sprites_;  // retained
};

/*
 * Turns a parsed property list into clip rectangles and named piece lists, then builds engine
 * sprites from them on request. Loading copies each clip's rectangle into the pieces that use it,
 * so building needs only the piece lists and the image path. createSpriteWithName can also leave
 * an offset in the object, so a caller reads it before making another sprite from the same file.
 * The cache at the end only stores and finds files by name; loading them is up to its callers.
 */
#include "src/presentation/rq_sprite.h"

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/plist_reader.h"
#include "engine/scene/sprite.h"
#include "src/core/game_tools_values.h"

namespace {
constexpr const char kSpriteFolder[] = "ChessBoardRes/sprite/";
constexpr const char kImageFolder[] = "ChessBoardRes/images/";
}  // namespace

RQSprite::RQSprite(const std::string& fileName) {
    auto& files = engine::FileUtils::getInstance();
    initRQSprite(engine::plist::dictionaryWithContentsOfFile(files.fullPathFromRelativePath(kSpriteFolder + fileName)));
}

RQSprite::RQSprite(const engine::Dictionary* file) { initRQSprite(file); }

void RQSprite::initRQSprite(const engine::Dictionary* file) {
    const std::string image = GameTools::valueForKey("imagePath", file);
    const std::size_t slash = image.rfind('/');
    // For "a/b/tiles.png" the last slash is at index 3, so substr(4) keeps "tiles.png"; a path
    // without a slash is used whole.
    imagePath_ = kImageFolder + (slash == std::string::npos ? image : image.substr(slash + 1));

    // Clearing first makes a repeated call replace the old contents instead of adding to them, and
    // leaves both lists empty when there is no file.
    clips_.clear();
    sprites_.clear();
    if (!file) return;
    // Clips have to be read before the sprites: getClipRect searches clips_ while the pieces are
    // built, and with an empty list every piece would get the zero rectangle.
    if (const engine::Dictionary* clipData = file->dictionaryForKey("clipData")) {
        for (const auto& [name, value] : *clipData) {
            (void)value;
            clips_.push_back({name, GameTools::ccRectForKey(name, clipData)});
        }
    }
    if (const engine::Dictionary* spriteData = file->dictionaryForKey("mapSpriteData")) {
        for (const auto& [name, value] : *spriteData) {
            MapSprite sprite{name, {}};
            // A value that is not a dictionary still gives a named sprite, one without pieces, so
            // a later request for it returns an empty sprite and not null.
            if (const auto* pieces = dynamic_cast<const engine::Dictionary*>(value.get())) {
                for (const auto& [clipName, pieceValue] : *pieces) {
                    const auto* piece = dynamic_cast<const engine::Dictionary*>(pieceValue.get());
                    if (!piece) continue;
                    sprite.pieces.push_back({getClipRect(clipName, clips_), GameTools::ccPointForKey("pos", piece),
                                             GameTools::intForKey("filp", piece), GameTools::floatForKey("scale", piece),
                                             GameTools::floatForKey("rotate", piece), GameTools::ccPointForKey("anchor", piece)});
                }
            }
            sprites_.push_back(std::move(sprite));
        }
    }
}

engine::Sprite* RQSprite::createSpriteWithName(const std::string& spriteName) {
    const MapSprite* found = nullptr;
    for (const MapSprite& sprite : sprites_) {
        if (sprite.name == spriteName) {
            found = &sprite;
            break;
        }
    }
    if (!found) {
        engine::log("未找到 mapSpriteName = %s", spriteName.c_str());
        return nullptr;
    }
    if (found->pieces.empty()) {
        return engine::Sprite::create();
    }
    if (found->pieces.size() == 1) {
        engine::Sprite* sprite = initRQSprite(imagePath_, found->pieces.front());
        if (!sprite) return nullptr;
        // A piece at {30,40} comes back standing at (0, 0) with (30, 40) as the offset, so the
        // caller can place the sprite and add the offset itself.
        spriteOffset_ = sprite->getPositionInPixels();
        sprite->setPositionInPixels(engine::Point());
        return sprite;
    }
    // Each piece already stands at its own place: a multi-piece sprite needs no offset, and one
    // left over from an earlier sprite would move it by whatever was made before.
    spriteOffset_ = engine::Point();
    engine::Sprite* container = engine::Sprite::create();
    for (const SpriteProperty& piece : found->pieces) {
        // A piece that cannot be made is left out, and the container is returned with the others.
        if (engine::Sprite* part = initRQSprite(imagePath_, piece)) container->addChild(part);
    }
    return container;
}

engine::Sprite* RQSprite::initRQSprite(const std::string& imagePath, const SpriteProperty& piece) {
    // The clip rectangle is kept in pixels and converted here, while the position is set through
    // the pixel setter and stays unconverted.
    engine::Sprite* sprite = engine::Sprite::create(imagePath, GameTools::RQ_RECT_PIXELS_TO_POINTS(piece.rect));
    if (sprite) initSpriteProperty(sprite, piece);
    return sprite;
}

void RQSprite::initSpriteProperty(engine::Sprite* sprite, const SpriteProperty& piece) {
    sprite->setPositionInPixels(piece.position);
    sprite->setScale(piece.scale);
    sprite->setRotation(piece.rotation);
    // Flips are only switched on, never off, so this expects a newly made sprite; 0 and unknown
    // values change nothing.
    switch (piece.flip) {
        case 1: sprite->setFlipX(true); break;
        case 2: sprite->setFlipY(true); break;
        case 3:
            sprite->setFlipX(true);
            sprite->setFlipY(true);
            break;
        default: break;
    }
    sprite->setAnchorPoint(piece.anchor);
}

engine::Rect RQSprite::getClipRect(const std::string& name, const std::vector<Clip>& clips) {
    for (const Clip& clip : clips) {
        if (clip.name == name) return clip.rect;
    }
    return {};
}

// --- RQSpriteCache -------------------------------------------------------------------------------

RQSpriteCache* RQSpriteCache::s_shared = nullptr;

RQSpriteCache* RQSpriteCache::sharedRQSpriteCache() {
    if (!s_shared) s_shared = new RQSpriteCache();
    return s_shared;
}

void RQSpriteCache::purgesharedRQSpriteCache() {
    if (s_shared) {
        s_shared->release();
        s_shared = nullptr;
    }
}

// create() returns an autoreleased dictionary, so the retain keeps it beyond the current pool, and
// the destructor gives that reference back.
RQSpriteCache::RQSpriteCache() : sprites_(engine::Dictionary::create()) { sprites_->retain(); }

RQSpriteCache::~RQSpriteCache() { sprites_->release(); }

RQSprite* RQSpriteCache::RQSpriteByName(const std::string& name) const { return sprites_->objectAs<RQSprite>(name); }

void RQSpriteCache::addRQSprite(RQSprite* sprite, const std::string& name) {
    if (sprite) sprites_->addObjectIfAbsent(name, sprite);
}

#include "engine/resources/sprite_frame_cache.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/resources/plist_reader.h"
#include "engine/resources/texture_cache.h"

namespace engine {

// Sprite-sheet file format (an XML property list; every number is decimal text, in pixels):
//
//   <dict>
//     metadata   <dict>, optional
//       format        "0" (the only format; any other number refuses the sheet)
//       texturePath   image of every frame, relative to the assets
//     frames     <dict>: frame name -> frame <dict>
//       x, y                          top-left corner of the frame in the texture     default 0
//       width, height                 size of the frame                               default: the texture's
//       offsetX, offsetY              offset of the trimmed picture in its full size   default 0
//       originalWidth, originalHeight untrimmed size (sign ignored)                    default: width, height
//       texturePath                   this frame's own image, when metadata names none
//   </dict>
//
// Without any texture path the image is the sheet's path with its extension replaced by ".png".
// Frames are never rotated. A frame that does not lie inside its texture is skipped with a log line.

namespace {

float number(const Dictionary& entry, const char* key, float fallback) {
    const String* text = entry.stringForKey(key);
    return text ? text->floatValue() : fallback;
}

std::string pngBeside(const std::string& sheetPath) {
    const auto slash = sheetPath.find_last_of('/');
    const auto dot = sheetPath.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return sheetPath + ".png";
    }
    return sheetPath.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

void SpriteFrameCache::purge() { getInstance().removeSpriteFrames(); }

bool SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || frames_.count(name)) {
        return false;
    }
    frames_.emplace(name, frame);
    return true;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetPath) {
    Dictionary* sheet = plist::dictionaryWithContentsOfFile(sheetPath);
    if (!sheet) {
        return false;
    }
    return addSpriteFramesWithDictionary(sheet, pngBeside(sheetPath), sheetPath);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const Dictionary* sheet, const std::string& defaultTexturePath,
                                                     const std::string& sheetName) {
    if (!sheet) {
        return false;
    }
    std::string sheetTexturePath;
    if (const Dictionary* metadata = sheet->dictionaryForKey("metadata")) {
        if (const int format = std::atoi(metadata->textForKey("format").c_str()); format != 0) {
            log("sprite sheet %s: unknown format %d", sheetName.c_str(), format);
            return false;
        }
        sheetTexturePath = metadata->textForKey("texturePath");
    }
    const Dictionary* frames = sheet->dictionaryForKey("frames");
    if (!frames) {
        log("sprite sheet %s: no frames", sheetName.c_str());
        return false;
    }
    bool allRead = true;
    for (const auto& [name, value] : *frames) {
        const auto* entry = dynamic_cast<const Dictionary*>(value.get());
        if (!entry) {
            log("sprite sheet %s: frame %s is not a dictionary", sheetName.c_str(), name.c_str());
            allRead = false;
            continue;
        }
        std::string texturePath = sheetTexturePath;
        if (texturePath.empty()) {
            texturePath = entry->textForKey("texturePath", defaultTexturePath);
        }
        Texture2D* texture = TextureCache::getInstance().addImage(texturePath);
        if (!texture) {
            log("sprite sheet %s: frame %s has no texture %s", sheetName.c_str(), name.c_str(), texturePath.c_str());
            allRead = false;
            continue;
        }
        const Size textureSize = texture->getContentSizeInPixels();
        const Rect rect(number(*entry, "x", 0), number(*entry, "y", 0), number(*entry, "width", textureSize.width),
                        number(*entry, "height", textureSize.height));
        if (!(rect.origin.x >= 0 && rect.origin.y >= 0 && rect.size.width >= 0 && rect.size.height >= 0 &&
              rect.getMaxX() <= textureSize.width && rect.getMaxY() <= textureSize.height)) {
            log("sprite sheet %s: frame %s lies outside its texture", sheetName.c_str(), name.c_str());
            allRead = false;
            continue;
        }
        const Point offset(number(*entry, "offsetX", 0), number(*entry, "offsetY", 0));
        const Size original(std::fabs(number(*entry, "originalWidth", rect.size.width)),
                            std::fabs(number(*entry, "originalHeight", rect.size.height)));
        addSpriteFrame(SpriteFrame::createWithTexture(texture, rect, false, offset, original), name);
    }
    return allRead;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::erase_if(frames_, [](const auto& item) { return item.second->retainCount() == 1; });
}

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

}  // namespace engine

/*
 * Keeps textures by key and gives them a way to get their pixels back. Loading a file stores the
 * texture together with its full path and a decoder for it; a processed picture is added from
 * memory and gains a decoder only through setRebuildHook. Lookups and removal by key go through
 * findEntry, which accepts either spelling of a loaded file's path. After a context loss,
 * reloadAllTextures refreshes the texture objects in place, so pointers held elsewhere stay valid.
 */
#include "engine/resources/texture_cache.h"

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"

namespace engine {

namespace {

PixelFormat defaultFormatFor(const Image& image) {
    return image.hasAlpha() ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
}

// Decodes the file again, through the processing if any: what lets a texture drop its image.
Texture2D::Decoder decoderFor(std::string file, TextureCache::Conversion convert) {
    // The function owns its path and conversion, since it is stored in the texture and runs long
    // after this call. It does not capture the texture, which would otherwise keep itself alive.
    return [file = std::move(file), convert = std::move(convert)]() -> RefPtr<Image> {
        RefPtr<Image> image = adopt(new Image());
        if (!image->initWithImageFile(file)) {
            return {};
        }
        // Plain file textures pass no conversion, and calling an empty std::function would throw.
        if (convert) {
            convert(*image);
        }
        return image;
    };
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

void TextureCache::purge() { getInstance().removeAllTextures(); }

std::map<std::string, TextureCache::Entry>::const_iterator TextureCache::findEntry(const std::string& key) const {
    auto found = entries_.find(key);
    // An exact key wins and costs no path lookup; an empty key ends the search here.
    if (found != entries_.end() || key.empty()) {
        return found;
    }
    // The same file under another spelling: relative against full path.
    const std::string fullPath = FileUtils::getInstance().fullPathFromRelativePath(key);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        // A texture loaded as "a.png" is found by its full path through sourceFile. Added pictures
        // have an empty sourceFile and match by key alone.
        if (!it->second.sourceFile.empty() && it->second.sourceFile == fullPath) {
            return it;
        }
    }
    return entries_.end();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    if (auto found = findEntry(path); found != entries_.end()) {
        return found->second.texture.get();
    }
    // Not autoreleased: the texture keeps the decoded pixels themselves, and they must go as soon
    // as a renderer has its copy, not at the end of a frame that may load a whole screen.
    RefPtr<Image> image = adopt(new Image());
    if (!image->initWithImageFile(path)) {
        return nullptr;
    }
    // Read before the call below, which moves the image away.
    const PixelFormat format = defaultFormatFor(*image);
    Texture2D* texture = Texture2D::createAdoptingImage(std::move(image), format);
    if (!texture) {
        return nullptr;
    }
    const std::string fullPath = FileUtils::getInstance().fullPathFromRelativePath(path);
    texture->setDecoder(decoderFor(fullPath, nullptr));
    // The entry's reference keeps the autoreleased texture alive. The key is the caller's
    // spelling; the full path serves findEntry.
    entries_[path] = Entry{texture, fullPath, std::nullopt};
    return texture;
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key, PixelFormat format) {
    if (key.empty()) {
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithImage(image, format);
    if (!texture) {
        log("texture cache: no picture to add under %s", key.c_str());
        return nullptr;
    }
    // Replacing the whole entry is what drops an old hook. The new texture has no decoder yet, so
    // it keeps its image after an upload until setRebuildHook supplies one.
    entries_[key] = Entry{texture, std::string(), std::nullopt};
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto found = findEntry(key);
    return found == entries_.end() ? nullptr : found->second.texture.get();
}

// A linear search, since entries are ordered by key and not by texture.
std::string TextureCache::keyForTexture(const Texture2D* texture) const {
    for (const auto& [key, entry] : entries_) {
        if (entry.texture.get() == texture) {
            return key;
        }
    }
    return {};
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto found = findEntry(key);
    if (found != entries_.end()) {
        entries_.erase(found);
    }
}

void TextureCache::removeTexture(const Texture2D* texture) {
    std::erase_if(entries_, [texture](const auto& item) { return item.second.texture.get() == texture; });
}

void TextureCache::removeAllTextures() { entries_.clear(); }

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the cache's own reference.
    std::erase_if(entries_, [](const auto& item) { return item.second.texture->retainCount() == 1; });
}

bool TextureCache::setRebuildHook(const Texture2D* texture, const std::string& imageFile, Conversion convert,
                                  PixelFormat format) {
    for (auto& [key, entry] : entries_) {
        if (entry.texture.get() == texture) {
            // The decoder gets a copy of the conversion; only the next line may move it. From here
            // on the texture can drop its image after an upload.
            entry.texture->setDecoder(decoderFor(imageFile, convert));
            entry.hook = RebuildHook{imageFile, std::move(convert), format};
            return true;
        }
    }
    return false;
}

void TextureCache::reloadAllTextures() {
    for (auto& [key, entry] : entries_) {
        Texture2D& texture = *entry.texture;
        if (!texture.canDecodeAgain()) {
            // An added picture without a hook: the kept pixels are all there is.
            texture.invalidateUpload();
            continue;
        }
        // Decodes even when the image is still kept, so changes to the file show up. Unlike
        // readPixels, this path accepts a new size.
        RefPtr<Image> image = texture.decodeAgain();
        if (!image) {
            log("texture cache: %s cannot be reloaded, keeping its old pixels", key.c_str());
            // Kept in the image, or else only in the renderer's copy, which must then stay.
            if (texture.getImage()) {
                texture.invalidateUpload();
            }
            continue;
        }
        // Replaces pixels, size and generation but leaves the decoder set, so the next reload
        // works the same way. A hook's format takes precedence over the texture's own.
        texture.initAdoptingImage(std::move(image), entry.hook ? entry.hook->format : texture.getPixelFormat());
    }
}

std::vector<std::string> TextureCache::cachedFiles() const {
    std::vector<std::string> files;
    for (const auto& [key, entry] : entries_) {
        // Processed pictures are left out, even those with a hook, because their sourceFile is
        // empty.
        if (!entry.sourceFile.empty()) files.push_back(entry.sourceFile);
    }
    return files;
}

void TextureCache::dumpCachedTextureInfo() const {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : entries_) {
        const Texture2D& texture = *entry.texture;
        // Worked out from size and alpha, whatever the pixel format: 256x128 with alpha is 131072
        // bytes, logged as 128 KB.
        const std::size_t size = std::size_t(texture.getPixelsWide()) * std::size_t(texture.getPixelsHigh()) *
                                 (texture.hasAlpha() ? 4 : 3);
        bytes += size;
        log("\"%s\" rc=%u %dx%d %zu KB", key.c_str(), texture.retainCount(), texture.getPixelsWide(),
            texture.getPixelsHigh(), size / 1024);
    }
    // The total is summed in bytes and divided once, so it can exceed the sum of the rounded-down
    // lines above.
    log("TextureCache: %zu textures, %zu KB", entries_.size(), bytes / 1024);
}

}  // namespace engine

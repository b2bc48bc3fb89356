#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/resources/image.h"
#include "engine/resources/texture.h"

namespace engine {

// The process-wide store of textures by key. A texture loaded from a file is keyed by the path
// the caller gave; the same file asked for by its full path finds the same texture. Processed
// pictures are added under keys of the caller's choosing ("a.png_gray").
class TextureCache {
public:
    static TextureCache& getInstance();
    // Drops every texture and hook (textures still held elsewhere live on); for tests and shutdown.
    static void purge();

    // The cached texture of an image file, decoding it on first use; null (and a log line) when the
    // file cannot be decoded. The cache holds one reference.
    Texture2D* addImage(const std::string& path);
    // Makes a texture of a decoded image and stores it under the key, replacing what was there
    // (holders of the old texture keep it); any rebuild hook of the key is dropped.
    Texture2D* addImage(const Image* image, const std::string& key, PixelFormat format = PixelFormat::RGBA8888);

    Texture2D* textureForKey(const std::string& key) const;  // null when absent; loads nothing
    // The key the texture is stored under, or empty when the cache does not hold it.
    std::string keyForTexture(const Texture2D* texture) const;

    void removeTextureForKey(const std::string& key);
    void removeTexture(const Texture2D* texture);
    void removeAllTextures();
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();

    // After a processed texture is added: how to make it again from its file once the graphics
    // context is lost. False when the texture is not in the cache.
    using Conversion = std::function<void(Image&)>;
    bool setRebuildHook(const Texture2D* texture, const std::string& imageFile, Conversion convert,
                        PixelFormat format);

    // After a lost graphics context: decodes every file texture again, rebuilds processed ones
    // through their hooks, and has every texture uploaded anew. A texture whose file has become
    // unreadable keeps the pixels it had.
    void reloadAllTextures();

    std::size_t count() const { return entries_.size(); }
    // The full paths of the decoded image files now cached, in key order.
    std::vector<std::string> cachedFiles() const;
    // One log line per texture (key, size, references) and a total; diagnostic only.
    void dumpCachedTextureInfo() const;

private:
    struct RebuildHook {
        std::string imageFile;
        Conversion convert;
        PixelFormat format;
    };
    struct Entry {
        RefPtr<Texture2D> texture;
        std::string sourceFile;  // full path for file textures, empty for added images
        std::optional<RebuildHook> hook;
    };

    TextureCache() = default;
    std::map<std::string, Entry>::const_iterator findEntry(const std::string& key) const;

    std::map<std::string, Entry> entries_;
};

}  // namespace engine

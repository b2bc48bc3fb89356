#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/resources/image.h"

namespace engine {

// How a texture's pixels would be stored on the GPU. The engine keeps 8-bit pixels in memory
// whatever the format; the format is kept so that a rebuilt texture comes back in the same one.
enum class PixelFormat { RGBA8888, RGB888, RGBA4444, RGB5A1, RGB565, A8 };

// A picture ready to draw. Its pixels live in one place: the decoded image until a renderer has
// its own copy, then only that copy when the texture can decode them again (a picture of a file
// the texture cache loaded); a texture without a way back keeps its image, since a lost graphics
// context would need it. `generation` changes whenever the pixels change, telling a renderer its
// copy is stale; no two textures ever share one, so it also names what a frame drew.
class Texture2D : public Ref {
public:
    // Null when the image is null or empty. The texture takes its own copy of the pixels.
    static Texture2D* createWithImage(const Image* image, PixelFormat format = PixelFormat::RGBA8888);

    bool initWithImage(const Image* image, PixelFormat format = PixelFormat::RGBA8888);
    // As createWithImage, but the texture keeps this image itself instead of a copy: for a picture
    // just decoded or drawn, which the caller must not change afterwards.
    static Texture2D* createAdoptingImage(RefPtr<Image> image, PixelFormat format = PixelFormat::RGBA8888);
    bool initAdoptingImage(RefPtr<Image> image, PixelFormat format = PixelFormat::RGBA8888);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSizeInPixels() const { return {float(width_), float(height_)}; }
    bool hasAlpha() const { return hasAlpha_; }
    PixelFormat getPixelFormat() const { return format_; }
    // The decoded pixels while the texture keeps them; null once a renderer's copy replaced them.
    const Image* getImage() const { return image_.get(); }
    // The pixels for an upload or a copy: the kept image, or the picture decoded again (the
    // caller's to drop). Null when neither can be had.
    RefPtr<Image> readPixels() const;
    // The pixels for an upload: as readPixels, except that a kept image the upload would make the
    // texture drop anyway is handed over, so that a caller holding the only reference may use its
    // buffer up.
    RefPtr<Image> takePixelsForUpload();

    // How to decode the same pixels again (from the file, through any processing); null when there
    // is no way. Set by the texture cache; with one, the image goes once a renderer has uploaded it.
    using Decoder = std::function<RefPtr<Image>()>;
    void setDecoder(Decoder decoder) { decoder_ = std::move(decoder); }
    bool canDecodeAgain() const { return bool(decoder_); }
    // A fresh decode; null without a decoder or when it fails.
    RefPtr<Image> decodeAgain() const;
    // A renderer holds the pixels now: the image goes when they can be decoded again.
    void didUpload();

    // Nearest-neighbour sampling, for pixel art that must stay sharp when scaled. Changes no
    // pixels: a renderer reads the setting at each draw.
    void setAliasTexParameters() { antiAlias_ = false; }
    void setAntiAliasTexParameters() { antiAlias_ = true; }
    bool isAntiAlias() const { return antiAlias_; }

    std::uint64_t getGeneration() const { return generation_; }
    // Forgets the GPU copy so the next draw uploads the pixels again.
    void invalidateUpload() { rendererData_.reset(); generation_ = nextGeneration(); }

    // A renderer hangs its GPU copy here; dropping it (context loss) makes the renderer upload again.
    std::shared_ptr<void>& rendererData() { return rendererData_; }

    Texture2D() = default;
    bool init() { return true; }

private:
    static std::uint64_t nextGeneration();

    RefPtr<Image> image_;
    Decoder decoder_;
    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    PixelFormat format_ = PixelFormat::RGBA8888;
    bool antiAlias_ = true;
    std::uint64_t generation_ = nextGeneration();
    std::shared_ptr<void> rendererData_;
};

}  // namespace engine

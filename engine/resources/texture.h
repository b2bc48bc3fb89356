#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/resources/image.h"

namespace engine {

// How a texture's pixels would be stored on the GPU. The engine keeps 8-bit pixels in memory
// whatever the format; the format is kept so that a rebuilt texture comes back in the same one.
enum class PixelFormat { RGBA8888, RGB888, RGBA4444, RGB5A1, RGB565, A8 };

// A picture ready to draw. It keeps its decoded pixels, so a renderer can upload it again at any
// time; `generation` grows whenever the pixels change, telling a renderer its upload is stale.
class Texture2D : public Ref {
public:
    // Null when the image is null or empty. The texture takes its own copy of the pixels.
    static Texture2D* createWithImage(const Image* image, PixelFormat format = PixelFormat::RGBA8888);

    bool initWithImage(const Image* image, PixelFormat format = PixelFormat::RGBA8888);

    int getPixelsWide() const { return image_ ? image_->getWidth() : 0; }
    int getPixelsHigh() const { return image_ ? image_->getHeight() : 0; }
    Size getContentSizeInPixels() const { return {float(getPixelsWide()), float(getPixelsHigh())}; }
    bool hasAlpha() const { return image_ && image_->hasAlpha(); }
    PixelFormat getPixelFormat() const { return format_; }
    // The decoded pixels (never null after a successful init).
    const Image* getImage() const { return image_.get(); }

    // Nearest-neighbour sampling, for pixel art that must stay sharp when scaled.
    void setAliasTexParameters() { antiAlias_ = false; ++generation_; }
    void setAntiAliasTexParameters() { antiAlias_ = true; ++generation_; }
    bool isAntiAlias() const { return antiAlias_; }

    std::uint64_t getGeneration() const { return generation_; }
    // Forgets the GPU copy so the next draw uploads the kept pixels again.
    void invalidateUpload() { rendererData_.reset(); ++generation_; }

    // A renderer hangs its GPU copy here; dropping it (context loss) makes the renderer upload again.
    std::shared_ptr<void>& rendererData() { return rendererData_; }

    Texture2D() = default;
    bool init() { return true; }

private:
    RefPtr<Image> image_;
    PixelFormat format_ = PixelFormat::RGBA8888;
    bool antiAlias_ = true;
    std::uint64_t generation_ = 0;
    std::shared_ptr<void> rendererData_;
};

}  // namespace engine

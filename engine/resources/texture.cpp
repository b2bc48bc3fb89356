/*
 * Holds a picture's pixels and gives them up once they can be had again. Both factories lead to
 * initAdoptingImage, which sets the image, size and format and marks any renderer's copy stale. A
 * renderer then takes the pixels and reports didUpload, after which a texture with a decoder drops
 * its image and later reads decode afresh.
 */
#include "engine/resources/texture.h"

#include <atomic>

namespace engine {

std::uint64_t Texture2D::nextGeneration() {
    // Shared by all textures; the first number handed out is 1.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

Texture2D* Texture2D::createWithImage(const Image* image, PixelFormat format) {
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image, format)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createAdoptingImage(RefPtr<Image> image, PixelFormat format) {
    auto* texture = new Texture2D();
    if (!texture->initAdoptingImage(std::move(image), format)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithImage(const Image* image, PixelFormat format) {
    // Refused before any member changes, so a failed call leaves the texture as it was.
    if (!image || image->getDataLen() == 0) {
        return false;
    }
    RefPtr<Image> copy = adopt(new Image());
    copy->initWithRawData(image->getData(), image->getWidth(), image->getHeight(), image->hasAlpha());
    return initAdoptingImage(std::move(copy), format);
}

bool Texture2D::initAdoptingImage(RefPtr<Image> image, PixelFormat format) {
    if (!image || image->getDataLen() == 0) {
        return false;
    }
    width_ = image->getWidth();
    height_ = image->getHeight();
    hasAlpha_ = image->hasAlpha();
    image_ = std::move(image);
    format_ = format;
    rendererData_.reset();
    generation_ = nextGeneration();
    return true;
}

RefPtr<Image> Texture2D::readPixels() const {
    if (image_) {
        return image_;
    }
    RefPtr<Image> decoded = decodeAgain();
    // A file changed behind the texture's back must not change its size under its sprites.
    if (decoded && (decoded->getWidth() != width_ || decoded->getHeight() != height_ ||
                    decoded->hasAlpha() != hasAlpha_)) {
        // width_, height_ and hasAlpha_ still describe the earlier pixels, so a mismatch counts as
        // no pixels.
        return {};
    }
    return decoded;
}

RefPtr<Image> Texture2D::takePixelsForUpload() {
    // Moving leaves image_ null at once, before didUpload; without a decoder the image must stay,
    // so it is only shared.
    if (image_ && decoder_) {
        return std::move(image_);
    }
    return readPixels();
}

RefPtr<Image> Texture2D::decodeAgain() const { return decoder_ ? decoder_() : RefPtr<Image>(); }

void Texture2D::didUpload() {
    if (decoder_) {
        image_.reset();
    }
}

}  // namespace engine

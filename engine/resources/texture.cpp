#include "engine/resources/texture.h"

namespace engine {

Texture2D* Texture2D::createWithImage(const Image* image, PixelFormat format) {
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image, format)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithImage(const Image* image, PixelFormat format) {
    if (!image || image->getDataLen() == 0) {
        return false;
    }
    Image* copy = new Image();
    copy->initWithRawData(image->getData(), image->getWidth(), image->getHeight(), image->hasAlpha());
    image_.reset(copy);
    copy->release();
    format_ = format;
    rendererData_.reset();
    ++generation_;
    return true;
}

}  // namespace engine

/*
 * Makes grey and inverted copies of pictures and keeps them in the engine's texture cache. The
 * getters that take a picture name reduce it to its base path; for a variant, cachedOrMade looks
 * up the derived key and, on a miss, makeVariant decodes, converts and stores the picture. Both
 * conversions share one signature, so the same function serves the first build and a later
 * rebuild.
 */
#include "src/core/image_tools.h"

#include "engine/base/log.h"
#include "engine/resources/texture_cache.h"

namespace ImageTools {

namespace {

using Conversion = void (*)(engine::Image*);

engine::PixelFormat formatOf(const engine::Image& image) {
    return image.hasAlpha() ? engine::PixelFormat::RGBA8888 : engine::PixelFormat::RGB888;
}

// Decodes the file, converts it and stores it under the key; null when the file cannot be decoded.
engine::Texture2D* makeVariant(const std::string& imageFile, const std::string& key, Conversion convert,
                               const char* logFormat, bool rebuildAfterContextLoss) {
    engine::RefPtr<engine::Image> image(engine::Image::create());
    if (!image->initWithImageFile(imageFile)) return nullptr;
    // The conversion must come before addImage, which is handed the pixels as they are at that
    // moment.
    convert(image.get());
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    const engine::PixelFormat format = formatOf(*image);
    engine::Texture2D* texture = cache.addImage(image.get(), key, format);
    engine::log(logFormat, imageFile.c_str());
    if (texture != nullptr && rebuildAfterContextLoss) {
        // The hook captures only the function pointer, which stays valid, and not the image, whose
        // reference ends with this function. It passes the same format as the first upload.
        cache.setRebuildHook(texture, imageFile, [convert](engine::Image& rebuilt) { convert(&rebuilt); }, format);
    }
    return texture;
}

engine::Texture2D* cachedOrMade(const std::string& imageFile, const std::string& key, Conversion convert,
                                const char* logFormat, bool rebuildAfterContextLoss) {
    // A hit returns at once, so the file is neither opened nor converted again.
    if (engine::Texture2D* cached = engine::TextureCache::getInstance().textureForKey(key)) return cached;
    return makeVariant(imageFile, key, convert, logFormat, rebuildAfterContextLoss);
}

}  // namespace

void convertToGray(engine::Image* image) {
    if (image == nullptr) return;
    const int step = image->bytesPerPixel();
    unsigned char* pixel = image->getData();
    // The bound leaves out an incomplete pixel at the end of the data. Each pixel must have at
    // least three bytes, as three are read and written.
    for (std::size_t i = 0; i + step <= image->getDataLen(); i += step, pixel += step) {
        // This summation order is part of the picture: a mid grey 128 comes out as 127.
        const double grey = 0.3 * pixel[2] + 0.59 * pixel[1] + 0.11 * pixel[0];
        // Truncates, not rounds: the bytes 10, 20, 30 give 9 + 11.8 + 1.1 = 21.9, stored as 21.
        const auto value = static_cast<unsigned char>(static_cast<int>(grey) & 0xFF);
        pixel[0] = pixel[1] = pixel[2] = value;
    }
}

void convertToOpposition(engine::Image* image) {
    if (image == nullptr) return;
    const int step = image->bytesPerPixel();
    const bool alpha = image->hasAlpha();
    unsigned char* pixel = image->getData();
    for (std::size_t i = 0; i + step <= image->getDataLen(); i += step, pixel += step) {
        // Channels no greater than alpha, as in premultiplied colour, stay within 0 to alpha: with
        // alpha 128, 28 becomes 100. A fully transparent pixel of zeros stays zero.
        const unsigned char top = alpha ? pixel[3] : 255;
        for (int c = 0; c < 3; ++c) pixel[c] = static_cast<unsigned char>(top - pixel[c]);
    }
}

std::string basePathOf(const std::string& name) {
    // The suffix is searched anywhere in the name, and the order of this list decides, not the
    // position. Cutting it lets a variant's name lead to another variant: "a.png_gray" gives
    // "a.png", from which getOppositionTexture forms "a.png_opposition".
    for (const char* suffix : {"_opposition", "_gray", "_color"}) {
        const std::size_t at = name.find(suffix);
        if (at != std::string::npos) return name.substr(0, at);
    }
    return name;
}

engine::Texture2D* getTexture(const std::string& name) {
    return engine::TextureCache::getInstance().textureForKey(basePathOf(name));
}

engine::Texture2D* getGrayTexture(const std::string& name) {
    const std::string base = basePathOf(name);
    return cachedOrMade(base, base + "_gray", convertToGray, "grayTexture:%s", true);
}

engine::Texture2D* getOppositionTexture(const std::string& name) {
    const std::string base = basePathOf(name);
    return cachedOrMade(base, base + "_opposition", convertToOpposition, "Opposition:%s", true);
}

engine::Texture2D* getColorTexture(const std::string& name, int r, int g, int b) {
    const std::string base = basePathOf(name);
    // The key extends the full name while the pixels come from the base path, so "a.png" and
    // "a.png_gray" get separate entries with the same picture.
    const std::string key = base.find("_color") != std::string::npos
                                ? base
                                : name + "_color" + std::to_string(r) + std::to_string(g) + std::to_string(b);
    return cachedOrMade(base, key, convertToOpposition, "grayTexture:%s", false);
}

engine::Texture2D* getGrayTexture(const std::string& imageFile, const std::string& cacheKey) {
    // Uses the file name and key as given, without basePathOf or a cache lookup first.
    return makeVariant(imageFile, cacheKey, convertToGray, "grayTexture:%s", true);
}

}  // namespace ImageTools

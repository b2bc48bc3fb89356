/*
 * Builds frame animations from sheet property lists or from images cut into a grid, and keeps them
 * in one dictionary keyed by the file's base name. Both file forms ask that dictionary first. On a
 * miss they take a texture from the engine's texture cache, cut frames from it, register those in
 * the global sprite-frame cache and store the finished animation through addAnimation. The cleanup
 * methods judge entries by retain count, so the dictionary must hold exactly one reference per
 * entry.
 */
#include "src/presentation/rq_animation_cache.h"

#include <cmath>
#include <vector>

#include "engine/resources/file_utils.h"
#include "engine/resources/plist_reader.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "src/core/game_tools_values.h"
#include "src/presentation/file_names.h"

RQAnimationCache* RQAnimationCache::s_pSharedAnimationCache = nullptr;

// Made on first use. The reference that new leaves is the one purgeSharedAnimationCache releases;
// a call after a purge starts again with an empty store.
RQAnimationCache* RQAnimationCache::sharedAnimationCache() {
    if (!s_pSharedAnimationCache) {
        s_pSharedAnimationCache = new RQAnimationCache();
    }
    return s_pSharedAnimationCache;
}

void RQAnimationCache::purgeSharedAnimationCache() {
    if (s_pSharedAnimationCache) {
        s_pSharedAnimationCache->release();
        s_pSharedAnimationCache = nullptr;
    }
}

RQAnimationCache::RQAnimationCache() : animations_(engine::Dictionary::create()) { animations_->retain(); }

RQAnimationCache::~RQAnimationCache() { animations_->release(); }

namespace {

// Key for both file forms. A sheet and a grid image with the same base name share one entry, so
// whichever was built first answers for both.
std::string baseNameOfFile(const std::string& file) {
    return presentation::baseNameOfPath(engine::FileUtils::getInstance().fullPathFromRelativePath(file));
}

// Null stands for "no picture": an empty path gives it without asking the texture cache, and the
// callers test for it.
engine::Texture2D* loadTexture(const std::string& file) {
    if (file.empty()) return nullptr;
    return engine::TextureCache::getInstance().addImage(engine::FileUtils::getInstance().fullPathFromRelativePath(file));
}

// A frame of the sheet's "frames", with the texture's size for a missing width or height.
engine::SpriteFrame* sheetFrame(engine::Texture2D* texture, const engine::Dictionary* frame) {
    const engine::Size textureSize = texture->getContentSizeInPixels();
    auto numberOr = [frame](const char* key, float fallback) {
        return frame->containsKey(key) ? GameTools::floatForKey(key, frame) : fallback;
    };
    const engine::Rect rect(GameTools::floatForKey("x", frame), GameTools::floatForKey("y", frame),
                            numberOr("width", textureSize.width), numberOr("height", textureSize.height));
    const engine::Point offset(GameTools::floatForKey("offsetX", frame), GameTools::floatForKey("offsetY", frame));
    // Original sizes are whole numbers without a sign: a value read as -64 becomes 64, and a
    // missing one is the truncated texture size. The rectangle above keeps fractions and signs.
    auto wholeOr = [frame](const char* key, float fallback) {
        return frame->containsKey(key) ? std::fabs(static_cast<float>(GameTools::intForKey(key, frame)))
                                       : static_cast<float>(presentation::truncatedInt(fallback));
    };
    const engine::Size original(wholeOr("originalWidth", textureSize.width), wholeOr("originalHeight", textureSize.height));
    return engine::SpriteFrame::createWithTexture(texture, rect, false, offset, original);
}

}  // namespace

engine::Animation* RQAnimationCache::addAnimationWithFile(const std::string& sheetPath) {
    const std::string name = baseNameOfFile(sheetPath);
    if (engine::Animation* cached = animationByName(name)) {
        return cached;
    }
    const engine::Dictionary* sheet = engine::plist::dictionaryWithContentsOfFile(
        engine::FileUtils::getInstance().fullPathFromRelativePath(sheetPath));
    // Nothing is stored on this path, so a later call with the same file tries again.
    if (!sheet || !sheet->dictionaryForKey("frames")) {
        return nullptr;
    }
    return addAnimationWithDictionary(sheet, name);
}

engine::Animation* RQAnimationCache::addAnimationWithDictionary(const engine::Dictionary* sheet, const std::string& name) {
    if (!sheet) return nullptr;
    int format = 0;
    engine::Texture2D* sheetTexture = nullptr;
    if (const engine::Dictionary* metadata = sheet->dictionaryForKey("metadata")) {
        format = GameTools::intForKey("format", metadata);
        // Checked before a texture is loaded or a frame registered, so a refused sheet leaves the
        // caches untouched. Without metadata the format stays 0 and passes.
        if (format > 1 || format < 0) {
            return nullptr;
        }
        sheetTexture = loadTexture(GameTools::valueForKey("texturePath", metadata));
    }

    // Format 1 names no fields of its own; its frames are read like format 0's.
    std::size_t entries = 0;
    if (const engine::Dictionary* frames = sheet->dictionaryForKey("frames")) {
        auto& frameCache = engine::SpriteFrameCache::getInstance();
        for (const auto& [frameName, value] : *frames) {
            // Counts entries that are skipped below as well, because the count bounds the numbers
            // tried later. With three entries whose second has no picture, 1 to 3 are still tried
            // and the third frame is not lost.
            ++entries;
            const auto* frame = dynamic_cast<const engine::Dictionary*>(value.get());
            if (!frame) continue;
            engine::Texture2D* texture = sheetTexture ? sheetTexture : loadTexture(GameTools::valueForKey("texturePath", frame));
            if (!texture) continue;  // a frame without a picture registers nothing
            frameCache.addSpriteFrame(sheetFrame(texture, frame), frameName);
        }
    }

    std::vector<engine::SpriteFrame*> list;
    // Order comes from the number in the name, not from the dictionary, so frame 10 follows frame
    // 9. The lookup goes through the global cache, so a frame registered earlier under the same
    // name is the one used. Numbers without a frame are passed over.
    for (std::size_t j = 1; j <= entries; ++j) {
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName(name + std::to_string(j))) {
            list.push_back(frame);
        }
    }
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(list, delay_);
    animation->setName(name);
    // If the name is already taken the store keeps the older animation, while the return value is
    // still the one just built.
    addAnimation(animation, name);
    return animation;
}

engine::Animation* RQAnimationCache::addAnimationWithFile(const std::string& imagePath, int cellWidth, int cellHeight) {
    const std::string name = baseNameOfFile(imagePath);
    if (engine::Animation* cached = animationByName(name)) {
        return cached;
    }
    // Comes after the cache lookup, so a cached name is returned whatever the cell sizes are. It
    // also guards the divisions below.
    if (cellWidth <= 0 || cellHeight <= 0) {
        return nullptr;
    }
    engine::Texture2D* texture = loadTexture(imagePath);
    if (!texture) {
        return nullptr;
    }
    // Only whole cells count: an image 100 pixels high with 32-pixel cells gives 3 rows and leaves
    // the last 4 pixels out. A cell larger than the image gives 0, and an animation without frames
    // is then stored.
    const int rows = static_cast<int>(static_cast<float>(texture->getPixelsHigh()) / static_cast<float>(cellHeight));
    const int cols = static_cast<int>(static_cast<float>(texture->getPixelsWide()) / static_cast<float>(cellWidth));
    const auto width = static_cast<float>(cellWidth);
    const auto height = static_cast<float>(cellHeight);
    std::vector<engine::SpriteFrame*> list;
    auto& frameCache = engine::SpriteFrameCache::getInstance();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
                texture, engine::Rect(static_cast<float>(c) * width, static_cast<float>(r) * height, width, height), false,
                engine::Point(), engine::Size(width, height));
            // Numbers run from 0 along each row: with 4 columns, row 1, column 2 is frame 6.
            frameCache.addSpriteFrame(frame, name + std::to_string(r * cols + c));
            // Takes the frame just cut, not a lookup by name as the sheet form does, so a name
            // already registered elsewhere cannot change this animation.
            list.push_back(frame);
        }
    }
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(list, delay_);
    animation->setName(name);
    addAnimation(animation, name);
    return animation;
}

engine::Animation* RQAnimationCache::animationByName(const std::string& name) const {
    return animations_->objectAs<engine::Animation>(name);
}

engine::Animation* RQAnimationCache::reverseAnimationByAni(engine::Animation* animation) {
    if (!animation) return nullptr;
    // The result carries this key as its name, so a caller that passes it to addAnimation gets the
    // same object back on the next call.
    const std::string key = animation->getName() + "_reverse";
    if (engine::Animation* cached = animationByName(key)) {
        return cached;
    }
    std::vector<engine::SpriteFrame*> frames;
    for (auto it = animation->getFrames().rbegin(); it != animation->getFrames().rend(); ++it) {
        frames.push_back(it->get());
    }
    engine::Animation* reversed = engine::Animation::createWithSpriteFrames(frames, animation->getDelayPerUnit());
    reversed->setName(key);
    return reversed;
}

// An unknown name becomes a null animation, which reverseAnimationByAni answers with null.
engine::Animation* RQAnimationCache::reverseAnimationByName(const std::string& name) {
    return reverseAnimationByAni(animationByName(name));
}

void RQAnimationCache::addAnimation(engine::Animation* animation) {
    if (animation) addAnimation(animation, animation->getName());
}

void RQAnimationCache::addAnimation(engine::Animation* animation, const std::string& name) {
    if (animation) animations_->addObjectIfAbsent(name, animation);
}

void RQAnimationCache::removeAnimationByName(const std::string& name) { animations_->removeObjectForKey(name); }

void RQAnimationCache::removeAnimations() { animations_->removeAllObjects(); }

void RQAnimationCache::removeUnusedAnimations() {
    // Walks the key list instead of the dictionary itself, since entries are removed on the way.
    for (const std::string& name : animations_->allKeys()) {
        // A count of 1 is the dictionary's own reference. One still waiting in the autorelease
        // pool counts too, so an animation built a moment ago can survive this call.
        if (const engine::Ref* animation = animations_->objectForKey(name); animation && animation->retainCount() == 1) {
            animations_->removeObjectForKey(name);
        }
    }
}

void RQAnimationCache::setRQAnimationIsSingle() {
    for (const std::string& name : animations_->allKeys()) {
        // The opposite test to removeUnusedAnimations: at a count of 3 the entry goes, its
        // reference is given back and the other two holders keep the animation alive.
        if (const engine::Ref* animation = animations_->objectForKey(name); animation && animation->retainCount() > 1) {
            animations_->removeObjectForKey(name);
        }
    }
}

void RQAnimationCache::dumpRQAnimationCachedInfo() const {
    for (const std::string& name : animations_->allKeys()) {
        (void)animationByName(name);
    }
}

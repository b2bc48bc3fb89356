/*
 * Builds engine animations from lists of frame names in property lists. One overload registers a
 * whole file in the animation cache, the other returns a single animation to its caller. Their
 * lists differ in layout: the first reads a delay from element 0, while the second takes the delay
 * as an argument and treats element 0 as a frame.
 */
#include "src/core/frame_animations.h"

#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "engine/resources/animation.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/plist_reader.h"
#include "engine/resources/sprite_frame_cache.h"
#include "src/core/game_tools_text.h"

namespace Utility {

namespace {

// The frames named by elements first.. of the list that the sprite-frame cache holds, in order.
void addFrames(engine::Animation* animation, const engine::Array* names, std::size_t first) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (std::size_t i = first; i < names->count(); ++i) {
        // Elements that are not strings are skipped, and the remaining frames keep their order.
        const engine::String* name = names->objectAs<engine::String>(i);
        if (name != nullptr) animation->addSpriteFrame(frames.spriteFrameByName(name->getString()));
    }
}

}  // namespace

void createAniWithFile(const std::string& animationFile) {
    engine::Dictionary* file = engine::plist::dictionaryWithContentsOfFile(animationFile);
    if (file == nullptr) return;
    for (const std::string& key : file->allKeys()) {
        const engine::Array* list = file->objectAs<engine::Array>(key);
        // A key that does not hold an array is passed over, and the other keys are still
        // registered.
        if (list == nullptr) continue;
        const engine::String* delay = list->count() > 0 ? list->objectAs<engine::String>(0) : nullptr;
        engine::Animation* animation = engine::Animation::create();
        // An empty list still registers an animation under its key, with delay 0 and no frames.
        animation->setDelayPerUnit(delay ? GameTools::leadingFloat(delay->getString()) : 0.0f);
        // Starts at 1 because element 0 is the delay, not a frame name.
        addFrames(animation, list, 1);
        engine::AnimationCache::getInstance().addAnimation(animation, key);
    }
}

engine::Animation* createAniWithFile(const std::string& animationFile, const std::string& name, float delay) {
    engine::Dictionary* file = engine::plist::dictionaryWithContentsOfFile(animationFile);
    const engine::Array* list = file ? file->objectAs<engine::Array>(name) : nullptr;
    if (list == nullptr) return nullptr;
    engine::Animation* animation = engine::Animation::create();
    animation->setDelayPerUnit(delay);
    addFrames(animation, list, 0);
    return animation;
}

}  // namespace Utility

/*
 * Keeps animations in one map behind a function-local static that is built on first use. Each
 * entry holds a counted reference, which removeUnusedAnimations relies on to tell whether anyone
 * else still uses the animation.
 */
#include "engine/resources/animation_cache.h"

namespace engine {

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache instance;
    return instance;
}

void AnimationCache::purge() { getInstance().removeAllAnimations(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        return;
    }
    // An existing name stays, so an animation stored under a second key still reports its first
    // name.
    if (animation->getName().empty()) {
        animation->setName(name);
    }
    animations_[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name) { animations_.erase(name); }

void AnimationCache::removeUnusedAnimations() {
    // A count of 1 is the map's own reference.
    std::erase_if(animations_, [](const auto& item) { return item.second->retainCount() == 1; });
}

}  // namespace engine

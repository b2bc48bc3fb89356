#pragma once

#include <map>
#include <string>

#include "engine/resources/animation.h"

namespace engine {

// The process-wide store of animations by name. Adding under a taken name replaces the entry
// (holders of the old animation keep it), so a re-read animation file takes effect.
class AnimationCache {
public:
    static AnimationCache& getInstance();
    static void purge();  // drops every animation

    // Null is ignored. The animation is also given the name when it has none.
    void addAnimation(Animation* animation, const std::string& name);
    Animation* animationByName(const std::string& name) const;  // null when absent
    void removeAnimationByName(const std::string& name);
    // Drops every animation that nothing but the cache holds.
    void removeUnusedAnimations();
    void removeAllAnimations() { animations_.clear(); }
    std::size_t count() const { return animations_.size(); }

private:
    AnimationCache() = default;
    std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine

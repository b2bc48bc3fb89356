#pragma once

// RQAnimationCache: the process-wide store of frame animations, each built once from an image
// file and kept under the file's base name. Two forms build one:
//
//   * a sheet: a property list that lists the frames' rectangles in one texture (or several):
//       "metadata" { "format": "0", "texturePath": image of every frame }      (both optional)
//       "frames"   { "<name>1": frame, "<name>2": frame, ... }
//     a frame: "texturePath" (only read without a sheet texture), "x", "y", "width", "height",
//     "offsetX", "offsetY", "originalWidth", "originalHeight", all in pixels; a missing size is the
//     texture's. Only frames named base name + 1..N (N = the number of entries) join the animation,
//     in that order; every frame is registered in the engine's sprite-frame cache under its name.
//   * a grid: an image cut into equal cells, row by row from the top, frames base name + 0, 1, ...
//
// Frame names are global (the first frame registered under a name keeps it), so sheets must use
// distinct names. Animations returned belong to the cache; a caller that keeps one retains it.

#include <string>

#include "engine/base/dictionary.h"
#include "engine/base/ref.h"
#include "engine/resources/animation.h"

class RQAnimationCache : public engine::Ref {
public:
    static RQAnimationCache* sharedAnimationCache();
    static void purgeSharedAnimationCache();

    // The sheet form. Null when the file cannot be read, lists no frames or has a format above 1.
    engine::Animation* addAnimationWithFile(const std::string& sheetPath);
    // The grid form, cells in pixels. Null when the image cannot be loaded or a cell size is not
    // positive (a zero cell would cut an endless row of frames).
    engine::Animation* addAnimationWithFile(const std::string& imagePath, int cellWidth, int cellHeight);
    // Builds the sheet's animation and stores it under the name (an existing entry stays).
    engine::Animation* addAnimationWithDictionary(const engine::Dictionary* sheet, const std::string& name);

    engine::Animation* animationByName(const std::string& name) const;  // null when absent
    // The frames backwards with the same delay, named name + "_reverse". Not stored, so every call
    // makes a new one (autoreleased) unless the cache holds an animation under that name.
    engine::Animation* reverseAnimationByAni(engine::Animation* animation);
    engine::Animation* reverseAnimationByName(const std::string& name);  // null when not cached

    // Store under the animation's own name, or the given one; an existing entry stays.
    void addAnimation(engine::Animation* animation);
    void addAnimation(engine::Animation* animation, const std::string& name);
    void removeAnimationByName(const std::string& name);
    void removeAnimations();
    // Drops every animation that nothing but the cache holds.
    void removeUnusedAnimations();
    // Leaves only animations that the cache alone holds. The one reference the cache took of an
    // animation is its entry, so one that others hold too leaves the cache and lives on with them;
    // a reference the cache did not take is never released.
    void setRQAnimationIsSingle();
    // Walks the cached names; writes nothing.
    void dumpRQAnimationCachedInfo() const;

    std::size_t count() const { return animations_->count(); }
    float getDelay() const { return delay_; }

private:
    RQAnimationCache();
    ~RQAnimationCache() override;

    static RQAnimationCache* s_pSharedAnimationCache;

    engine::Dictionary* animations_;  // retained
    float delay_ = 0.1f;               // the frame delay every animation starts with
};

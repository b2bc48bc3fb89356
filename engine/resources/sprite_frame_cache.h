#pragma once

#include <map>
#include <string>

#include "engine/base/dictionary.h"
#include "engine/resources/sprite_frame.h"

namespace engine {

// The process-wide store of sprite frames by name. Frame names are global: the first frame
// registered under a name keeps it, so sheets must use distinct names.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    static void purge();  // drops every frame (holders keep theirs)

    // False, storing nothing, when the name is taken or the frame is null.
    bool addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* spriteFrameByName(const std::string& name) const;  // null when absent

    // Registers every frame of a sprite-sheet file (format at the reader); false with a log line
    // when the sheet or its texture cannot be read. Frames whose names are taken are skipped.
    bool addSpriteFramesWithFile(const std::string& sheetPath);
    // The same from an already read sheet; textures are resolved against the asset root and a sheet
    // without any texture path uses `defaultTexturePath`.
    bool addSpriteFramesWithDictionary(const Dictionary* sheet, const std::string& defaultTexturePath,
                                       const std::string& sheetName);

    void removeSpriteFrameByName(const std::string& name);
    // Drops every frame that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t count() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine

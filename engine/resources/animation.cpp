/*
 * Fills an animation's frame list from existing sprite frames or from an image file. Both routes
 * end in addSpriteFrame, which drops null entries, so the frame count, and with it the duration,
 * can be lower than the list passed in suggests.
 */
#include "engine/resources/animation.h"

#include "engine/resources/texture_cache.h"

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(delayPerUnit);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) {
        frames_.emplace_back(frame);
    }
}

bool Animation::addSpriteFrameWithFileName(const std::string& imagePath) {
    Texture2D* texture = TextureCache::getInstance().addImage(imagePath);
    if (!texture) {
        return false;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Point(), texture->getContentSizeInPixels())));
    return true;
}

}  // namespace engine

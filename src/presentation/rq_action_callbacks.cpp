// What the call-function actions of node scripts do when they run.

#include "src/core/game_tools_text.h"

#include "engine/audio/audio_engine.h"
#include "engine/resources/sprite_frame.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "src/core/game_tools_values.h"
#include "src/core/image_tools.h"
#include "src/presentation/rq_action_ani.h"
#include "src/presentation/rq_action_script.h"

namespace {

// The returned reference may name the static empty string, which outlives the call; a local one
// would dangle. Null data reads as empty text.
const std::string& textOf(void* data) {
    static const std::string empty;
    auto* text = static_cast<engine::String*>(data);
    return text ? text->getString() : empty;
}

// The texture shown whole, its rectangle converted from pixels to points.
void showWholeTexture(engine::Node* node, engine::Texture2D* texture) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite || !texture) return;
    sprite->setTexture(texture);
    sprite->setTextureRect(GameTools::RQ_RECT_PIXELS_TO_POINTS(engine::Rect(engine::Point(), texture->getContentSizeInPixels())));
}

}  // namespace

// The data arrives as void* and is cast without a check, so makeInstant must pair each callback
// with the type it expects: a SpriteFrame here, a Texture2D for frameCallBack2, a String for the
// others.
void RQActionScript::frameCallBack1(engine::Node* node, void* spriteFrame) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        sprite->setDisplayFrame(static_cast<engine::SpriteFrame*>(spriteFrame));
    }
}

void RQActionScript::frameCallBack2(engine::Node* node, void* texture) {
    showWholeTexture(node, static_cast<engine::Texture2D*>(texture));
}

void RQActionScript::effectframeCallBack2(engine::Node* node, void* modeText) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite || !sprite->getTexture()) return;
    // The effect is made from the texture the sprite shows at this moment, found by its cache key;
    // a texture without a key leaves the sprite as it is.
    const std::string key = engine::TextureCache::getInstance().keyForTexture(sprite->getTexture());
    if (key.empty()) return;
    engine::Texture2D* texture = nullptr;
    switch (GameTools::leadingInt(textOf(modeText))) {
        case 0: texture = ImageTools::getOppositionTexture(key); break;
        case 1: texture = ImageTools::getGrayTexture(key); break;
        case 2: texture = ImageTools::getColorTexture(key, 255, 255, 255); break;
        default: texture = ImageTools::getTexture(key); break;
    }
    showWholeTexture(node, texture);
}

void RQActionScript::soundCallBack(engine::Node* /*node*/, void* fileText) {
    engine::AudioEngine::getInstance().playEffect(textOf(fileText), false);
}

void RQActionScript::backSoundCallBack(engine::Node* /*node*/, void* fileText) {
    engine::AudioEngine::getInstance().playBackgroundMusic(textOf(fileText), false);
}

void RQActionScript::particeSystemCallBack(engine::Node* node, void* switchText) {
    auto* system = dynamic_cast<engine::ParticleSystem*>(node);
    if (!system) return;
    // Only the exact text "0" switches off; "1", "off" and an empty text all restart and show the
    // system. Hiding it as well also takes away the particles still alive.
    if (textOf(switchText) == "0") {
        system->stopSystem();
        system->setVisible(false);
    } else {
        system->resetSystem();
        system->setVisible(true);
    }
}

void RQActionScript::scriptCallBack(engine::Node* node, void* pathText) {
    // Each script started here stops the actions of its own target first (runActions), so one that
    // addresses this same node also stops the action that made this call.
    if (RQActionAni* animation = RQActionAniCache::sharedActionAniCache()->addActionAniWithFile(textOf(pathText))) {
        animation->runAnimationBy(node);
    }
}

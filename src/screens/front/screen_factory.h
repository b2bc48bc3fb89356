#pragma once

// How every screen is made: new, init, autorelease, and a layer whose init fails is deleted;
// then a scene that holds it at z 0.

#include <string>

#include "engine/director/director.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/scene.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_words.h"

// A new autoreleased, initialised T; null when its init fails. `prepare` sets it up before init.
template <class T, class Prepare>
T* createScreen(Prepare&& prepare) {
    auto* layer = new T();
    prepare(layer);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

template <class T>
T* createScreen() {
    return createScreen<T>([](T*) {});
}

// A new scene holding the layer at z 0; an empty scene for null.
inline engine::Scene* sceneHolding(engine::Node* layer) {
    engine::Scene* scene = engine::Scene::create();
    if (layer != nullptr) scene->addChild(layer, 0);
    return scene;
}

// The title of a screen that shows nothing else yet, in the middle of the window.
inline void addCentredTitle(engine::Node* layer, const std::string& title) {
    const engine::Size size = engine::Director::shared()->getWinSizeInPixels();
    engine::LabelTTF* label = GameTools::createWord(title, custom_font_size[0]);
    label->setPositionInPixels({size.width / 2, size.height / 2});
    layer->addChild(label);
}

// What a screen's destructor does: drop the animations, sprite frames and textures that nothing
// holds any more.
inline void dropUnusedGraphics() {
    engine::AnimationCache::getInstance().removeUnusedAnimations();
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

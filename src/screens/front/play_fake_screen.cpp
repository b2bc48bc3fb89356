/*
 * Plays the opening logos as a chain of timed actions, each sequence ending in a callback that
 * starts the next stage. init chooses the first stage from iLanguage, playzand shows the publisher
 * picture, and changstart fades to the loading scene with the StartUp code. The stages share no
 * fields; the callbacks on this layer are the only link between them.
 */
#include "src/screens/front/play_fake_screen.h"

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/picture_sprite.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/front/screen_factory.h"

namespace {

constexpr int kPartnerEdition = 4;

engine::Point windowCentre() {
    const engine::Size size = engine::Director::shared()->getWinSizeInPixels();
    return {size.width / 2, size.height / 2};
}

// The sprite starts fully transparent, so it stays invisible until the caller runs a FadeIn on it.
engine::Sprite* logo(const char* file) {
    engine::Sprite* sprite = Utility::pictureSprite(file);
    sprite->setOpacity(0);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPositionInPixels(windowCentre());
    return sprite;
}

}  // namespace

engine::Scene* PlayFakeScreen::scene() { return sceneHolding(createScreen<PlayFakeScreen>()); }

bool PlayFakeScreen::init() {
    if (!engine::Layer::init()) return false;
    // Skipping the partner logo still counts as success: returning false would make createScreen
    // delete the layer.
    if (iLanguage != kPartnerEdition) {
        playzand();
        return true;
    }
    engine::Sprite* partner = logo("MainMenu/QuvexCI.png");
    const engine::Size picture = partner->getContentSizeInPixels();
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    // An empty picture would cause a division by zero. Each axis is scaled separately, so the
    // picture fills the window even if its proportions change.
    if (picture.width > 0 && picture.height > 0) {
        partner->setScaleX(window.width / picture.width);
        partner->setScaleY(window.height / picture.height);
    }
    addChild(partner);
    // playzand follows after 2 + 1 + 0.5 = 3.5 seconds.
    partner->runAction(engine::Sequence::create(engine::FadeIn::create(2), engine::Delay::create(1),
                                                engine::FadeOut::create(0.5f),
                                                engine::CallFunction::create(this, &PlayFakeScreen::playzand)));
    return true;
}

void PlayFakeScreen::playzand() {
    engine::Sprite* publisher = logo("MainMenu/zand.png");
    addChild(publisher);
    // There is no FadeOut here: the logo is still up when changstart begins the scene fade after
    // 2.5 seconds.
    publisher->runAction(engine::Sequence::create(engine::FadeIn::create(1), engine::Delay::create(1.5f),
                                                  engine::CallFunction::create(this, &PlayFakeScreen::changstart)));
}

void PlayFakeScreen::changstart() { LoadingLayer::fadeTo(LoadingLayer::scene(code(SceneCode::StartUp), nullptr)); }

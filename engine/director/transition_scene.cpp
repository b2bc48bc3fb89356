/*
 * Shows the change from one scene to another as a scene of its own, which holds both and draws
 * them itself. onEnter blocks touches and enters the new scene hidden; the fade's update then
 * drives an overlay, swaps visibility halfway and calls finish, which hands the new scene to the
 * director. The finished_ flag tells onExit and cleanup whether the new scene lives on or must be
 * shut down too.
 */
#include "engine/director/transition_scene.h"

#include <algorithm>

#include "engine/director/director.h"
#include "engine/scene/layer_color.h"

namespace engine {

bool TransitionScene::init(float duration, Scene* inScene) {
    if (!inScene || !Scene::init()) {
        return false;
    }
    duration_ = std::max(duration, 0.0f);
    inScene_ = inScene;
    outScene_ = Director::shared()->getRunningScene();
    if (!outScene_) {
        // An empty scene takes the place of a missing one, so the other methods can use outScene_
        // without null checks.
        outScene_ = Scene::create();
    }
    // Fails for a transition from a scene to itself, which would be entered and exited as both
    // sides.
    return inScene_ != outScene_;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director* director = Director::shared();
    cleanupOutScene_ = director->isSendCleanupToScene();
    director->getTouchDispatcher()->setDispatchEvents(false);
    inScene_->setVisible(false);
    inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::shared()->getTouchDispatcher()->setDispatchEvents(true);
    if (outScene_->isRunning()) {
        outScene_->onExit();
    }
    if (finished_) {
        inScene_->onEnterTransitionDidFinish();
    } else if (inScene_->isRunning()) {
        // Cut short (another scene change, or the director ended): the new scene never arrived.
        inScene_->setVisible(true);
        inScene_->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (cleanupOutScene_) {
        outScene_->cleanup();
    }
    // After a finished transition the new scene goes on running, so it must not be cleaned up
    // here.
    if (!finished_) {
        inScene_->cleanup();
    }
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToSurface) {
    if (outScene_->isVisible()) {
        outScene_->visit(renderer, parentToSurface);
    }
    if (inScene_->isVisible()) {
        inScene_->visit(renderer, parentToSurface);
    }
    // Own children come last, which puts the fade's overlay above both scenes.
    Scene::visit(renderer, parentToSurface);
}

void TransitionScene::hideOutShowIn() {
    inScene_->setVisible(true);
    outScene_->setVisible(false);
}

void TransitionScene::finish() {
    if (finished_) {
        return;
    }
    // Set before the scene is replaced, because onExit and cleanup choose their path by it.
    finished_ = true;
    hideOutShowIn();
    // The outgoing scene may be shown again later (after a push); give it back its visibility.
    outScene_->setVisible(true);
    Director::shared()->replaceScene(inScene_.get());
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B color) {
    return createAutoreleased<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, Color3B color) {
    if (!TransitionScene::init(duration, scene)) {
        return false;
    }
    color_ = color;
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    // An overlay from an earlier entry is reused; only the timing starts again.
    if (!overlay_) {
        overlay_ = LayerColor::create(Color4B{color_.r, color_.g, color_.b, 0});
        addChild(overlay_, 1);
    }
    elapsed_ = 0;
    switched_ = false;
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    elapsed_ += dt;
    const float half = getDuration() / 2;
    if (!switched_ && elapsed_ >= half) {
        switched_ = true;
        hideOutShowIn();
    }
    // Rises from 0 to 1 in the first half and falls back in the second. With a duration of 1 s,
    // both 0.25 s and 0.75 s give 0.5, an opacity of 128. The clamp catches a frame that
    // overshoots the end, and a zero duration gives 0 and finishes on the first update.
    const float t = half > 0 ? std::clamp(elapsed_ < half ? elapsed_ / half : 2 - elapsed_ / half, 0.0f, 1.0f) : 0.0f;
    overlay_->setOpacity(static_cast<std::uint8_t>(t * 255 + 0.5f));
    if (elapsed_ >= getDuration()) {
        unscheduleUpdate();
        finish();
    }
}

unsigned char TransitionFade::getOverlayOpacity() const { return overlay_ ? overlay_->getOpacity() : 0; }

}  // namespace engine

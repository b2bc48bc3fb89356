/*
 * Runs each frame in a fixed order: scheduler, input, pending scene change or end, drawing, then
 * the autorelease drain. The calls that change scenes only edit the stack and note the next scene
 * or an end request; step acts on them once the frame's callbacks and input handlers have
 * returned. The running scene has its own reference, so it outlives its removal from the stack
 * until it has been exited.
 */
#include "engine/director/director.h"

#include "engine/actions/action_manager.h"
#include "engine/base/log.h"
#include "engine/director/scheduler.h"
#include "engine/director/touch.h"
#include "engine/director/transition_scene.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/scene.h"

namespace engine {

Director* Director::shared() {
    // Never destroyed: nodes released during static destruction still reach its services.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : nullRenderer_(std::make_unique<NullRenderer>()),
      renderer_(nullRenderer_.get()),
      scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>()) {
    ActionManager* actions = actionManager_.get();
    // Actions advance inside the scheduler's update, so pausing the director stops them too. The
    // captured pointer stays valid because the director owns the manager and is never destroyed.
    scheduler_->addSystemUpdate([actions](float dt) { actions->update(dt); });
}

// --- the surface -----------------------------------------------------------------------------

void Director::setGLView(std::unique_ptr<GLView> view) {
    // After reset has dropped the view, the next one counts as first again.
    const bool first = !glView_;
    glView_ = std::move(view);
    if (first && glView_) {
        setProjection2D();
        setGLDefaultValues();
    }
}

void Director::setRenderer(Renderer* renderer) { renderer_ = renderer ? renderer : nullRenderer_.get(); }

Size Director::getWinSize() const {
    if (!glView_) {
        return {};
    }
    const Size design = glView_->getDesignResolutionSize();
    // The design size counts only when both sides are positive; otherwise the view's frame size
    // stands in.
    return design.width > 0 && design.height > 0 ? design : glView_->getFrameSize();
}

Size Director::getWinSizeInPixels() const { return getWinSize() * contentScaleFactor_; }

void Director::setContentScaleFactor(float factor) {
    // Zero and negative factors are ignored and the previous one stays.
    if (factor > 0) {
        contentScaleFactor_ = factor;
    }
}

bool Director::enableRetinaDisplay(bool) { return false; }

// With a height of 640, y 100 becomes 540. convertToUI does the same flip, so each undoes the
// other.
Point Director::convertToGL(Point viewPoint) const { return {viewPoint.x, getWinSize().height - viewPoint.y}; }

Point Director::convertToUI(Point glPoint) const { return {glPoint.x, getWinSize().height - glPoint.y}; }

void Director::setGLDefaultValues() {
    ++glDefaultsApplied_;
    setProjection(projection_);
}

// --- scenes ----------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        return;
    }
    if (runningScene_ || !sceneStack_.empty()) {
        log("runWithScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        return;
    }
    if (sceneStack_.empty()) {
        pushScene(scene);
        return;
    }
    sendCleanupToScene_ = true;
    // Only the top of the stack changes. The scene on display is still held by runningScene_, so
    // setNextScene can exit it later.
    sceneStack_.back() = scene;
    nextScene_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        return;
    }
    // A director that has ended can run again once a scene is pushed.
    ended_ = false;
    sendCleanupToScene_ = false;
    sceneStack_.emplace_back(scene);
    nextScene_ = scene;
}

void Director::popScene() {
    if (sceneStack_.empty()) {
        return;
    }
    sceneStack_.pop_back();
    if (sceneStack_.empty()) {
        end();
        return;
    }
    // The popped scene has left the stack, so it is cleaned up rather than kept for a return.
    sendCleanupToScene_ = true;
    nextScene_ = sceneStack_.back();
}

void Director::end() { endRequested_ = true; }

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

void Director::setNextScene() {
    // Taken out before any hook runs, so that a scene change requested from onExit or onEnter
    // stays pending for the next frame.
    RefPtr<Scene> incoming = std::move(nextScene_);
    nextScene_.reset();
    const bool runningIsTransition = dynamic_cast<TransitionScene*>(runningScene_.get()) != nullptr;
    const bool incomingIsTransition = dynamic_cast<TransitionScene*>(incoming.get()) != nullptr;

    // A transition takes over the outgoing scene and exits it itself when it finishes.
    if (runningScene_ && !incomingIsTransition) {
        RefPtr<Scene> outgoing = runningScene_;
        outgoing->onExit();
        // A running transition is cleaned up whatever the flag says, even after pushScene has
        // cleared it.
        if (sendCleanupToScene_ || runningIsTransition) {
            outgoing->cleanup();
        }
    }
    runningScene_ = incoming;
    // The scene a finished transition brought in is already on the stage.
    if (runningScene_ && !runningScene_->isRunning()) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

void Director::purgeScenes() {
    endRequested_ = false;
    nextScene_.reset();
    if (runningScene_) {
        // Held locally while the member is cleared, so the scene survives its own hooks and
        // getRunningScene already returns null during them.
        RefPtr<Scene> outgoing = std::move(runningScene_);
        runningScene_.reset();
        if (outgoing->isRunning()) {
            outgoing->onExit();
        }
        outgoing->cleanup();
    }
    sceneStack_.clear();
    // This is what stops the application's run loop.
    ended_ = true;
}

// --- input -----------------------------------------------------------------------------------

void Director::queueTouch(TouchPhase phase, int id, Point locationInView) {
    // The key is only a filler here, as the touch fields are in queueKey: isKey decides which of
    // them deliverInput reads.
    input_.push_back({false, KeypadKey::Back, phase, id, locationInView});
}

void Director::queueKey(KeypadKey key) { input_.push_back({true, key, TouchPhase::Began, 0, {}}); }

void Director::deliverInput() {
    if (input_.empty()) {
        return;  // most frames: spares making an empty batch
    }
    // Handlers may queue more input; that waits for the next frame.
    std::deque<QueuedInput> batch;
    batch.swap(input_);
    for (const QueuedInput& event : batch) {
        if (event.isKey) {
            keypadDispatcher_->dispatch(event.key);
            continue;
        }
        RefPtr<Touch> touch;
        auto it = activeTouches_.find(event.id);
        if (event.phase == TouchPhase::Began) {
            // A finger that goes down again under a known id gets a new touch, which replaces the
            // old one.
            touch.reset(Touch::create(event.id, event.location));
            activeTouches_[event.id] = touch;
        } else {
            if (it == activeTouches_.end()) {
                continue;  // a move or end of a finger that never went down here
            }
            // Handlers see the same Touch object from began to ended. This second reference also
            // keeps it alive through the dispatch below, after the map has dropped an ended or
            // cancelled one.
            touch = it->second;
            touch->moveTo(event.location);
            if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled) {
                activeTouches_.erase(it);
            }
        }
        touchDispatcher_->dispatch(event.phase, TouchList{touch.get()});
    }
}

// --- the frame -------------------------------------------------------------------------------

void Director::visitScene() {
    const Size winSize = getWinSize();
    const Size surface = glView_ ? glView_->getFrameSize() : winSize;
    renderer_->beginFrame(surface);
    if (runningScene_) {
        // Each axis scales by itself: a 960 x 640 window on a 1920 x 960 surface gives 2 and 1.5.
        // A window side of zero falls back to 1 instead of dividing by it.
        const float sx = winSize.width > 0 ? surface.width / winSize.width : 1.0f;
        const float sy = winSize.height > 0 ? surface.height / winSize.height : 1.0f;
        runningScene_->visit(*renderer_, AffineTransform::scaling(sx, sy));
    }
    renderer_->endFrame();
}

void Director::step(float dt) {
    ++frames_;
    // Only the scheduler stops while paused; input still arrives, so a handler can call resume.
    if (!paused_) {
        scheduler_->update(dt);
    }
    deliverInput();
    // An end request wins over a pending scene change, which purgeScenes discards.
    if (endRequested_) {
        purgeScenes();
    } else if (nextScene_) {
        setNextScene();
    }
    visitScene();
    // Drained last, so objects autoreleased earlier in the frame stay valid through the drawing.
    AutoreleasePool::current().drain();
}

void Director::reset() {
    // Scenes go first, while their exit and clean-up hooks still find the services, the view and
    // the settings in place.
    purgeScenes();
    input_.clear();
    activeTouches_.clear();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAllNodeCallbacks();
    scheduler_->setTimeScale(1.0f);
    touchDispatcher_->removeAllDelegates();
    touchDispatcher_->setDispatchEvents(true);
    keypadDispatcher_->removeAllDelegates();
    // Comes before the view is dropped, so destructors run by the drain can still reach it.
    AutoreleasePool::current().drain();
    glView_.reset();
    renderer_ = nullRenderer_.get();
    nullRenderer_->resetCounts();
    contentScaleFactor_ = 1.0f;
    projection_ = Projection::TwoD;
    glDefaultsApplied_ = 0;
    displayStats_ = false;
    animationInterval_ = 1.0 / 60.0;
    paused_ = false;
    // Undoes what purgeScenes has just set; otherwise a new run loop would stop before its first
    // frame.
    ended_ = false;
    sendCleanupToScene_ = false;
    frames_ = 0;
}

}  // namespace engine

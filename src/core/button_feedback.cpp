/*
 * Locks a button while its press feedback runs and calls the screen's handler from inside that
 * feedback. Each handleBtnCallBack form takes the same path: refused tests the lock, runLocked
 * starts the steps as one tagged sequence, and finish plays the sound. With a sprite the sound is
 * therefore requested before the handler's step is reached; without one the handler has already
 * returned by then. The step lists close with end(), which reports through btnActOver.
 */
#include "src/core/button_feedback.h"

#include <vector>

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "src/core/action_string.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"
#include "src/core/utility_map_layers.h"
#include "src/core/utility_nodes.h"

namespace Utility {

namespace {

// isButtonActing is not tied to one sprite, so while it is set a press on any sprite is refused. A
// press without a sprite is never refused, as there is nothing to carry the lock tag.
bool refused(engine::Sprite* sprite) {
    return sprite != nullptr && (sprite->getActionByTag(kPressLockTag) != nullptr || isButtonActing);
}

void finish(const std::string& sound) {
    if (!sound.empty()) GameTools::playSysSoundEffect(sound);
}

engine::Action* callWithNode(engine::Ref* target, PressNodeHandler handler, void* data) {
    return engine::CallFunctionWithNodeAndData::create(
        [handler = std::move(handler)](engine::Node* node, void* d) {
            // Calling an empty std::function throws, so a press without a handler just plays its
            // feedback.
            if (handler) handler(node, d);
        },
        data, target);
}

engine::Action* call(engine::Ref* target, PressHandler handler) {
    return engine::CallFunction::create(
        [handler = std::move(handler)] {
            if (handler) handler();
        },
        target);
}

engine::Action* end() {
    return engine::CallFunction::create([] { ActionCallFun::btnActOver(); });
}

void runLocked(engine::Sprite* sprite, engine::Point anchor, std::vector<engine::Action*> steps) {
    if (anchor != kKeepAnchor) setExistSpriteAnchorPoint(sprite, anchor);
    // getRunActionWithActionFile gives null for a file without an action; that step is dropped
    // before the sequence is built. The list cannot become empty, since the handler call and end()
    // remain.
    std::erase(steps, nullptr);
    engine::Action* sequence = engine::Sequence::create(steps);
    // The tag goes on the whole sequence, not on a step, so the lock holds until the last step is
    // done.
    sequence->setTag(kPressLockTag);
    sprite->runAction(sequence);
}

// The handler is called while the sprite is still grey. The closing tint sets full white, not the
// colour the sprite had before the press.
std::vector<engine::Action*> greyFlash(engine::Action* handlerCall) {
    return {engine::TintTo::create(0, 128, 128, 128), engine::Delay::create(0.1f), handlerCall,
            engine::TintTo::create(0, 255, 255, 255), end()};
}

}  // namespace

int handleBtnCallBack(engine::Sprite* sprite, engine::Ref* target, PressHandler handler, engine::Point anchor,
                      const std::string& sound) {
    if (refused(sprite)) return -1;
    if (sprite == nullptr) {
        if (handler) handler();
    } else {
        runLocked(sprite, anchor, greyFlash(call(target, std::move(handler))));
    }
    finish(sound);
    return 0;
}

int handleBtnCallBack(engine::Sprite* sprite, engine::Ref* target, PressNodeHandler handler, void* data,
                      engine::Point anchor, const std::string& sound) {
    if (refused(sprite)) return -1;
    if (sprite == nullptr) {
        if (handler) handler(nullptr, data);
    } else {
        runLocked(sprite, anchor, greyFlash(callWithNode(target, std::move(handler), data)));
    }
    finish(sound);
    return 0;
}

int handleBtnCallBack(const std::string& actionFile, engine::Sprite* sprite, engine::Ref* target, PressHandler handler,
                      engine::Point anchor, const std::string& sound) {
    if (refused(sprite)) return -1;
    if (sprite == nullptr) {
        if (handler) handler();
    } else {
        runLocked(sprite, anchor, {getRunActionWithActionFile(actionFile), call(target, std::move(handler)), end()});
    }
    finish(sound);
    return 0;
}

int handleBtnCallBack(const std::string& actionFile, engine::Sprite* sprite, engine::Ref* target,
                      PressNodeHandler handler, void* data, engine::Point anchor, const std::string& sound) {
    if (refused(sprite)) return -1;
    if (sprite == nullptr) {
        if (handler) handler(nullptr, data);
    } else {
        // The delay comes after the handler, so the lock outlasts the handler call by one second
        // and presses in that time return -1.
        runLocked(sprite, anchor,
                  {getRunActionWithActionFile(actionFile), callWithNode(target, std::move(handler), data),
                   engine::Delay::create(1.0f), end()});
    }
    finish(sound);
    return 0;
}

}  // namespace Utility

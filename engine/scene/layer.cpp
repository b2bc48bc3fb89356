/*
 * Keeps a node registered for touches and keys while it is running and the matching switch is on.
 * The setters store the wanted state and go to the dispatchers only when the layer is running;
 * entering and exiting cover the other cases. Mode, priority and swallowing are handed over at
 * registration, so changing one on an active layer means registering anew.
 */
#include "engine/scene/layer.h"

#include "engine/director/director.h"

namespace engine {

Layer::Layer() {
    // Turning and scaling pivot on the centre, while the position still places the bottom left
    // corner.
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

Layer* Layer::createUnsized() {
    auto* layer = new Layer();
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    setContentSize(Director::shared()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* dispatcher = Director::shared()->getTouchDispatcher();
    if (touchMode_ == TouchMode::OneByOne) {
        dispatcher->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    } else {
        dispatcher->addStandardDelegate(this, touchPriority_);
    }
}

void Layer::unregisterFromTouchDispatcher() {
    TouchDispatcher* dispatcher = Director::shared()->getTouchDispatcher();
    // Both kinds are removed whatever the mode, because setTouchMode has already stored the new
    // mode when this runs. The casts choose the overload, as a layer is both kinds of delegate.
    dispatcher->removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    dispatcher->removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

void Layer::reregisterIfActive() {
    if (touchEnabled_ && isRunning()) {
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) {
        return;
    }
    touchEnabled_ = enabled;
    // A layer that is not running only stores the flag, and onEnter registers it later. A subclass
    // may therefore switch touches on before or after calling Layer::onEnter and is registered
    // once either way.
    if (isRunning()) {
        if (enabled) {
            registerWithTouchDispatcher();
        } else {
            unregisterFromTouchDispatcher();
        }
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode != touchMode_) {
        touchMode_ = mode;
        reregisterIfActive();
    }
}

void Layer::setTouchPriority(int priority) {
    if (priority != touchPriority_) {
        touchPriority_ = priority;
        reregisterIfActive();
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallows != swallowsTouches_) {
        swallowsTouches_ = swallows;
        reregisterIfActive();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) {
        return;
    }
    keypadEnabled_ = enabled;
    if (isRunning()) {
        KeypadDispatcher* keys = Director::shared()->getKeypadDispatcher();
        if (enabled) {
            keys->addDelegate(this);
        } else {
            keys->removeDelegate(this);
        }
    }
}

void Layer::onEnter() {
    if (touchEnabled_) {
        registerWithTouchDispatcher();
    }
    if (keypadEnabled_) {
        Director::shared()->getKeypadDispatcher()->addDelegate(this);
    }
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) {
        unregisterFromTouchDispatcher();
    }
    if (keypadEnabled_) {
        Director::shared()->getKeypadDispatcher()->removeDelegate(this);
    }
    Node::onExit();
}

}  // namespace engine

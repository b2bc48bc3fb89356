#pragma once

#include "engine/director/keypad_dispatcher.h"
#include "engine/director/touch.h"
#include "engine/scene/node.h"

namespace engine {

// A node that can take touches and keys. Touch and key registration follow the stage: a layer
// registers as it enters (before its children enter, so a child registered after it is served
// first among equal priorities) and unregisters as it exits.
class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
public:
    // OneByOne: targeted (ccTouchBegan ...); AllAtOnce: standard (ccTouchesBegan ...).
    enum class TouchMode { AllAtOnce, OneByOne };

    // Window-sized, turning and scaling around its centre.
    static Layer* create();
    // Content size zero, for layers used as plain containers.
    static Layer* createUnsized();
    Layer();
    // The window-sized set-up; subclasses that want a zero size simply do not call it.
    bool init() override;

    // Turning touches on while the layer runs registers it at once.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    // Lower values are served first; 0 by default.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // Targeted mode only; true by default.
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // Registers with the touch dispatcher by mode, priority and swallowing; override to register
    // differently (it is called while the layer enters with touches on).
    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();

    void onEnter() override;
    void onExit() override;

private:
    void reregisterIfActive();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};

}  // namespace engine

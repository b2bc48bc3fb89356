/*
 * Claims touches ahead of ordinary layers by registering at priority -1000, swallowing, and
 * returning true from ccTouchBegan; create depends on init succeeding.
 */
#include "src/screens/front/waiting_layer.h"

#include "src/screens/front/screen_factory.h"

WaitingLayer* WaitingLayer::create() { return createScreen<WaitingLayer>(); }

bool WaitingLayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool WaitingLayer::ccTouchBegan(engine::Touch* /*touch*/) { return true; }

#include "src/screens/front/waiting_layer.h"

WaitingLayer* WaitingLayer::create() {
    auto* layer = new WaitingLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool WaitingLayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool WaitingLayer::ccTouchBegan(engine::Touch* /*touch*/) { return true; }

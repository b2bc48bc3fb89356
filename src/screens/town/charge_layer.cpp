#include "src/screens/town/charge_layer.h"

#include "src/core/utility_words.h"

int ChargeLayer::nextTouchPriority_ = -100;

ChargeLayer* ChargeLayer::create() {
    auto* layer = new ChargeLayer();
    if (!layer->initPopup(Utility::getWordWithFile("customWord.plist", "charge"), nextTouchPriority_)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

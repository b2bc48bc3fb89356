#include "src/screens/town/charge_layer.h"

#include "src/core/utility_words.h"

int ChargeLayer::nextTouchPriority_ = -100;

ChargeLayer* ChargeLayer::create() { return make<ChargeLayer>(Utility::getWordWithFile("customWord.plist", "charge"), nextTouchPriority_); }

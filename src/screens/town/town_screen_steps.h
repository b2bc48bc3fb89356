#pragma once

// Steps every town screen takes alike: its factory, its touch registration, the diamond shop over
// it, and the tutorial's overlay and reward steps.

#include <string>

#include "src/save/rq_data_base.h"
#include "src/screens/tower/prize_layer.h"
#include "src/screens/tower/teach_layer.h"

class ChargeLayer;

namespace town {

// new, init, autorelease; null when init fails.
template <class Screen>
Screen* createScreen() {
    auto* screen = new Screen();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The screen as a targeted touch handler at priority 0 that swallows (onEnter), and off (onExit).
void registerTouches(engine::Layer* screen);
void unregisterTouches(engine::Layer* screen);

// The diamond shop at priority -100 added to the holder at z with tag 50, the father as its
// father node; null when the holder is null or the shop cannot be built.
ChargeLayer* openDiamondShop(engine::Node* holder, int z, engine::Node* father);

// The on-screen touch area of the given tag, empty when the list has none.
engine::Rect touchAreaOf(const TouchRectList& rects, int tag);

// A tutorial overlay over the screen at z (and tag, when one is given), then next when it ends.
// Its hole goes where the screen's teachHole(script) says: over the node the step teaches.
template <class Screen>
TeachLayer* showTeachStep(Screen* screen, const std::string& script, int z, void (Screen::*next)(), int tag = -1) {
    TeachLayer* teach = TeachLayer::layerWithScript(screen, script);
    if (!teach) return nullptr;
    teach->setHoleFinder([screen](const std::string& name) { return screen->teachHole(name); });
    if (next) teach->setEndCallBack(screen, next);
    if (tag >= 0) {
        screen->addChild(teach, z, tag);
    } else {
        screen->addChild(teach, z);
    }
    return teach;
}

// The tutorial reward of a step: when the saved reward step is past it, next at once; else the
// step's reward popup at z, and next once it is confirmed.
template <class Screen>
void showPrizeStep(Screen* screen, int step, int z, void (Screen::*next)()) {
    PrizeLayer* prize = RQDataBase::sharedDataBase()->getTeachReward() > step ? nullptr : PrizeLayer::makePrizeLayer(step);
    if (!prize) {
        (screen->*next)();
        return;
    }
    prize->setEndCallBack(screen, next);
    screen->addChild(prize, z);
}

}  // namespace town

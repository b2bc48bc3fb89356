#pragma once

// The tutorial screens' test bed: the widgets' one (the headless engine on the shipped content
// pack, the game data with a hero of our choosing, the lower layers linked) with the tutorial
// slots filled, the small fixture scripts of tests/fixtures/screens on request, and stand-in
// buttons that record the touches reaching the screen beneath a popup.

#include <gtest/gtest.h>

#include <string>

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/layer.h"
#include "tests/widgets/widget_test_support.h"

namespace tutorial_test {

// A button of the screen beneath a popup: a swallowing touch handler at priority 0 over a
// rectangle (points) that counts the touches beginning inside it.
class StandInButton : public engine::Layer {
public:
    static StandInButton* create(engine::Rect area) {
        auto* button = new StandInButton();
        button->area = area;
        button->init();
        button->autorelease();
        return button;
    }
    void onEnter() override {
        engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
        Layer::onEnter();
    }
    void onExit() override {
        engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
        Layer::onExit();
    }
    bool ccTouchBegan(engine::Touch* touch) override {
        if (!area.containsPoint(touch->getLocation())) return false;
        ++taps;
        return true;
    }

    engine::Rect area;
    int taps = 0;
};

// The widgets' test bed, whose whole-game wiring fills the tutorial slots as the game does.
class TutorialTest : public widget_test::WidgetTest {
protected:
    // Scripts from the small fixture folder instead of the pack (no pictures or sounds there).
    void useFixtureScripts() { harness->setAssetRoot(std::string(RQ_TEST_FIXTURES) + "/screens"); }

    StandInButton* addButton(engine::Rect area) {
        StandInButton* button = StandInButton::create(area);
        screen->addChild(button);
        return button;
    }
};

}  // namespace tutorial_test

/*
 * Builds a scene around one layer whose init() creates all the nodes and only then turns on
 * touches, the back key and the frame update. From there the callbacks work on two nodes kept as
 * members: update() turns one, and the touch handlers show, move and tint the other. Both members
 * are null until init() has run, so no callback may come before it.
 */
#include "host/demo_scene.h"

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"

namespace host {

namespace {

class DemoLayer : public engine::Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        const engine::Size win = engine::Director::shared()->getWinSize();
        addChild(engine::LayerColor::create({28, 36, 60, 255}, win.width, win.height), -1, 0);

        // Three bars of the palette along the bottom, a band across the top.
        const engine::Color4B bars[] = {{237, 212, 136, 255}, {180, 70, 60, 255}, {70, 140, 90, 255}};
        for (int i = 0; i < 3; ++i) {
            auto* bar = engine::LayerColor::create(bars[i], 200, 60);
            // Left edges fall at 80, 360 and 640; with bars 200 wide, that leaves gaps of 80.
            bar->setPosition({80 + 280.0f * float(i), 60});
            addChild(bar, 0, 10 + i);
        }
        auto* band = engine::LayerColor::create({237, 212, 136, 160}, win.width, 40);
        band->setPosition({0, win.height - 80});
        addChild(band, 0, 20);

        auto* title = engine::LabelTTF::create("Dunevar: engine demonstration", "Georgia-BoldItalic", 36);
        // The middle of the band, which spans height - 80 to height - 40.
        title->setPosition({win.width / 2, win.height - 60});
        title->setColor({40, 36, 30});
        addChild(title, 1, 21);
        auto* hint = engine::LabelTTF::create("Drag anywhere. Escape quits.", "Helvetica", 22);
        hint->setPosition({win.width / 2, 160});
        hint->setColor({237, 212, 136});
        addChild(hint, 1, 22);

        spinner_ = engine::LayerColor::create({90, 160, 220, 255}, 160, 160);
        // Positions now refer to the anchor, here the square's middle, so it is centred and turns
        // in place.
        spinner_->setIgnoreAnchorPointForPosition(false);
        spinner_->setAnchorPoint({0.5f, 0.5f});
        spinner_->setPosition({win.width / 2, win.height / 2 + 20});
        spinner_->setSkewX(15);
        addChild(spinner_, 1, 30);

        marker_ = engine::LayerColor::create({255, 255, 255, 200}, 24, 24);
        marker_->setIgnoreAnchorPointForPosition(false);
        marker_->setAnchorPoint({0.5f, 0.5f});
        marker_->setVisible(false);
        addChild(marker_, 2, 40);

        setTouchMode(TouchMode::OneByOne);
        setTouchEnabled(true);
        setKeypadEnabled(true);
        scheduleUpdate();
        return true;
    }

    // Scaling by dt keeps the speed independent of the frame rate: 45 degrees a second, a full
    // turn in 8 seconds.
    void update(float dt) override { spinner_->setRotation(spinner_->getRotation() + 45 * dt); }

    bool ccTouchBegan(engine::Touch* touch) override {
        marker_->setVisible(true);
        marker_->setPosition(touch->getLocation());
        return true;
    }
    void ccTouchMoved(engine::Touch* touch) override { marker_->setPosition(touch->getLocation()); }
    // The marker stays visible where the touch left it.
    void ccTouchEnded(engine::Touch*) override { marker_->setColor({237, 212, 136}); }
    void keyBackClicked() override { engine::Director::shared()->end(); }

private:
    // Not owned through these pointers: the layer's child list keeps both nodes alive.
    engine::LayerColor* spinner_ = nullptr;
    engine::LayerColor* marker_ = nullptr;
};

}  // namespace

engine::Scene* createDemoScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::createAutoreleased<DemoLayer>(), 0, 1);
    return scene;
}

}  // namespace host

/*
 * Builds a modal frame and closes it on a tap. initPopup stacks dim, panel and title, then
 * switches touches on; the two touch handlers claim the touch and remove the popup when it ends.
 */
#include "src/screens/town/screen_popup.h"

#include "engine/director/director.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "src/core/shared_constants.h"

bool ScreenPopup::initPopup(const std::string& title, int touchPriority) {
    if (!engine::Layer::init()) return false;
    const engine::Size window = engine::Director::shared()->getWinSize();
    addChild(engine::LayerColor::create({0, 0, 0, 160}, window.width, window.height), 0);
    engine::LayerColor* panel = engine::LayerColor::create({40, 34, 28, 240}, 600, 400);
    // Centres the 600 by 400 panel by its lower-left corner: a window 960 wide puts it at x 180.
    panel->setPosition({(window.width - 600) / 2, (window.height - 400) / 2});
    addChild(panel, 1);
    if (engine::LabelTTF* caption = engine::LabelTTF::create(title, sFontButton, 32)) {
        caption->setPosition({window.width / 2, window.height / 2 + 150});
        caption->setColor(sDefaultWordColor);
        addChild(caption, 2);
    }
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(touchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool ScreenPopup::ccTouchBegan(engine::Touch* touch) {
    (void)touch;
    // Claiming the touch is what brings ccTouchEnded later.
    return true;
}

void ScreenPopup::ccTouchEnded(engine::Touch* touch) {
    (void)touch;
    // Removal may free this popup, so nothing may use its members afterwards.
    removeFromParent(true);
}

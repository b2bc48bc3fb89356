/*
 * Routes button presses through one process-wide set of replaceable calls, which is built on the
 * first use of widgetLinks().
 */
#include "src/widgets/widget_links.h"

#include "src/core/game_tools_sound.h"

WidgetLinks& widgetLinks() {
    static WidgetLinks links;
    return links;
}

namespace widgets {

int pressFeedback(const std::string& effectFile, engine::Sprite* sprite, std::function<void()> callback,
                  engine::Point anchor, const std::string& sound) {
    if (widgetLinks().handleBtnCallBack) {
        return widgetLinks().handleBtnCallBack(effectFile, sprite, std::move(callback), anchor, sound);
    }
    // An empty std::function throws when called, so it is skipped; the sound comes after the
    // callback.
    if (callback) {
        callback();
    }
    if (!sound.empty()) {
        GameTools::playSysSoundEffect(sound);
    }
    return 0;
}

}  // namespace widgets

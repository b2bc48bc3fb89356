/*
 * Builds a clipping window with one text label in it and leaves an endless action on the label.
 * The window owns the label as its child, so the scrolling lasts as long as the window does.
 */
#include "src/screens/town/scrolling_tip.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/scene/layer.h"
#include "src/core/clip_layer.h"
#include "src/core/game_tools_rich_text.h"
#include "src/core/shared_constants.h"

namespace town {

ClipLayer* makeScrollingTip(const std::string& text, int width, int height, float secondsPerPass, engine::Point at,
                            int fontSize) {
    ClipLayer* window = ClipLayer::layerWithClipWidthHeight(width, height);
    if (!window) return nullptr;
    window->setPositionInPixels(at);
    // The panel form: its top-left corner at the origin, so it starts just below the window.
    engine::Layer* label = GameTools::createDiffColorWord(text, sFontNormal, fontSize, {0, 1}, width, false);
    // Without a label the caller still gets a valid, empty window.
    if (!label) return window;
    const float textHeight = label->getContentSizeInPixels().height;
    // Used for the first placing and for each jump back, so the passes begin alike.
    const engine::Point start{0, 0};
    label->setPositionInPixels(start);
    window->addChild(label);
    // A window 60 high with a text of 100 rises 160, which puts the text's lower edge at the
    // window's top. The duration is fixed, so longer texts move faster.
    const float rise = static_cast<float>(height) + textHeight;
    label->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(secondsPerPass, engine::Point{0, rise}), engine::Place::create(start))));
    return window;
}

}  // namespace town

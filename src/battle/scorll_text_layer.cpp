/*
 * Builds clipped windows in which a text climbs without end. The two factories differ only in how
 * they make the text node, from colour markup or as a single-colour label; both then pass it to
 * one helper that starts the motion and puts the node into a clip window. Sizes and positions come
 * in as pixels and are converted where the engine wants points.
 */
#include "src/battle/scorll_text_layer.h"

#include "engine/actions/actions.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "src/core/game_tools_rich_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/shared_constants.h"

namespace {

// Rises by the window's height and the text's, then starts again at the bottom, for ever.
ClipLayer* scrollingWindow(engine::Node* text, int width, int height, float duration, engine::Point position) {
    text->setAnchorPoint({0, 0.5f});
    text->setPositionInPixels({0, 0});
    // A window of 100 pixels and a text of 60 give a path of 160 pixels. The duration covers that
    // whole path, so a longer text moves faster. Place then returns the node to its start; without
    // it each MoveBy would carry on from the last end point.
    const float distance = static_cast<float>(height) + text->getContentSizeInPixels().height;
    text->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(duration, GameTools::RQ_POINT_PIXELS_TO_POINTS({0, distance})),
        engine::Place::create({0, 0}))));
    ClipLayer* window = ClipLayer::layerWithClipWidthHeight(width, height);
    if (!window) return nullptr;
    window->setAnchorPoint({0, 0});
    window->setPositionInPixels(position);
    window->addChild(text, 100, engine::Node::kNoTag);
    return window;
}

}  // namespace

ClipLayer* ScorllTextLayer::makeScorllDiffColorTextLayer(const char* text, int width, int, int height, float duration,
                                                         engine::Point position, int fontSize) {
    engine::Layer* words =
        GameTools::createDiffColorWord(text ? text : "", sFontNormal, fontSize, {0, 0}, width, false);
    // The helper uses its text node without a test, so a failed build must stop here.
    if (!words) return nullptr;
    return scrollingWindow(words, width, height, duration, position);
}

ClipLayer* ScorllTextLayer::makeScorllTextLayer(const char* text, int width, int, int height, float duration,
                                                engine::Point position, int fontSize, engine::Color3B colour) {
    engine::LabelTTF* label = engine::LabelTTF::create(
        text ? text : "", sFontNormal, static_cast<float>(fontSize),
        {GameTools::RQ_NUM_PIXELS_TO_POINTS(static_cast<float>(width)), 0}, engine::TextAlignment::Left);
    label->setColor(colour);
    return scrollingWindow(label, width, height, duration, position);
}

// The children go with the node; then the pictures nothing holds any more.
ScorllTextLayer::~ScorllTextLayer() { engine::TextureCache::getInstance().removeUnusedTextures(); }

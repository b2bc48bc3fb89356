#pragma once

// A small window of text that scrolls upward forever: the running notes of the town screens. The
// factories build a plain clip layer with the text inside it; the class only holds them.

#include <string>

#include "engine/base/geometry.h"
#include "src/core/clip_layer.h"

class ScorllTextLayer : public ClipLayer {
public:
    // The coloured text (colour markup) flowed into the width, rising through a window of width x
    // height pixels at the position (pixels) in duration seconds a pass, without end. The int
    // after the width is not used. Autoreleased.
    static ClipLayer* makeScorllDiffColorTextLayer(const char* text, int width, int unused, int height, float duration,
                                                   engine::Point position, int fontSize);
    // The same with one plain label in one colour.
    static ClipLayer* makeScorllTextLayer(const char* text, int width, int unused, int height, float duration,
                                          engine::Point position, int fontSize, engine::Color3B colour);
    ~ScorllTextLayer() override;
};

#pragma once

// RQInforWidget: a translucent coloured box of text lines, one centred label per line, stacked
// from the bottom up. A line is pieces separated by ";": every piece but the last may be an
// attribute "<key:value>" ("line": an empty spacer line; "labelColor": r,g,b; "labelSize": not
// used), and the second-to-last piece is the text.

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/layer_color.h"

class RQInforWidget : public engine::LayerColor {
public:
    // Not autoreleased: the caller holds the one reference. Null when the set-up fails.
    static RQInforWidget* inforWidgetWithWH(int width, int height);
    static RQInforWidget* inforWidgetWithColorWH(engine::Color4B color, int width, int height);
    bool initWithWH(int width, int height);
    // Sizes in pixels.
    bool initWithColorWH(engine::Color4B color, int width, int height);

    // Replaces every label by the lines, first line at the top.
    void setInformation(std::vector<std::string> lines);
    const std::vector<std::string>& getInformation() const { return lines_; }

    RQInforWidget() = default;
    ~RQInforWidget() override = default;

private:
    std::vector<std::string> lines_;
    int width_ = 0;
};

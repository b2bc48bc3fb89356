#pragma once

// What the core's display builders (the coloured text, the equipment panel) call of the widgets
// (src/widgets/). Filled by installWidgetLinks() (src/widgets/install_links.h). See links.h.

#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "src/core/links/stand_in.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

// One rich-text flow panel (RQLabelPanel) being filled. Widths, offsets and indents are pixels.
class LabelFlowPanel {
public:
    virtual ~LabelFlowPanel() = default;
    // The panel node itself (autoreleased until the caller adds it).
    virtual engine::Sprite* node() = 0;
    virtual void addLabelTTF(const std::string& text, int fontSize, engine::Color3B color, int indent, bool centred) = 0;
    virtual void addLabelTTF2(const std::string& text, int fontSize, engine::Color3B color, int indent, bool centred) = 0;
    // Line k of the text gets tag firstTag + k and counts as a link line (firstTag 0: plain text).
    virtual void addLabelTTFWithTag(const std::string& text, int fontSize, engine::Color3B color, int indent,
                                    int firstTag, bool centred) = 0;
    virtual void addLabelTTFWithLabel(engine::LabelTTF* label, int xOffset, int yOffset, bool centred) = 0;
    virtual void addSpriteWithSprite(engine::Sprite* sprite, int xOffset, int yOffset) = 0;
    virtual void addSpace(int pixels) = 0;
    virtual void addEnter() = 0;
    virtual void addLine() = 0;
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
};

struct WidgetLinks {
    // A new rich-text flow panel. Default null: texts that need a panel (a width, the equipment
    // panel) build nothing.
    std::unique_ptr<LabelFlowPanel> (*createLabelPanel)(int maxWidth, int rowSpace) = StandIn<"WidgetLinks.createLabelPanel">{};
    // RQNoticePanel::getHMnumber and setAddress. Defaults: counts stay 0, addresses are dropped.
    int (*linkCount)(int series) = StandIn<"WidgetLinks.linkCount">{};
    void (*setLinkAddress)(const std::string& address, int tag) = StandIn<"WidgetLinks.setLinkAddress">{};
};

WidgetLinks& widgetLinks();

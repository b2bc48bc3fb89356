/*
 * Connects the core's WidgetLinks table to the real widgets, so code that knows only the
 * LabelFlowPanel interface can still build a rich-text panel. The install function stores three
 * lambdas in the table and then installs the damaged-data box. No panel exists at that point; one
 * is made on each call of createLabelPanel, and its adapter passes the calls on with their
 * arguments unchanged.
 */
#include "src/widgets/install_links.h"

#include <memory>

#include "src/core/links/widget_links.h"
#include "src/widgets/damaged_data_box.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/notice_panel.h"

namespace {

// An RQLabelPanel behind the core's flow-panel interface. The panel is autoreleased by its
// constructor; the adapter keeps it alive until the builder has handed it on.
class LabelPanelFlow : public LabelFlowPanel {
public:
    LabelPanelFlow(int maxWidth, int rowSpace) : panel_(new RQLabelPanel(maxWidth, rowSpace)) {}
    // The pointer carries no reference of its own. To outlive the adapter, the node has to be
    // added to a parent or retained first.
    engine::Sprite* node() override { return panel_.get(); }
    void addLabelTTF(const std::string& text, int fontSize, engine::Color3B color, int offsetY, bool centred) override {
        panel_->addLabelTTF(text, fontSize, color, offsetY, centred);
    }
    void addLabelTTF2(const std::string& text, int fontSize, engine::Color3B color, int offsetY, bool centred) override {
        panel_->addLabelTTF2(text, fontSize, color, offsetY, centred);
    }
    // The first wrapped line gets firstTag, the next one firstTag + 1, and so on. With firstTag 0
    // the text is laid out without becoming a link.
    void addLabelTTFWithTag(const std::string& text, int fontSize, engine::Color3B color, int offsetY, int firstTag,
                            bool centred) override {
        panel_->addLabelTTFWithTag(text, fontSize, color, offsetY, firstTag, centred);
    }
    void addLabelTTFWithLabel(engine::LabelTTF* label, int gap, int offsetY, bool centred) override {
        panel_->addLabelTTFWithLabel(label, gap, offsetY, centred);
    }
    void addSpriteWithSprite(engine::Sprite* sprite, int gap, int offsetY) override {
        panel_->addSpriteWithSprite(sprite, gap, offsetY);
    }
    void addSpace(int pixels) override { panel_->addSpace(pixels); }
    void addEnter() override { panel_->addEnter(); }
    void addLine() override { panel_->addLine(); }
    int getWidth() const override { return panel_->getWidth(); }
    int getHeight() const override { return panel_->getHeight(); }

private:
    engine::RefPtr<RQLabelPanel> panel_;
};

}  // namespace

void installWidgetLinks() {
    WidgetLinks& links = widgetLinks();
    links.createLabelPanel = [](int maxWidth, int rowSpace) -> std::unique_ptr<LabelFlowPanel> {
        return std::make_unique<LabelPanelFlow>(maxWidth, rowSpace);
    };
    links.linkCount = [](int series) { return RQNoticePanel::getHMnumber(series); };
    links.setLinkAddress = [](const std::string& address, int tag) { RQNoticePanel::setAddress(address.c_str(), tag); };
    DamagedDataBox::install();
}

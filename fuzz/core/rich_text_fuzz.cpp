// Coloured rich text read from bytes (server notices reach it) in both forms: a row of labels and
// the flowing panel, through a panel that only counts link lines.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/director/gl_view.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/core/links/links.h"
#include "src/core/game_tools_rich_text.h"

namespace {

// Feeds each input to createDiffColorWord three times, with a width of 0, then of 300 with the
// last flag off and on. The hooks set by bootOnce connect the game code to this harness:
// CountingPanel notes link tags in linkCounts, and the linkCount hook reads them back.
std::map<int, int> linkCounts;

class CountingPanel : public LabelFlowPanel {
public:
    CountingPanel() : node_(engine::Sprite::create()) {}
    engine::Sprite* node() override { return node_; }
    void addLabelTTF(const std::string&, int, engine::Color3B, int, bool) override {}
    void addLabelTTF2(const std::string&, int, engine::Color3B, int, bool) override {}
    void addLabelTTFWithTag(const std::string&, int, engine::Color3B, int, int firstTag, bool) override {
        // Tag 0 marks text without a link. Tag 1000 counts under series 1000, while 999 or 1
        // counts under 900.
        if (firstTag != 0) ++linkCounts[firstTag > 999 ? 1000 : 900];
    }
    void addLabelTTFWithLabel(engine::LabelTTF*, int, int, bool) override {}
    void addSpriteWithSprite(engine::Sprite*, int, int) override {}
    void addSpace(int) override {}
    void addEnter() override {}
    void addLine() override {}
    int getWidth() const override { return 300; }
    int getHeight() const override { return 0; }

private:
    // Not retained, so something else must keep the sprite alive while the panel is used.
    engine::Sprite* node_;
};

void bootOnce() {
    static bool booted = false;
    if (booted) return;
    // The view and the hooks live in shared objects that outlast one input, so later inputs reuse
    // them.
    booted = true;
    auto view = std::make_unique<engine::GLView>();
    view->setFrameSize({960, 640});
    view->setDesignResolutionSize({960, 640}, engine::GLView::ResolutionPolicy::ExactFit);
    engine::Director::shared()->setGLView(std::move(view));
    widgetLinks().createLabelPanel = [](int, int) -> std::unique_ptr<LabelFlowPanel> { return std::make_unique<CountingPanel>(); };
    widgetLinks().linkCount = [](int series) { return linkCounts[series]; };
    widgetLinks().setLinkAddress = [](const std::string&, int) {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bootOnce();
    if (size > 4096) return 0;  // label layout cost grows with the text, not the parser's
    // Counts from an earlier input would make a run depend on its order. The three calls below
    // share one tally.
    linkCounts.clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Autoreleased objects from the three calls go at the pop instead of piling up over many
    // inputs.
    engine::AutoreleasePool::push();
    GameTools::createDiffColorWord(text, "Helvetica", 12, {0.5f, 0.5f}, 0, false);
    GameTools::createDiffColorWord(text, "Helvetica", 12, {0, 0}, 300, false);
    GameTools::createDiffColorWord(text, "Helvetica", 12, {0, 0}, 300, true);
    engine::AutoreleasePool::pop();
    return 0;
}

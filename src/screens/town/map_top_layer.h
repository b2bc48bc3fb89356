#pragma once

// MapTopLayer: the top-list popup over the main map, a thin frame around the arena's ranking tab.
// It builds the frame and a close button, creates the tab with itself as host and hands it every
// tap on its touch rectangles. The lists, their requests and rows are the tab's. The dim over the
// main map is the popup's own: the arena builds the same script as a page of its own, undimmed.
//
// The tab is made through rankTabFactory, which starts at the arena's rank tab; a test may put
// another there, and an empty one leaves the popup a frame with nothing in it.

#include <functional>
#include <memory>

#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"

// What the popup needs of a ranking tab.
class TopListTab {
public:
    virtual ~TopListTab() = default;
    virtual void init() = 0;
    virtual void onEnter() = 0;
    virtual void handle_touch(int tag) = 0;
};

class MapTopLayer : public engine::Layer {
public:
    static constexpr int kCloseTag = 201;
    static constexpr int kDimTag = 202;
    using TabFactory = std::function<std::unique_ptr<TopListTab>(engine::Layer* host)>;
    static TabFactory rankTabFactory;
    static std::unique_ptr<TopListTab> arenaRankTab(engine::Layer* host);

    static MapTopLayer* node();

    bool init() override;
    void setFatherNode(engine::Node* node) { fatherNode = node; }
    void handleTouchSpritePool(engine::Point point);
    void handleBack();
    void run(float dt);

    TopListTab* getRankTab() const { return rankTab.get(); }
    const TouchRectList& getTouchRects() const { return touchRects; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;

    MapTopLayer() = default;
    ~MapTopLayer() override;

private:
    float elapsedTime = 0;
    std::unique_ptr<TopListTab> rankTab;
    TouchRectList touchRects;
    engine::Node* fatherNode = nullptr;
};

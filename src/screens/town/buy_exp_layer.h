#pragma once

// BuyExpLayer: the experience packs over the diamond shop. Three packs of experience for
// diamonds, each once a day and refused at level 70; a bought pack may level the hero up at once.
//
// Node paths from the layer: "0,6,2", "0,7,2", "0,8,2" the pack buttons, "0,10,0" and "0,10,4"
// close; children 1906 to 1908 the experience labels, 1000 and 1001 the money labels.

#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"

class BuyExpLayer : public engine::Layer {
public:
    static constexpr int kHeroFrameTag = 1234;
    static constexpr int kLevelUpTag = 50000;
    static constexpr int kPrices[3] = {100, 300, 500};

    static BuyExpLayer* node();
    static int GetAddExp(int pack, int level);
    static int GetMonNum(int pack, int level);

    bool init() override;
    void setFatherNode(engine::Node* node) { fatherNode_ = node; }
    void refreashHeadInfo();
    void RefreshExpNum();
    void RefreshMonNum();
    void HandleBuyExp1() { buyPack(0); }
    void HandleBuyExp2() { buyPack(1); }
    void HandleBuyExp3() { buyPack(2); }
    void handleBack();

    const TouchRectList& getTouchRects() const { return touchRects_; }

    void keyBackClicked() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    BuyExpLayer() = default;
    ~BuyExpLayer() override;

private:
    void InitBuyExpScene();
    std::string description(int pack, int level) const;
    void buyPack(int pack);
    void refuse(const char* wordFile, const char* key, int buttonMode, int height, bool backOnConfirm);

    TouchRectList touchRects_;
    engine::Node* fatherNode_ = nullptr;
    engine::Node* root_ = nullptr;  // the script's child 0
};

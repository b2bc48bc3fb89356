#pragma once

// ScrollLayer: a clipped view that stacks nodes of any height from the top down, lets the player
// drag the stack, shows a thin translucent scroll bar and keeps the sub-node a tap chose last.
// Sub-nodes are children of the content layer tagged by their index (0, 1, 2, ...). Lengths are
// pixels of the design.

#include <functional>

#include "engine/base/bind_member.h"
#include "engine/base/geometry.h"
#include "src/core/clip_layer.h"

namespace engine {
class LayerColor;
}

class ScrollLayer : public ClipLayer {
public:
    using ChoosedCallback = std::function<void()>;
    // Called during a tap with the chosen sub-node and the touch; it does its own hit test.
    using TouchCallback = std::function<void(engine::Node*, void*)>;

    // Autoreleased; null when the set-up fails.
    static ScrollLayer* layerWithWidthAndHeight(int width, int height);
    virtual bool initScrollLayer();

    // Appends at the bottom of the stack.
    void addSubNode(engine::Node* node);
    // Puts the node at the place of the sub-node with that index and moves every other one down by
    // its own height; the node gets the highest index. A missing index appends.
    void insertSubNode(engine::Node* node, int index);
    // The index must exist for these two.
    void setSubNode(engine::Node* node, int index);
    void removeSubNodeByIndex(int index);
    void removeSubNode(engine::Node* node);
    engine::Node* getSubNodeByIndex(int index) const;
    engine::Node* getScrollLayer() const { return content_; }
    // Where the next appended sub-node's top-left corner goes (pixels).
    void setChildPos(engine::Point pixels) { nextPosition_ = pixels; }
    // The touch is not used.
    void setChoosedSubNodeIndex(int index, void* touch);
    int getChoosedSubNodeIndex() const { return chosenIndex_; }
    int getPreChoosedSubNodeIndex() const { return previousChosenIndex_; }
    void setChoosedCallBack(engine::Ref* target, ChoosedCallback callback);
    template <class T>
    void setChoosedCallBack(T* target, void (T::*callback)()) {
        setChoosedCallBack(target, ChoosedCallback(engine::bindMember(target, callback)));
    }
    // The data and node arguments are not used.
    void setChooesdTouchCallBack(engine::Ref* target, TouchCallback callback, void* data = nullptr,
                                 engine::Node* node = nullptr);
    // Scrolls the content to the point's y (pixels), kept within the stack.
    void setScrollLayerPos(engine::Point pixels);
    void setScrollLayerPosByIndex(int index);
    // A GL point less the content layer's origin in world space.
    engine::Point convertToSelf(engine::Point glPoint) const;
    void setScrollBarHeight();
    int getTotalHeight() const { return totalHeight_; }
    engine::Node* getScrollBar() const;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    ScrollLayer() = default;
    ~ScrollLayer() override;

private:
    int subNodeCount() const;
    void moveContentTo(float y);

    int gap_ = 5;
    engine::Point nextPosition_;
    int previousChosenIndex_ = -1;
    int chosenIndex_ = -1;
    int totalHeight_ = 0;
    engine::Node* content_ = nullptr;
    engine::LayerColor* scrollBar_ = nullptr;
    bool isMoved_ = false;
    engine::Point touchDownContentPosition_;
    engine::Ref* choosedTarget_ = nullptr;
    ChoosedCallback choosedCallback_;
    engine::Ref* touchTarget_ = nullptr;
    TouchCallback touchCallback_;
};

#pragma once

// Two small popups of the main map that no entry opens: a friend panel (its script and a close
// button) and a fixed notice page of one title and five lines. The notice the player sees is the
// hub's own.

#include <functional>

#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"

class MapFriendLayer : public engine::Layer {
public:
    static MapFriendLayer* node();

    bool init() override;
    void setFatherNode(engine::Node* node) { fatherNode = node; }
    void handleBack();
    void handleTouchSpritePool(engine::Point point);
    void run(float dt);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    MapFriendLayer() = default;
    ~MapFriendLayer() override;

private:
    float elapsedTime = 0;
    TouchRectList touchRects;
    engine::Node* fatherNode = nullptr;
};

class MapNoticeLayer : public engine::Layer {
public:
    static MapNoticeLayer* node();

    bool init() override;
    void setFatherNode(engine::Node* node) { fatherNode = node; }
    void setCloseCallback(engine::Ref* target, std::function<void()> callback);
    void handleBack();
    void handleTouchSpritePool(engine::Point point);
    void run(float dt);
    float getElapsedTime() const { return elapsedTime; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    MapNoticeLayer() = default;
    ~MapNoticeLayer() override;

private:
    engine::Ref* closeTarget = nullptr;
    std::function<void()> closeSelector;
    float elapsedTime = 0;
    TouchRectList touchRects;
    engine::Node* fatherNode = nullptr;
};

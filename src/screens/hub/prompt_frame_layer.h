#pragma once

// PromptFrameLayer: the modal frame before a map level or the arena is entered. It names the
// level, describes it, states the grade and stamina it asks, offers its boards and confirms.

#include <string>

#include "src/screens/hub/hub_touch_layer.h"

namespace engine {
class Sprite;
}

class MainMapLayer;

class PromptFrameLayer : public HubTouchLayer {
public:
    static constexpr int kArenaTag = 13;

    // The map level of a frame kind (touch tag); -1 for the arena and unknown kinds.
    static int levelOfTag(int tag);
    // The frame's size in pixels for the kind and the current iLanguage.
    static engine::Size frameSize(int tag);
    static int staminaCost(int level);

    bool init() override;
    void createFrame(MainMapLayer* hub, int tag);
    void createWordByTag(int tag);
    engine::Node* createPromptFrame(const std::string& title, const std::string& text, const std::string& buttonWord,
                                    int width, int height, int level);
    engine::Sprite* createSmallLevel(int level, int smallLevel);
    engine::Sprite* createLevelNum(int level, int smallLevel, bool open);
    void handleChooseLevel(int smallLevel);
    void handleConfirm();
    void handleBack();
    int handleTouchSpritePool(engine::Point point, bool ended);

    int getFrameTag() const { return frameTag; }
    const TouchRectList& getTouchRects() const { return touchRects; }

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;

private:
    bool mayEnter() const;
    void setConfirmLabel();

    TouchRectList touchRects;
    MainMapLayer* mainMapLayer = nullptr;
    int frameTag = -1;
};

#pragma once

// MapRewardHouseLayer: the reward house over the main map. Free rewards on four pages: the
// five-day login streak, the daily task reward, the daily rank reward and the one-time gold of
// hero levels 10 to 70, whose row slides sideways and snaps. Each collected reward is recorded
// in the save's "pickList".

#include <array>

#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"
#include "src/screens/town/reward_house_entries.h"

namespace engine {
class LabelTTF;
class Sprite;
class Texture2D;
}  // namespace engine

class MapRewardHouseLayer : public engine::Layer {
public:
    static constexpr int kPageTags[4] = {9, 10, 11, 12};
    static constexpr int kClipTag = 13;

    static MapRewardHouseLayer* node();

    bool init() override;
    void setFatherNode(engine::Node* node) { fatherNode = node; }
    void setPage(int page);
    void handlePick(engine::Node* node, void* data);
    void setVisible();
    void levelRewardPageAddPoint(engine::Point delta);
    void levelRewardPageMoveBy(engine::Point delta);
    void levelRewardPageMoveByOver();
    int checkLevelRewardPage_adjustPosition();
    void handleTouchSpritePool(engine::Point point);
    void handleBack();
    void run(float dt);

    int getCurPage() const { return curPage; }
    int getTodayIndex() const { return todayIndex; }
    const reward_house::Entries& getEntries() const { return entries; }
    bool getIsLevelMoving() const { return isLevelMoving; }
    const TouchRectList& getTouchRects() const { return touchRects; }
    engine::Sprite* getTodayLight() const { return todayLight; }
    engine::LabelTTF* getLevelLabel(int i) const { return levelLabels[std::size_t(i)]; }
    engine::Sprite* getTabSprite(int k) const { return tabSprites[std::size_t(k)]; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;

    MapRewardHouseLayer() = default;
    ~MapRewardHouseLayer() override;

private:
    void buildTabs(engine::Node* tabBar, engine::Point origin);
    void buildEntries(engine::Point origin, float levelStart);
    void buildTexts(engine::Point origin, int grade);
    // The row's frames, buttons and labels, which slide together.
    std::array<engine::Node*, 24> levelRow() const;

    float elapsedTime = 0;
    TouchRectList touchRects;
    TouchRectList scriptRects;
    engine::Node* fatherNode = nullptr;
    int curPage = 0;
    int todayIndex = -1;
    std::array<engine::Sprite*, 4> tabSprites{};
    std::array<engine::LabelTTF*, 4> tabLabels{};
    std::array<engine::LabelTTF*, 5> dayLabels{};
    std::array<engine::LabelTTF*, 8> levelLabels{};
    std::array<engine::Sprite*, 15> rewardFrames{};
    std::array<engine::Sprite*, 15> tickSprites{};
    std::array<engine::Sprite*, 15> pickButtons{};
    engine::Sprite* todayLight = nullptr;
    engine::Texture2D* frameGrayTexture = nullptr;
    engine::Texture2D* frameTexture = nullptr;
    reward_house::Entries entries;
    std::array<engine::Sprite*, 2> levelArrows{};
    engine::Rect levelClipRect;
    bool isLevelMoving = false;
    engine::Point touchLast;
};

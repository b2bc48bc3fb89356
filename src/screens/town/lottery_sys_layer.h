#pragma once

// LotterySysLayer: the lottery popup. Five face-down cards drop onto a frame; the player opens one,
// all five turn over, and a second press on the opened card takes its prize: gold (type 0),
// diamonds (1), a mercenary (3), a tool (4), equipment from a small or big box (5, 6) or an
// attribute boost for the hero's team (7, the try-again lottery, which can be dealt again for
// 20, 40, 60 ... diamonds and ends with its start button).
//
// Node paths inside the bottom frame (the container's child 100): "0," + (card + 1) + "," + k with
// k 0 the button, 1 the card back, 2 a spare face, 3 the glow, 4 the face.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"
#include "src/core/utility_nodes.h"
#include "src/model/equipment.h"
#include "src/screens/tower/end_callback.h"

namespace engine {
class Sprite;
}

class LotterySysLayer : public engine::Layer {
public:
    static constexpr int kTag = 6;
    static constexpr int kContainerTag = 6;
    static constexpr int kFrameTag = 100;
    static constexpr int kFirstCardTouchTag = 100;
    static constexpr int kResetTouchTag = 205;
    static constexpr int kStartTouchTag = 206;
    static constexpr int kShopTouchTag = 207;
    static constexpr int kBoxZ = 1000;

    // new, init, autorelease; null when init fails.
    static LotterySysLayer* node();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;

    void setFatherNode(engine::Node* node) { fatherNode_ = node; }
    void setEndSelectorHandler(engine::Ref* target, std::function<void()> callback);
    template <class T>
    void setEndSelectorHandler(T* target, void (T::*callback)()) {
        setEndSelectorHandler(target, bindEndCallBack(target, callback));
    }
    // Builds the screen; the first argument is not used.
    void createLotteryUI(bool unused, int type, bool notify, bool mapLevel);
    // Replaces the entry list; entries of fewer than three numbers are left out (logged).
    void decodeLotteryData(const std::vector<std::string>& entries);

    // A press on card i's button: open it, or take the prize once it is open.
    void pressCard(int card);
    void openChooseItem(int card);
    void getChoosedItem();
    void handleGetItem();
    void handleResetLottery();
    void handleStartFight();
    void handleCharge();
    void removeLotteryUI();

    int getType() const { return type_; }
    int getChosenCard() const { return chosen_; }
    int getCardValue(int card) const { return values_[static_cast<std::size_t>(card)]; }
    RQEquipment* getCardEquipment(int card) const { return pieces_[static_cast<std::size_t>(card)].get(); }
    int getBoostAmount(int card) const { return boostAmounts_[static_cast<std::size_t>(card)]; }
    int getResetCount() const { return resetCount_; }
    bool isStartEnabled() const { return startEnabled_; }
    const std::vector<LotteryData>& getEntries() const { return entries_; }
    const TouchRectList& getTouchRects() const { return touchRects_; }
    engine::Node* getContainer() const { return container_; }
    // Kind 7's two buttons; null in the other kinds.
    engine::Sprite* getResetButton() const { return resetButton_; }
    engine::Sprite* getStartButton() const { return startButton_; }

    LotterySysLayer() = default;
    ~LotterySysLayer() override = default;

private:
    void run(float dt);
    engine::Node* cardNode(int card, int part) const;
    void dealBoostEntries();
    // Draws for one card by the type: a weighted draw, or a box piece (the value is the index).
    void drawCard(int card);
    RQEquipment* createRandomEquip(int quality, int card);
    void fillOtherCards();
    void fillMoney();
    void fillBox(int topQuality, int plainQuality);
    void showChooseItem(int card);
    void showAllItem();
    void createItem(engine::Node* face, int card);
    void getLotteryAtt();
    void showInfoBox(const char* key);
    void handleResetLotteryConfirm();
    void playBoxDownSoundEffect();

    TouchRectList touchRects_;
    engine::Node* fatherNode_ = nullptr;
    engine::Node* container_ = nullptr;
    engine::Node* frame_ = nullptr;
    engine::Sprite* resetButton_ = nullptr;
    engine::Sprite* startButton_ = nullptr;
    engine::Ref* endTarget_ = nullptr;
    std::function<void()> endCallback_;
    int type_ = 0;
    bool notify_ = false;
    bool mapLevel_ = false;
    bool opened_ = false;
    bool resetEnabled_ = false;
    bool startEnabled_ = false;
    int resetCount_ = 0;
    int chosen_ = -1;
    std::vector<LotteryData> entries_;
    std::vector<int> values_ = std::vector<int>(5, -1);
    std::vector<engine::RefPtr<RQEquipment>> pieces_ = std::vector<engine::RefPtr<RQEquipment>>(5);
    std::vector<int> professions_ = std::vector<int>(5, -1);
    std::vector<int> sexes_ = std::vector<int>(5, -1);
    std::vector<int> boostAmounts_ = std::vector<int>(5, -1);
};

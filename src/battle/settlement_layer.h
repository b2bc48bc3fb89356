#pragma once

// The base of every fight result popup: the win or lost frame with its sound, the confirm and
// replay buttons, the press areas, and four actions: back (the subclass's way on), try again after
// a lost fight (20 diamonds, the attribute lottery, then the same fight once more), replay of the
// fight just shown, and the diamond shop when diamonds are short. Subclasses draw the middle
// (createDetailUI) and say where the game goes next (enterNextScenen). Positions are window pixels
// around a 464 x 540 frame at the window's centre.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine
class BattleLayer;
class RQEnemy;

class SettlementLayer : public engine::Layer {
public:
    static constexpr int kTryAgainPrice = 20;
    // Touch rectangle tags.
    static constexpr int kConfirmRect = 0;
    static constexpr int kTryAgainRect = 1;
    static constexpr int kReplayRect = 3;
    static constexpr int kShareRect = 55;
    // Node tags.
    static constexpr int kReplayButtonTag = 0;
    static constexpr int kConfirmButtonTag = 1;
    static constexpr int kTryAgainButtonTag = 2;
    static constexpr int kLotteryTag = 6;
    static constexpr int kChargeTag = 50;
    static constexpr int kConfirmBoxTag = 10086;

    ~SettlementLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch*) override {}
    void ccTouchEnded(engine::Touch*) override {}
    void keyBackClicked() override;

    // Builds the popup; once, after init, setFightEnemy and being added to a parent.
    void createUI(bool win);
    void setFightEnemy(const std::vector<RQEnemy*>& enemies, BattleLayer* battle);
    void setFatherNode(engine::Node* node) { fatherNode_ = node; }
    // A label at the point (pixels), anchored at its centre or at its lower left.
    engine::LabelTTF* addWord(const std::string& text, engine::Point pixels, engine::Color3B colour, int fontSize,
                              bool centred);
    // Leaves the confirm button alone, centred.
    void ResetButton();
    // 1 when a rectangle with tag 0, 1 or 3 took the press.
    int handleTouchSpritePool(engine::Point point);

    // Leaves the parent, then the way on (continueAfterResult).
    virtual void handleBack();
    virtual void enterNextScenen() = 0;
    // y: the baseline of the figures, half the window height + 20 pixels.
    virtual void createDetailUI(int y) = 0;

    // The way on of a screen that is never shown (the battle's close button after a replay): the
    // same as its confirm, a pending level-up included.
    void continueWithoutShowing(bool win);

    void hadleTryAgain();
    void handleTryAgainFight();
    void handleCharge();
    void hadleRePlay();
    void hadleShare();
    void hadleShareCallBack(void* node);

    bool getWin() const { return win_; }
    const std::string& getLossTipKey() const { return lossTipKey_; }
    const TouchRectList& getTouchRects() const { return touchRects_; }
    BattleLayer* getBattleLayer() const { return battleLayer_; }
    const std::vector<RQEnemy*>& getFightEnemies() const { return fightEnemies_; }

protected:
    SettlementLayer(std::string winKey, std::string lossKey);

    // After a win, one pending level-up of the hero opens its panel on the parent (the battle
    // layer); otherwise enterNextScenen. The board's panel changes the scene itself; the tower's
    // ends on the tower map.
    virtual void continueAfterResult(engine::Node* parent);
    // After a win, one pending level-up of the hero opens its panel on the parent; false when
    // none is due (or there is no parent). The panel's end callback, when given, is bound to the
    // parent, which outlives every panel of the chain (this screen does not).
    bool showPendingLevelUp(engine::Node* parent, bool changeScene, std::function<void()> onChainEnd);
    // The win layout shared by the board and tower results: lines, the experience and gold badges
    // and three drop slots (returned, top first).
    std::vector<engine::Sprite*> drawWinLayout();
    // The dark plate of drop slot k (top first) moved up or down so that the name drawn on it
    // stands in its middle, whatever the name's font puts above and below its letters.
    void centreNamePlateOn(std::size_t slot, const engine::LabelTTF& name);
    // A loss text: word.plist's word of the key, red, in a 344 pixel box, centred at the point.
    engine::LabelTTF* addLossText(const std::string& key, engine::Point pixels, int tag);
    // The gold and experience figures at the baseline y, each narrowed to fit its badge.
    void addFigures(int gold, int experience, int y);
    engine::Sprite* addPicture(const std::string& file, engine::Point pixels, int z = 0);
    // One half of the "+" picture (the plus on the left, the minus on the right), its lower left
    // corner at the point.
    engine::Sprite* addSign(engine::Point pixels, bool minus);
    // The gold coin of the diamond sheet, anchored near its foot at the point.
    engine::Sprite* addCoin(engine::Point pixels, float scale);

    engine::LabelTTF* firstLabel_ = nullptr;
    engine::LabelTTF* secondLabel_ = nullptr;
    engine::Sprite* replayButton_ = nullptr;
    engine::Node* tryAgainButton_ = nullptr;
    engine::Node* confirmButton_ = nullptr;
    TouchRectList touchRects_;
    engine::Node* fatherNode_ = nullptr;     // not retained; nothing reads it
    std::vector<RQEnemy*> fightEnemies_;     // not retained: the battle owns them
    BattleLayer* battleLayer_ = nullptr;     // not retained
    bool win_ = false;
    std::vector<engine::Sprite*> namePlates_;  // held as children, one per drop slot, top first
    float badgeWidth_ = 0;  // pixels, the win layout's experience and gold badges as shown; 0 before it
    std::string winKey_;
    std::string lossKey_;
    std::string lossTipKey_;
};

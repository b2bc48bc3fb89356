#pragma once

// MapForgeLayer: the forge. The player picks a worn or stored piece and reinforces it (one upgrade
// level, with a chance falling with the level), resets its random attributes, blesses it (every
// random attribute to its maximum) or splits it (destroys a stored piece for part of the scrolls
// spent on it). Each operation is paid with a scroll when the hero holds one, else with diamonds.
//
// Node paths from the forge: 12 the list page (12/0/117, 116, 118, 146 the reinforce, reset, bless
// and split buttons), 123 the list, 21 the operation page (21/0/20 cost, 21/0/32 effects, 21/0/37
// title, 21/0/38 continue, 21/0/57 and 21/0/58 the split sides), 111 its companion, 10000 and
// 10001 the before and after panels.

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"
#include "src/model/attribute_value.h"
#include "src/screens/town/forge_tables.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class RQEquipment;
class RQHero;
class RQListWidget;
class TeachLayer;

class MapForgeLayer : public engine::Layer {
public:
    static constexpr int kListTag = 123;
    static constexpr int kListPageTag = 12;
    static constexpr int kOperationPageTag = 21;
    static constexpr int kCompanionTag = 111;
    static constexpr int kBeforePanelTag = 10000;
    static constexpr int kAfterPanelTag = 10001;
    static constexpr int kBlessDialogTag = 361013;
    static constexpr int kBoxZ = 20000;
    static constexpr int kTeachZ = 9000;

    // new, init, autorelease; null when init fails.
    static MapForgeLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;

    void setFatherNode(engine::Node* node) { fatherNode_ = node; }

    // The list-page tabs and the operation page's buttons (what their touches run).
    void pressReinforce();
    void pressReset();
    void pressBless();
    void pressSplit();
    void handleReinforce(bool ask);
    void handleReset(bool ask);
    void handleBless();
    void useDiaInReinforce(engine::Node* box, void* price);
    void handleContinue();
    void handleBackToMain();
    void handleBack();
    void gotoShop();
    void DoSplit();
    void handleSplitHelp();
    // The end of the hammer strike's result: the effect no longer runs.
    void forgeOver();

    int getMode() const { return mode_; }
    bool isEffectRunning() const { return effectRunning_; }
    bool isPaidWithDiamonds() const { return paidWithDiamonds_; }
    bool getSplitDone() const { return splitDone_; }
    int getSplitYield(int which) const { return which == 0 ? splitYield1_ : splitYield2_; }
    RQEquipment* getCurrentEquipment() const { return currentEquipment_; }
    RQListWidget* getList() const { return list_; }
    // Where the tutorial step of the script points, in GL points (empty: nowhere on this screen).
    engine::Rect teachHole(const std::string& script) const;
    engine::LabelTTF* getChanceLabel() const { return chanceLabel_; }
    const TouchRectList& getTouchRects() const { return touchRects_; }

    MapForgeLayer() = default;
    ~MapForgeLayer() override;

private:
    // Building and the list.
    void run(float dt);
    void refresh();
    void buildEffectNodes();
    bool takeSelectedEquipment();
    void handleTouchSpritePool(engine::Point point, bool ended);
    void showOneButtonBox(const char* key, bool backToList);
    void CreateDesDialog(const char* titleKey, const char* textKey, int price, void (MapForgeLayer::*confirm)());
    engine::Node* node(const char* path);

    // The operation (forge_operations.cpp).
    void payWithScrollOrAsk(forge::Mode mode, int scrollItem, int price, const char* askKey, bool ask);
    void ChangeLayer(int type);
    void UpdateData(RQEquipment* equipment);
    void RunEffects();
    void PlayEffcetSound();
    // What a reinforce panel shows of a piece.
    struct PieceState {
        int upgradeLevel = 0;
        int upgradeBonus = 0;
        int equipmentType = 0;
    };
    static PieceState stateOf(const RQEquipment& piece);
    void DrawReinforce(const PieceState& piece, int tag, int x);
    void DrawInfo(const std::vector<AttributeValue>& before, const std::vector<AttributeValue>& after, int count);
    void DrawText(const char* key);
    void showCost(int costItem);
    void blinkAfterPanel();

    // The split page (forge_split.cpp).
    void handleSplit();
    void DrawSplit();
    void DrawSplitR();
    void CreateItemLayer(engine::Node* layer, const char* icon, const char* name);
    void showSplitResult();
    void resetSplitPage();

    // The tutorial (forge_teach.cpp).
    void startTeach();
    TeachLayer* showTeach(const char* script, void (MapForgeLayer::*next)());
    // A step at a button: it ends as the player presses the button, and the press goes on to it.
    // Unread, nobody is shown the button, and its end presses it for the player.
    void showButtonTeach(const char* script, void (MapForgeLayer::*press)());
    void handleTeachOneOperateOver();
    void handleTeachReforePoint();
    void handleReforgeRepeatTeach();
    void handleReinforceForTeach();
    void handleBeginResetTeach();
    void handleBeginResetTeachReward();
    void handleBeginResetTeach2();
    void handleBeginResetTeach3();
    void handleAfterResetTeachReward();
    void handleCompleteForgeTeach();

    engine::Node* fatherNode_ = nullptr;
    RQHero* hero_ = nullptr;
    int16_t mode_ = forge::kList;
    RQEquipment* currentEquipment_ = nullptr;  // the hero's; not owned
    bool equipmentChosen_ = false;
    bool paidWithDiamonds_ = false;
    bool effectRunning_ = false;
    bool reinforceSucceeded_ = false;
    bool listTouchOff_ = false;
    bool teachBackLock_ = false;
    bool teachFailNext_ = false;
    bool splitDone_ = false;
    int splitYield1_ = 0;
    int splitYield2_ = 0;
    std::vector<AttributeValue> before_;
    std::vector<AttributeValue> after_;
    PieceState beforeState_;
    std::string splitPieceImage_;  // the split piece's picture, greyed on the result
    engine::Point offset_;
    RQListWidget* list_ = nullptr;
    engine::Sprite* table_ = nullptr;
    engine::Sprite* hammer_ = nullptr;
    engine::Sprite* arrow_ = nullptr;
    engine::Sprite* spark_ = nullptr;
    engine::LabelTTF* chanceLabel_ = nullptr;
    TouchRectList touchRects_;
};

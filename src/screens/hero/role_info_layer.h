#pragma once

// RoleInfoLayer: the hero information screen, one shared instance at a time, with three tabs
// built from UI scripts: status (portrait, values, six worn slots and a bag of wearable pieces),
// equipment (the whole bag with a type filter, the storage count, items, sell-all) and team (the
// mercenaries and the two team slots). Equip, unequip and team changes live in the hero until the
// close marks it changed; sales save at once through the gold credit.

#include <array>
#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"
#include "src/model/role.h"
#include "src/screens/tower/teach_layer.h"
#include "src/widgets/hero_screen.h"

namespace engine {
class LabelTTF;
class Ref;
class Sprite;
class Touch;
}  // namespace engine
namespace RQNet {
class NetAgent;
}
class RQEquipment;
class RQHero;
class RQListWidget;
class RQListItem;
class RQMercenaryListItem;

class RoleInfoLayer : public engine::Layer, public HeroScreen {
public:
    static constexpr int kValueCount = 13;
    static constexpr int kStatusBagTag = 100000;
    static constexpr int kEquipBagTag = 100001;
    static constexpr int kTeamListTag = 100002;
    static constexpr int kItemListTag = 100004;
    static constexpr int kRenameTag = 333;
    static constexpr int kInfoMarkerTag = 888;
    static constexpr int kItemBoxTag = 1234;
    static constexpr int kTeamPortraitTag = 350;
    static constexpr int kConfirmTag = 10086;
    static constexpr int kBlockingTag = 10099;

    // Made on first use and kept (one reference) until purged; the caller adds it to a parent.
    // Made again when the game's hero is no longer the one it shows; null when its scripts cannot
    // be read (the player has been told, and stays where they are).
    static RoleInfoLayer* sharedRoleInfoLayer();
    static void purgeSharedRoleInfoLayer();
    // 0: opened from the dice board (no team tab); -1 otherwise. Set before sharedRoleInfoLayer.
    static void setEnterScene(int scene) { enterScene = scene; }
    static int getEnterScene() { return enterScene; }

    // The target is not retained; the callback runs after the screen has left its parent.
    void setCloseCallback(engine::Ref* target, std::function<void()> selector);
    // The opener's node that shows the money (not retained).
    void setFatherNode(engine::Node* node) { fatherNode_ = node; }
    engine::Node* fatherNode() override { return fatherNode_; }
    engine::Node* getFatherNode() const { return fatherNode_; }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;
    ~RoleInfoLayer() override;

    void initWithData();
    void initStatusInfo();
    void setStatusInfo();
    void changeLayer(int tab);
    void refresh(int filter);
    void setPriority(int a, int b);
    engine::Rect getTouchSpriteRect(engine::Node* root, engine::Node* sprite) const;
    void handleTouchSpritePool(engine::Point point, bool isTouchDown);
    void handleRoleStatusHelp();
    void handleBack();
    void run(float dt);

    // Rename: the name dialog's buttons and the request's handlers; each returns 0.
    int handleDiaRenameResponse(void* dialog);
    int handleDiaRenameFailResponse(void* dialog);
    int handleRenameResponse(void* reply);
    int handleRenameFailResponse(void* reply);

    // --- equipment (status and equipment tabs) ---
    void setEquipment(int type);
    void setStatusEquSelectBack(int type);
    void setEquAttChangeValue();
    void cleanValueAdd();
    void handleTouchCheckEquip(engine::Point point, RQListItem* cell);
    void handleEquipLoad_status(engine::Node* popup);
    void handleEquipSell_status(engine::Node* popup);
    void handleEquipUnLoad_status(engine::Node* popup);
    void handleEquipLoad_equip(engine::Node* popup);
    void handleEquipSell_equip(engine::Node* popup);
    void handleSellAll();
    void showRoleInfoAndEquip();
    // The tutorial's drop done for the player: the bag's first piece worn, then its last step.
    void wearTeachPieceForPlayer();
    void completeLoadTeachEqu();
    void completeTeachEqu();

    // --- team tab ---
    void handleRemoveMember1(engine::Node* sheet);
    void handleRemoveMember2(engine::Node* sheet);
    void handleTeam();
    void handleOpenMerPro();
    void handleCloseMerPro();
    // The tutorial's drop done for the player: the first mercenary into slot 1, then its last step.
    void placeTeachMercenaryForPlayer();
    void handleCompleteLoadMer();
    static void handleCompleteTeamTeach();

    // For the openers and tests.
    int getCurrentTab() const { return currentTab; }
    int getTypeFilter() const { return typeFilter; }
    bool isRenameAllowed() const { return renameAllowed; }
    const std::string& getPendingName() const { return pendingName; }
    const TouchRectList& getTouchRects() const { return touchRects; }
    RQListWidget* getStatusBagList() const { return statusBagList; }
    RQListWidget* getEquipBagList() const { return equipBagList; }
    RQListWidget* getItemList() const { return itemList; }
    RQListWidget* getTeamList() const { return teamList; }
    RQMercenaryListItem* getSlotCell(int slot) const { return slot == 1 ? firstSlotCell : secondSlotCell; }
    RQEquipment* getWornEquipment(int type) const;
    int getValueChange(int index) const { return valueChanges[static_cast<std::size_t>(index)]; }
    engine::Sprite* getInfoMarker() const { return infoMarker; }
    engine::Sprite* getDragIcon() const { return dragIcon; }
    engine::Sprite* getDragPortrait() const { return dragPortrait; }
    RQNet::NetAgent* getNetAgent() const { return netAgent; }
    // The slot node of the equipment type on the status tab.
    engine::Node* slotNode(int type);
    // The equipment type of a worn-slot touch tag 201 to 206; -1 for any other tag.
    static int slotTypeOfTag(int tag);

private:
    RoleInfoLayer() = default;
    void readValues(std::array<int, kValueCount>& values);
    engine::LabelTTF* replaceLabel(engine::LabelTTF* old, const std::string& text, int tag, engine::Point position);
    void addStatusTabRects();
    void refreshStatusBag();
    void refreshItemList();
    void refreshTeamList();
    void buildTeamHeader();
    void buildItemBox();
    void writeStorageCount();
    engine::LabelTTF* storageCountLabel();
    void openRenameDialog();
    void openEquipPopup(RQEquipment* piece, bool onStatusTab);
    void openWornSlotPopup(int tag, engine::Point point);
    // Takes the previous piece of the type off the screen's record and back into the status bag.
    void returnWornPieceToBag(int type);
    void removeSelectedCell(RQListWidget* list);
    // The cell's piece worn as the status tab's load button wears it, the cell gone from the bag.
    void wearFromStatusBag(RQListItem* cell);
    void moveInfoMarker(RQListItem* selected);
    void addTeachLayer(const std::string& script, void (RoleInfoLayer::*next)());
    // Where the tutorial step of the script points, in GL points (empty: nowhere on this screen).
    engine::Rect teachHole(const std::string& script) const;
    // What a drag step of the script drags, and where to.
    TeachLayer::Drag teachDrag(const std::string& script) const;
    // The bag's first piece can be dragged: its cell and its icon were read.
    bool teachPieceDraggable() const;
    void statusTouchMoved(engine::Touch* touch, engine::Point point);
    void statusTouchEnded(engine::Touch* touch, engine::Point point);
    void equipTouchEnded(engine::Touch* touch, engine::Point point);
    void teamTouchBegan(engine::Touch* touch, engine::Point point);
    void teamTouchMoved(engine::Touch* touch, engine::Point point);
    void teamTouchEnded(engine::Touch* touch, engine::Point point);
    bool inTeamSlot(int slot, engine::Point point) const;
    // A team slot's frame on the screen, in GL points: the rectangle that takes a drop.
    engine::Rect teamSlotOnScreen(int slot) const;
    void placeInSlot(int slot, RQMercenaryListItem* cell);
    void emptySlot(int slot);

    static RoleInfoLayer* s_pSharedRoleInfoLayer;
    static int enterScene;

    engine::Ref* closeTarget = nullptr;
    std::function<void()> closeSelector;
    engine::Node* fatherNode_ = nullptr;
    RQHero* hero = nullptr;
    // The shared screen outlives screens and loads: its hero, its pieces and mercenaries stay
    // alive as long as it shows them.
    engine::RefPtr<RQHero> heroHeld_;
    engine::Point statusTouchDownPoint;
    RQNet::NetAgent* netAgent = nullptr;
    float elapsedTime = 0;
    TouchRectList touchRects;
    int currentTab = 0;
    RQListWidget* equipBagList = nullptr;
    bool equipBagTouched = false;
    RQListWidget* teamList = nullptr;
    RQMercenaryListItem* firstSlotCell = nullptr;
    RQMercenaryListItem* secondSlotCell = nullptr;
    Teammate draggedTeammate{-1, nullptr};
    engine::Sprite* dragPortrait = nullptr;
    bool teamListTouched = false;
    int teamDragState = 0;
    engine::Point teamTouchDownPoint;
    RQMercenaryListItem* firstSlotMember = nullptr;
    RQMercenaryListItem* secondSlotMember = nullptr;
    RQListWidget* statusBagList = nullptr;
    engine::Sprite* dragIcon = nullptr;
    bool statusBagTouched = false;
    bool isDraggingEquipment = false;
    engine::Sprite* infoMarker = nullptr;
    std::array<int, kValueCount> baseValues{};
    std::array<int, kValueCount> valueChanges{};
    std::array<engine::LabelTTF*, kValueCount> valueLabels{};
    std::array<engine::LabelTTF*, kValueCount> changeLabels{};
    engine::Node* headPicture = nullptr;
    engine::LabelTTF* nameLabel = nullptr;
    engine::LabelTTF* levelLabel = nullptr;
    engine::Node* gradeBadge = nullptr;
    engine::LabelTTF* gradeNameLabel = nullptr;
    engine::LabelTTF* nextExpLabel = nullptr;
    engine::Sprite* renameButton = nullptr;
    std::string pendingName;
    bool renameAllowed = false;
    std::array<RQEquipment*, 6> wornEquipment{};
    engine::Sprite* itemCursor = nullptr;
    engine::Sprite* typeCursor = nullptr;
    RQListWidget* itemList = nullptr;
    int typeFilter = -1;
    int unloadType = -1;  // the worn slot whose take-off popup is open
};

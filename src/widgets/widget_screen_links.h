#pragma once

// What the popups, cells and celebrations call of the screens above them (the hub, the shop, the
// hero screens, the tutorials, the loading hub). The
// link runs one way, so the game fills these in once at start and tests fill in what they
// exercise. Each comment says what an empty slot does.

#include <functional>
#include <string>


namespace engine {
class Node;
class Scene;
}  // namespace engine

class RQEquipment;
class RQHero;
class RQListItem;

struct WidgetScreenLinks {
    // --- the loading hub and the tutorials ------------------------------------------------------
    // LoadingLayer::scene (code, hero or null). Empty: no scene change.
    engine::Scene* (*loadingScene)(int code, RQHero* hero) = nullptr;
    // TeachLayer::layerWithScript (node, script name) with TeachLayer::setEndCallBack: the
    // overlay calls onEnd once after it has removed itself, and keeps onEnd (and what it holds)
    // until then. The caller adds the overlay. Empty: no overlay; the caller goes on as if the
    // overlay had ended at once.
    engine::Node* (*teachLayerWithScript)(engine::Node* node, const std::string& scriptName,
                                          std::function<void()> onEnd) = nullptr;
    // TeachTmpLayer::setFinishFight and TeachTmpLayer::scene. Empty: nothing set; no scene.
    void (*setTeachFinishFight)(bool finished) = nullptr;
    engine::Scene* (*teachTmpScene)() = nullptr;

    // --- the main map hub -----------------------------------------------------------------------
    // MainMapLayer::addUnLockSt ({type, id}): queues and saves one unlock. Empty: not queued.
    void (*addUnLockSt)(int type, int id) = nullptr;

    // --- the shop (MapShopLayer, the node the shop cells' list stands in) ------------------------
    // MapShopLayer::buyEquipment (the cell as data). Empty: nothing is bought; the list's busy
    // flag is cleared so the cell can be tapped again.
    void (*shopBuyEquipment)(engine::Node* shop, RQListItem* cell) = nullptr;
    // MapShopLayer::handleBuyEquipment (the popup): buys the selected cell's piece and closes the
    // popup. Empty: the popup just closes.
    void (*shopHandleBuyEquipment)(engine::Node* shop, engine::Node* popup) = nullptr;
    // MapShopLayer::setIsShowPanel. Empty: nothing.
    void (*shopSetIsShowPanel)(engine::Node* shop, bool shown) = nullptr;

    // --- the hero information screen (RoleInfoLayer) -----------------------------------------------
    // The node that opened the hero screen (its father node), or null. Empty: null.
    engine::Node* (*heroScreenFatherNode)(engine::Node* heroScreen) = nullptr;
};

// The one set of links of the process.
WidgetScreenLinks& widgetScreenLinks();

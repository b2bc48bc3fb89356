#pragma once

#include <functional>

#include <string>

#include "src/save/shop_equipment_list.h"

namespace engine {
class Dictionary;
class Node;
}  // namespace engine

// Services of the game data's later topics and of the subsystems built on it, which the game
// data calls but cannot include. Whoever links them fills the slot once at start; an empty slot
// is skipped (or gives the fallback its comment names), so the game data also runs alone in tests.
// The game data fills the slots of its own topics (saveHero, saveHeroAtt, saveTask) when they are
// empty as it loads; a test may replace them afterwards.
struct SaveDataLinks {
    static SaveDataLinks& shared();

    // RQDataBase::saveHero: writes the whole hero when its changed mark is set.
    std::function<void()> saveHero;
    // RQDataBase::saveHeroAtt: writes the hero's attribute key.
    std::function<void()> saveHeroAtt;
    // RQDataBase::saveTask: writes the tavern task list.
    std::function<void()> saveTask;
    // MainMenuLayer::setIsInitData.
    std::function<void(bool)> setIsInitData;
    // RQActionAniCache::addActionAniWithFile(file)->runAnimationBy(node): plays a named animation
    // file on the node.
    std::function<void(const std::string&, engine::Node*)> runAnimationFile;
    // ChessBoard::saveBeatBossCount and ChessBoard::saveOpenedBoxCount.
    std::function<void(int)> saveBeatBossCount;
    std::function<void(int)> saveOpenedBoxCount;
    // ChessBoard::readPlayableMapLevel. Empty: the save integer "playableMapLevel", as the board
    // itself reads it.
    std::function<int()> readPlayableMapLevel;
    // MapShopLayer::getWidget: the shop's list 1 (plain pieces) or any other number (suits), null
    // while no shop list exists. Empty: there is no shop list.
    std::function<ShopEquipmentList*(int)> shopList;
};

#pragma once

#include <functional>

#include <string>

namespace engine {
class Dictionary;
class Node;
}  // namespace engine

// Services of the game data's later topics and of the subsystems built on it, which the game
// data calls but cannot include. Whoever links them fills the slot once at start; an empty slot
// is skipped (or gives the fallback its comment names), so the game data also runs alone in tests.
struct SaveDataLinks {
    static SaveDataLinks& shared();

    // RQDataBase::saveHero: writes the whole hero when its changed mark is set.
    std::function<void()> saveHero;
    // RQDataBase::saveHeroAtt: writes the hero's attribute key.
    std::function<void()> saveHeroAtt;
    // RQDataBase::saveTask: writes the tavern task list.
    std::function<void()> saveTask;
    // RQDataBase::initEventData: a new board-event table, which the game data then owns.
    std::function<engine::Dictionary*()> initEventData;
    // MainMenuLayer::setIsInitData.
    std::function<void(bool)> setIsInitData;
    // RQActionAniCache::addActionAniWithFile(file)->runAnimationBy(node): plays a named animation
    // file on the node.
    std::function<void(const std::string&, engine::Node*)> runAnimationFile;
    // ChessBoard::saveBeatBossCount and ChessBoard::saveOpenedBoxCount.
    std::function<void(int)> saveBeatBossCount;
    std::function<void(int)> saveOpenedBoxCount;
};

#pragma once

// What the front screens call of the dice board, the battle, the shop and the hero screens, which
// are built on their own. Until they are wired in here, an empty scene slot leaves the loading
// screen where it is (and logs it) and an empty reset slot does nothing. Tests put fakes in to
// watch the calls.

#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
}
class RQEnemy;
class RQHero;

struct FrontNeighbourLinks {
    // ChessBoard::sceneWithLevel, ChessBoard::scene.
    engine::Scene* (*boardWithLevel)(int flatLevel) = nullptr;
    engine::Scene* (*boardResume)() = nullptr;
    // ChessBoard::readCurMapLevel, ChessBoard::getFightEnemyType. Empty: level 1, kind 0.
    int (*boardCurMapLevel)() = nullptr;
    int (*boardFightEnemyType)() = nullptr;
    // BattleLayer::sceneWithRoles(heroes, enemies, show result, background, return scene).
    engine::Scene* (*battleWithRoles)(const std::vector<RQHero*>& heroes, const std::vector<RQEnemy*>& enemies,
                                      bool showResult, int background, int returnScene) = nullptr;
    // BattleLayer::sceneWithRole(hero, rival, show result, background, layer flag, record).
    engine::Scene* (*battleWithRole)(RQHero* hero, RQHero* rival, bool showResult, int background, bool layerFlag,
                                     bool record) = nullptr;
    // BattleLayer::sceneWithVideo(hero, enemy, video, won, return scene, background).
    engine::Scene* (*battleWithVideo)(RQHero* hero, RQEnemy* enemy, const std::string& video, bool won,
                                      int returnScene, int background) = nullptr;

    // The per-account reset's steps in other subsystems: RoleInfoLayer::purgeSharedRoleInfoLayer,
    // MapShopLayer::resetData, LogOutputLayer::resetData, BattleLayer::initStaticData.
    void (*purgeSharedRoleInfoLayer)() = nullptr;
    void (*resetShopStatics)() = nullptr;
    void (*resetBoardLog)() = nullptr;
    void (*initBattleStatics)() = nullptr;

    // A new ChargeLayer (the diamond shop) for the screen, whose money display it refreshes when
    // it closes; it is created after ChargeLayer::setTouchPriority(-100). Null: no shop opens.
    engine::Node* (*createChargeLayer)(engine::Node* father) = nullptr;
};

FrontNeighbourLinks& frontNeighbourLinks();

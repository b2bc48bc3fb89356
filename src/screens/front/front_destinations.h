#pragma once

// The screens of other subsystems that the front screens build or reset. Every entry starts at
// the real call (front_destinations.cpp); a test may put a fake in one entry to watch the call
// and puts the real ones back with resetFrontDestinations().

#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine
class RQEnemy;
class RQHero;

struct FrontDestinations {
    // ChessBoard::sceneWithLevel, ChessBoard::scene, ChessBoard::readCurMapLevel,
    // ChessBoard::getFightEnemyType.
    engine::Scene* (*boardWithLevel)(int flatLevel);
    engine::Scene* (*boardResume)();
    int (*boardCurMapLevel)();
    int (*boardFightEnemyType)();
    // BattleLayer::sceneWithRoles (the roles are borrowed) and BattleLayer::sceneWithRole, which
    // takes over the caller's reference of the rival.
    engine::Scene* (*battleWithRoles)(const std::vector<RQHero*>& heroes, const std::vector<RQEnemy*>& enemies,
                                      bool showResult, int background, int returnScene);
    engine::Scene* (*battleWithRole)(RQHero* hero, RQHero* rival, bool showResult, int background, bool layerFlag,
                                     bool record);
    // What the tower's loading codes (12 to 15) build.
    engine::Scene* (*towerDestination)(int code);

    // The per-account reset's steps in other subsystems: RoleInfoLayer::purgeSharedRoleInfoLayer,
    // MapShopLayer::resetData, LogOutputLayer::resetData, BattleLayer::initStaticData.
    void (*purgeSharedRoleInfoLayer)();
    void (*resetShopStatics)();
    void (*resetBoardLog)();
    void (*initBattleStatics)();

    // A new diamond shop (ChargeLayer) over the screen, whose money display it refreshes when it
    // closes; null when it cannot be built.
    engine::Node* (*createChargeLayer)(engine::Node* father);
};

FrontDestinations& frontDestinations();
void resetFrontDestinations();

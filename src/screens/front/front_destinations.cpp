/*
 * Fills a table of function pointers with the real calls and keeps one copy of it for the whole
 * process, built on first use. Callers get a reference to that copy, so an entry that is
 * overwritten stays so until resetFrontDestinations().
 */
#include "src/screens/front/front_destinations.h"

#include "src/battle/battle_layer.h"
#include "src/board/chess_board.h"
#include "src/board/log_output_layer.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/screens/tower/tower_routes.h"
#include "src/screens/town/charge_layer.h"
#include "src/screens/town/map_shop_layer.h"

namespace {

FrontDestinations realDestinations() {
    FrontDestinations d{};
    d.boardWithLevel = &ChessBoard::sceneWithLevel;
    d.boardResume = &ChessBoard::scene;
    d.boardCurMapLevel = &ChessBoard::readCurMapLevel;
    d.boardFightEnemyType = &ChessBoard::getFightEnemyType;
    d.battleWithRoles = &BattleLayer::sceneWithRoles;
    d.battleWithRole = &BattleLayer::sceneWithRole;
    d.towerDestination = &tower::towerLoadingDestination;
    d.purgeSharedRoleInfoLayer = &RoleInfoLayer::purgeSharedRoleInfoLayer;
    d.resetShopStatics = &MapShopLayer::resetData;
    d.resetBoardLog = &LogOutputLayer::resetData;
    d.initBattleStatics = &BattleLayer::initStaticData;
    // A lambda without captures fits the plain function pointer. The touch priority is a static
    // setting, made before the shop is built.
    d.createChargeLayer = [](engine::Node* father) -> engine::Node* {
        ChargeLayer::setTouchPriority(-100);
        ChargeLayer* shop = ChargeLayer::node();
        if (shop) shop->setFatherNode(father);
        return shop;
    };
    return d;
}

}  // namespace

FrontDestinations& frontDestinations() {
    static FrontDestinations destinations = realDestinations();
    return destinations;
}

// Assigns into the same object, so references obtained earlier stay valid and see the restored
// entries.
void resetFrontDestinations() { frontDestinations() = realDestinations(); }

/*
 * Carries a challenge from the versus panel's confirm to the loading scene. confirmChallenge
 * either lets the caller go straight on to startChallengeFight or passes its two handlers to
 * offerExtraFight, which shows one box. The handlers given there lead back here: buying runs
 * payExtraFight before the fight starts, the other runs openDiamondShop. Handler ownership moves
 * along this path, so a caller must not touch either handler after passing it on.
 */
#include "src/screens/arena/arena_challenge.h"

#include "engine/scene/layer.h"
#include "src/core/configuration.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/net/json_factory.h"
#include "src/save/rq_data_base.h"
#include "src/net/net_manager.h"
#include "src/screens/arena/arena_common.h"
#include "src/screens/arena/arena_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/town/charge_layer.h"
#include "src/widgets/prompt_handler.h"
#include "src/widgets/role_property.h"

namespace arena {

void showPropertySheet(engine::Layer* host, const json::Object& profile, int z, int tag) {
    RQHero* shown = RQNet::JsonFactory::getInstance()->createHeroFromObject(profile);
    if (!shown) return;
    shown->setGrade(gradeOf(profile));
    ishideEnemy = RQDataBase::sharedDataBase()->checkHideEnemy(textOf(profile, "vip"));
    // Until autorelease the sheet belongs to this function, so a failed init has to delete it
    // directly. The hero's own reference is given back on both paths.
    auto* sheet = new RQRoleProperty(shown, 4);
    if (sheet->init()) {
        sheet->autorelease();
        if (host) host->addChild(sheet, z, tag);
    } else {
        delete sheet;
    }
    shown->release();
}

// The choice is made once, when the box opens: 20 diamonds give the buying box, 19 the shop box.
// The unused handler is deleted because no box will own it.
void offerExtraFight(engine::Layer* host, IPromptHandler* buy, IPromptHandler* shop) {
    const std::string question = word("testNoChanceToChallenge") + "\n";
    if (RQDataBase::sharedDataBase()->getDiaNum() >= kExtraFightPrice) {
        delete shop;
        showConfirmBox(host, question + word("testNeedDiamondToChallenge"), buy, kBoxWidth, kTallBoxHeight, 49);
    } else {
        delete buy;
        showConfirmBox(host, question + Utility::getWordWithFile("customWord.plist", "no_dia"), shop, kBoxWidth,
                       kTallBoxHeight, 49);
    }
}

void payExtraFight() {
    AdrMiddle::recordItem("exfight", 1);
    RQDataBase::sharedDataBase()->addDiaNum(-kExtraFightPrice);
}

void openDiamondShop(engine::Layer* host, engine::Node* dialog) {
    if (dialog) dialog->removeFromParent(true);
    ChargeLayer::setTouchPriority(-100);
    if (ChargeLayer* shop = ChargeLayer::node()) {
        if (host) host->addChild(shop, 50, 50);
        shop->setFatherNode(host);
    }
}

// Both handlers are used up whichever way this returns.
bool confirmChallenge(engine::Node* panel, engine::Layer* host, IPromptHandler* buy, IPromptHandler* shop) {
    if (panel) panel->removeFromParent(true);
    if (ArenaLayer::checkChanllengeTime()) {
        delete buy;
        delete shop;
        return true;
    }
    offerExtraFight(host, buy, shop);
    return false;
}

// A paid extra fight comes through here too, so it is counted like a free one. The rival's
// reference passes to enterThroughLoading, which releases it.
void startChallengeFight(const json::Object& opponent, const char* battleMode) {
    countChallenge();
    if (RQHero* hero = RQDataBase::sharedDataBase()->getHero()) hero->isChanged = true;
    RQNet::NetManager* net = RQNet::NetManager::getInstance();
    net->setCurEnemy(opponent);
    net->getArenaParams()[sParamKey_BattleMode] = battleMode;
    RQHero* rival = RQNet::JsonFactory::getInstance()->createHeroFromObject(opponent);
    enterThroughLoading(static_cast<int>(SceneCode::ArenaFight), rival);
}

}  // namespace arena

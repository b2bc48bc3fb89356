// What the hub shows of new things: the pulsing badges on the head-up layer that stay until the
// player first opens their feature, and the notes on a newer client that the online entries and
// the end of the unlock chain ask for.

#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/director/director.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_words.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/save/rq_data_base.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/map_update_layer.h"
#include "src/screens/hub/shortcut_bar_layer.h"
#include "src/screens/hub/ui_layer.h"

namespace {

// Puts the badge into the parent at that pixel position; false (and the badge is dropped) without
// a parent.
bool place(engine::Sprite* badge, engine::Node* parent, engine::Point at, int z = 0) {
    if (!badge || !parent) return false;
    badge->setPositionInPixels(at);
    parent->addChild(badge, z);
    return true;
}

}  // namespace

engine::Sprite* MainMapLayer::createNewInfo(bool flipped, const char* picture) {
    engine::Sprite* badge = engine::Sprite::create(picture);
    if (!badge) return nullptr;
    badge->setFlipX(flipped);
    if (engine::LabelTTF* word = GameTools::createWord(Utility::getWordWithFile("customWord.plist", "newVersion_info"),
                                                       "Helvetica", iFontSize[18], {255, 255, 255})) {
        word->setPositionInPixels({flipped ? 37.0f : 27.0f, 33});
        badge->addChild(word);
    }
    auto* pulse = engine::ScaleBy::create(0.5f, 0.9f);
    badge->runAction(engine::RepeatForever::create(engine::Sequence::create(pulse, pulse->reverse())));
    return badge;
}

engine::Sprite* MainMapLayer::createDiscountInfo() {
    engine::Sprite* badge = engine::Sprite::create("UIImages/off.png");
    if (!badge) return nullptr;
    const bool tenths = iLanguage == 3 || iLanguage == 6;
    const int shown = tenths ? iVipDiscount : 100 - 10 * iVipDiscount;
    if (engine::LabelTTF* word = GameTools::createWord(std::to_string(shown), "Helvetica", iFontSize[18], {255, 210, 0})) {
        word->setPositionInPixels({tenths ? 27.0f : 19.0f, 17});
        badge->addChild(word);
    }
    return badge;
}

void MainMapLayer::showNewVersionInfo() {
    for (auto& badge : badges_) badge.reset();
    if (!uiLayer) return;
    RQDataBase* data = RQDataBase::sharedDataBase();
    const float width = engine::Director::shared()->getWinSizeInPixels().width;
    const auto show = [this](Badge which, engine::Sprite* badge, engine::Node* parent, engine::Point at, int z = 0) {
        if (place(badge, parent, at, z)) badges_[static_cast<std::size_t>(which)].reset(badge);
    };
    if (!data->getIsCheckCharge()) {
        show(Badge::Charge, createNewInfo(false), Utility::getNodeByTag(uiLayer, "1,1,0", 0), {90, 65});
    }
    engine::Node* frame = uiLayer->getChildByTag(UILayer::kHeadFrameTag);
    if (!data->getIsCheckPhysical() && frame) {
        if (engine::Node* stamina = frame->getChildByTag(5)) {
            // A taller picture hangs the word below the stamina figures instead of over them.
            show(Badge::Physical, createNewInfo(false, "UIImages/new_info_low.png"), frame,
                 stamina->getPositionInPixels() + engine::Point{79, -20}, 10);
        }
    }
    if (!data->getIsCheckVip() && vipButton) show(Badge::Vip, createNewInfo(false), vipButton, {100, 70});
    if (iVipDiscount >= 1 && iVipDiscount <= 9 && vipButton) {
        show(Badge::VipDiscount, createDiscountInfo(), vipButton, {60, -10});
    }
    engine::Node* bar = uiLayer->getChildByTag(UILayer::kShortcutBarTag);
    if (!data->getIsCheckShortCutBar()) show(Badge::ShortCutBar, createNewInfo(false), bar, {width - 69, 15}, 10);
    engine::Node* panel = bar ? bar->getChildByTag(ShortcutBarLayer::kPanelTag) : nullptr;
    if (!data->getIsCheckBBS()) show(Badge::BBS, createNewInfo(true), Utility::getNodeByTag(panel, "0,13", 0), {0, 40});
    if (!data->getIsCheckNotice()) show(Badge::Notice, createNewInfo(true), Utility::getNodeByTag(panel, "0,1", 0), {0, 40});
}

void MainMapLayer::hideBadge(Badge which, void (RQDataBase::*markSeen)(bool)) {
    engine::Sprite* badge = getBadge(which);
    if (!badge || !badge->isVisible()) return;
    badge->setVisible(false);
    (RQDataBase::sharedDataBase()->*markSeen)(true);
}

void MainMapLayer::checkCharge() { hideBadge(Badge::Charge, &RQDataBase::setIsCheckCharge); }
void MainMapLayer::checkPhysical() { hideBadge(Badge::Physical, &RQDataBase::setIsCheckPhysical); }
void MainMapLayer::checkVip() { hideBadge(Badge::Vip, &RQDataBase::setIsCheckVip); }
void MainMapLayer::checkShortCutBar() { hideBadge(Badge::ShortCutBar, &RQDataBase::setIsCheckShortCutBar); }
void MainMapLayer::checkBBS() { hideBadge(Badge::BBS, &RQDataBase::setIsCheckBBS); }
void MainMapLayer::checkNotice() { hideBadge(Badge::Notice, &RQDataBase::setIsCheckNotice); }

// The server sets bNeedUpdate once it reports a newer client, and nothing clears it: every later
// ask in this process opens the notes again.
void MainMapLayer::checkUpdate(bool& opened) {
    opened = bNeedUpdate;
    if (opened) handleUpdateUI();
}

void MainMapLayer::handleUpdateUI() {
    if (MapUpdateLayer* notes = MapUpdateLayer::create()) {
        addChild(notes, 10, kPopupTag);
        notes->setFatherNode(this);
    }
}

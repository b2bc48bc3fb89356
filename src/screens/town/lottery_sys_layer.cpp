#include "src/screens/town/lottery_sys_layer.h"

#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_money.h"

LotterySysLayer* LotterySysLayer::node() {
    auto* layer = new LotterySysLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void LotterySysLayer::createLotteryUI(bool notify, int kind, bool /*flagA*/, bool /*flagB*/) {
    notify_ = notify;
    kind_ = kind;
    addChild(engine::LayerColor::create({0, 0, 0, 170}), 0);
    std::string text;
    for (const std::string& entry : entries_) text += entry + "\n";
    engine::LabelTTF* label = engine::LabelTTF::create(text, "Helvetica", 22);
    const engine::Size window = engine::Director::shared()->getWinSize();
    label->setPosition({window.width / 2, window.height / 2});
    addChild(label, 1);
}

void LotterySysLayer::close() {
    engine::RefPtr<LotterySysLayer> keep(this);
    engine::Node* father = fatherNode_ ? fatherNode_ : getParent();
    if (father) {
        GameTools::refreshMoney(father);
        if (getParent()) getParent()->removeChild(this, true);
    }
    if (notify_) isLotteryOver = true;
}

void LotterySysLayer::onEnter() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    Layer::onEnter();
}

void LotterySysLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

bool LotterySysLayer::ccTouchBegan(engine::Touch* /*touch*/) { return true; }

void LotterySysLayer::ccTouchEnded(engine::Touch* /*touch*/) { close(); }

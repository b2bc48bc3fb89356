/*
 * Runs a panel of five tick boxes whose state lives only in the visibility of nodes built from a
 * layout script. A lifted touch is matched against tagged rectangles and then toggles a box,
 * confirms or leaves. Confirming counts the matching pieces and their value into sellCount and
 * sellCoin and asks a question whose callback is DoSell; that applies the same test again, removes
 * the pieces, pays the stored sum, refills the bag list and closes. setListWidget has to come
 * after init, because init clears the list and label pointers.
 */
#include "src/widgets/equ_sell_all_layer.h"

#include <cstdio>
#include <string>

#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/equip_list_item.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/widget_parts.h"
#include "src/widgets/hero_screen.h"

namespace {

// Box index 0 to 4 -> the quality it sells (box 5, index 4, sells the suit pieces of quality 4).
int qualityOfBox(int index) { return index == 0 ? 0 : index <= 3 ? index + 1 : 4; }

// Counting and selling share this test, so both pick the same pieces while the storage stays
// unchanged. A quality 4 piece with suitId 7 passes only when isSuit is true, one with suitId -1
// only when it is false.
bool sellable(const RQEquipment* piece, int quality, bool isSuit) {
    return piece->quality == quality && !piece->worn && piece->upgradeLevel == 0 && !piece->blessed &&
           (piece->suitId != -1) == isSuit;
}

// The vector is returned by value: DoSell walks this snapshot while it takes pieces out of the
// hero's own list. Without a hero it is empty.
std::vector<RQEquipment*> storage() {
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    return hero ? hero->getStorage() : std::vector<RQEquipment*>();
}

}  // namespace

engine::Scene* EquSellAllLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    auto* panel = new EquSellAllLayer();
    // Only a panel that initialised goes to the autorelease pool and the scene; a failed one is
    // deleted directly and the scene comes back empty.
    if (panel->init()) {
        panel->autorelease();
        scene->addChild(panel);
    } else {
        delete panel;
    }
    return scene;
}

bool EquSellAllLayer::init() {
    if (!Layer::init()) return false;
    // The script's nodes must exist first: the next two calls look up the frames, ticks and touch
    // areas in them by tag path.
    Utility::addChildFromScript(this, "UI/uiScript/script_equ_sell.plist");
    addTouchPanel();
    addTouchRect();
    const engine::Size window = GameTools::RQ_SIZE_PIXELS_TO_POINTS(widgets::winSizeInPixels());
    addChild(engine::LayerColor::create({0, 0, 0, 128}, window.width, window.height), -1);
    initWithData();
    return true;
}

EquSellAllLayer::~EquSellAllLayer() { widgets::releaseChildrenAndTextures(this); }

engine::Node* EquSellAllLayer::stateNode(int box) {
    // Boxes 1 to 5 keep their tick nodes at tags 42 to 46.
    return Utility::getNodeByTag(this, "0,0," + std::to_string(41 + box), 0);
}

engine::Node* EquSellAllLayer::frameNode(int box) {
    return Utility::getNodeByTag(this, "0,0," + std::to_string(52 + box), 0);
}

bool EquSellAllLayer::isTicked(int box) {
    engine::Node* state = stateNode(box);
    return state && state->isVisible();
}

void EquSellAllLayer::addTouchPanel() {
    for (int box = 1; box <= 5; ++box) {
        engine::Node* frame = frameNode(box);
        if (!frame) continue;
        engine::Sprite* highlight = widgets::imageSprite("UIImages/banner_selelct.png");
        highlight->setAnchorPoint({0, 0});
        // The highlight starts in step with the tick. It gets tag 0 under its frame, which is how
        // handleTouchSpritePool finds it again.
        highlight->setVisible(isTicked(box));
        frame->addChild(highlight, 0, 0);
    }
}

void EquSellAllLayer::addTouchRect() {
    Utility::addTouchRect(1, this, "0,0,31", touchRects);
    Utility::addTouchRect(0, this, "0,0,52", touchRects);
    // Boxes take the touch tags 2 to 6, since 0 means back and 1 means confirm;
    // handleTouchSpritePool subtracts 1 to recover the box.
    for (int box = 1; box <= 5; ++box) Utility::addTouchRect(box + 1, this, "0,0," + std::to_string(52 + box), touchRects);
}

void EquSellAllLayer::initWithData() {
    std::puts("sell all");
    qualityList.clear();
    sellCount = 0;
    sellCoin = 0;
    listWidget = nullptr;
    countLabel = nullptr;
}

void EquSellAllLayer::setListWidget(RQListWidget* list, engine::LabelTTF* label, int filter) {
    listWidget = list;
    countLabel = label;
    typeFilter = filter;
}

void EquSellAllLayer::handleBack() {
    engine::RefPtr<EquSellAllLayer> keepAlive(this);
    removeFromParent(true);
}

// Each piece is halved on its own before the sum, so prices of 15 and 25 add 7 + 12 = 19, not 20.
// The counters are added to, not reset, which lets handleConfirm total several boxes.
int EquSellAllLayer::FilterEqu(int index, bool isSuit, int& count, int& coin) {
    const int quality = qualityOfBox(index);
    int found = 0;
    int value = 0;
    for (const RQEquipment* piece : storage()) {
        if (!sellable(piece, quality, isSuit)) continue;
        ++found;
        value += piece->goldPrice / 2;
    }
    count += found;
    coin += value;
    return found;
}

void EquSellAllLayer::handleConfirm() {
    qualityList.clear();
    sellCount = 0;
    sellCoin = 0;
    for (int box = 1; box <= 5; ++box) {
        if (!isTicked(box)) continue;
        const int index = box - 1;
        qualityList.push_back(index);
        // Index 3 and index 4 both mean quality 4; the suit flag alone keeps their pieces apart,
        // so no piece is counted twice.
        FilterEqu(index, index == 4, sellCount, sellCoin);
    }
    if (qualityList.empty()) {
        handleBack();
        return;
    }
    ConfirmLayer::setTouchPriority(-200);
    ConfirmLayer* box = nullptr;
    if (sellCount > 0) {
        std::string question = Utility::getWordWithFile("sellEquWord.plist", "confrimSell");
        question = GameTools::replaceString(question, "@", GameTools::intToString(sellCount));
        question = GameTools::replaceString(question, "@", GameTools::intToString(sellCoin));
        box = ConfirmLayer::layerWithCallFunc(question, 500, 240, 0, this, &EquSellAllLayer::DoSell, false,
                                              engine::TextAlignment::Left);
    } else {
        box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile("sellEquWord.plist", "noEqu"), 500, 240, 1, this,
                                              ConfirmLayer::Callback(), false, engine::TextAlignment::Center);
    }
    if (box) addChild(box, 20000);
}

void EquSellAllLayer::DoSell() {
    engine::RefPtr<EquSellAllLayer> keepAlive(this);
    std::printf("equAmount:%d,coin:%d\n", sellCount, sellCoin);
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    const std::vector<RQEquipment*> pieces = storage();
    for (int& entry : qualityList) {
        // The suit flag has to be read before the entry is overwritten with its quality: indexes 3
        // and 4 both become 4, and the difference would be lost.
        const bool isSuit = entry == 4;
        entry = qualityOfBox(entry);
        for (RQEquipment* piece : pieces) {
            if (hero && sellable(piece, entry, isSuit)) hero->removeEquipFromStorage(piece);
        }
    }
    // The value counted when the player confirmed; addGoldNum saves the gold and the hero.
    RQDataBase::sharedDataBase()->addGoldNum(sellCoin);
    // This has to run before handleBack, because refresh finds the hero screen through getParent,
    // which a removed panel no longer has.
    refresh();
    handleBack();
}

void EquSellAllLayer::refresh() {
    const std::vector<RQEquipment*> pieces = storage();
    if (listWidget) {
        listWidget->removeAllItems();
        for (RQEquipment* piece : pieces) {
            if (typeFilter == -1 || piece->equipmentType == typeFilter) {
                listWidget->addItem(new RQEquipListItem(piece, 0, 0, 0, 0, 0));
            }
        }
    }
    if (HeroScreen* heroScreen = heroScreenOf(getParent())) GameTools::refreshMoney(heroScreen->fatherNode());
    // The label counts the whole storage even when the list is filtered: 12 pieces, 3 of them of
    // the chosen type, show 3 cells and "12/40".
    if (countLabel) countLabel->setString(GameTools::intToString(static_cast<int>(pieces.size())) + "/40");
}

void EquSellAllLayer::handleTouchSpritePool(engine::Point point) {
    for (const TouchRect& area : touchRects) {
        // The first rectangle that holds the point wins; the return below ends the search after
        // one action.
        if (!widgets::rectHolds(area.rect, point)) continue;
        if (area.tag == 0) {
            handleBack();
        } else if (area.tag == 1) {
            handleConfirm();
        } else {
            const int box = area.tag - 1;
            engine::Node* state = stateNode(box);
            if (!state) return;
            state->setVisible(!state->isVisible());
            if (engine::Node* frame = frameNode(box)) {
                if (engine::Node* highlight = frame->getChildByTag(0)) highlight->setVisible(state->isVisible());
            }
        }
        return;
    }
}

void EquSellAllLayer::onEnter() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    Layer::onEnter();
}

void EquSellAllLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

// Claiming the touch makes its end arrive here too. Actions depend only on where the finger lifts,
// not on where it went down.
bool EquSellAllLayer::ccTouchBegan(engine::Touch* /*touch*/) { return true; }

void EquSellAllLayer::ccTouchMoved(engine::Touch* /*touch*/) {}

void EquSellAllLayer::ccTouchEnded(engine::Touch* touch) { handleTouchSpritePool(touch->getLocation()); }

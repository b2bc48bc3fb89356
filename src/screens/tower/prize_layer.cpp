/*
 * Lays out the reward popup, runs its fireworks and pays a tutorial step when the player confirms.
 * Both factories go through build(), which calls initLayer() with a step number, or with -1 for a
 * list that was paid beforehand. A tap on the button and the back key both end in hadleConfirm(),
 * which pays, stores the next step, removes the popup and calls the end callback. That callback
 * has to be set after the popup is made, since init() clears it.
 */
#include "src/screens/tower/prize_layer.h"

#include <cstdlib>

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_values.h"
#include "src/core/game_tools_words.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/widget_parts.h"

namespace {

constexpr char kPanelImage[] = "UIImages/win.png";
constexpr char kRuleImage[] = "UIImages/line-big.png";
constexpr char kTitleImage[] = "UIImages/teachImages/reward_4.png";
constexpr int kButtonTag = 1;

// These steps show three or more rewards, the same limit used for lists: step 5, for instance, has
// two kinds of item and one piece of equipment.
bool isTallStep(int step) { return step == 2 || step == 3 || step == 5 || step == 7; }

// The piece that steps 5 and 6 give: {quality, level, type} for the hero's profession.
struct StepPiece {
    int step, quality, level, type;
};
// Step 5 gives its piece on top of the items in payStep(); step 6 gives nothing but its piece, so
// it has no case in the switch there.
constexpr StepPiece kStepPieces[] = {{5, 2, 11, 0}, {6, 4, 8, 5}};

}  // namespace

// Takes over a newly made popup: it is deleted if init() fails, otherwise autoreleased, so the
// caller must add it to a parent to keep it.
PrizeLayer* PrizeLayer::build(PrizeLayer* popup, int step) {
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    initLayer(popup, step);
    return popup;
}

PrizeLayer* PrizeLayer::makePrizeLayer(int step) { return build(new PrizeLayer(), step); }

PrizeLayer* PrizeLayer::layerWidthPrize(std::vector<st_prize> list) {
    auto* popup = new PrizeLayer();
    // Filled before build(), because the layout reads the list to pick the panel's height and
    // tiles.
    popup->prizes = std::move(list);
    return build(popup, -1);
}

PrizeLayer::~PrizeLayer() { widgets::releaseChildrenAndTextures(this); }

bool PrizeLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    endTarget = nullptr;
    endSelector = nullptr;
    return true;
}

void PrizeLayer::setEndCallBack(engine::Ref* target, std::function<void()> selector) {
    endTarget = target;
    endSelector = std::move(selector);
}

void PrizeLayer::initLayer(PrizeLayer* popup, int step) {
    popup->rewardStep = step;
    if (step != -1) {
        for (const StepPiece& piece : kStepPieces) {
            if (piece.step != step) continue;
            RQEquipment* made = RQDataBase::sharedDataBase()->createEquipmentWith(piece.quality, piece.level, piece.type);
            popup->stepEquipment.reset(made);
            // The popup's pointer now holds its own reference, so the one that came with creation
            // is given up.
            if (made) made->release();
        }
    }

    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    engine::Sprite* left = widgets::imageSprite(kPanelImage);
    const engine::Size panel = left->getContentSizeInPixels();
    const float W = panel.width;
    const float H = panel.height;
    // The left half ends at the window's centre, so x = W inside it is the middle of the whole
    // panel. With a window 960 wide and W = 400, its centre is at 280 and its right edge at 480.
    left->setPositionInPixels({window.width / 2 - W / 2, window.height / 2});
    popup->addChild(left, 200);
    engine::Sprite* right = widgets::imageSprite(kPanelImage);
    right->setScaleX(-1);
    right->setPositionInPixels({window.width / 2 + W / 2, window.height / 2});
    // The mirrored half lies below the left one (100 against 200), so tiles that belong to the
    // left half and reach across the middle stay visible.
    popup->addChild(right, 100);

    engine::Sprite* title = widgets::imageSprite(kTitleImage);
    title->setPositionInPixels({W, H - 80});
    left->addChild(title);

    // Three or more rewards move the two rules apart, to 108 and 368 instead of 161 and 347, which
    // widens the room between them from 186 to 260.
    const bool tall = step == -1 ? popup->prizes.size() >= 3 : isTallStep(step);
    engine::Sprite* lower = widgets::imageSprite(kRuleImage);
    lower->setPositionInPixels({W, tall ? 108.0f : 161.0f});
    left->addChild(lower);
    engine::Sprite* upper = widgets::imageSprite(kRuleImage);
    upper->setPositionInPixels({W, tall ? 368.0f : 347.0f});
    left->addChild(upper);

    if (step == -1) {
        popup->addListTiles(left, W);
    } else {
        popup->addStepTiles(left, W);
    }

    const std::string confirmWord = Utility::getWordWithFile("customWord.plist", "confirm");
    engine::Sprite* button = GameTools::createGeneralButton2(confirmWord);
    if (button == nullptr) {
        // Its sheet cannot be read: the word alone on a button's room, since the popup pays and
        // goes on only through its button.
        button = engine::Sprite::create();
        button->setContentSizeInPixels({180, 64});
        if (engine::LabelTTF* word = GameTools::createWord(confirmWord, iFontSize[24])) {
            word->setPositionInPixels({90, 32});
            button->addChild(word);
        }
    }
    if (button) {
        button->setAnchorPoint({0.5f, 0});
        button->setPositionInPixels({W, 15});
        left->addChild(button, 2000, kButtonTag);
    }
    const engine::Size dim = GameTools::RQ_SIZE_PIXELS_TO_POINTS(window);
    popup->addChild(engine::LayerColor::create({0, 0, 0, 128}, dim.width, dim.height), -1);

    if (button) {
        // Worked out once, after the button has its final place in the panel; moving the popup or
        // button later would leave the rectangle behind. Tag 0 is what handleTouchSpritePool()
        // takes for the confirm button.
        popup->touchRects.emplace_back(Utility::getNodeTouchRect(button), 0, button, "");
    }
    popup->fireworkTime = 0;
    popup->fireworkCount = 0;
    popup->nextFireworkTime = 0.5f;
    popup->schedule(&PrizeLayer::run);
    popup->setTag(kTag);
    GameTools::playSysSoundEffect("teach_reward.mp3");
}

void PrizeLayer::run(float dt) {
    fireworkTime += dt;
    if (fireworkTime <= nextFireworkTime || fireworkCount == kFireworkBursts) {
        return;
    }
    ++fireworkCount;
    const char* file = fireworkCount % 2 == 1 ? "UIImages/LevelUp/yanhua 5.plist" : "UIImages/LevelUp/yanhua 3.plist";
    nextFireworkTime = fireworkTime + 0.3f;
    const long r1 = lrand48();
    const long r2 = lrand48();
    if (engine::ParticleSystem* burst = engine::ParticleSystem::create(file)) {
        burst->setStartColor({100.0f / 255, 0, 100.0f / 255, 1});
        burst->setEndColor({100.0f / 255, 100.0f / 255, 0, 1});
        // lrand48() is never negative, so x falls between 201 and 900 and y between 201 and 500.
        burst->setPositionInPixels({static_cast<float>(900 - r1 % 700), static_cast<float>(500 - r2 % 300)});
        burst->setAutoRemoveOnFinish(true);
        addChild(burst, 10000);
    }
}

// Pays the fixed reward of the current step. A list popup has step -1, matches no case and pays
// nothing here.
void PrizeLayer::payStep() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    // Each pair is an item id and a count, so {4, 5} adds five of item 4. Without a hero the items
    // are skipped, while gold and diamonds are still credited.
    const auto items = [hero](std::initializer_list<std::pair<int, int>> list) {
        if (!hero) return;
        for (const auto& [id, count] : list) hero->addItem(id, count);
    };
    switch (rewardStep) {
        case 1: data->addGoldNum(100); break;
        case 2:
            data->addGoldNum(300);
            items({{0, 3}, {4, 5}, {5, 10}});
            break;
        case 3:
            data->addGoldNum(1000);
            items({{0, 5}, {5, 10}});
            break;
        case 4: data->addDiaNum(20); break;
        case 5: items({{1, 6}, {3, 1}}); break;
        case 7: items({{1, 20}, {2, 30}, {5, 10}, {4, 10}, {3, 30}}); break;
        case 8: data->addGoldNum(500); break;
        case 9: items({{6, 3}, {3, 10}}); break;
        default: break;
    }
    if ((rewardStep == 5 || rewardStep == 6) && stepEquipment && hero) {
        hero->addEquipToStorage(stepEquipment.get(), 0);
        // Emptied after the hand-over, so the same piece cannot be added a second time.
        stepEquipment.reset();
    }
}

void PrizeLayer::hadleConfirm() {
    // Leaving the parent may drop the last reference to the popup; this one keeps its members
    // valid until the callback has returned.
    engine::RefPtr<PrizeLayer> self(this);
    // Open until the end of the function, so saves made by the payment, the step index and the
    // callback fall into one batch.
    RQUserDefault::SaveCounter batch;
    payStep();
    if (rewardStep != -1) {
        // Stores the step that comes next: confirming step 4 saves 5.
        RQDataBase::sharedDataBase()->saveTeachReward(rewardStep + 1);
    }
    removeFromParent(true);
    if (endSelector) {
        // Runs a copy, so the function stays intact even if the callback sets a new one on this
        // popup.
        std::function<void()> callback = endSelector;
        callback();
    }
}

// Returns true only when the confirm button was hit.
bool PrizeLayer::handleTouchSpritePool(engine::Point point) {
    for (const TouchRect& rect : touchRects) {
        if (!rect.rect.containsPoint(point)) continue;
        if (rect.tag != 0) return false;
        Utility::handleBtnCallBack(dynamic_cast<engine::Sprite*>(rect.node), this, &PrizeLayer::hadleConfirm,
                                   engine::Point{0.5f, 0.5f}, "UI_click.wav");
        return true;
    }
    return false;
}

void PrizeLayer::pressConfirm() {
    // Through the button's press, so that a press already running refuses a second payment.
    auto* button = dynamic_cast<engine::Sprite*>(touchRects.empty() ? nullptr : touchRects.front().node);
    if (!button) return;
    Utility::handleBtnCallBack(button, this, &PrizeLayer::hadleConfirm, engine::Point{0.5f, 0.5f}, "UI_click.wav");
}

// The back key counts as pressing confirm, except during isTeachStatus or while a confirm box lies
// on the popup.
void PrizeLayer::keyBackClicked() {
    if (isTeachStatus || getChildByTag(ConfirmLayer::kTag)) {
        return;
    }
    pressConfirm();
}

void PrizeLayer::onEnter() {
    // At -251 the popup is asked before the tower layer (0) and its shop (-100).
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    Layer::onEnter();
}

void PrizeLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

// Claims each touch whether or not it hit the button, so a tap beside it neither closes the popup
// nor reaches the layers behind.
bool PrizeLayer::ccTouchBegan(engine::Touch* touch) {
    handleTouchSpritePool(touch->getLocation());
    return true;
}

void PrizeLayer::ccTouchMoved(engine::Touch* /*touch*/) {}

void PrizeLayer::ccTouchEnded(engine::Touch* /*touch*/) {}

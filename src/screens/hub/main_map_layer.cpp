/*
 * Sets up the hub, saves the hero on every tick and answers the back operation. init() loads the
 * pictures, adds the head-up layer, checks the hero, adds the map layer and only then looks up
 * mapSprite, on which the level flag and the position methods depend. It then starts the unlock
 * chain or asks about skipping the tutorial. Flags such as isSwitchAgent and isBackSwallowed carry
 * requests to run() and keyBackClicked(), which consume them. The map's place is kept in
 * mapOffsetX and mapOffsetY, in scale 1 terms.
 */
#include "src/screens/hub/main_map_layer.h"

#include <cmath>

#include "engine/director/director.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/core/configuration.h"
#include "src/core/frame_animations.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_words.h"
#include "src/core/sprite_files.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/record.h"
#include "src/save/rq_data_base.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/front/screen_factory.h"
#include "src/screens/hub/prompt_frame_layer.h"
#include "src/screens/hub/sea_layer.h"
#include "src/screens/hub/ui_layer.h"
#include "src/screens/hub/vostrelund_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/level_up_panel.h"
#include "src/widgets/widget_parts.h"

namespace {

// Mode of the latest scene() call. Static functions such as getLevelTag() read it, having no hub
// object to ask, while init() and showPlayableLevelFalg() read the hub's own mode_.
int mapMode = 0;

// Tags of the hub's children that make the back operation do nothing.
constexpr int kBackBlockingTags[] = {ConfirmLayer::kTag, MainMapLayer::kPopupTag, 10091, RQLevelUpPanel::kTag,
                                     100104, 49, MainMapLayer::kLevelUpTag};

engine::Size windowPixels() { return engine::Director::shared()->getWinSizeInPixels(); }

}  // namespace

engine::Scene* MainMapLayer::scene(int mode) {
    mapMode = mode;
    return sceneHolding(createScreen<MainMapLayer>([mode](MainMapLayer* layer) { layer->mode_ = mode; }));
}

int MainMapLayer::getMapMode() { return mapMode; }

int MainMapLayer::getEnterLevel() { return RQDataBase::getMinLevel(intLevel) + intSmallLevel; }

MainMapLayer::~MainMapLayer() {
    chooseAgent();
    widgets::releaseChildrenAndTextures(this);
    engine::AnimationCache::getInstance().removeUnusedAnimations();
}

bool MainMapLayer::init() {
    if (!engine::Layer::init()) return false;
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->judgeTaskTime();
    isSwitchAgent = false;
    isDragged = false;
    if (ChessBoard::readPlayableMapLevel() == 0) ChessBoard::savePlayableMapLevel(1);
    mapScale = 1.0f;
    rectScale = 1;
    data->resetLevelData();
    loadRes();

    auto* ui = new UILayer();
    // Until autorelease() nothing else owns the new layer, so a failed init() has to delete it by
    // hand. The map layer below and popPromptFrameLayer() follow the same rule.
    if (!ui->init()) {
        delete ui;
        return false;
    }
    ui->autorelease();
    uiLayer = ui;
    ui->setMainMapLayer(this);
    ui->initLayer();
    addChild(ui, 1, kUILayerTag);

    RQHero* hero = data->getHero();
    if (hero == nullptr || hero->getLevel() > 70 || hero->getProfession() > 9) return false;

    HubMapLayer* map = nullptr;
    if (mode_ == 1) {
        map = new SeaLayer();
    } else {
        map = new VostrelundLayer();
    }
    if (!map->init()) {
        delete map;
        return false;
    }
    map->autorelease();
    map->setMainMapLayer(this);
    addChild(map, 0, kMapLayerTag);
    // The path leads through the map layer to its child tagged 0, so it resolves only once the
    // layer has been added, and map->init() must already have made the picture.
    mapSprite = Utility::getNodeByTag(this, std::vector<int>{kMapLayerTag, 0}, 0);
    map->initLayer();

    showPlayableLevelFalg();
    const int teach = data->getTeachRecord();
    // Both records become -1, which is not 0 and so goes to handleUnLock() below without the skip
    // question; that question needs record 0 and a completed base tutorial.
    if (teach == 7 || teach == 9) data->setTeachRecord(-1);
    if (data->getTeachRecord() != 0 || !Record("a_server_android", true).getBoolForKey("isCompleteBaseTeach")) {
        handleUnLock();
    } else {
        ConfirmLayer::setTouchPriority(-200);
        if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(
                Utility::getWordWithFile("customWord.plist", "skip_teach"), 500, 250, 0, this,
                &MainMapLayer::handleConfirmSkipTeach, false, engine::TextAlignment::Center)) {
            box->setCancelCallBack(this, &MainMapLayer::handleCancelSkipTeach);
            addChild(box, 100);
        }
    }
    showNewVersionInfo();
    schedule(&MainMapLayer::run);
    showCompletedTask();
    GameTools::refreshMoney(uiLayer);
    // Read after initLayer(), so any move made there is included. At mapScale 1 setScalePosition()
    // gives these offsets back unchanged, so the start position serves as the scale 1 position.
    if (mapSprite) {
        const engine::Point at = mapSprite->getPositionInPixels();
        mapOffsetX = int(at.x);
        mapOffsetY = int(at.y);
    }
    // A level-up panel already under this tag is left alone. addExp(0) adds no experience; a
    // non-empty result holds the levels to show.
    if (getChildByTag(kLevelUpTag) == nullptr) {
        const std::vector<int> levels = hero->addExp(0);
        if (!levels.empty()) {
            auto* panel = new RQLevelUpPanel(levels, nullptr, false);
            panel->autorelease();
            panel->setEndCallBack(this, &MainMapLayer::refreashHeadInfo);
            addChild(panel, 1000, kLevelUpTag);
        }
    }
    return true;
}

void MainMapLayer::loadRes() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"map.plist", "mainMapEffect.plist", "seabed.plist"}) {
        frames.addSpriteFramesWithFile(std::string("UIImages/") + sheet);
    }
    Utility::createAniWithFile("UIImages/mainmap_ani.plist");
}

void MainMapLayer::run(float /*dt*/) {
    // requestSwitchAgent() only raises the flag; the switch itself waits for this tick, outside
    // the call that asked for it.
    if (isSwitchAgent) {
        chooseAgent();
        isSwitchAgent = false;
    }
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->saveHero();
    if (data->getRateGame()) {
        data->setRateGame(false);
        GameTools::refreshMoney(uiLayer);
    }
}

void MainMapLayer::keyBackClicked() {
    if (RQDataBase::sharedDataBase()->getTeachRecord() == 0) {
        handleUnLock();
        return;
    }
    if (isTeachStatus) return;
    bool blocked = isBackSwallowed;
    for (int tag : kBackBlockingTags) blocked = blocked || getChildByTag(tag) != nullptr;
    if (!blocked) {
        ConfirmLayer::setTouchPriority(-200);
        if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(
                Utility::getWordWithFile("customWord.plist", "backmenu_warning"), 500, 200, 0, this,
                &MainMapLayer::handleExit, false, engine::TextAlignment::Center)) {
            addChild(box, 10000);
        }
    }
    // The swallow lasts for one press that gets this far. The two early returns above leave it set
    // for a later press.
    isBackSwallowed = false;
}

void MainMapLayer::handleExit() { LoadingLayer::fadeTo(LoadingLayer::scene(code(SceneCode::MainMenu), nullptr)); }

void MainMapLayer::handleEnterSeabed() {
    LoadingLayer::fadeTo(LoadingLayer::scene(code(SceneCode::SeaMainMap), nullptr));
}

// Zooms about the window centre by multiplying the distance from it by mapScale. With a window 800
// wide, an offset of 100 and mapScale 2, x becomes (100 - 400) * 2 + 400 = -200, while an offset
// of 400 stays at 400.
void MainMapLayer::setScalePosition() {
    if (!mapSprite) return;
    const engine::Size window = windowPixels();
    mapSprite->setPositionInPixels({(float(mapOffsetX) - window.width / 2) * mapScale + window.width / 2,
                                    (float(mapOffsetY) - window.height / 2) * mapScale + window.height / 2});
}

void MainMapLayer::resetMapPosition() {
    if (!mapSprite) return;
    const engine::Size window = windowPixels();
    const engine::Size size = mapSprite->getContentSizeInPixels();
    const float w = size.width;
    const float h = size.height - 50;  // the picture's top 50 pixels never show
    const engine::Point anchor = mapSprite->getAnchorPoint();
    const engine::Point at = mapSprite->getPositionInPixels();
    const float s = mapSprite->getScale();
    float x = at.x - w * anchor.x;
    float y = at.y - h * anchor.y;
    // x may run from window.width - s * w up to 0, which presumes a scaled picture at least as
    // wide as the window. With w 1000, s 1 and a window of 800, -300 becomes -200.
    if (x > 0) {
        x = 0;
    } else if (-x > s * w - window.width) {
        x = window.width - s * w;
    }
    if (y > 0) {
        y = 0;
    } else if (-y > s * h - window.height) {
        y = window.height - s * h;
    }
    // x and y name the lower left corner, so the anchor is moved there while the position is set
    // and put back afterwards.
    Utility::setExistNodeAnchorPoint(mapSprite, {0, 0});
    mapSprite->setPositionInPixels({x, y});
    Utility::setExistNodeAnchorPoint(mapSprite, anchor);
    // Inverse of the formula in setScalePosition(), using the sprite's own scale: with a window
    // 800 wide, s 2 and x -200, the offset is -600 / 2 + 400 = 100.
    mapOffsetX = int((x - window.width / 2) / s + window.width / 2);
    mapOffsetY = int((y - window.height / 2) / s + window.height / 2);
}

void MainMapLayer::refreashHeadInfo() {
    if (!uiLayer) return;
    if (engine::Node* frame = uiLayer->getChildByTag(UILayer::kHeadFrameTag)) {
        GameTools::refreshRoleInfoFrame(frame, RQDataBase::sharedDataBase()->getHero());
    }
}

void MainMapLayer::refreshVipInfo() {
    if (!vipButton) return;
    const bool vip = RQDataBase::sharedDataBase()->getIsVip();
    // Only the texture is taken over; the button stays the same node, so its children, the glow
    // among them, survive. If the picture cannot be loaded, the old one stays.
    if (engine::Sprite* picture = engine::Sprite::create(vip ? "UIImages/vip_hl.png" : "UIImages/vip_grey.png")) {
        vipButton->setTexture(picture->getTexture());
    }
    if (engine::Node* glow = vipButton->getChildByTag(0)) glow->setVisible(vip);
}

void MainMapLayer::showCompletedTask() {
    refreashHeadInfo();
    if (!uiLayer) return;
    engine::Node* panel = Utility::getNodeByTag(uiLayer, std::vector<int>{UILayer::kShortcutBarTag, 1}, 0);
    engine::Node* button = Utility::getNodeByTag(panel, "0,5", 0);
    if (!button) return;
    // Cleared before the count is checked, so a count that fell to 0 loses its old badge and
    // repeated calls do not stack badges.
    button->removeAllChildren(true);
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    const int completed = hero ? hero->getCompletedTaskCount() : 0;
    if (completed <= 0) return;
    engine::Sprite* badge = Utility::spriteWithSpriteFile("reu.sprite", "clip1");
    if (!badge) return;
    const engine::Size buttonSize = button->getContentSizeInPixels();
    badge->setPositionInPixels({buttonSize.width - 50, buttonSize.height + 10});
    if (engine::LabelTTF* count =
            GameTools::createWord(std::to_string(completed), "Helvetica-Bold", iFontSize[18], {255, 255, 255})) {
        const engine::Size badgeSize = badge->getContentSizeInPixels();
        count->setPositionInPixels({badgeSize.width / 2, badgeSize.height / 2});
        badge->addChild(count);
    }
    button->addChild(badge);
}

// data carries the number for createFrame() in the pointer value itself; it is not an address and
// must not be dereferenced.
void MainMapLayer::popPromptFrameLayer(engine::Node* /*node*/, void* data) {
    auto* frame = new PromptFrameLayer();
    if (!frame->init()) {
        delete frame;
        return;
    }
    frame->autorelease();
    frame->createFrame(this, int(reinterpret_cast<std::intptr_t>(data)));
    addChild(frame, 10, kPopupTag);
}

#include "src/battle/map_result_layer.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/resources/texture.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/board/board_scene_exits.h"
#include "src/board/chess_board.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_dialogs.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_words.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"

namespace {

constexpr int kFrameWidth = 464;
constexpr int kFrameHeight = 540;
constexpr int kTextWidth = kFrameWidth - 120;
constexpr char kLine[] = "UIImages/line-big.png";
constexpr engine::Color3B kBrown{64, 36, 0};
constexpr engine::Color3B kRed{211, 0, 0};

engine::Sprite* addLine(engine::Node* to, float x, float y) {
    engine::Sprite* line = engine::Sprite::create(kLine);
    if (line == nullptr) return nullptr;
    line->setPositionInPixels({x, y});
    to->addChild(line, 1);
    return line;
}

engine::Size pictureSize(const std::string& file) {
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(file);
    return texture ? texture->getContentSizeInPixels() : engine::Size{};
}

}  // namespace

MapResultLayer* MapResultLayer::create() {
    auto* layer = new MapResultLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void MapResultLayer::onEnter() {
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    engine::Layer::onEnter();
}

void MapResultLayer::onExit() {
    setTouchEnabled(false);
    engine::Layer::onExit();
}

void MapResultLayer::createUI(bool win) {
    win_ = win;
    RQDataBase::sharedDataBase()->setLastFightResult(win);
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    engine::AudioEngine::getInstance().playEffect(win ? "sound/fight_win.mp3" : "sound/fight_failed.mp3", false);
    firstLabel_ = nullptr;
    secondLabel_ = nullptr;
    engine::Sprite* confirm = GameTools::createGeneralButton2(Utility::getWordWithFile("customWord.plist", "confirm"));
    if (confirm) {
        confirm->setPositionInPixels({window.width / 2 + 100, (window.height - kFrameHeight) / 2 + 63});
        addChild(confirm, 5, kConfirmTag);
        confirmButton_ = confirm;
    }
    createDetailUI(static_cast<int>(window.height / 2) + 20);
    setScale(0);
    runAction(engine::Sequence::create(engine::ScaleTo::create(0.01f, 0.1f), engine::ScaleTo::create(0.2f, 2.1f),
                                       engine::ScaleTo::create(0.1f, 1.0f)));
}

void MapResultLayer::createDetailUI(int y) {
    (void)y;
    DrawUI(engine::Director::shared()->getWinSizeInPixels(), {0, 0, kFrameWidth, kFrameHeight});
}

void MapResultLayer::DrawUI(engine::Size window, engine::Rect frame) {
    (void)frame;
    const float W = window.width;
    const float H = window.height;
    const int base = win_ ? static_cast<int>(H / 2 + 50) : static_cast<int>(H / 2 + 10);
    const float B = static_cast<float>(base);

    // The level just played, by its board map number.
    const int mapNumber = RQDataBase::sharedDataBase()->getMaxLevel(ChessBoard::curLevel);
    const std::string levelName = Utility::getWordWithFile("MapSceneWord.plist", "level" + std::to_string(mapNumber) + "_name");
    const std::string title =
        GameTools::replaceString(Utility::getWordWithFile(sDefaultWordFile, win_ ? "map_win" : "map_lost"), "@", levelName);
    firstLabel_ = GameTools::createWord(title, {kTextWidth, 0}, engine::TextAlignment::Left, custom_font_size[10], kBrown);
    if (firstLabel_) {
        firstLabel_->setPositionInPixels({W / 2, B + 60});
        addChild(firstLabel_, 10, kTitleTag);
    }

    // One button: the confirm button alone, centred.
    if (confirmButton_) {
        confirmButton_->setPositionInPixels({W / 2, confirmButton_->getPositionInPixels().y});
    }

    if (!win_) {
        engine::Sprite* line = addLine(this, W / 2, B + 55);
        if (line && firstLabel_) {
            const engine::Point at = line->getPositionInPixels();
            firstLabel_->setPositionInPixels({at.x, at.y + firstLabel_->getContentSizeInPixels().height / 2});
        }
        const std::string tipKey = "fight_lost" + std::to_string(GameTools::getIntRandom(6));
        const int size = iLanguage == 5 ? iFontSize[16] : custom_font_size[10];
        secondLabel_ = GameTools::createWord(Utility::getWordWithFile(sDefaultWordFile, tipKey), {kTextWidth, 0},
                                             engine::TextAlignment::Left, size, kRed);
        if (secondLabel_) {
            secondLabel_->setPositionInPixels({W / 2, B + 55 - 30});
            addChild(secondLabel_, 10, kTipTag);
        }
    }
    addLine(this, W / 2, B);

    const engine::Size task = pictureSize("UIImages/task_bg_accept.png");
    const float left = (W - task.width) / 2;
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    const std::vector<RQTask*> tasks = hero ? hero->taskList : std::vector<RQTask*>{};
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (engine::Sprite* row = GameTools::createTaskPanel(tasks[i])) {
            row->setPositionInPixels({left, (B - 35) - static_cast<float>(i) * (task.height + 10)});
            addChild(row, 1);
        }
    }
    if (tasks.empty()) {
        if (engine::LabelTTF* none = GameTools::createWord(Utility::getWordWithFile("MapSceneWord.plist", "noTask"), {kTextWidth, 0},
                                                           engine::TextAlignment::Left, custom_font_size[10], kBrown)) {
            none->setAnchorPoint({0, 0.5f});
            none->setPositionInPixels({left + 5, (B - 35) - task.height - 10});
            addChild(none, 0);
        }
    }
    addLine(this, W / 2, static_cast<float>(static_cast<int>((B - 35) - 2 * (task.height + 10)) - 35));

    touchRects_.clear();
    if (confirmButton_) Utility::addTouchRect(0, confirmButton_, touchRects_);
}

bool MapResultLayer::ccTouchBegan(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    for (const TouchRect& rect : touchRects_) {
        if (!rect.rect.containsPoint(point)) continue;
        if (rect.tag == 0) {
            engine::RefPtr<MapResultLayer> self(this);
            Utility::handleBtnCallBack(dynamic_cast<engine::Sprite*>(rect.node), this, Utility::PressHandler([self] { self->handleBack(); }),
                                       {0.5f, 0.5f}, "UI_click.wav");
        }
        break;
    }
    return true;
}

void MapResultLayer::handleBack() {
    engine::RefPtr<MapResultLayer> self(this);
    removeFromParent(true);
    enterNextScenen();
}

void MapResultLayer::enterNextScenen() {
    if (win_) {
        ChessBoard::setIsRemoveSettleMentLayer(true);
        return;
    }
    BoardSceneExits::leaveBoard(GameTools::getNextSceneInMainMapWithLevel(ChessBoard::readCurMapLevel()));
}

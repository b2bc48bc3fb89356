/*
 * Builds the content of the level result screen and carries out its continue step. createDetailUI
 * hands the window size to DrawUI, which reads the win state once and places the title, loss tip,
 * dividers and task rows relative to one base height. Touch rectangles are rebuilt at the end,
 * when the confirm button exists. enterNextScenen then either raises a flag on the board or leaves
 * the board altogether.
 */
#include "src/battle/map_result_layer.h"

#include "engine/director/director.h"
#include "engine/resources/texture.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/board/board_scene_exits.h"
#include "src/board/chess_board.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_dialogs.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_words.h"
#include "src/core/name_families.h"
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

engine::Size pictureSize(const std::string& file) {
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(file);
    // A picture that cannot be loaded counts as an empty size, so the layout can go on without a
    // null check.
    return texture ? texture->getContentSizeInPixels() : engine::Size{};
}

}  // namespace

void MapResultLayer::createDetailUI(int /*y*/) {
    DrawUI(engine::Director::shared()->getWinSizeInPixels(), {0, 0, kFrameWidth, kFrameHeight});
}

void MapResultLayer::DrawUI(engine::Size window, engine::Rect /*frame*/) {
    const bool win = getWin();
    const float W = window.width;
    const float H = window.height;
    // In a window 960 pixels high the base is 530 after a win and 490 after a loss. Title, tip,
    // tasks and dividers all hang on it, so a change here shifts them together.
    const int base = win ? static_cast<int>(H / 2 + 50) : static_cast<int>(H / 2 + 10);
    const float B = static_cast<float>(base);

    // The level just played, by its board map number.
    const int mapNumber = RQDataBase::sharedDataBase()->getMaxLevel(ChessBoard::curLevel);
    const std::string levelName =
        Utility::getWordWithFile(name_families::kMapLevelName.where, name_families::kMapLevelName.name(mapNumber));
    const std::string title =
        GameTools::replaceString(Utility::getWordWithFile(sDefaultWordFile, win ? winKey_ : lossKey_), "@", levelName);
    firstLabel_ = GameTools::createWord(title, {kTextWidth, 0}, engine::TextAlignment::Left, custom_font_size[10], kBrown);
    if (firstLabel_) {
        firstLabel_->setPositionInPixels({W / 2, B + 60});
        addChild(firstLabel_, 10, kTitleTag);
    }

    ResetButton();

    if (!win) {
        // addPicture never returns null, so the divider's position can be read below without a
        // check.
        engine::Sprite* line = addPicture(kLine, {W / 2, B + 55}, 1);
        if (firstLabel_) {
            const engine::Point at = line->getPositionInPixels();
            // Half the label's own height is added, so a title that wraps onto more lines rises
            // further from the divider.
            firstLabel_->setPositionInPixels({at.x, at.y + firstLabel_->getContentSizeInPixels().height / 2});
        }
        const int size = iLanguage == 5 ? iFontSize[16] : custom_font_size[10];
        secondLabel_ = GameTools::createWord(Utility::getWordWithFile(sDefaultWordFile, lossTipKey_), {kTextWidth, 0},
                                             engine::TextAlignment::Left, size, kRed);
        if (secondLabel_) {
            secondLabel_->setPositionInPixels({W / 2, B + 55 - 30});
            addChild(secondLabel_, 10, kTipTag);
        }
    }
    addPicture(kLine, {W / 2, B}, 1);

    const engine::Size task = pictureSize("UIImages/task_bg_accept.png");
    const float left = (W - task.width) / 2;
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    // Without a hero the list is empty, and the screen shows the same text as for a hero with no
    // tasks.
    const std::vector<RQTask*> tasks = hero ? hero->taskList : std::vector<RQTask*>{};
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (engine::Sprite* row = GameTools::createTaskPanel(tasks[i])) {
            // Rows step down by the picture height plus 10: with a picture 100 high, the second
            // row sits 110 below the first. A panel that cannot be made leaves its place empty,
            // because the index still advances.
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
    addPicture(kLine, {W / 2, static_cast<float>(static_cast<int>((B - 35) - 2 * (task.height + 10)) - 35)}, 1);

    // Old rectangles go first, so a repeated call does not register the button twice.
    touchRects_.clear();
    if (confirmButton_) Utility::addTouchRect(kConfirmRect, confirmButton_, touchRects_);
}

void MapResultLayer::enterNextScenen() {
    if (getWin()) {
        // A win only sets the flag, and the early return keeps the exit below for losses.
        ChessBoard::setIsRemoveSettleMentLayer(true);
        return;
    }
    BoardSceneExits::leaveBoard(GameTools::getNextSceneInMainMapWithLevel(ChessBoard::readCurMapLevel()));
}

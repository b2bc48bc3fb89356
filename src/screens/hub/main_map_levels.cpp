// The hub's map levels: which flags are pending, where the markers are, the current-level flag,
// the banner builder of every flag, and the way from a confirmed level to its board.

#include <algorithm>

#include "engine/actions/appearance_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/director/director.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/name_families.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/middle.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/town/adr_middle.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/label_panel.h"

namespace {

constexpr int kBuildingMarkers[8] = {0, 2, 5, 1, 3, 4, 50, 51};
// Indexed by level - 1. The two -1 entries are levels 15 and 16, which have markers only in sea
// mode; level 14 has one in each mode, 20 here and 0 at sea.
constexpr int kLandLevelMarkers[18] = {13, 8, 9, 10, 6, 18, 17, 7, 11, 12, 14, 15, 16, 20, -1, -1, 21, 22};
constexpr int kSeaLevelMarkers[3] = {0, 1, 2};
// Indexed by level - 1: levels 1 to 4 ask for grade 0, level 11 for 8, level 12 for 10, and levels
// 13 to 18 for 12.
constexpr int kRequiredGrade[18] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 12, 12, 12, 12, 12};
// The current-level flag for n open map levels (x from the left, y from the top of the picture).
constexpr engine::Point kCurrentFlag[17] = {{1108, 585}, {1258, 566}, {1226, 412}, {1138, 268}, {1306, 694},
                                             {1258, 840}, {704, 228},  {1108, 990}, {522, 882},  {326, 612},
                                             {458, 518},  {220, 388},  {302, 228},  {677, 419},  {369, 456},
                                             {362, 228},  {88, 993}};

std::string mapWord(const std::string& key) { return Utility::getWordWithFile("MapSceneWord.plist", key); }
std::string gradeName(int grade) {
    return Utility::getWordWithFile(name_families::kGradeName.where, name_families::kGradeName.name(grade));
}

// The search resumes behind the inserted text, so a replacement that contains the marker again is
// not replaced twice. from must not be empty, or the loop would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

// Indexes 0 to 7 are buildings, queued with first field 1; from 8 on they are map levels, queued
// with 0 and counted from 1. Index 10 thus looks for {0, 3}. getIconTag() splits the indexes the
// same way.
bool MainMapLayer::getIsLocked(int index) {
    const unLock wanted = index <= 7 ? unLock{1, index} : unLock{0, index - 7};
    const std::vector<unLock>& queue = getUnLockQueue();
    return std::find(queue.begin(), queue.end(), wanted) != queue.end();
}

// Uses the static map mode, so the answer follows the latest scene() call. Level 15 gives 1 in sea
// mode and -1 on land.
int MainMapLayer::getLevelTag(int level) {
    if (getMapMode() == 1) return level >= 14 && level <= 16 ? kSeaLevelMarkers[level - 14] : -1;
    if (getMapMode() == 0) return level >= 1 && level <= 18 ? kLandLevelMarkers[level - 1] : -1;
    return -1;
}

int MainMapLayer::getIconTag(int index) {
    if (index >= 0 && index <= 7) return kBuildingMarkers[index];
    return getLevelTag(index - 7);
}

int MainMapLayer::requiredGrade(int level) { return level >= 1 && level <= 18 ? kRequiredGrade[level - 1] : 12; }

void MainMapLayer::showPlayableLevelFalg() {
    if (!mapSprite) return;
    // Capped at 17, the number of entries in kCurrentFlag.
    const int n = std::min(RQDataBase::sharedDataBase()->getMaxLevel(ChessBoard::readPlayableMapLevel()), 17);
    engine::Sprite* flag = engine::Sprite::createWithSpriteFrameName("cur_map_flag1");
    if (!flag) return;
    const float height = mapSprite->getContentSizeInPixels().height;
    const bool seaLevel = n >= 14 && n <= 16;
    // On land, levels 14 to 16 share one fixed spot, given from the bottom of the picture. Their
    // entries in kCurrentFlag serve sea mode, where any other level hides the flag.
    if (mode_ == 0 && seaLevel) {
        flag->setPositionInPixels({170, 364});
    } else if (n >= 1 && (mode_ == 0 || seaLevel)) {
        const engine::Point at = kCurrentFlag[n - 1];
        // The table counts y from the top, the engine from the bottom: with a picture 1200 high,
        // level 1 lands at (1108, 615).
        flag->setPositionInPixels({at.x, height - at.y});
    } else {
        flag->setVisible(false);
    }
    mapSprite->addChild(flag, 10);
    curLevelFlag = flag;
    if (engine::Animation* animation = engine::AnimationCache::getInstance().animationByName("main_map_curlevel_flag")) {
        flag->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
}

// The left slice is the banner itself and the others are its children, so moving it moves them
// all. In the file one skipped pixel column separates the slices: with left 10 and middle 20, the
// middle starts at x 11 and the right at 32.
engine::Sprite* MainMapLayer::createFlag(const std::string& file, int left, int middle, int right, int count,
                                         float opacity) {
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(file);
    if (!texture) return engine::Sprite::create();
    const float h = texture->getContentSizeInPixels().height;
    const auto slice = [&](float x, float w) {
        return engine::Sprite::createWithTexture(texture, GameTools::RQ_RECT_PIXELS_TO_POINTS({x, 0, w, h}));
    };
    const auto byte = static_cast<std::uint8_t>(int(opacity * 255));
    engine::Sprite* banner = slice(0, float(left));
    banner->setOpacity(byte);
    // Each slice overlaps the one before by one pixel, which leaves no gap. With left 10, middle
    // 20 and count 2, the middles sit at 9 and 28 and the end at 47.
    float x = float(left - 1);
    for (int i = 0; i < count; ++i) {
        engine::Sprite* piece = slice(float(left + 1), float(middle));
        piece->setOpacity(byte);
        piece->setAnchorPoint({0, 0});
        piece->setPositionInPixels({x, 0});
        banner->addChild(piece);
        x += float(middle - 1);
    }
    engine::Sprite* end = slice(float(left + middle + 2), float(right));
    end->setOpacity(byte);
    end->setAnchorPoint({0, 0});
    end->setPositionInPixels({x, 0});
    banner->addChild(end);
    return banner;
}

void MainMapLayer::setEnterLevel(int level) {
    // Stored before the checks, because getEnterLevel() and handleChessBoard() read it; a refused
    // level therefore stays here as well. intSmallLevel is not set here and must already hold the
    // sub-level.
    intLevel = level;
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    const int grade = hero ? hero->getGrade() : 0;
    if (!isOpenAllLevel && grade < requiredGrade(level)) {
        std::string text = mapWord("Challenge_Rating_Warning");
        // Each inserted name is wrapped in @ so that splitting at @ puts it at an odd index, which
        // the loop paints red: "Need @1 now" gives "Need ", the name and " now". A text that
        // begins with a name needs its empty first piece kept.
        replaceAll(text, "@1", "@" + gradeName(requiredGrade(level)) + "@");
        replaceAll(text, "@2", "@" + mapWord(name_families::kMapLevelName.name(level)) + "@");
        replaceAll(text, "@3", "@" + gradeName(grade) + "@");
        const std::vector<std::string> pieces = GameTools::splitArgString(text, "@");
        auto* panel = new RQLabelPanel(450, 4);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const bool inserted = i % 2 == 1;
            panel->addLabelTTFWithStr(pieces[i], custom_font_size[10],
                                      inserted ? engine::Color3B{255, 0, 0} : engine::Color3B{255, 255, 255}, 0, false);
        }
        ConfirmLayer::setTouchPriority(-200);
        ConfirmLayer* box = ConfirmLayer::layerWithCallFunc("", 540, 300, 1, nullptr, ConfirmLayer::Callback(), false,
                                                            engine::TextAlignment::Left);
        if (!box) return;
        box->setContent(panel, {-1, -1});
        const engine::Point at = panel->getPositionInPixels();
        // Shifts the panel by half its size, left and up, from the spot it has after setContent():
        // a 400 by 100 panel moves by -200 and +50.
        panel->setPositionInPixels({at.x - float(panel->getWidth()) / 2, at.y + float(panel->getHeight()) / 2});
        addChild(box, 10000);
        return;
    }
    // A game in progress on another board is asked about first, and agreeing leads to
    // handleChessBoard(); the same board goes straight on.
    if (ChessBoard::readGaming() && ChessBoard::readCurMapLevel() != getEnterLevel()) {
        ConfirmLayer::setTouchPriority(-200);
        if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(mapWord("record_exist_warning2"), 500, 300, 0, this,
                                                                &MainMapLayer::handleChessBoard, false,
                                                                engine::TextAlignment::Center)) {
            addChild(box, 10000);
        }
        return;
    }
    handleChessBoard();
}

// Last gate before the board, reached from setEnterLevel() directly or through its question. The
// map file is checked first, then the stamina; a shortage offers handlePhysical().
void MainMapLayer::handleChessBoard() {
    bool fileIntact = true;
    if (isCheckDataFile) {
        // Rows of the tables are map level - 1, columns sub-level - 1.
        const bool known = intLevel >= 1 && intLevel <= 17 && intSmallLevel >= 1 && intSmallLevel <= 3;
        const std::string name = known ? sMapFileTable[intLevel - 1][intSmallLevel - 1] : "";
        const std::string digest = known ? sMapFileDigest[intLevel - 1][intSmallLevel - 1] : "";
        // A level outside the tables has no name, so the && stops before the digest check and the
        // file counts as not intact.
        fileIntact = !name.empty() &&
                     Middle::shared()->DunMD5(
                         engine::FileUtils::getInstance().fullPathFromRelativePath("ChessBoardRes/map/" + name), digest);
    }
    if (fileIntact) {
        if (RQDataBase::sharedDataBase()->isEnoughPhysicalEnterChessBoard(intLevel)) {
            // No level is passed along in this call; the choice stays in intLevel and
            // intSmallLevel.
            LoadingLayer::fadeTo(LoadingLayer::scene(code(SceneCode::BoardFreshStart), nullptr));
        } else if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(
                       Utility::getWordWithFile("PhysicalWord.plist", "physical_not_enough"), 500, 200, 0, this,
                       &MainMapLayer::handlePhysical, false, engine::TextAlignment::Center)) {
            addChild(box, 1000);
        }
    } else if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(
                   Utility::getWordWithFile("customWord.plist", "record_error"), 500, 200, 1, nullptr,
                   ConfirmLayer::Callback(), false, engine::TextAlignment::Center)) {
        addChild(box, 1000);
    }
    AdrMiddle::recordItem("entermap", 1);
    GameTools::playSysSoundEffect("enter_chessBoard.mp3");
}

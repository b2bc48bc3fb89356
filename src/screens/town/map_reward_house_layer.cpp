/*
 * Shows four pages of rewards and pays out the ones the player picks. init reads the day's state
 * from the save into entries, then builds tabs, frames, buttons and texts around one shared index:
 * 0 to 4 for the first page, 5 and 6 for the next two, 7 to 14 for the sliding level row. setPage
 * measures the touch rectangles of the page it shows, so it has to run again once the row has
 * moved. A lift either snaps the row or reaches handleTouchSpritePool, and a pick button leads
 * from there to handlePick, which updates entries, the save and the balance.
 */
#include "src/screens/town/map_reward_house_layer.h"

#include <cstdint>

#include "engine/actions/composite_actions.h"
#include "engine/actions/call_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/clip_layer.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_values.h"
#include "src/core/game_tools_words.h"
#include "src/core/image_tools.h"
#include "src/core/name_families.h"
#include "src/core/sprite_files.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/widgets/widget_parts.h"

namespace {

constexpr const char* kFrameImage = "UIImages/rewardkuang.png";
// Indexed by an entry's kind, so the order here is tied to the kind numbers.
const char* const kItemWords[9] = {"controlDice", "weapon_stone", "def_stone", "att_reset_stone", "skill_reset_stone",
                                   "refresh_card", "mercenary_card", "diamond", "coin"};
const char* const kTabWords[4] = {"reward_daily", "reward_request", "reward_rank", "reward_level"};
// Resting places for the row's first column, one column of 155 apart. At 75 the columns stand at
// 75, 230, 385 and 540 inside the 614 wide clip; at -390 the fourth column has moved to 75.
constexpr float kSnapPoints[4] = {-390, -235, -80, 75};

std::string word(const char* file, const std::string& key) { return Utility::getWordWithFile(file, key); }

// A kind outside 0 to 8 gives an empty name instead of reading past the table.
std::string itemName(int kind) { return kind >= 0 && kind < 9 ? word("ToolsWord.plist", kItemWords[kind]) : ""; }

void placeInPixels(engine::Node* node, float x, float y) { node->setPositionInPixels({x, y}); }

// The box is given in pixels and converted to points, while the position stays in pixels. On
// failure nothing is added to the page.
engine::LabelTTF* pageText(engine::Node* page, const std::string& text, engine::Size boxPixels, int fontSize,
                           engine::Point pixels) {
    engine::LabelTTF* label = GameTools::createWord(text, GameTools::RQ_SIZE_PIXELS_TO_POINTS(boxPixels),
                                                    engine::TextAlignment::Left, fontSize, {208, 152, 43});
    if (!label) return nullptr;
    label->setPositionInPixels(pixels);
    page->addChild(label);
    return label;
}

}  // namespace

MapRewardHouseLayer* MapRewardHouseLayer::node() {
    auto* layer = new MapRewardHouseLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

MapRewardHouseLayer::~MapRewardHouseLayer() { widgets::releaseChildrenAndTextures(this); }

bool MapRewardHouseLayer::init() {
    if (!Layer::init()) return false;
    Utility::addChildFromScript(this, "UI/uiScript/script_map_rewardHouse1.plist");
    Utility::addTouchRectFromScript("UI/uiScript/script_map_rewardHouse1.plist", this, scriptRects);
    // The pages must exist before anything else is built, because the builders find them by these
    // tags and some use the result without a check.
    for (int page : kPageTags) addChild(engine::Layer::create(), 4, page);

    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    reward_house::Day day;
    // Without a hero the page is read as for level 1 and grade 0.
    day.heroLevel = hero ? hero->getLevel() : 1;
    day.grade = hero ? hero->getGrade() : 0;
    day.dayNum = RQUserDefault::getIntegerForKey("daynum");
    day.challenges = RQUserDefault::getIntegerForKey("chTime");
    day.completedTasks = data->getCompletedTaskCountDay();
    // The save is read into entries once per opening, so handlePick has to change this copy as
    // well as the save.
    entries = reward_house::read(day, RQUserDefault::getStringForKey("pickList"));
    curPage = 0;
    todayIndex = entries.todayIndex;

    engine::Node* tabBar = getChildByTag(8);
    const engine::Point tabBarPixels = tabBar ? tabBar->getPositionInPixels() : engine::Point{};
    // Everything on the pages is placed from this point, cut to whole pixels. A tab bar at (100,
    // 50) gives (120, 370).
    const engine::Point origin{float(int(tabBarPixels.x + 20)), float(int(tabBarPixels.y + 320))};
    if (tabBar) buildTabs(tabBar, origin);

    const float windowHeight = engine::Director::shared()->getWinSizeInPixels().height;
    // The clip starts at origin.x + 105 but at height 0, so inside it x counts from the clip's
    // left edge while y still counts as on the page. That is why the level row leaves origin.x out
    // of its positions.
    levelClipRect = {origin.x + 105, 0, 614, windowHeight};
    if (ClipLayer* clip = ClipLayer::layerWithClipWidthHeight(614, int(windowHeight))) {
        clip->setPositionInPixels(levelClipRect.origin);
        getChildByTag(12)->addChild(clip, 0, kClipTag);
    }
    const auto picked = [this](int k) { return entries.isPicked[std::size_t(k)] == 1; };
    // Puts the earliest uncollected of the first three level rewards in the leftmost column. If
    // only entry 7 is picked the row starts at -80, and entry 8 lands at -80 + 155 = 75. With all
    // three picked it starts at -390 and entry 10 takes that place.
    const float levelStart = !picked(7) ? 75 : !picked(8) ? -80 : !picked(9) ? -235 : -390;
    // Needs the clip added above, which it looks up by the path "12,13".
    buildEntries(origin, levelStart);
    buildTexts(origin, day.grade);

    engine::Node* levelPage = getChildByTag(12);
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* arrow = engine::Sprite::create("UIImages/levelRewardArrow.png");
        if (!arrow) continue;
        // One picture serves both sides, mirrored for the left. The arrows hang on the page and
        // not in the clip, so they stay put while the row slides.
        if (i == 0) arrow->setFlipX(true);
        placeInPixels(arrow, origin.x + (i == 0 ? 55 : 775), origin.y + 115);
        levelPage->addChild(arrow);
        levelArrows[std::size_t(i)] = arrow;
    }
    // Comes after all building, since it measures the tabs and buttons and hides the other three
    // pages.
    setPage(0);
    schedule(&MapRewardHouseLayer::run);
    return true;
}

void MapRewardHouseLayer::buildTabs(engine::Node* tabBar, engine::Point origin) {
    const engine::Point barPixels = tabBar->getPositionInPixels();
    // Tabs are children of the bar, so the bar's own position is taken off again. For a bar at
    // whole pixels this gives tx = 20 + 150 = 170 and ty = 320 + 438 = 758.
    const float tx = float(int(origin.x + 150 - barPixels.x));
    const float ty = float(int(origin.y + 438 - barPixels.y));
    for (int k = 0; k < 4; ++k) {
        if (engine::Sprite* tab = Utility::spriteWithSpriteFile("gongyong1.sprite", "clip4")) {
            // Anchored at the top middle, so the larger scale of the chosen tab makes it grow
            // downwards and sideways while its top edge stays level.
            tab->setAnchorPoint({0.5f, 1});
            placeInPixels(tab, tx + 165 * k, ty);
            // setPage finds the tabs again through these tags, as "8,101" to "8,104".
            tabBar->addChild(tab, 100, 101 + k);
            tabSprites[std::size_t(k)] = tab;
        }
        // Language 5 gets a smaller caption font, set 5 pixels lower to suit it.
        const bool small = iLanguage == 5;
        if (engine::LabelTTF* caption =
                GameTools::createWord(word("customWord.plist", kTabWords[k]), iFontSize[small ? 20 : 24], {255, 210, 153})) {
            caption->setAnchorPoint({0.5f, 1});
            placeInPixels(caption, tx + 165 * k, ty - (small ? 25 : 20));
            tabBar->addChild(caption, 110);
            tabLabels[std::size_t(k)] = caption;
        }
    }
}

void MapRewardHouseLayer::buildEntries(engine::Point origin, float levelStart) {
    // Both textures are loaded once and shared by the fifteen frames.
    frameTexture = engine::TextureCache::getInstance().addImage(kFrameImage);
    frameGrayTexture = ImageTools::getGrayTexture(kFrameImage);
    engine::Node* clip = Utility::getNodeByTag(this, "12,13", 0);
    for (int k = 0; k < reward_house::kEntryCount; ++k) {
        const auto i = std::size_t(k);
        // Chooses the page by index: five entries on the first page, one each on the second and
        // third, the rest in the clip so that they are cut off at its edges.
        engine::Node* parent = k < 5 ? getChildByTag(9) : k == 5 ? getChildByTag(10) : k == 6 ? getChildByTag(11) : clip;
        engine::Point at;
        float buttonY = origin.y + 5;
        if (k < 5) {
            at = {origin.x + 105 + 155 * k, origin.y + 125};
        } else if (k < 7) {
            at = {origin.x + 155, origin.y + 155};
            buttonY = origin.y + 35;
        } else {
            // Counted from the clip's edge. With levelStart 75, entry 9 stands at 75 + 2 * 155 =
            // 385.
            at = {levelStart + 155 * (k - 7), origin.y + 125};
        }
        engine::Texture2D* texture = entries.canPick[i] == 1 ? frameTexture : frameGrayTexture;
        // An empty sprite stands in for a missing texture, so the icon, amount and tick still have
        // a node to hang on.
        engine::Sprite* frame = texture ? engine::Sprite::createWithTexture(texture) : engine::Sprite::create();
        placeInPixels(frame, at.x, at.y);
        // Only today's entry glows, and only until it is collected. The light is added before the
        // icon, so it turns behind it.
        if (k == todayIndex && entries.isPicked[i] != 1) {
            if ((todayLight = engine::Sprite::create("UIImages/rewardlight.png"))) {
                placeInPixels(todayLight, 75, 80);
                todayLight->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.01f, 2)));
                frame->addChild(todayLight);
            }
        }
        // Kinds count from 0 but the icon names from 1.
        if (engine::Sprite* icon = engine::Sprite::create(name_families::kItemIcon.name(entries.kind[i] + 1))) {
            placeInPixels(icon, 75, 80);
            frame->addChild(icon);
        }
        const int count = entries.count[i];
        // Pads single digits: 5 reads "05", 12 stays "12".
        if (engine::LabelTTF* amount = GameTools::createWord((count <= 9 ? "0" : "") + std::to_string(count), iFontSize[30],
                                                             {255, 238, 194})) {
            placeInPixels(amount, 75, 30);
            frame->addChild(amount);
        }
        engine::Sprite* tick = engine::Sprite::create("UIImages/gou.png",
                                                      GameTools::RQ_RECT_PIXELS_TO_POINTS({0, 0, 45, 45}));
        if (tick) {
            placeInPixels(tick, 130, 140);
            frame->addChild(tick);
        }
        tickSprites[i] = tick;
        rewardFrames[i] = frame;
        // The eighth level column is not shown, yet its nodes stay in the arrays and slide with
        // the others.
        if (k == 14) frame->setVisible(false);
        if (parent) parent->addChild(frame);

        engine::Sprite* button = Utility::spriteWithSpriteFile("buy-1.sprite", "clip4");
        if (!button) button = engine::Sprite::create();
        button->setAnchorPoint({0.5f, 0.5f});
        if (engine::LabelTTF* caption = GameTools::createWord(word("customWord.plist", "pick"), iFontSize[24], {208, 152, 43})) {
            placeInPixels(caption, 64, 25);
            button->addChild(caption, 110);
        }
        placeInPixels(button, at.x, buttonY);
        if (k == 14) button->setVisible(false);
        // These tags are the contract with setPage: entry 0 is "9,111", entry 5 "10,116", entry 6
        // "11,117" and entry 7 "12,13,118".
        if (parent) parent->addChild(button, 0, 111 + k);
        pickButtons[i] = button;
    }
    // Runs after the loop because it goes through the complete tick and button arrays.
    setVisible();

    for (int n = 1; n <= 5; ++n) {
        engine::LabelTTF* label = GameTools::createWord(std::to_string(n) + "DAY", iFontSize[30], {186, 115, 85});
        if (!label) continue;
        placeInPixels(label, origin.x + 105 + 155 * (n - 1), origin.y + 245);
        getChildByTag(9)->addChild(label);
        dayLabels[std::size_t(n - 1)] = label;
    }
    for (int j = 0; j < 8; ++j) {
        engine::LabelTTF* label = GameTools::createWord("LV." + std::to_string(10 * (j + 1)), iFontSize[30], {186, 115, 85});
        if (!label) continue;
        // The first of these labels starts exactly at levelStart, and the snapping later reads the
        // row's position from it.
        placeInPixels(label, levelStart + 155 * j, origin.y + 245);
        if (j == 7) label->setVisible(false);
        if (clip) clip->addChild(label);
        levelLabels[std::size_t(j)] = label;
    }
}

// The texts are written once per opening, so the progress numbers are those of that moment.
void MapRewardHouseLayer::buildTexts(engine::Point origin, int grade) {
    pageText(getChildByTag(9), word("rewardhouse.plist", "daily_word2"), {760, 0}, iFontSize[22],
             {origin.x + 435, origin.y + 305});
    const std::string request = word("rewardhouse.plist", "gain") + "\n" + itemName(entries.kind[5]) + " x " +
                                std::to_string(entries.count[5]) + "\n\n" + word("rewardhouse.plist", "condition") + "\n" +
                                word("rewardhouse.plist", "arena") + std::to_string(RQUserDefault::getIntegerForKey("chTime")) +
                                "/15" + "\n" + word("rewardhouse.plist", "task") +
                                std::to_string(RQDataBase::sharedDataBase()->getCompletedTaskCountDay()) + "/10" + "\n";
    pageText(getChildByTag(10), request, {450, 250}, iFontSize[28], {origin.x + 505, origin.y + 175});
    const std::string rank = word("rewardhouse.plist", "gain") + "\n" + itemName(entries.kind[6]) + " x " +
                             std::to_string(entries.count[6]) + "\n\n" + word("rewardhouse.plist", "condition") + "\n" +
                             word(name_families::kGradeName.where, name_families::kGradeName.name(grade)) + "\n(" +
                             word("rewardhouse.plist", "rank_word") + ")";
    // Language 4 gets a wider box and slightly smaller letters than the others.
    const bool wide = iLanguage == 4;
    pageText(getChildByTag(11), rank, {wide ? 450.0f : 400.0f, 300}, iFontSize[wide ? 28 : 30],
             {origin.x + 505, origin.y + 175});
    pageText(getChildByTag(12), word("rewardhouse.plist", "level_word"), {760, 0}, iFontSize[22],
             {origin.x + 435, origin.y + 305});
}

void MapRewardHouseLayer::setPage(int page) {
    curPage = page;
    GameTools::playSysSoundEffect("UI_sys_click.wav");
    engine::Node* tabBar = getChildByTag(8);
    for (int k = 0; k < 4; ++k) {
        const float scale = k == page ? 1.25f : 1.0f;
        if (engine::Sprite* tab = tabSprites[std::size_t(k)]) {
            tab->setScale(scale);
            if (tabBar) tabBar->reorderChild(tab, k == page ? 3 : 2);
        }
        if (engine::LabelTTF* caption = tabLabels[std::size_t(k)]) caption->setScale(scale);
    }
    // Starting again from the script's rectangles drops the buttons of the page being left. They
    // also stay first in the list, so they win over tabs and buttons where areas overlap.
    touchRects = scriptRects;
    for (int k = 0; k < 4; ++k) {
        // Measured after the scaling above. The tag 100 + k is turned back into a page number by
        // handleTouchSpritePool.
        touchRects.emplace_back(Utility::getNodeRectInScreen(this, {}, "8," + std::to_string(101 + k), 0), 100 + k,
                                Utility::getNodeByTag(this, "8," + std::to_string(101 + k), 0), "");
    }
    const auto addButton = [this](const std::string& path, int tag) {
        engine::Node* button = Utility::getNodeByTag(this, path, 0);
        // Only a missing node is skipped. A button that setVisible has hidden still gets its
        // rectangle, and handlePick's own checks turn such a press away.
        if (button) touchRects.emplace_back(Utility::getNodeRectInScreen(this, {}, path, 0), tag, button, "");
    };
    if (page == 0) {
        for (int k = 0; k < 5; ++k) addButton("9," + std::to_string(111 + k), 200 + k);
    } else if (page == 1) {
        addButton("10,116", 205);
    } else if (page == 2) {
        addButton("11,117", 206);
    } else if (page == 3) {
        for (int j = 0; j < 8; ++j) {
            engine::LabelTTF* label = levelLabels[std::size_t(j)];
            const float x = label ? label->getPositionInPixels().x : -1;
            // Columns outside the clip get no rectangle, or they could be pressed unseen. With the
            // row at 75 the labels at 75, 230, 385 and 540 pass and the fifth at 695 does not; a
            // missing label counts as -1 and is left out.
            if (x > 0 && x < 620) addButton("12,13," + std::to_string(118 + j), 207 + j);
        }
    }
    for (int k = 0; k < 4; ++k) {
        if (engine::Node* layer = getChildByTag(kPageTags[k])) layer->setVisible(k == page);
    }
}

// An entry shows its tick when collected, its button when it can still be collected, and neither
// while canPick is not 1.
void MapRewardHouseLayer::setVisible() {
    for (std::size_t k = 0; k < std::size_t(reward_house::kEntryCount); ++k) {
        const bool open = entries.canPick[k] == 1;
        if (tickSprites[k]) tickSprites[k]->setVisible(open && entries.isPicked[k] == 1);
        if (pickButtons[k]) pickButtons[k]->setVisible(open && entries.isPicked[k] == 0);
    }
}

void MapRewardHouseLayer::handlePick(engine::Node* /*node*/, void* data) {
    // The pointer carries the entry index itself and is never followed.
    const int n = int(reinterpret_cast<std::intptr_t>(data));
    if (n >= 0 && n < reward_house::kEntryCount) {
        const auto i = std::size_t(n);
        if (entries.canPick[i] == 1 && entries.isPicked[i] != 1) {
            RQDataBase* game = RQDataBase::sharedDataBase();
            // Holds the writes of the mark and the payout together as one batch.
            RQUserDefault::SaveCounter batch;
            // Marked before anything is paid, so another press on the same button fails the check
            // above.
            entries.isPicked[i] = 1;
            game->savePickList(n, 1);
            if (n == todayIndex && todayLight) todayLight->setVisible(false);
            // The first five entries go to the hero as items. Later ones pay by their kind, as
            // gold or as diamonds.
            if (n < 5) {
                if (RQHero* hero = game->getHero()) hero->addItem(entries.kind[i], entries.count[i]);
            } else if (entries.kind[i] == reward_house::kGold) {
                game->addGoldNum(entries.count[i]);
            } else if (entries.kind[i] == reward_house::kDiamonds) {
                game->addDiaNum(entries.count[i]);
            }
        }
    }
    GameTools::refreshMoney(fatherNode);
    setVisible();
}

std::array<engine::Node*, 24> MapRewardHouseLayer::levelRow() const {
    // Three blocks of eight: frames at 0 to 7, buttons at 8 to 15, labels at 16 to 23. Slots of
    // nodes that could not be made stay null, so callers test each one.
    std::array<engine::Node*, 24> row{};
    for (int j = 0; j < 8; ++j) {
        row[std::size_t(j)] = rewardFrames[std::size_t(7 + j)];
        row[std::size_t(8 + j)] = pickButtons[std::size_t(7 + j)];
        row[std::size_t(16 + j)] = levelLabels[std::size_t(j)];
    }
    return row;
}

void MapRewardHouseLayer::levelRewardPageAddPoint(engine::Point delta) {
    for (engine::Node* node : levelRow()) {
        if (node) node->setPositionInPixels(node->getPositionInPixels() + delta);
    }
}

void MapRewardHouseLayer::levelRewardPageMoveBy(engine::Point delta) {
    for (engine::Node* node : levelRow()) {
        if (!node) continue;
        // One node carries the end callback for the whole row, or it would run once per node. All
        // moves last the same half second, so the row arrives together.
        if (node == rewardFrames[7]) {
            node->runAction(engine::Sequence::create(
                engine::MoveBy::create(0.5f, delta),
                engine::CallFunction::create(this, &MapRewardHouseLayer::levelRewardPageMoveByOver)));
        } else {
            node->runAction(engine::MoveBy::create(0.5f, delta));
        }
    }
}

void MapRewardHouseLayer::levelRewardPageMoveByOver() {
    isLevelMoving = false;
    // The touch rectangles still describe the old positions, and setPage measures them again.
    setPage(3);
}

// Returns the signed shift, in whole pixels, from the first label to the nearest resting place. At
// x = 10 the distances are -400, -245, -90 and 65, so the result is 65; at 200, dragged past the
// end, it is -125. Less than a pixel off counts as resting and gives 0. Without a label the last
// resting place stands in, which also gives 0.
int MapRewardHouseLayer::checkLevelRewardPage_adjustPosition() {
    engine::LabelTTF* first = levelLabels[0];
    const float x = first ? first->getPositionInPixels().x : kSnapPoints[3];
    int best = 0;
    bool found = false;
    for (float candidate : kSnapPoints) {
        const int d = int(candidate - x);
        if (d == 0) return 0;
        if (!found || std::abs(d) < std::abs(best)) {
            best = d;
            found = true;
        }
    }
    return best;
}

void MapRewardHouseLayer::handleTouchSpritePool(engine::Point point) {
    const TouchRect* hit = nullptr;
    for (const TouchRect& rect : touchRects) {
        if (rect.rect.containsPoint(point)) {
            hit = &rect;
            break;
        }
    }
    if (!hit) return;
    // Tag and node are copied out here because setPage rebuilds touchRects, after which hit no
    // longer points at anything valid.
    const int tag = hit->tag;
    auto* sprite = dynamic_cast<engine::Sprite*>(hit->node);
    if (tag == 10) {
        Utility::handleBtnCallBack(sprite, this, &MapRewardHouseLayer::handleBack, Utility::kKeepAnchor, "UI_click.wav");
    } else if (tag >= 100 && tag <= 103) {
        setPage(tag - 100);
    } else if (tag >= 200 && tag <= 214) {
        Utility::handleBtnCallBack("ChessBoardRes/actions/btnEffect.plist", sprite, this, &MapRewardHouseLayer::handlePick,
                                   reinterpret_cast<void*>(std::intptr_t(tag - 200)), Utility::kKeepAnchor, "UI_click.wav");
    }
}

void MapRewardHouseLayer::handleBack() { removeFromParent(true); }

void MapRewardHouseLayer::run(float dt) { elapsedTime += dt; }

void MapRewardHouseLayer::onEnter() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    Layer::onEnter();
}

void MapRewardHouseLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

bool MapRewardHouseLayer::ccTouchBegan(engine::Touch* touch) {
    touchLast = touch->getLocation();
    return true;
}

void MapRewardHouseLayer::ccTouchMoved(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    // The finger moves the row only on the level page and not while a snap is running, which would
    // otherwise end away from its resting place.
    if (curPage == 3 && !isLevelMoving) {
        const engine::Point moved = GameTools::RQ_POINT_POINTS_TO_PIXELS(point - touchLast);
        levelRewardPageAddPoint({moved.x, 0});
    }
    // Updated even when the row did not follow, so that the next move covers only its own distance
    // and the row does not jump.
    touchLast = point;
}

void MapRewardHouseLayer::ccTouchEnded(engine::Touch* touch) {
    // During a snap the rectangles no longer match what is drawn, so the lift is dropped.
    if (isLevelMoving) return;
    if (curPage == 3) {
        const int d = checkLevelRewardPage_adjustPosition();
        // A row out of place means the touch was a drag: it snaps and presses nothing. A plain tap
        // leaves the row at rest, gives 0 and goes on to the buttons.
        if (d != 0) {
            levelRewardPageMoveBy(GameTools::RQ_POINT_PIXELS_TO_POINTS({float(d), 0}));
            isLevelMoving = true;
            return;
        }
    }
    handleTouchSpritePool(touch->getLocation());
}

void MapRewardHouseLayer::keyBackClicked() { handleBack(); }

// The tower scene's frames of a run: the start choice, the floor, the lost fight and the top
// reached, with what their buttons do up to the fight or the end of the run.

#include <algorithm>

#include "engine/director/director.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_rich_text.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/game_tools_words.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/tower/map_tower_layer.h"
#include "src/screens/tower/tower_routes.h"
#include "src/screens/tower/tower_rules.h"
#include "src/screens/town/adr_middle.h"
#include "src/widgets/widget_parts.h"

namespace {

// Builds the four frames a run moves through and handles the buttons on them. Each create method
// sets sTowerMode and the matching saved scene number, clears the old frame and lays out the new
// one downwards from the keeper's picture. A button's handler usually asks through showConfirm,
// then a price step either goes straight on or hands the next handler to handleEnoughPrice. The
// saved floor and experience carry the run from frame to frame, with the fight always against the
// saved floor plus one; the start choice also leaves its prices and startChoice for the handlers.
constexpr const char* kWhite = "#ffffff";
constexpr const char* kYellow = "#fff000";
constexpr engine::Color3B kNpcTextColour{255, 248, 214};

RQDataBase* data() { return RQDataBase::sharedDataBase(); }

std::string replaced(const std::string& text, const std::string& value) { return GameTools::replaceString(text, "@", value); }

engine::Sprite* addNpc(engine::Node* frame, engine::Point pixels) {
    engine::Sprite* npc = widgets::spriteOf("long-npc.sprite", "clip0");
    npc->setAnchorPoint({0, 0});
    npc->setPositionInPixels(pixels);
    frame->addChild(npc, 1);
    return npc;
}

// The keeper must already be on the frame, because the words are placed from its position and
// added to its parent.
void addNpcWords(engine::Sprite* npc, const std::string& text, engine::Size boxPixels) {
    engine::LabelTTF* label = GameTools::createWord(text, GameTools::RQ_SIZE_PIXELS_TO_POINTS(boxPixels),
                                                    engine::TextAlignment::Left, "Helvetica", iFontSize[20], kNpcTextColour);
    if (!label) return;
    label->setAnchorPoint({0, 0});
    // Beside the keeper, on the frame: the words are the frame's, not the keeper picture's.
    label->setPositionInPixels(npc->getPositionInPixels() + engine::Point{180, -20});
    npc->getParent()->addChild(label, 1);
}

// The position is in pixels but LayerColor takes its size in points, hence the conversion. The
// point is returned so that the caller can lay out what follows relative to the line.
engine::Point addSeparator(engine::Node* frame, engine::Point pixels, int width) {
    const engine::Size size = GameTools::RQ_SIZE_PIXELS_TO_POINTS({float(width), 1});
    engine::LayerColor* line = engine::LayerColor::create({157, 106, 41, 255}, size.width, size.height);
    line->setPositionInPixels(pixels);
    frame->addChild(line, 1);
    return pixels;
}

// Gives null when no label could be made; a caller that measures the result has to allow for that.
engine::Layer* addColoured(engine::Node* parent, const std::string& text, engine::Point anchor, engine::Point pixels,
                           int wrapWidth = 0) {
    engine::Layer* label = GameTools::createDiffColorWord(text, "Helvetica", custom_font_size[10], anchor, wrapWidth, false);
    if (!label) return nullptr;
    label->setPositionInPixels(pixels);
    parent->addChild(label, 1);
    return label;
}

engine::LabelTTF* addPlain(engine::Node* parent, const std::string& text, engine::Point pixels) {
    engine::LabelTTF* label = GameTools::createWord(text, "Helvetica", custom_font_size[10], {255, 255, 255});
    if (!label) return nullptr;
    label->setAnchorPoint({0, 0.5f});
    label->setPositionInPixels(pixels);
    parent->addChild(label, 1);
    return label;
}

engine::LabelTTF* captionOf(engine::Sprite* button) {
    return button ? dynamic_cast<engine::LabelTTF*>(button->getChildByTag(0)) : nullptr;
}

}  // namespace

// --- the start choice (mode 0) ---

void MapTowerLayer::createTowerEnter() {
    // The scene number and the continue flag are saved in one batch.
    RQUserDefault::SaveCounter batch;
    sTowerMode = 0;
    data()->saveTowerCurSceneId(0);
    if (!data()->getTowerContinueStatus()) data()->saveTowerContinueStatus(true);
    cleanFrame();

    engine::Node* frame = addFrame(660, 364);
    engine::Sprite* npc = addNpc(frame, {5, 230});
    addNpcWords(npc, tower::word("npc_talk_2"), {410, 100});
    addSeparator(frame, npc->getPositionInPixels() + engine::Point{0, -1}, 630);

    const int highest = data()->getTowerHighestFloor();
    // Filled before the rows are built, since addStartRow prints these prices; the confirm texts
    // and the payment handlers read them again later, so the price shown is the price charged.
    iDiffEnterPrice[0] = tower::goldStartPrice(highest);
    iDiffEnterPrice[1] = tower::diamondStartPrice(highest);
    const float rowsY[3] = {166, 106, 46};
    for (int row = 0; row < 3; ++row) addStartRow(frame, row, rowsY[row], highest);
}

// Row 0 starts from the bottom, row 1 from half the highest floor for gold, row 2 from
// diamondStartFloor for diamonds. The price of row r is iDiffEnterPrice[r - 1].
void MapTowerLayer::addStartRow(engine::Node* frame, int row, float y, int highest) {
    engine::Layer* bar = GameTools::createFrame2(420);
    bar->setPositionInPixels({57, y});
    frame->addChild(bar, 1, 100 + row);
    const engine::Size barSize = GameTools::pixelSizeOf(bar);
    const float middle = barSize.height / 2;

    engine::Sprite* button = GameTools::createButton("buy-1.sprite", "clip4", tower::word("enter"), custom_font_size[6],
                                                     {0.5f, 0.5f}, false);
    if (!button) button = widgets::solidSprite({0, 0, 144, 52}, {40, 120, 40});
    button->setAnchorPoint({0, 0.5f});
    // The button is a child of the bar but lies 34 pixels beyond its right end.
    button->setPositionInPixels({barSize.width + 34, middle});
    bar->addChild(button, 1, 0);
    // Without a record there is nothing to start higher from, so rows 1 and 2 get no touch rect
    // and a disabled button. The touch tag is the row number that handleEnterConfirm works with.
    if (row == 0 || highest != 0) {
        Utility::addTouchRect(row, button, touchRects);
    } else {
        GameTools::setButtonIsEnable(button, captionOf(button), false);
    }

    // Half of a highest floor of 1 is 0, the same start as row 0, so row 1 costs nothing then.
    // handleEnterConfirm repeats this test, and the two must stay alike or the row would show one
    // price and ask another.
    const bool freeStart = row == 0 || (row == 1 && highest == 1);
    if (freeStart) {
        addPlain(bar, replaced(tower::word("enter_1_info"), "1"), {5, middle});
        addColoured(bar, std::string(kWhite) + "[" + kYellow + tower::word("enter_1_price") + kWhite + "]", {1, 0.5f},
                    {barSize.width - 20, middle});
        return;
    }
    if (highest == 0) {
        addPlain(bar, tower::word("no_highest_record"), {5, middle});
        return;
    }
    // Integer division rounds down: a highest floor of 25 gives a gold start at 12. The same sum
    // is made in handleEnterConfirm.
    const int startFloor = row == 1 ? highest / 2 : tower::diamondStartFloor(highest);
    addPlain(bar, replaced(tower::word("enter_info"), getCurFloorString(startFloor)), {5, middle});

    // "[", the currency icon and "price]", ending 20 pixels left of the bar's right end.
    engine::LabelTTF* open = GameTools::createWord("[", "Helvetica", custom_font_size[10], {255, 255, 255});
    engine::Sprite* icon = widgets::spriteOf("gongyong1.sprite", row == 1 ? "clip6" : "clip5");
    engine::Layer* price = GameTools::createDiffColorWord(
        std::string(kYellow) + std::to_string(iDiffEnterPrice[row - 1]) + kWhite + "]", "Helvetica", custom_font_size[10],
        {0, 0.5f}, 0, false);
    const float openWidth = open ? GameTools::pixelSizeOf(open).width : 0;
    // A sprite-file entry may be a holder whose picture is its child, centred on it.
    const float iconWidth = std::max(GameTools::pixelSizeOf(icon).width, 36.0f);
    const float priceWidth = price ? GameTools::pixelSizeOf(price).width : 0;
    // The three parts are measured first and then placed from left to right. On a bar 420 wide
    // with widths of 8, 36 and 60, x starts at 296, the icon is centred at 322, and the price runs
    // from 340 to 400.
    float x = barSize.width - 20 - priceWidth - iconWidth - openWidth;
    if (open) {
        open->setAnchorPoint({0, 0.5f});
        open->setPositionInPixels({x, middle});
        bar->addChild(open, 1);
    }
    x += openWidth;
    // Centred rather than left-aligned, so that a holder smaller than the 36 pixels reserved still
    // has its picture in the middle of the gap.
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPositionInPixels({x + iconWidth / 2, middle});
    bar->addChild(icon, 1);
    x += iconWidth;
    if (price) {
        price->setPositionInPixels({x, middle});
        bar->addChild(price, 1);
    }
}

void MapTowerLayer::handleEnterConfirm(engine::Node* /*node*/, int row) {
    // Kept as 1, 2 or 3 until the payment has gone through, when handleEnterChoosedFloor uses it
    // to choose the statistics entry.
    startChoice = row + 1;
    const int highest = data()->getTowerHighestFloor();
    std::string text;
    void (MapTowerLayer::*confirm)() = nullptr;
    if (row == 0 || (row == 1 && highest == 1)) {
        text = tower::word("enter_1_confirm");
        // In each branch the start floor is saved before the player answers; choosing another row
        // overwrites it. The later steps get no floor as an argument and read it back from the
        // save.
        data()->saveTowerCurFloor(0);
        confirm = &MapTowerLayer::createTowerFloor;
    } else if (row == 1) {
        // The inner call fills in the price and the outer one the floor, so the text has to name
        // them in that order.
        text = replaced(replaced(tower::word("enter_2_confirm"), std::to_string(iDiffEnterPrice[0])), std::to_string(highest / 2));
        data()->saveTowerCurFloor(highest / 2);
        confirm = &MapTowerLayer::handleGoldEnter;
    } else if (row == 2) {
        const int start = tower::diamondStartFloor(highest);
        text = replaced(replaced(tower::word("enter_3_confirm"), std::to_string(iDiffEnterPrice[1])), std::to_string(start));
        data()->saveTowerCurFloor(start);
        confirm = &MapTowerLayer::handleDiaEnter;
    } else {
        return;
    }
    showConfirm(text, confirm, true, 100);
}

// The first argument picks the currency: 1 is gold and 0 is diamonds, here and in the other price
// steps.
void MapTowerLayer::handleGoldEnter() { handleEnoughPrice(1, iDiffEnterPrice[0], this, &MapTowerLayer::handleEnterChoosedFloor); }

void MapTowerLayer::handleDiaEnter() { handleEnoughPrice(0, iDiffEnterPrice[1], this, &MapTowerLayer::handleEnterChoosedFloor); }

// Runs for paid starts only; a free start goes from the dialog straight to createTowerFloor.
void MapTowerLayer::handleEnterChoosedFloor() {
    if (startChoice == 2) AdrMiddle::recordItem("towergold", 1);
    if (startChoice == 3) AdrMiddle::recordItem("towertop", 1);
    {
        RQUserDefault::SaveCounter batch;
        const int start = data()->getTowerCurFloor();
        // The skipped floors count as beaten: a start at 12 adds the experience of floors 1 to 12,
        // so the run stands as if it had been fought from the bottom. Running this twice for one
        // start would add it twice.
        for (int f = 1; f <= start; ++f) data()->addTowerCurExp(data()->getExpOfCurFloorEnemy(f));
    }
    createTowerFloor();
}

// --- the floor (mode 1) ---

void MapTowerLayer::createTowerFloor() {
    // A pack without the next floor has its top here: the run ends with its reward instead of
    // fighting a floor that does not exist.
    if (!tower::hasFloor(data()->getTowerCurFloor() + 1)) {
        createTowerSucceed();
        return;
    }
    // Opened only after the test for the top, so that createTowerSucceed does its own saving when
    // the run ends here.
    RQUserDefault::SaveCounter batch;
    RQHero* hero = data()->getHero();
    if (hero) hero->handleTask(18, 1);
    sTowerMode = 1;
    data()->saveTowerCurSceneId(1);
    // The frame's texts use this copy: it is the last floor beaten, and the next fight is against
    // the one above it.
    sFloorOnFrame = data()->getTowerCurFloor();
    cleanFrame();
    tower::restoreParty(hero);

    engine::Node* frame = addFrame(660, 384);
    engine::Sprite* npc = addNpc(frame, {5, 240});
    addNpcWords(npc, tower::word("tower_floor_npc_talk" + std::to_string(GameTools::getIntRandom(1, 7) + 1)), {410, 120});
    const engine::Point line1 = addSeparator(frame, npc->getPositionInPixels() + engine::Point{0, -1}, 630);

    engine::Layer* bar = GameTools::createFrame2(474);
    const engine::Size barSize = GameTools::pixelSizeOf(bar);
    // The bar hangs 12 pixels below the line. Its position is its lower left corner, so its height
    // is subtracted as well; the two experience lines are then placed 27 and 54 pixels below that
    // corner.
    const engine::Point barAt = line1 + engine::Point{6, -12 - barSize.height};
    bar->setPositionInPixels(barAt);
    frame->addChild(bar, 1);
    const std::string white = kWhite;
    const std::string yellow = kYellow;
    // The colour codes switch to yellow for the floor and back to white for the words after it.
    addColoured(bar, white + replaced(tower::word("tower_floor_cur_floor"), yellow + getCurFloorString(sFloorOnFrame) + white),
                {0, 0.5f}, {17, barSize.height / 2});
    addColoured(bar,
                white + replaced(tower::word("tower_floor_next_floor"), yellow + getCurFloorString(sFloorOnFrame + 1) + white),
                {0, 0.5f}, {barSize.width / 2, barSize.height / 2});
    addColoured(frame,
                "#fe6000" + replaced(tower::word("tower_floor_next_exp"),
                                     "#02fffc" + std::to_string(data()->getExpOfCurFloorEnemy(sFloorOnFrame + 1))),
                {0, 0.5f}, barAt + engine::Point{17, -27});
    addColoured(frame,
                "#fe6000" + replaced(tower::word("tower_floor_cur_exp"), "#02fffc" + std::to_string(data()->getTowerCurExp())),
                {0, 0.5f}, barAt + engine::Point{17, -54});

    const engine::Point line2 = addSeparator(frame, line1 + engine::Point{0, -130}, 630);
    // With nothing gathered there is no reward to take, so the button gets -1 for its touch tag
    // and is shown disabled.
    const bool hasExp = data()->getTowerCurExp() != 0;
    engine::Sprite* award = addTowerButton(frame, tower::word("btn_accept_award"), {1, 0}, {line2.x + 630, line2.y + 5},
                                           hasExp ? 13 : -1);
    if (!hasExp) GameTools::setButtonIsEnable(award, captionOf(award), false);
    const char* keys[3] = {"btn_next_fight", "btn_auto_fight", "btn_fast_fight"};
    float x = line2.x;
    for (int i = 0; i < 3; ++i) {
        // The three buttons take touch tags 14, 15 and 16 in the order of the keys, so a change in
        // that order also changes which handler a button reaches.
        engine::Sprite* button = addTowerButton(frame, tower::word(keys[i]), {0, 0}, {x, 25}, 14 + i);
        // The measured size does not include the scale, so it is multiplied in to make the next
        // button start where this one ends.
        x += GameTools::pixelSizeOf(button).width * button->getScale();
    }
    // Shares its right edge with the award button above, whose anchor is on the right too.
    addTowerButton(frame, tower::word("btn_leave"), {1, 0}, {award->getPositionInPixels().x, 25}, 17);
}

// Leaves sIsAutoFight as it is; handleEnterAutoFight sets it before coming here.
void MapTowerLayer::handleEnterFight() { tower::replaceThroughLoading(static_cast<int>(SceneCode::TowerNextFloor)); }

// The confirmation is shown even when auto fight is already bought, with another text;
// handleAutoFightPrice then skips the payment.
void MapTowerLayer::handleAutoFightConfirm() {
    const bool bought = data()->getTowerIsBuyAutoFight();
    showConfirm(replaced(tower::word(bought ? "auto_fight_confirm2" : "auto_fight_confirm"), std::to_string(tower::kAutoFightPrice)),
                &MapTowerLayer::handleAutoFightPrice, bought);
}

void MapTowerLayer::handleAutoFightPrice() {
    if (data()->getTowerIsBuyAutoFight()) {
        handleEnterAutoFight();
        return;
    }
    handleEnoughPrice(1, tower::kAutoFightPrice, this, &MapTowerLayer::handleEnterAutoFight);
}

void MapTowerLayer::handleEnterAutoFight() {
    // Recorded only on the purchase, so the flag has to be read before it is saved. The static
    // switch is set before the scene is replaced, because it is how the choice reaches the battle.
    if (!data()->getTowerIsBuyAutoFight()) AdrMiddle::recordItem("towerauto", 1);
    data()->saveTowerIsBuyAutoFight(true);
    sIsAutoFight = true;
    handleEnterFight();
}

void MapTowerLayer::handleLeaveConfirm() { showConfirm(tower::word("leave_confirm"), &MapTowerLayer::handleReturnMainMap, false); }

// Changes nothing in the save: floor and experience stay as they are, unlike quitting after a
// loss, which halves the experience.
void MapTowerLayer::handleReturnMainMap() { tower::replaceThroughLoading(static_cast<int>(SceneCode::LandMainMap)); }

void MapTowerLayer::handlRewardConfirm() {
    const std::string text = replaced(replaced(tower::word("reward_confirm"), getCurFloorString(data()->getTowerCurFloor())),
                                      std::to_string(data()->getTowerCurExp()));
    showConfirm(text, &MapTowerLayer::handleShowGetExpFrame, false);
}

// --- the lost fight (mode 2) ---

void MapTowerLayer::createTowerFail() {
    sTowerMode = 2;
    data()->saveTowerCurSceneId(2);
    // The number of losses decides the offer: at exactly 1 the retry is free, later ones cost
    // kRetryPrice.
    const int losses = data()->getTowerFightFailTimes();
    cleanFrame();

    engine::Node* frame = addFrame(670, 420);
    engine::Sprite* npc = addNpc(frame, {5, 200});
    std::string talk = "#fff7d8" + tower::word(losses == 1 ? "fight_fail_free" : "fight_fail_dia");
    // The lost floor was not added to the save, so it is the saved floor plus one.
    talk = replaced(talk, "#01788c" + getCurFloorString(data()->getTowerCurFloor() + 1) + "#fff7d8");
    talk = replaced(talk, "#01788c" + std::to_string(tower::kRetryPrice) + "#fff7d8");
    if (engine::Layer* words = GameTools::createDiffColorWord(talk, "Helvetica", custom_font_size[10], {0, 0}, 410, false)) {
        const float height = GameTools::pixelSizeOf(words).height;
        // The words are anchored at their lower left corner, in the keeper's coordinates. Both
        // cases meet at a height of 110, which gives 120; a taller text of 140 goes to 150.
        words->setPositionInPixels({180, height >= 110 ? float(int(height + 10)) : 120.0f});
        npc->addChild(words);
    }
    const engine::Point line1 = addSeparator(frame, npc->getPositionInPixels() + engine::Point{0, -1}, 660);
    const int exp = data()->getTowerCurExp();
    engine::Layer* gathered = addColoured(
        frame, "#f15a01" + replaced(tower::word("fail_cur_exp"), "#19bac2" + std::to_string(exp) + "#f15a01"), {0, 1},
        line1 + engine::Point{10, -15});
    const float gatheredHeight = gathered ? GameTools::pixelSizeOf(gathered).height : 0;
    // Placed by the measured height of the line above, with 15 pixels between them. exp / 2 rounds
    // down, as in handleQuit, so the amount shown is the one kept: 25 gives 12.
    addColoured(frame, "#f15a01" + replaced(tower::word("fail_half_cur_ext"), "#19bac2" + std::to_string(exp / 2) + "#f15a01"),
                {0, 1}, {line1.x + 10, line1.y - gatheredHeight - 30});
    // The font size is in points and has to be converted first. The sum is two text lines plus
    // three gaps of 15 pixels: above, between and below them.
    addSeparator(frame, line1 + engine::Point{0, -2 * GameTools::RQ_NUM_POINTS_TO_PIXELS(float(custom_font_size[10])) - 45}, 660);
    addTowerButton(frame, tower::word("btn_try_again"), {0.5f, 0}, {185, 35}, 18);
    addTowerButton(frame, tower::word("btn_quit"), {0.5f, 0}, {485, 35}, 19);
}

// Only the text is chosen here; whether anything is paid is decided in handleRetryPrice, whose
// limit of fewer than 2 losses has to agree with this test.
void MapTowerLayer::handleRetryConfirm() {
    const bool free = data()->getTowerFightFailTimes() == 1;
    showConfirm(replaced(tower::word(free ? "try_againt_free_confirm" : "try_againt_dia_confirm"), std::to_string(tower::kRetryPrice)),
                &MapTowerLayer::handleRetryPrice, true);
}

void MapTowerLayer::handleRetryPrice() {
    if (data()->getTowerFightFailTimes() < 2) {
        handleRetry();
        return;
    }
    handleEnoughPrice(0, tower::kRetryPrice, this, &MapTowerLayer::handleRetry);
}

// Reached by free and paid retries alike, so both are recorded. The saved floor was not changed by
// the loss, so createTowerFloor offers the same fight again with the party restored.
void MapTowerLayer::handleRetry() {
    AdrMiddle::recordItem("towerreborn", 1);
    createTowerFloor();
}

void MapTowerLayer::handleQuitConfirm() {
    showConfirm(replaced(tower::word("quit_confirm"), std::to_string(data()->getTowerCurExp() / 2)), &MapTowerLayer::handleQuit,
                true);
}

void MapTowerLayer::handleQuit() {
    // The halved amount replaces the saved one before the reward frame is shown. It must run once
    // per quit, since a second pass would halve again: 25, 12, 6.
    data()->saveTowerCurExp(data()->getTowerCurExp() / 2);
    handleShowGetExpFrame();
}

// --- the top reached (mode 3) ---

void MapTowerLayer::createTowerSucceed() {
    // Reached from createTowerFloor when there is no next floor; fastFightOk also sets this mode
    // after a climb to the top. The experience is offered whole here, not halved as after a loss.
    sTowerMode = 3;
    data()->saveTowerCurSceneId(3);
    cleanFrame();

    engine::Node* frame = addFrame(660, 380);
    engine::Sprite* npc = addNpc(frame, {5, 200});
    const std::string talk =
        "#fff7d8" + replaced(tower::word("succeed_npc_talk"), "#01788c" + std::to_string(data()->getTowerCurExp()) + "#fff7d8");
    if (engine::Layer* words = GameTools::createDiffColorWord(talk, "Helvetica", custom_font_size[10], {0, 0}, 410, false)) {
        // Relative to the keeper, since the words are its child: 180 pixels to the right of its
        // left edge, clear of the picture.
        words->setPositionInPixels({180, 120});
        npc->addChild(words);
    }
    const engine::Point line1 = addSeparator(frame, npc->getPositionInPixels() + engine::Point{0, -1}, 630);
    addColoured(frame, "#f15a01" + tower::word("succeed_continue"), {0, 1}, line1 + engine::Point{10, -30});
    addSeparator(frame, line1 + engine::Point{0, -2.0f * custom_font_size[10] - 45}, 630);
    addTowerButton(frame, Utility::getWordWithFile("customWord.plist", "confirm"), {0.5f, 0}, {330, 35}, 20);
}

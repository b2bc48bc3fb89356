// The parts of the result popups that the board, tower and arena results share: the win layout
// with its badges and drop slots, the signs and the coin, the red loss texts, the figures, and the
// level-up on the way on.

#include "engine/director/director.h"
#include "engine/resources/texture.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/battle/battle_layer.h"
#include "src/battle/settlement_layer.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_values.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/widgets/level_up_panel.h"

namespace {

constexpr float kFrameWidth = 464;
constexpr engine::Color3B kFigureColour{255, 231, 174};
constexpr float kFigureMargin = 4;  // pixels between a figure and its badge's edge

}  // namespace

// Returns the added sprite and never null: a file that cannot be loaded gives an empty sprite
// instead. Callers rely on this when they chain setAnchorPoint or setScale directly onto the
// result.
engine::Sprite* SettlementLayer::addPicture(const std::string& file, engine::Point pixels, int z) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) sprite = engine::Sprite::create();
    sprite->setPositionInPixels(pixels);
    addChild(sprite, z, kNoTag);
    return sprite;
}

// One picture holds both signs side by side, the plus in its left half and the minus in its right.
// With a texture 40 pixels wide the minus is cut from x 20 with width 20. The given point becomes
// the sign's lower left corner.
engine::Sprite* SettlementLayer::addSign(engine::Point pixels, bool minus) {
    engine::Sprite* sign = addPicture("UIImages/+.png", pixels);
    if (engine::Texture2D* texture = sign->getTexture()) {
        const float half = static_cast<float>(texture->getPixelsWide()) / 2;
        sign->setTextureRect(GameTools::RQ_RECT_PIXELS_TO_POINTS(
            {minus ? half : 0, 0, half, static_cast<float>(texture->getPixelsHigh())}));
    }
    sign->setAnchorPoint({0, 0});
    return sign;
}

engine::Sprite* SettlementLayer::addCoin(engine::Point pixels, float scale) {
    engine::Sprite* coin =
        engine::Sprite::create("UIImages/charge_dia.png", GameTools::RQ_RECT_PIXELS_TO_POINTS({230, 0, 67, 64}));
    if (!coin) coin = engine::Sprite::create();
    coin->setScale(scale);
    // The anchor lies near the bottom edge, so the coin rises from the given point instead of
    // being centred on it, as the EXP picture does in drawWinLayout.
    coin->setAnchorPoint({0.5f, 0.1f});
    coin->setPositionInPixels(pixels);
    addChild(coin, 0, kNoTag);
    return coin;
}

// Draws the fixed parts of the win screen and returns the three slot sprites from top to bottom.
// It also sets badgeWidth_ and fills namePlates_, so it has to run before addFigures and
// centreNamePlateOn.
std::vector<engine::Sprite*> SettlementLayer::drawWinLayout() {
    const engine::Size w = engine::Director::shared()->getWinSizeInPixels();
    const float cx = w.width / 2;
    const float y0 = static_cast<float>(static_cast<int>(w.height / 2));
    addPicture("UIImages/line-big.png", {cx, y0 + 18});

    // The badge's place depends on its own width, so it is added at x 0, measured, then moved and
    // scaled. With a width of 200 its centre lies 170 left of the middle and badgeWidth_ becomes
    // 140.
    engine::Sprite* expBack = addPicture("UIImages/EXPBack.png", {0, y0 + 60});
    const float w1 = expBack->getContentSizeInPixels().width;
    expBack->setPositionInPixels({cx - w1 + 30, y0 + 60});
    expBack->setScale(0.7f);
    badgeWidth_ = w1 * 0.7f;
    const engine::Point expAt{cx - w1 + 30, y0 + 60};
    addPicture("UIImages/EXP.png", expAt)->setAnchorPoint({0.5f, 0.1f});
    addSign({expAt.x + 18, expAt.y + 18}, false);

    const engine::Point goldAt{cx + w1 - 30, y0 + 60};
    addPicture("UIImages/EXPBack.png", goldAt)->setScale(0.7f);
    addCoin(goldAt, 0.5f);
    addSign({goldAt.x + 18, goldAt.y + 18}, false);
    addPicture("UIImages/line-big.png", {cx, y0 + 103});

    std::vector<engine::Sprite*> slots;
    const float x = cx - w1 - 10;
    float y = static_cast<float>(static_cast<int>(w.height / 2 - 14));
    for (int k = 0; k < 3; ++k) {
        engine::Sprite* slot = addPicture("UIImages/buttonBackground.png", {x, y});
        slots.push_back(slot);
        // A dark plate for the drop's name beside its slot: names come in every quality's colour,
        // white among them, which the frame's light middle would swallow.
        engine::Sprite* plate = addPicture("UIImages/resultNamePlate.png", {x + slot->getContentSizeInPixels().width / 2 + 4, y});
        plate->setAnchorPoint({0, 0.5f});
        namePlates_.push_back(plate);
        // The step down is left out after the last slot, so y still holds that slot's height when
        // the closing divider is placed 30 below it.
        if (k < 2) y = static_cast<float>(static_cast<int>(y - slot->getContentSizeInPixels().height - 9));
    }
    addPicture("UIImages/line-big.png", {cx, y - 30});
    return slots;
}

// Centres a slot's plate vertically on the drawn letters, not on the label's box, and keeps its x.
// A slot without a plate is ignored.
void SettlementLayer::centreNamePlateOn(std::size_t slot, const engine::LabelTTF& name) {
    if (slot >= namePlates_.size()) return;
    const float letters = GameTools::RQ_NUM_POINTS_TO_PIXELS(name.getTextRect().getMidY());
    // This is the label's bottom edge, from which the middle of the letters is measured. With y
    // 300, anchor 0.5, height 40 and letters centred at 24, the plate goes to 280 + 24 = 304.
    const float origin = name.getPositionInPixels().y - name.getAnchorPoint().y * name.getContentSizeInPixels().height;
    engine::Sprite* plate = namePlates_[slot];
    plate->setPositionInPixels({plate->getPositionInPixels().x, origin + letters});
}

engine::LabelTTF* SettlementLayer::addLossText(const std::string& key, engine::Point pixels, int tag) {
    const engine::Size box{GameTools::RQ_NUM_PIXELS_TO_POINTS(kFrameWidth - 120), 0};
    engine::LabelTTF* label = engine::LabelTTF::create(Utility::getWordWithFile(sDefaultWordFile, key), sFontNormal,
                                                       static_cast<float>(custom_font_size[10]), box,
                                                       engine::TextAlignment::Left);
    label->setColor({211, 0, 0});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPositionInPixels(pixels);
    addChild(label, 10, tag);
    return label;
}

// Writes both figures 22 pixels above y. In a window 640 wide, x0 is 320 + 160 - 232 = 248, so
// experience goes to 248 and gold to 393.
void SettlementLayer::addFigures(int gold, int experience, int y) {
    const float cx = engine::Director::shared()->getWinSizeInPixels().width / 2;
    const float x0 = static_cast<float>(static_cast<int>(cx + 160 - kFrameWidth / 2));
    const float at = static_cast<float>(y + 22);
    // Six figures of experience are wider than the badge's plate at this size: they shrink into it.
    const float room = badgeWidth_ - kFigureMargin * 2;
    for (engine::LabelTTF* figure : {addWord(std::to_string(gold), {x0 + 145, at}, kFigureColour, 28, true),
                                     addWord(std::to_string(experience), {x0, at}, kFigureColour, 28, true)}) {
        const float width = figure->getContentSizeInPixels().width;
        // Only figures that are too wide are scaled: a badge 140 wide leaves room for 132, so a
        // figure of 165 gets 0.8. Without a badge picture the room is negative, and the check
        // keeps that out of the scale.
        if (room > 0 && width > room) figure->setScale(room / width);
    }
}

// The default way on has no step in between; a result screen that needs one overrides this and
// uses the node as parent.
void SettlementLayer::continueAfterResult(engine::Node*) { enterNextScenen(); }

// Returns whether a panel was put up. On false onChainEnd is not called, so the caller has to go
// on by itself.
bool SettlementLayer::showPendingLevelUp(engine::Node* parent, bool changeScene, std::function<void()> onChainEnd) {
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    if (!getWin() || !hero || !parent) return false;
    // Zero is passed so that no experience is credited a second time; only the report of level-ups
    // matters here, and an empty one means no panel.
    const std::vector<int> report = hero->addExp(0);
    if (report.empty()) return false;
    // The panel keeps no use of this screen, which may be gone before the chain ends.
    auto* panel = new RQLevelUpPanel(report, nullptr, changeScene);
    // Hands over the creation reference, after which the parent's hold keeps the panel alive.
    panel->autorelease();
    if (onChainEnd) panel->setEndCallBack(parent, std::move(onChainEnd));
    parent->addChild(panel, 1000, RQLevelUpPanel::kTag);
    return true;
}

void SettlementLayer::continueWithoutShowing(bool win) {
    // The result has to be set first, because the steps that follow decide by it. Without a battle
    // layer the parent is null, and showPendingLevelUp then refuses to show a panel.
    win_ = win;
    continueAfterResult(battleLayer_ ? static_cast<engine::Node*>(battleLayer_) : nullptr);
}

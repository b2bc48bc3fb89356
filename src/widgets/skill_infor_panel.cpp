/*
 * Assembles a popup around a skill description whose length decides the size of everything else.
 * The text is laid out first, the background is sized from it, and the frame pieces and the close
 * mark are then placed around that background as its children. Touches are claimed when they begin
 * and judged when they end, using the close mark and background kept from construction.
 */
#include "src/widgets/skill_infor_panel.h"

#include <string>

#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_values.h"
#include "src/core/name_families.h"
#include "src/core/utility_nodes.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/widget_parts.h"

namespace {

constexpr int kDescriptionWidth = 330;
// Leaves a margin of 10 pixels on both sides of the text, which starts at x 10: 10 + 330 + 10 =
// 350.
constexpr int kBackgroundWidth = kDescriptionWidth + 20;

// Coordinates are pixels in the parent's space; the anchor decides which corner of the piece sits
// there and so on which side of the background's edge it lies.
engine::Sprite* framePiece(const char* entry, engine::Point anchor, float x, float y, engine::Node* parent) {
    engine::Sprite* piece = widgets::spriteOf("map_ui.sprite", entry);
    piece->setAnchorPoint(anchor);
    piece->setPositionInPixels({x, y});
    parent->addChild(piece);
    return piece;
}

}  // namespace

RQSkillInforPanel::RQSkillInforPanel(int skillId) {
    init();
    autorelease();

    description = new RQLabelPanel(kDescriptionWidth, 4);
    description->resetPanelWithFile("word/SkillDescribe.plist", name_families::kSkillText.name(skillId).c_str());
    // The text must be filled in before this line, as its height sets the background's: a text 200
    // pixels high gives a background of 300.
    const float height = static_cast<float>(description->getHeight() + 100);
    description->setPositionInPixels({10, height});

    const engine::Size size = GameTools::RQ_SIZE_PIXELS_TO_POINTS({kBackgroundWidth, height});
    engine::LayerColor* background = engine::LayerColor::create({14, 21, 48, 255}, size.width, size.height);
    background->addChild(description);

    // The upper pieces stand on the background's top edge. The right corner is anchored at its own
    // top right, so the left corner's height is added to bring their tops level.
    engine::Sprite* topLeft = framePiece("clip0", {0, 0}, 0, height, background);
    const engine::Size topLeftSize = topLeft->getContentSizeInPixels();
    engine::Sprite* topEdge = framePiece("clip4", {0, 0}, topLeftSize.width, height, background);
    topEdge->setScaleX(1.2f);
    engine::Sprite* topRight = framePiece("clip1", {1, 1}, kBackgroundWidth, height + topLeftSize.height, background);

    engine::Sprite* mark = widgets::spriteOf("zhujiemian.sprite", "clip2");
    mark->setAnchorPoint({1, 1});
    // The right corner's position is its top right point because of its anchor, so the mark sits 7
    // pixels left of and 6 below that point.
    const engine::Point corner = topRight->getPositionInPixels();
    mark->setPositionInPixels({corner.x - 7, corner.y - 6});
    background->addChild(mark);
    closeMark = mark;

    // The lower pieces are anchored at their top and hang below the background's bottom edge.
    engine::Sprite* bottomLeft = framePiece("clip2", {0, 1}, 0, 0, background);
    const engine::Size bottomLeftSize = bottomLeft->getContentSizeInPixels();
    engine::Sprite* bottomEdge = framePiece("clip5", {0, 1}, bottomLeftSize.width, 0, background);
    bottomEdge->setScaleX(1.2f);
    framePiece("clip3", {1, 1}, kBackgroundWidth, 0, background);

    const engine::Size window = widgets::winSizeInPixels();
    // Centres the background horizontally: a window 960 pixels wide gives x (960 - 350) / 2 = 305.
    background->setPositionInPixels({(window.width - kBackgroundWidth) * 0.5f,
                                     (window.height - height - topLeftSize.height - bottomLeftSize.height) * 0.5f});
    addChild(background, 0, kBackgroundTag);
}

RQSkillInforPanel::~RQSkillInforPanel() = default;

void RQSkillInforPanel::onEnter() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    Layer::onEnter();
}

void RQSkillInforPanel::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

// The touch has to be claimed here for ccTouchEnded to receive it.
bool RQSkillInforPanel::ccTouchBegan(engine::Touch* /*touch*/) { return true; }

void RQSkillInforPanel::ccTouchMoved(engine::Touch* /*touch*/) {}

void RQSkillInforPanel::ccTouchEnded(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    engine::Node* background = getChildByTag(kBackgroundTag);
    if (!background) return;
    const engine::Rect markRect = Utility::getNodeTouchRect(closeMark);
    // This rectangle covers the background without its frame pieces, which lie above and below it,
    // so a tap on those closes the popup too. The mark sits at the frame's corner and is therefore
    // tested separately.
    const engine::Rect backgroundRect(background->convertToWorldSpace({0, 0}), background->getContentSize());
    if (widgets::rectHolds(markRect, point) || !widgets::rectHolds(backgroundRect, point)) {
        // Keeps the popup alive until this method returns, since removal may release the last
        // reference.
        engine::RefPtr<RQSkillInforPanel> keepAlive(this);
        removeFromParent(true);
        GameTools::playSysSoundEffect("UI_click.wav");
    }
}

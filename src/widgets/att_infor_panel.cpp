#include "src/widgets/att_infor_panel.h"

#include <vector>

#include "engine/base/dictionary.h"
#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/ui_script.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/touch_area.h"

namespace {

constexpr engine::Color3B kHeader{254, 0, 0};
constexpr engine::Color3B kExplanation{253, 220, 151};
constexpr engine::Color3B kFigure{71, 209, 255};

// One piece of an attribute's paragraph: a word of the file, or a figure.
struct Piece {
    bool isFigure;
    std::string text;  // the key, or the figure itself
};

struct Attribute {
    const char* key;
    std::string header;
    std::vector<Piece> pieces;
};

}  // namespace

std::string RQAttInforPanel::speedFigure(int speed) {
    // A hero without speed has no turn interval to show; the division is not made.
    if (speed <= 0) return "0";
    return GameTools::ConvertToString(static_cast<float>(100000 / speed) * 0.01f);
}

std::string RQAttInforPanel::percentFigure(int value, float factor) {
    return GameTools::ConvertToString(static_cast<float>(value) * factor) + "%";
}

std::string RQAttInforPanel::criticalMultiplier(int critical) {
    return GameTools::ConvertToString(static_cast<float>(2 + critical * 0.002));
}

RQAttInforPanel::RQAttInforPanel(RQHero* shown) : hero(shown) {
    init();
    autorelease();
    Utility::addChildFromScript(this, "UI/uiScript/script_panel_attinfor.plist");
    panelRoot = getChildByTag(0);
    engine::Dictionary* words = RQDataBase::JsonParse("word/attInforWord.json");
    auto word = [words](const std::string& key) { return GameTools::valueForKey(key, words); };
    auto number = [](int v) { return GameTools::intToString(v); };

    const int minAttack = hero ? hero->getMinAttack() : 0;
    const int maxAttack = hero ? hero->getMaxAttack() : 0;
    const int speed = hero ? hero->getSpeed() : 0;
    const int defend = hero ? hero->getDefend() : 0;
    const int breakDef = hero ? hero->getBreakDef() : 0;
    const int dodge = hero ? hero->getDodge() : 0;
    const int hit = hero ? hero->getHit() : 0;
    const int critical = hero ? hero->getCritical() : 0;
    const int toughness = hero ? hero->getToughness() : 0;
    const std::string attack = number(minAttack) + "~" + number(maxAttack);

    const std::vector<Attribute> attributes = {
        {"atk", attack, {{false, "atkExplain1"}, {true, attack}, {false, "atkExplain2"}}},
        {"spd", number(speed), {{false, "spdExplain1"}, {true, speedFigure(speed)}, {false, "spdExplain2"}}},
        {"def", number(defend), {{false, "defExplain1"}, {true, percentFigure(defend, 0.06f)}, {false, "defExplain2"}}},
        {"brk", number(breakDef), {{false, "brkExplain1"}, {true, number(breakDef)}, {false, "brkExplain2"}}},
        {"avd", number(dodge), {{true, percentFigure(dodge, 0.06f)}, {false, "avdExplain1"}}},
        {"hit", number(hit),
         {{false, "hitExplain1"}, {true, number(hit)}, {false, "hitExplain2"}, {true, percentFigure(hit, 0.02f)},
          {false, "hitExplain3"}}},
        {"crt", number(critical),
         {{true, percentFigure(critical, 0.06f)}, {false, "crtExplain1"}, {true, criticalMultiplier(critical)},
          {false, "crtExplain2"}}},
        {"sta", number(toughness),
         {{false, "staExplain1"}, {true, number(toughness)}, {false, "staExplain2"},
          {true, percentFigure(toughness, 0.06f)}, {false, "staExplain3"}}},
    };

    textPanel = new RQLabelPanel(550, 4);
    const int size = iFontSize[20];
    for (const Attribute& attribute : attributes) {
        textPanel->addLabelTTF(word(attribute.key) + " " + attribute.header, size, kHeader, 0, false);
        textPanel->addEnter();
        // The panel keeps its last line open, so the pieces flow on as one paragraph.
        for (const Piece& piece : attribute.pieces) {
            if (piece.isFigure) textPanel->addLabelTTF(piece.text, size, kFigure, 0, false);
            else textPanel->addLabelTTF(word(piece.text), size, kExplanation, 0, false);
        }
        textPanel->addLine({58, 45, 37}, 5);
    }

    list = RQListWidget::listWidgetWithWidthHeight(570, 480, textPanel->getWidth(), textPanel->getHeight(), false,
                                                   kTouchPriority);
    // The list stands each cell at its middle, and the panel lays its text out right of and below
    // its own place: set there as it is, its top-left corner would meet the cell's middle and the
    // right half and the lower half of the text would lie outside the list's view.
    // Whole pixels: the list stands the cell's middle on a whole pixel, so with an odd height half
    // a pixel of the first line went above the view.
    textPanel->setPositionInPixels(
        {-static_cast<float>(textPanel->getWidth() / 2), static_cast<float>(textPanel->getHeight() / 2)});
    list->addItem(new RQListItem(textPanel, 0, 0, 0, 0));
    const engine::Point root = panelRoot ? panelRoot->getPositionInPixels() : engine::Point{0, 0};
    list->setPositionInPixels({root.x + 208, root.y + 76});
    addChild(list, 100);
    setTag(kTag);
}

RQAttInforPanel::~RQAttInforPanel() = default;

void RQAttInforPanel::onEnter() {
    // Registered before the list enters, so that the list (registered after) is served first.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    Layer::onEnter();
}

void RQAttInforPanel::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

bool RQAttInforPanel::ccTouchBegan(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    const engine::Point root = panelRoot ? panelRoot->getPositionInPixels() : engine::Point{0, 0};
    // Compared with the touch directly: the popup's origin stands at the screen's origin.
    const engine::Rect frame = GameTools::RQ_RECT_PIXELS_TO_POINTS({root.x + 168, root.y + 31, 640, 630});
    const engine::Rect closeMark = GameTools::RQ_RECT_PIXELS_TO_POINTS({root.x + 758, root.y + 611, 50, 50});
    if (!widgets::rectHolds(frame, point) || widgets::rectHolds(closeMark, point)) {
        engine::RefPtr<RQAttInforPanel> keepAlive(this);
        removeFromParent(true);
        GameTools::playSysSoundEffect("UI_click.wav");
    }
    return true;
}

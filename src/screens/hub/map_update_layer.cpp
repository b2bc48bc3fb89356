/*
 * Shows a panel with a title, five or six lines of text and one button, laid out by a UI script.
 * init builds it all once, taking the words from a word file and the line heights from the
 * language. The panel claims every touch, and a release over the button plays its press. Closing
 * goes through handleBack, which removes the panel and then runs the callback its opener has set.
 */
#include "src/screens/hub/map_update_layer.h"

#include <string>

#include "engine/base/ref.h"
#include "engine/director/touch.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_values.h"
#include "src/core/name_families.h"
#include "src/core/shared_constants.h"
#include "src/core/ui_script.h"
#include "src/core/utility_words.h"
#include "src/widgets/widget_parts.h"

namespace {

// Read twice in init, for the pictures and for the touch areas, so both come from one layout.
constexpr const char* kScript = "UI/uiScript/script_map_update.plist";
constexpr const char* kWords = "updateWord.plist";

// Language 5 has a sixth line and its third to sixth lines sit lower (design pixels).
constexpr float kLineY[] = {480, 450, 400, 370, 320};
constexpr float kLineYLanguage5[] = {480, 455, 405, 380, 355, 315};

// The anchor makes x the left edge and y the middle of the text, so lines of different length
// start flush. Null when the label cannot be made; init then leaves that line out.
engine::LabelTTF* noteLabel(const std::string& key, int fontSize, engine::Color3B colour, float x, float y) {
    engine::LabelTTF* label =
        engine::LabelTTF::create(Utility::getWordWithFile(kWords, key), sFontButton, static_cast<float>(fontSize));
    if (!label) return nullptr;
    label->setAnchorPoint({0, 0.5f});
    label->setPositionInPixels({x, y});
    label->setColor(colour);
    return label;
}

}  // namespace

MapUpdateLayer* MapUpdateLayer::create() { return engine::createAutoreleased<MapUpdateLayer>(); }

MapUpdateLayer::~MapUpdateLayer() { widgets::releaseChildrenAndTextures(this); }

bool MapUpdateLayer::init() {
    if (!Layer::init()) return false;
    Utility::addChildFromScript(this, kScript);
    Utility::addTouchRectFromScript(kScript, this, touchRects);

    if (engine::LabelTTF* title = noteLabel("title", custom_font_size[11], {252, 164, 4}, 170, 565)) {
        if (iLanguage == 5) title->setScale(0.8f);
        addChild(title, kContentZ);
    }
    const bool sixLines = iLanguage == 5;
    const int lines = sixLines ? 6 : 5;
    for (int n = 1; n <= lines; ++n) {
        const float y = sixLines ? kLineYLanguage5[n - 1] : kLineY[n - 1];
        if (engine::LabelTTF* line =
                noteLabel(name_families::kUpdateNoteLine.name(n), iFontSize[18], sColorList[9], 140, y)) {
            addChild(line, kContentZ);
        }
    }
    // These heights fall between lines in both layouts: 420 lies between 450 and 400, and between
    // 455 and 405. The last one closes the list.
    for (const float y : {420.0f, 340.0f, 290.0f}) {
        engine::Sprite* separator = engine::Sprite::create();
        separator->setTextureRect(GameTools::RQ_RECT_PIXELS_TO_POINTS({0, 0, 650, 1}));
        separator->setColor({66, 45, 0});
        separator->setAnchorPoint({0, 0.5f});
        separator->setPositionInPixels({140, y});
        addChild(separator, kContentZ);
    }
    // init clears the callback, so setCloseCallback has to come after create.
    fatherNode = nullptr;
    closeTarget = nullptr;
    closeSelector = nullptr;
    return true;
}

bool MapUpdateLayer::ccTouchBegan(engine::Touch* /*touch*/) { return true; }
void MapUpdateLayer::ccTouchMoved(engine::Touch* /*touch*/) {}

// Only the point of release counts, so a finger that slides off the button before lifting does
// nothing.
void MapUpdateLayer::ccTouchEnded(engine::Touch* touch) {
    engine::Node* node = nullptr;
    if (firstTouchTag(touchRects, touch->getLocation(), &node) != kTouchUpdate) return;
    Utility::handleBtnCallBack(dynamic_cast<engine::Sprite*>(node), this, &MapUpdateLayer::handleUpdate,
                               engine::Point{0.5f, 0.5f}, "UI_click.wav");
}

// Both parts are needed: with a null target handleBack skips the callback.
void MapUpdateLayer::setCloseCallback(engine::Ref* target, std::function<void()> callback) {
    closeTarget = target;
    closeSelector = std::move(callback);
}

void MapUpdateLayer::handleBack() {
    // Removal may drop the last reference to the panel, and closeTarget is still read after it.
    const engine::RefPtr<MapUpdateLayer> keep(this);
    const std::function<void()> callback = closeSelector;
    removeFromParent(true);
    if (closeTarget && callback) callback();
}

// The store's address is not part of this client: the button shows its press and stays.
void MapUpdateLayer::handleUpdate() {}

/*
 * Builds a modal help page from a layout script and a word list, and removes itself when its close
 * button is pressed. The constructor creates everything, including the text laid over the script's
 * frame. The touch delegate is registered on entering a scene and removed on leaving it, so the
 * page blocks touches just while it is shown.
 */
#include "src/widgets/skill_help_panel.h"

#include <string>

#include "engine/base/dictionary.h"
#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/plist_reader.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_values.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/widget_parts.h"

RQSkillHelpPanel::RQSkillHelpPanel() {
    init();
    autorelease();
    Utility::addChildFromScript(this, "UI/uiScript/script_panel_skillhelp.plist");
    frame = getChildByTag(0);

    // Read afresh on every opening, not through the word cache.
    const std::string path = engine::FileUtils::getInstance().fullPathFromRelativePath("word/skillHelpWord.plist");
    engine::Dictionary* words = engine::plist::dictionaryWithContentsOfFile(path);

    textPanel = new RQLabelPanel(900, 4);
    // Even keys are headings and odd ones their lines: section 0 reads "0" and then "1-1" to
    // "1-3", section 1 reads "2" and then "3-1" to "3-5". The word file must follow this
    // numbering, and a section with another line count needs a change here.
    for (int section = 0; section < 5; ++section) {
        textPanel->addLabelTTF(GameTools::valueForKey(std::to_string(2 * section), words), iFontSize[16],
                               {255, 126, 0}, 0, false);
        textPanel->addEnter();
        const int lines = section == 1 ? 5 : 3;
        for (int line = 1; line <= lines; ++line) {
            const std::string key = std::to_string(2 * section + 1) + "-" + std::to_string(line);
            textPanel->addLabelTTF(GameTools::valueForKey(key, words), iFontSize[16], {255, 248, 183}, 4, false);
        }
        textPanel->addEnter();
    }
    // The text is a child of the page, not of the frame, so the frame's position is added by hand.
    const engine::Point origin = frame ? frame->getPositionInPixels() : engine::Point{0, 0};
    textPanel->setPositionInPixels({origin.x + 60, origin.y + 670});
    addChild(textPanel, 3);
    setTag(kTag);
}

RQSkillHelpPanel::~RQSkillHelpPanel() = default;

void RQSkillHelpPanel::onEnter() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    Layer::onEnter();
}

void RQSkillHelpPanel::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

// Returning true claims the touch wherever it lands, and together with the swallowing registration
// this keeps it from delegates behind the page.
bool RQSkillHelpPanel::ccTouchBegan(engine::Touch* touch) {
    engine::Node* close = Utility::getNodeByTag(this, std::string("0,0,99"), 0);
    if (close) {
        const engine::Rect area = GameTools::RQ_SCALE_TOUCHRECT(Utility::getNodeTouchRect(close), 10);
        if (widgets::rectHolds(area, touch->getLocation())) {
            // Removal may drop the last reference while this method is still running.
            engine::RefPtr<RQSkillHelpPanel> keepAlive(this);
            removeFromParent(true);
            GameTools::playSysSoundEffect("UI_click.wav");
        }
    }
    return true;
}

void RQSkillHelpPanel::ccTouchMoved(engine::Touch* /*touch*/) {}

void RQSkillHelpPanel::ccTouchEnded(engine::Touch* /*touch*/) {}

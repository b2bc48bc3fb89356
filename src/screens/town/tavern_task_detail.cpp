// The tavern board's detail panel of the selected task.
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/core/name_families.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/utility_words.h"
#include "src/model/task.h"
#include "src/save/rq_data_base.h"
#include "src/screens/town/map_tavern_task_layer.h"
#include "src/screens/town/tavern_task_text.h"

namespace {

const char kWords[] = "TaskWord.plist";
const engine::Color3B kNormal{239, 237, 180};
const engine::Color3B kHighlight{255, 138, 22};
constexpr float kRewardGap = 3;  // pixels between the items of the reward line

// Stacks lines downward from the panel's top-left corner; items of one line go left to right.
class DetailLines {
public:
    // The cursor starts at the panel's origin and y falls below zero as lines are added, so the
    // panel's position is the text's top-left corner.
    explicit DetailLines(engine::Node* panel) : panel_(panel) {}
    // `gap`: pixels after what stands before it on the line.
    engine::LabelTTF* text(const std::string& words, engine::Color3B colour, float wrap = 0, float gap = 0) {
        // A wrap width fixes the label's width and leaves its height open, so long text breaks
        // into lines; 0 keeps it on one line.
        engine::LabelTTF* label =
            wrap > 0 ? engine::LabelTTF::create(words, sFontNormal, static_cast<float>(size()), {wrap, 0},
                                                engine::TextAlignment::Left)
                     : engine::LabelTTF::create(words, sFontNormal, static_cast<float>(size()));
        // Leaves before the gap is added, so a label that could not be made takes no room on the
        // line.
        if (!label) return nullptr;
        label->setColor(colour);
        x_ += gap;
        place(label);
        return label;
    }
    void sprite(engine::Sprite* picture, float gap = kRewardGap) {
        if (!picture) return;
        x_ += gap;
        place(picture);
    }
    void rule(float gapAbove) {
        // Closes the current line first, so the rule stands below its tallest item.
        newLine(gapAbove);
        engine::LayerColor* line = engine::LayerColor::create({69, 47, 23, 255}, 290, 1);
        // The layer is placed by its lower edge; one pixel down puts its top at the cursor.
        line->setPositionInPixels({0, y_ - 1});
        panel_->addChild(line);
        // Counts the rule as a line one pixel high, so the next newLine steps past it.
        lineHeight_ = 1;
    }
    void newLine(float gap = 0) {
        y_ -= lineHeight_ + gap;
        x_ = 0;
        lineHeight_ = 0;
    }

private:
    static int size() { return custom_font_size[10]; }
    void place(engine::Node* node) {
        // Anchored at the top left, so the cursor is the item's corner and items of different
        // heights align at their tops.
        node->setAnchorPoint({0, 1});
        node->setPositionInPixels({x_, y_});
        panel_->addChild(node);
        const engine::Size extent = node->getContentSizeInPixels();
        // The content size ignores the node's own scale, so it is applied here: an icon 80 wide at
        // 0.6 advances 48. A scale must be set before the item is placed.
        x_ += extent.width * node->getScale();
        lineHeight_ = std::max(lineHeight_, extent.height * node->getScale());
    }

    engine::Node* panel_;
    float x_ = 0;
    float y_ = 0;
    float lineHeight_ = 0;
};

std::string word(const std::string& key) { return Utility::getWordWithFile(kWords, key); }

// Tasks whose progress is shown as a word instead of a count. Kind 5 belongs here only with target
// -1; its other targets show numbers.
bool progressIsAYesNo(const RQTask& task) {
    return task.kind == 0 || task.kind == 11 || task.kind == 16 || (task.kind == 5 && task.target == -1);
}

}  // namespace

// Rebuilds the panel from nothing on each call. The old one goes first, so with no task selected
// the place is left empty.
void MapTavernTaskLayer::refreshTaskDetail() {
    if (engine::Node* old = root_->getChildByTag(kDetailTag)) old->removeFromParent(true);
    RQTask* task = selectedTask();
    if (!task) return;
    engine::Node* panel = engine::Node::create();
    panel->setPositionInPixels({anchor_.x + 420, anchor_.y - 43});
    // The tag is how the next refresh finds this panel to remove it.
    root_->addChild(panel, 10, kDetailTag);
    DetailLines lines(panel);
    lines.text(word(name_families::kTaskName.name(task->kind)), kNormal);
    lines.newLine();
    lines.text(word("difficulty"), kNormal);
    for (int star = 0; star < task->level; ++star) lines.sprite(engine::Sprite::create("UIImages/star1.png"));
    lines.rule(12);
    lines.newLine(14);
    lines.text(word("task_content"), kNormal);
    lines.newLine();
    // Wraps at 290, the same width as the rules.
    lines.text(tavern::taskContentText(word(name_families::kTaskContent.name(task->kind)), task->kind, task->target),
               {171, 124, 82}, 290);
    lines.rule(12);
    // A task not yet accepted has no progress section; its reward follows the content directly.
    if (task->accepted) {
        lines.newLine(14);
        lines.text(word("task_pro"), kNormal);
        if (task->done) {
            lines.text(word("completed"), kHighlight);
        } else if (progressIsAYesNo(*task)) {
            lines.text(word("uncomplete"), kHighlight);
        } else {
            lines.text(std::to_string(task->progress), {255, 154, 131});
            // Placed without a gap, so progress 3 of 10 reads "3/10" in two colours.
            lines.text("/" + std::to_string(task->target), kNormal);
        }
    }
    lines.newLine(14);
    lines.text(word("task_reward"), kNormal);
    // Two passes over the rewards: types 0 and 2 come first with their figures, then the equipment
    // icons, whatever their order in the task.
    for (const Streward& reward : task->rewards) {
        if (reward.type == 0) {
            lines.sprite(engine::Sprite::create("UIImages/EXP.png"));
            lines.text(std::to_string(reward.value), engine::colors::white, 0, kRewardGap);
        } else if (reward.type == 2) {
            lines.sprite(Utility::spriteWithSpriteFile("gongyong1.sprite", "clip6"));
            lines.text(std::to_string(reward.value), engine::colors::white, 0, kRewardGap);
        }
    }
    for (const Streward& reward : task->rewards) {
        if (reward.type != 1) continue;
        const std::vector<std::string> fields = GameTools::splitString(reward.text, ",");
        // Fields 1 to 3 are read below, so a shorter text is skipped.
        if (fields.size() < 4) continue;
        // Field 2 comes before field 1 in the name: "9,7,2,3" loads equipIcon27.png and passes 3
        // as the number.
        engine::Sprite* icon = RQDataBase::sharedDataBase()->getEquIconSprite(
            "UIImages/equipIcon/equipIcon" + fields[2] + fields[1] + ".png", -1, GameTools::leadingInt(fields[3]), false);
        if (!icon) continue;
        // Scaled before it is placed, since the cursor advances by the scaled width.
        icon->setScale(0.6f);
        lines.sprite(icon);
    }
}

#pragma once

// GameTools: the visible bodies of the standard dialogs. Each builds the body only, with its
// children under fixed tags by which the dialog classes find buttons and texts; the owner adds
// it to a modal layer and handles touches. Button captions come from "customWord.plist" ("confirm",
// "cancel", "buy"); buttons are general buttons at scale 0.8 standing on the frame's bottom edge.
//
//   body             tag 0             tag 1          tag 2       tag 3         tag 4      tag 5
//   confirm          message label     first button   "cancel"    close mark
//   notice           mark-up layer     first button   "cancel"    close mark
//   lottery confirm  bottom frame      first button   "cancel"    message
//   use-item         bottom frame      title                      message       "confirm"  "cancel"
//   help window                        close mark     "确定"
//   money panel      "charge" caption  diamonds       gold
//
// Button types of the confirm, notice and lottery bodies: 0 "confirm" left and "cancel" right,
// 1 "confirm" alone, 2 "buy" alone (not for the lottery body), anything else no button.

#include <string>

#include "engine/resources/text_layout.h"

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

class RQTask;
struct TaskPanelData;

namespace GameTools {

// Centred in the window.
engine::Sprite* createConfirmAgainFrame(int width, int height, const std::string& text, int buttonType, bool closeMark,
                                        engine::TextAlignment alignment);
// Centred in the window; grows taller than height when the text needs it.
engine::Sprite* createNoticeAgainFrame(int width, int height, const std::string& text, int buttonType, bool closeMark,
                                       bool dim);
// Not positioned.
engine::Sprite* createLotteryConfirmFrame(int width, int height, const std::string& text, int buttonType);
// The "no_dia" message in a 400 x 180 lottery body with one button, centred in the window.
engine::Sprite* createWarning_DiaNotEnough();
// Not positioned. A price other than 0 shows the "price" word and, for currency 0 (diamonds) or
// 1 (gold), the amount with its icon.
engine::Sprite* createUseToolFrame(int width, int height, const std::string& title, const std::string& message,
                                   int price, int currency);
// The window frame (fill alpha 200, close mark) with a rounded "确定" button, the icon, the title
// and the description.
engine::Layer* createEventHelpFrame(int width, int height, const std::string& title, const std::string& description,
                                    engine::Sprite* icon);
// "UIImages/bank.png" with the "charge" caption and both balances.
engine::Sprite* getCustomBankPanel();
// Sets both balances again; nothing for a null panel or missing children.
void refreshCustomBankPanel(engine::Node* panel);
// One row of the tavern task list: background, name, one star per level, marks.
engine::Sprite* createTaskPanel(RQTask* task);
engine::Sprite* createTaskPanel(const TaskPanelData& task);

}  // namespace GameTools

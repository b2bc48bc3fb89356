#pragma once

// The layout check as the game's screens need it: the maps a player scrolls are left out, the
// game's popups are judged against their frames, and the findings that cannot be helped are
// named on one list with the reason.

#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "src/battle/settlement_layer.h"
#include "src/board/chess_board.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/tower/prize_layer.h"
#include "src/screens/town/screen_popup.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/level_up_panel.h"
#include "src/widgets/prompt_layer.h"
#include "tests/support/layout_check.h"

namespace screen_layout {

// Findings that are meant, by a piece of the node's path (and the kind), with the reason.
struct Allowance {
    layout_check::Kind kind;
    const char* pathPart;
    const char* reason;
};

inline const std::vector<Allowance>& allowances() {
    static const std::vector<Allowance> list = {
        {layout_check::Kind::OutsideWindow, "ShortcutBarLayer#2000/Sprite#1/Sprite#0/",
         "the shortcut column is taller than the window and scrolls: its buttons pass the edges under the end caps"},
        {layout_check::Kind::OutsideWindow, "TeachTmpLayer#-1/Sprite#",
         "the arena tutorial's hero head and its frame stand at (-6, 499) on Android, where the game places them"},
        {layout_check::Kind::TextOutsideHolder, "/Sprite#4/Sprite#-1/LabelTTF#-1 \"Lv.",
         "a lottery card's level tag hangs below its icon (anchored at the icon's bottom), inside the card's face"},
    };
    return list;
}

inline layout_check::Options gameOptions() {
    layout_check::Options options;
    options.skipSubtree = [](const engine::Node& node) {
        const engine::Node* parent = node.getParent();
        if (const auto* hub = dynamic_cast<const MainMapLayer*>(parent)) return &node == hub->getMapSprite();
        if (const auto* board = dynamic_cast<const ChessBoard*>(parent)) return &node == board->mapLayer;
        return false;
    };
    options.isPopup = [](const engine::Node& node) {
        return dynamic_cast<const ConfirmLayer*>(&node) != nullptr || dynamic_cast<const RQArenaPromptLayer*>(&node) != nullptr ||
               dynamic_cast<const RQLevelUpPanel*>(&node) != nullptr || dynamic_cast<const PrizeLayer*>(&node) != nullptr ||
               dynamic_cast<const ScreenPopup*>(&node) != nullptr || dynamic_cast<const SettlementLayer*>(&node) != nullptr;
    };
    return options;
}

// What the check finds on the running scene and the list does not allow, one line each.
inline std::vector<std::string> findingsOnStage() {
    std::vector<std::string> lines;
    const engine::Scene* scene = engine::Director::shared()->getRunningScene();
    if (scene == nullptr) return lines;
    for (const layout_check::Finding& finding : layout_check::check(*scene, gameOptions())) {
        bool allowed = false;
        for (const Allowance& allowance : allowances()) {
            allowed = allowed || (allowance.kind == finding.kind && finding.node.find(allowance.pathPart) != std::string::npos);
        }
        if (!allowed) lines.push_back(finding.describe());
    }
    return lines;
}

}  // namespace screen_layout

#pragma once

// The layout check as the game's screens need it: the maps a player scrolls are left out, the
// game's popups are judged against their frames, and the findings that cannot be helped are
// named on one list with the reason.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/resources/image.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/scene.h"
#include "src/battle/settlement_layer.h"
#include "src/board/chess_board.h"
#include "src/core/touch_rect.h"
#include "src/screens/hub/hub_map_layer.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/shortcut_bar_layer.h"
#include "src/screens/tower/prize_layer.h"
#include "src/screens/tower/teach_layer.h"
#include "src/screens/tower/teach_tmp_layer.h"
#include "src/screens/town/screen_popup.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/level_up_panel.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/scroll_layer.h"
#include "src/widgets/prompt_layer.h"
#include "tests/support/layout_check.h"

namespace screen_layout {

// A finding that is meant, named where it shows: the stages ("gallery/NAME", "play_through/NAME",
// "play_through/later/NAME", "render/SUITE.TEST") on which it is allowed, one node's exact path (as
// layout_check::nodePath gives it) and the kind, with the reason. On each of its stages it must
// still be found, so a mended fault takes its allowance off the list.
struct Allowance {
    std::vector<std::string> stages;
    layout_check::Kind kind;
    std::string path;
    const char* reason;
};

// The stages each group of allowances below shows on.

inline const std::vector<std::string>& arenaTutorialStages() {
    static const std::vector<std::string> stages = {
        "play_through/tutorial_arena",
        "play_through/tutorials/base_03_teach_enter_arena_1",
        "play_through/tutorials/base_04_teach_enter_arena_2",
        "play_through/tutorials/base_05_teach_enter_arena_12",
        "play_through/tutorials/base_06_teach_arena_fightback_1",
    };
    return stages;
}

inline const std::vector<std::string>& mainMenuStages() {
    static const std::vector<std::string> stages = {
        "gallery/credits",
        "play_through/later/main_menu_after_the_restart",
        "play_through/later/main_menu_at_the_end",
        "play_through/main_menu",
    };
    return stages;
}

// A closed building's name plate is drawn at 70 %: its first slice and the one it holds overlap by
// a pixel, which the map's scroll lands on one column of the window on these stages (not on others).
inline std::vector<Allowance> closedPlateSeams() {
    using layout_check::Kind;
    const std::string closedPlate = "Scene#-1/MainMapLayer#-1/VostrelundLayer#1500/Sprite#0/";
    const char* seam = "a closed building's plate draws the pixel its first two slices share twice, a darker column (not mended yet)";
    return {
        {{"play_through/later/main_map",
          "play_through/later/main_map_after_the_arena",
          "play_through/later/main_map_after_the_tower",
          "play_through/main_map",
          "play_through/tutorials/base_01_teach_arena_1",
          "play_through/tutorials/base_02_teach_arena_2",
          "play_through/tutorials/base_07_teach_first_reward_1",
          "play_through/tutorials/base_08_teach_first_reward_2_rewardword2",
          "play_through/tutorials/base_09_teach_shop_1",
          "play_through/tutorials/base_13_teach_equ_1",
          "play_through/tutorials/base_14_teach_equ_2",
          "play_through/tutorials/base_18_teach_skill_1",
          "play_through/tutorials/base_23_teach_gift_1",
          "play_through/tutorials/base_24_teach_gift_2",
          "play_through/tutorials/forge_02_teach_cast_4",
          "play_through/tutorials/market_01_teach_mercenary_1",
          "play_through/tutorials/market_02_teach_mercenary_2",
          "play_through/tutorials/tavern_01_teach_task_1",
          "play_through/tutorials/tavern_02_teach_task_3",
          "play_through/tutorials/team_01_teach_team_enter1"},
         Kind::Seam, closedPlate + "Sprite#1003/Sprite#-1.0", seam},
        {{"play_through/later/arena_prompt",
          "play_through/later/main_map",
          "play_through/later/main_map_after_the_arena",
          "play_through/later/main_map_after_the_tower",
          "play_through/main_map",
          "play_through/tutorial_end",
          "play_through/tutorials/base_01_teach_arena_1",
          "play_through/tutorials/base_07_teach_first_reward_1",
          "play_through/tutorials/base_08_teach_first_reward_2_rewardword2",
          "play_through/tutorials/base_09_teach_shop_1",
          "play_through/tutorials/base_13_teach_equ_1",
          "play_through/tutorials/base_23_teach_gift_1",
          "play_through/tutorials/base_24_teach_gift_2",
          "play_through/tutorials/forge_01_teach_cast_1",
          "play_through/tutorials/forge_02_teach_cast_4",
          "play_through/tutorials/market_02_teach_mercenary_2",
          "play_through/tutorials/tavern_01_teach_task_1",
          "play_through/tutorials/tavern_02_teach_task_3"},
         Kind::Seam, closedPlate + "Sprite#1005/Sprite#-1.0", seam},
        {{"play_through/later/arena_prompt",
          "play_through/later/main_map",
          "play_through/main_map_after_the_town",
          "play_through/tutorials/base_09_teach_shop_1",
          "play_through/tutorials/base_14_teach_equ_2",
          "play_through/tutorials/base_18_teach_skill_1",
          "play_through/tutorials/forge_01_teach_cast_1",
          "play_through/tutorials/market_01_teach_mercenary_1",
          "play_through/tutorials/tavern_01_teach_task_1",
          "play_through/tutorials/team_01_teach_team_enter1"},
         Kind::Seam, closedPlate + "Sprite#1007/Sprite#-1.0", seam},
        {{"play_through/later/class_transfer"},
         Kind::Seam, closedPlate + "Sprite#1010/Sprite#-1.0", seam},
    };
}

inline const std::vector<Allowance>& allowances() {
    static const std::vector<Allowance> list = [] {
        using layout_check::Kind;
        std::vector<Allowance> all = {
            {arenaTutorialStages(), Kind::OutsideWindow, "Scene#-1/TeachTmpLayer#-1/Sprite#1",
             "the arena tutorial's hero head stands at (-6, 499) on Android, where the game places it"},
            {arenaTutorialStages(), Kind::OutsideWindow, "Scene#-1/TeachTmpLayer#-1/Sprite#2",
             "the arena tutorial's hero head frame stands at (-6, 499) on Android, where the game places it"},
            {mainMenuStages(), Kind::CellsOverlap, "Scene#-1/MainMenuLayer#-1/ScrollLayer#-1.1/Layer#-1/Sprite#1",
             "the chosen hero slot is drawn 1.2 times its size, as the game marks it, over the next slot's top edge"},
        };
        for (Allowance& plate : closedPlateSeams()) all.push_back(std::move(plate));
        return all;
    }();
    return list;
}

// Whether a finding's path is the one an allowance names; a "*" there stands for the place of a
// cell among its siblings, so that one line names that part of every cell of one list.
inline bool pathMatches(const std::string& pattern, const std::string& path) {
    std::size_t p = 0, q = 0;
    while (p < pattern.size() && q < path.size()) {
        if (pattern[p] == '*') {
            const std::size_t digits = path.find_first_not_of("0123456789", q);
            if (digits == q) return false;
            q = digits == std::string::npos ? path.size() : digits;
            ++p;
        } else if (pattern[p++] != path[q++]) {
            return false;
        }
    }
    return p == pattern.size() && q == path.size();
}

// What the picture generator tells of our pictures, by the picture's path in the asset tree: where
// it drew words on each, and where an atlas holds the pieces of frames (pixels from the top-left).
struct PictureParts {
    std::map<std::string, std::vector<engine::Rect>> words;
    std::map<std::string, std::vector<engine::Rect>> framePieces;
};

inline const PictureParts& pictureParts() {
    static const PictureParts parts = [] {
        PictureParts found;
        for (const auto& file : std::filesystem::directory_iterator(RQ_PICTURE_WORDS_DIR)) {
            std::ifstream in(file.path());
            std::string line;
            // A line is "[frame ]PATH X Y W H"; paths may hold spaces, so the box is read from the end.
            while (std::getline(in, line)) {
                auto* into = &found.words;
                if (line.rfind("frame ", 0) == 0) {
                    into = &found.framePieces;
                    line.erase(0, 6);
                }
                std::size_t cut = line.size();
                for (int field = 0; field < 4 && cut != std::string::npos; ++field) {
                    cut = line.find_last_of(' ', cut == 0 ? 0 : cut - 1);
                }
                if (cut == std::string::npos || cut == 0) continue;
                std::istringstream box(line.substr(cut + 1));
                float x = 0, y = 0, w = 0, h = 0;
                if (!(box >> x >> y >> w >> h)) continue;
                (*into)[line.substr(0, cut)].push_back({x, y, w, h});
            }
        }
        return found;
    }();
    return parts;
}

// Whether the part of its texture a sprite draws meets one of the parts listed for its picture.
inline bool drawsPartOf(const engine::Sprite& sprite, const std::map<std::string, std::vector<engine::Rect>>& parts) {
    if (sprite.getTexture() == nullptr) return false;
    std::string key = engine::TextureCache::getInstance().keyForTexture(sprite.getTexture());
    const std::string root = std::string(RQ_ASSET_BUILD_DIR) + "/";
    if (key.rfind(root, 0) == 0) key.erase(0, root.size());
    const auto found = parts.find(key);
    if (found == parts.end()) return false;
    const float scale = engine::Director::shared()->getContentScaleFactor();
    const engine::Rect& part = sprite.getTextureRect();
    const engine::Rect pixels(part.origin.x * scale, part.origin.y * scale, part.size.width * scale,
                              part.size.height * scale);
    for (const engine::Rect& box : found->second) {
        if (box.intersectsRect(pixels)) return true;
    }
    return false;
}

inline bool carriesWords(const engine::Sprite& sprite) { return drawsPartOf(sprite, pictureParts().words); }
inline bool isFramePiece(const engine::Sprite& sprite) { return drawsPartOf(sprite, pictureParts().framePieces); }

// Every touch rectangle of every screen alive; the check counts those of nodes it draws.
inline std::vector<layout_check::TapTarget> tapTargets() {
    std::vector<layout_check::TapTarget> targets;
    TouchRectList::forEachLive([&](const TouchRectList& list) {
        int rank = 0;
        for (const TouchRect& record : list) {
            if (record.node != nullptr) targets.push_back({record.node, record.rect, &list, rank});
            ++rank;
        }
    });
    return targets;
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
    options.isScrolled = [](const engine::Node& node) {
        if (const auto* map = dynamic_cast<const HubMapLayer*>(node.getParent())) return &node == map->getMapSprite();
        // The shortcut column is taller than the window and follows the finger up and down.
        if (const auto* bar = dynamic_cast<const ShortcutBarLayer*>(node.getParent())) return &node == bar->getPanel();
        return false;
    };
    options.tapTargets = tapTargets;
    options.carriesWords = carriesWords;
    options.isFramePiece = isFramePiece;
    options.isList = [](const engine::Node& node) {
        return dynamic_cast<const RQListWidget*>(&node) != nullptr || dynamic_cast<const ScrollLayer*>(&node) != nullptr;
    };
    // Both lists start with their content layer at the top of their window.
    options.listAtStart = [](const engine::Node& node) {
        const engine::Node* content = nullptr;
        float top = 0;
        if (const auto* list = dynamic_cast<const RQListWidget*>(&node)) {
            content = list->contentLayer;
            top = float(list->getHeight());
        } else if (const auto* scroll = dynamic_cast<const ScrollLayer*>(&node)) {
            content = scroll->getScrollLayer();
            top = float(scroll->getHeight());
        }
        return content != nullptr && content->getPositionInPixels().y <= top + 0.5f;
    };
    options.isOverlay = [](const engine::Node& node) {
        return dynamic_cast<const TeachLayer*>(&node) != nullptr || dynamic_cast<const TeachTmpLayer*>(&node) != nullptr;
    };
    return options;
}

// The stage drawn through the renderer of that surface size as it is, and again with every label
// hidden: what lies under the text.
struct StagePixels {
    engine::RefPtr<engine::Image> drawn;
    engine::RefPtr<engine::Image> backdrop;
};

inline engine::RefPtr<engine::Image> drawStage(engine::SdlRenderer& renderer, engine::Scene& scene, engine::Size surface) {
    const engine::Size window = engine::Director::shared()->getWinSize();
    renderer.requestCapture();
    renderer.beginFrame(surface);
    scene.visit(renderer, engine::AffineTransform::scaling(surface.width / window.width, surface.height / window.height));
    renderer.endFrame();
    return renderer.takeCapture();
}

inline void collectShownLabels(engine::Node& node, std::vector<engine::LabelTTF*>& labels) {
    if (!node.isVisible()) return;
    if (auto* label = dynamic_cast<engine::LabelTTF*>(&node)) labels.push_back(label);
    for (engine::Node* child : node.getChildren()) collectShownLabels(*child, labels);
}

// Labels are made clear rather than hidden: what they hold (a badge under a figure) still draws.
inline StagePixels drawStageAndBackdrop(engine::SdlRenderer& renderer, engine::Scene& scene, engine::Size surface) {
    StagePixels pixels;
    pixels.drawn = drawStage(renderer, scene, surface);
    std::vector<engine::LabelTTF*> labels;
    collectShownLabels(scene, labels);
    std::vector<std::uint8_t> opacities;
    for (engine::LabelTTF* label : labels) {
        opacities.push_back(label->getOpacity());
        label->setOpacity(0);
    }
    pixels.backdrop = drawStage(renderer, scene, surface);
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->setOpacity(opacities[i]);
    return pixels;
}

// What the check finds on the running scene, the stage so named, and the list does not allow there,
// one line each; and a line for each allowance of the stage that no longer finds its fault. With
// the renderer the stage is drawn by (of that surface size), its pixels are judged too.
inline std::vector<std::string> findingsOnStage(const std::string& stage, engine::SdlRenderer* renderer = nullptr,
                                                engine::Size surface = {}) {
    std::vector<std::string> lines;
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    if (scene == nullptr) return lines;
    layout_check::Options options = gameOptions();
    StagePixels pixels;
    if (renderer != nullptr) {
        pixels = drawStageAndBackdrop(*renderer, *scene, surface);
        options.drawn = pixels.drawn.get();
        options.backdrop = pixels.backdrop.get();
    }
    std::vector<const Allowance*> here;
    for (const Allowance& allowance : allowances()) {
        if (std::find(allowance.stages.begin(), allowance.stages.end(), stage) != allowance.stages.end())
            here.push_back(&allowance);
    }
    std::vector<bool> met(here.size(), false);
    for (const layout_check::Finding& finding : layout_check::check(*scene, options)) {
        bool allowed = false;
        for (std::size_t k = 0; k < here.size(); ++k) {
            if (here[k]->kind == finding.kind && pathMatches(here[k]->path, finding.path)) allowed = met[k] = true;
        }
        if (!allowed) lines.push_back(finding.describe());
    }
    for (std::size_t k = 0; k < here.size(); ++k) {
        if (!met[k])
            lines.push_back("allowed but no longer found (take it off the list): " + std::string(layout_check::kindName(here[k]->kind)) +
                            ": " + here[k]->path);
    }
    return lines;
}

}  // namespace screen_layout

#pragma once

// The layout check as the game's screens need it: the maps a player scrolls are left out, the
// game's popups are judged against their frames, and the findings that cannot be helped are
// named on one list with the reason.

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
#include "src/screens/town/screen_popup.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/level_up_panel.h"
#include "src/widgets/prompt_layer.h"
#include "tests/support/layout_check.h"

namespace screen_layout {

// A finding that is meant: one node's exact path (as layout_check::nodePath gives it) and the
// kind, with the reason.
struct Allowance {
    layout_check::Kind kind;
    const char* path;
    const char* reason;
};

inline const std::vector<Allowance>& allowances() {
    static const std::vector<Allowance> list = {
        {layout_check::Kind::OutsideWindow, "Scene#-1/TeachTmpLayer#-1/Sprite#1",
         "the arena tutorial's hero head stands at (-6, 499) on Android, where the game places it"},
        {layout_check::Kind::OutsideWindow, "Scene#-1/TeachTmpLayer#-1/Sprite#2",
         "the arena tutorial's hero head frame stands at (-6, 499) on Android, where the game places it"},
    };
    return list;
}

// Not mended yet: each rival's name on the arena's rivals page runs past the portrait it is set
// on (three rows of five).
inline bool allowedArenaRivalName(const layout_check::Finding& finding) {
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 5; ++k) {
            const std::string path = "Scene#-1/ArenaLayer#-1/Layer#1/Sprite#" + std::to_string(row) + "/LabelTTF#" +
                                     std::to_string(240 + 5 * row + k);
            if (finding.kind == layout_check::Kind::TextOffPicture && finding.path == path) return true;
        }
    }
    return false;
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
        for (const TouchRect& record : list) {
            if (record.node != nullptr) targets.push_back({record.node, record.rect});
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

// What the check finds on the running scene and the list does not allow, one line each. With the
// renderer the stage is drawn by (of that surface size), its pixels are judged too.
inline std::vector<std::string> findingsOnStage(engine::SdlRenderer* renderer = nullptr, engine::Size surface = {}) {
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
    for (const layout_check::Finding& finding : layout_check::check(*scene, options)) {
        bool allowed = allowedArenaRivalName(finding);
        for (const Allowance& allowance : allowances()) {
            allowed = allowed || (allowance.kind == finding.kind && finding.path == allowance.path);
        }
        if (!allowed) lines.push_back(finding.describe());
    }
    return lines;
}

}  // namespace screen_layout

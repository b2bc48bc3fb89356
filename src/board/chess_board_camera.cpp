// The camera (the map layer's position on the board), culling, panning, the token tap, the
// board's touch rectangles and the back key.
#include <algorithm>
#include <cmath>

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/utility_nodes.h"
#include "src/model/hero.h"

namespace {

// One axis of the camera's limits: the map stays over the window, or centred when smaller.
float limited(float position, float window, float map) {
    // The position is the map's lower edge on one axis, so it runs from window - map up to 0. With
    // a window of 480 and a map of 1200 the range is -720 to 0: 30 becomes 0 and -800 becomes
    // -720. The test also keeps std::clamp's bounds in order.
    if (map > window) return std::clamp(position, window - map, 0.0f);
    return (window - map) / 2;
}

float trunc(float v) { return std::trunc(v); }

// The comparisons are strict, so rectangles that merely share an edge do not intersect.
bool intersects(const engine::Rect& a, const engine::Rect& b) {
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

// The team positions 0 to 2 whose member is not the hero himself, in order.
std::vector<int> mercenaryPositions(RQHero* hero) {
    std::vector<int> positions;
    if (hero == nullptr) return positions;
    // With the hero at position 1 the result is {0, 2}. A null member also differs from the hero,
    // so its position is listed too.
    for (int position = 0; position < 3; ++position) {
        if (hero->getTeamMember(position) != hero) positions.push_back(position);
    }
    return positions;
}

}  // namespace

// Callers first set whatever position they want and then call this to bring it back within limits.
// The map's size is multiplied by zoomScale because the limits are in window pixels.
void ChessBoard::resetCamerePosition() {
    if (mapLayer == nullptr || mapData == nullptr) return;
    const engine::Point position = mapLayer->getPositionInPixels();
    mapLayer->setPositionInPixels({limited(position.x, screenSize.width, static_cast<float>(mapData->mapWidth) * zoomScale),
                                   limited(position.y, screenSize.height, static_cast<float>(mapData->mapHeight) * zoomScale)});
}

// Moves the camera at most one step per axis towards the point, so a distant point needs repeated
// calls. The point is measured from the layer's origin in window pixels.
void ChessBoard::CamereFollowPosition(engine::Point point, int step) {
    if (mapLayer == nullptr) return;
    engine::Point layer = mapLayer->getPositionInPixels();
    const engine::Point centre{trunc(-layer.x + screenSize.width / 2), trunc(-layer.y + screenSize.height / 2)};
    const engine::Rect box{centre.x - 50, centre.y - 50, 100, 100};
    // A point within 50 pixels of the window's centre leaves the camera still, so following stops
    // before the point is exactly centred.
    if (box.containsPoint(point)) return;
    const float s = static_cast<float>(step);
    // The map moves against the camera. With the layer at -200 and a window 480 wide the centre is
    // 440; a point at 520 lies beyond 490, so the layer moves left by the step.
    if (point.x < trunc(centre.x - 50)) layer.x += s;
    else if (point.x > trunc(centre.x + 50)) layer.x -= s;
    if (point.y < trunc(centre.y - 50)) layer.y += s;
    else if (point.y > trunc(centre.y + 50)) layer.y -= s;
    mapLayer->setPositionInPixels(layer);
    // The limits come before the culling, because hideOutsideScreen reads the layer's final
    // position back.
    resetCamerePosition();
    hideOutsideScreen();
}

// Jumps instead of stepping. For x = 1000 and a window 480 wide the layer goes to -760, which the
// limits may then pull back near the map's edge.
void ChessBoard::CamereInPosition(engine::Point point) {
    if (mapLayer == nullptr) return;
    mapLayer->setPositionInPixels({-trunc(point.x - screenSize.width / 2), -trunc(point.y - screenSize.height / 2)});
    resetCamerePosition();
    hideOutsideScreen();
}

void ChessBoard::hideOutsideScreen() {
    if (mapLayer == nullptr) return;
    const engine::Point layer = mapLayer->getPositionInPixels();
    // The window as seen from the layer: a layer at -300 puts the window's left edge at 300.
    const engine::Rect window{trunc(-layer.x), trunc(-layer.y), screenSize.width, screenSize.height};
    const std::vector<engine::Node*> subLayers = mapLayer->getChildren();
    // The index decides which sublayer gets the event test below, so the order of mapLayer's
    // children matters.
    for (std::size_t index = 0; index < subLayers.size(); ++index) {
        engine::Node* subLayer = subLayers[index];
        for (engine::Node* child : subLayer->getChildren()) {
            if (child == chessSprite) continue;
            const engine::Size content = child->getContentSizeInPixels();
            const engine::Size size{content.width * zoomScale, content.height * zoomScale};
            const engine::Point position = child->getPositionInPixels();
            const engine::Point anchor = child->getAnchorPoint();
            // Position and size are both scaled, which puts the box in the same pixels as the
            // window rectangle.
            engine::Rect rect{zoomScale * position.x - size.width * anchor.x, zoomScale * position.y - size.height * anchor.y,
                              size.width, size.height};
            // Exact turns of 90, 180 and 270 shift the box by whole widths or heights; other
            // angles keep the unturned box. At 180, a 64-pixel tile with anchor 0 at x = 100
            // covers 36 to 100.
            const float rotation = child->getRotation();
            if (rotation == 90) {
                rect.origin.x -= size.width;
            } else if (rotation == 180) {
                rect.origin.x -= size.width;
                rect.origin.y -= size.height;
            } else if (rotation == 270) {
                rect.origin.y -= size.height;
            }
            if (!intersects(rect, window)) {
                child->setVisible(false);
            } else if (index == 2) {  // the way-point layer
                // A square inside the window is shown only while it still has an event id. This
                // pass sets visibility afresh, so it overrides a setVisible made elsewhere on
                // these children.
                child->setVisible(getSaveEventIdByTag(child->getTag()) != -1);
            } else {
                child->setVisible(true);
            }
        }
    }
}

void ChessBoard::ccTouchesBegan(const engine::TouchList& touches) {
    (void)touches;
    isTouchMoved = false;
}

void ChessBoard::ccTouchesMoved(const engine::TouchList& touches) {
    if (isAutoMoveCamara || touches.empty() || mapLayer == nullptr) return;
    const engine::Point now = touches.front()->getLocation();
    const engine::Point before = touches.front()->getPreviousLocation();
    // Movement is cut to whole pixels, so a jitter of 0.6 counts as 0 and the touch remains a tap.
    const engine::Point delta{trunc(now.x - before.x), trunc(now.y - before.y)};
    const engine::Point position = mapLayer->getPositionInPixels();
    mapLayer->setPositionInPixels({position.x + delta.x, position.y + delta.y});
    resetCamerePosition();
    hideOutsideScreen();
    // The finger's movement is tested, not the map's, so pulling against the map's limit still
    // counts as a drag and will not roll the dice.
    if (delta.x != 0 || delta.y != 0) isTouchMoved = true;
}

void ChessBoard::ccTouchesEnded(const engine::TouchList& touches) {
    if (isAutoMoveCamara || touches.empty()) return;
    if (isTouchMoved) {
        isTouchMoved = false;
        return;
    }
    if (chessSprite && Utility::getNodeTouchRect(chessSprite).containsPoint(touches.front()->getLocation())) shakeDice(0);
}

bool ChessBoard::handleTouchSpritePool(engine::Point point) {
    if (isChessMoving || !isCanShake || isAutoMoveCamara) return false;
    const bool menuOpen = boardUI && boardUI->isSysMenuEnabled();
    // This points into touchRects, so the list must not change while it is in use. The node is
    // read out before the action runs.
    const TouchRect* hit = nullptr;
    for (const TouchRect& rect : touchRects) {
        if (!rect.rect.containsPoint(point)) continue;
        // Skipping goes on with the search, so a rectangle further down the list can still take
        // the touch.
        if (!menuOpen && isPassedOverWhileMenuClosed(rect.tag)) continue;
        hit = &rect;
        break;
    }
    // A miss is routed as -1 because the open window may still claim the touch. NotTaken returns
    // false, while Nothing counts as taken although no action follows.
    const BoardTouchRoute route = routeBoardTouch(openBoardWindow(boardUI), hit ? hit->tag : -1);
    if (route.action == BoardTouchAction::NotTaken) return false;
    performTouchAction(route, hit ? hit->node : nullptr);
    return true;
}

void ChessBoard::performTouchAction(const BoardTouchRoute& route, engine::Node* node) {
    using A = BoardTouchAction;
    // The actions hold this reference, so the board stays alive if the button feedback runs one
    // later.
    engine::RefPtr<ChessBoard> self(this);
    std::function<void()> action;
    switch (route.action) {
        case A::NotTaken:
        case A::Nothing: return;
        case A::ShakeDice: action = [self] { self->shakeDice(0); }; break;
        case A::Task: action = [self] { self->handleTask(); }; break;
        case A::Charge: action = [self] { self->handleCharge(); }; break;
        case A::RoleHead: action = [self] { self->handleRoleHead(); }; break;
        case A::RoleSkill: action = [self] { self->handleRoleSkill(); }; break;
        case A::Sound: action = [self] { self->handleSound(nullptr, !isSound); }; break;
        case A::WalkShakeStepEnd: action = [self] { self->walkShakeStepEnd(); }; break;
        case A::SystemMenu:
            action = [self] {
                if (self->boardUI) self->boardUI->setSysMenuAction(!self->boardUI->isSysMenuOpen());
            };
            break;
        case A::FirstMercenaryInfo:
        case A::SecondMercenaryInfo: {
            const std::vector<int> positions = mercenaryPositions(hero);
            const std::size_t which = route.action == A::FirstMercenaryInfo ? 0 : 1;
            // With the hero at position 0 the list is {1, 2}, so the second mercenary is at
            // position 2. A null hero gives an empty list and falls back to 0.
            const int position = which < positions.size() ? positions[which] : 0;
            action = [self, position] {
                if (self->boardUI) self->boardUI->checkMercenaryInfo(position);
            };
            break;
        }
        default:
            // The tools' dialogs, the quit dialog and the mercenary switch belong to the board's
            // tools and interface.
            action = [self, what = static_cast<int>(route.action)] {
                if (self->boardUI) self->boardUI->handleToolAction(what);
            };
            break;
    }
    if (!route.feedback) {
        action();
        return;
    }
    Utility::handleBtnCallBack(dynamic_cast<engine::Sprite*>(node), this, Utility::PressHandler(action),
                               route.keepAnchor ? Utility::kKeepAnchor : engine::Point{0.5f, 0.5f}, route.sound);
}

void ChessBoard::keyBackClicked() {
    // The busy condition is the one that makes handleTouchSpritePool refuse touches; keep the two
    // in step.
    performBackAction(routeBoardBackKey(this, boardUI, isChessMoving || !isCanShake || isAutoMoveCamara, isRemoveSettleMentLayer));
}

void ChessBoard::performBackAction(BoardBackAction action) {
    if (action == BoardBackAction::Nothing || boardUI == nullptr) return;
    if (action == BoardBackAction::RemoveDiamondWarning) {
        boardUI->removeWarning_DiaNotEnough();
        return;
    }
    boardUI->handleBackAction(static_cast<int>(action));
}

void ChessBoard::addTouchSprite(engine::Rect rect, int tag, engine::Node* sprite) {
    Utility::removeTouchRect(tag, touchRects);
    // Inserting at the front lets the newest rectangle win where several overlap, since
    // handleTouchSpritePool stops at the first hit.
    touchRects.insert(touchRects.begin(), TouchRect(rect, tag, sprite, ""));
}

void ChessBoard::removeTouchSprite(int tag) {
    const auto it = std::find_if(touchRects.begin(), touchRects.end(), [tag](const TouchRect& r) { return r.tag == tag; });
    if (it != touchRects.end()) touchRects.erase(it);
}

engine::Rect ChessBoard::getTouchSpriteRect(engine::Point ignored, engine::Node* sprite) const {
    (void)ignored;
    if (sprite == nullptr) return {};
    const engine::Point origin = sprite->convertToWorldSpace({0, 0});
    const engine::Size size = sprite->getContentSize();
    return {origin.x, origin.y, size.width, size.height};
}

float ChessBoard::distanceBetweenTwoPoints(engine::Point a, engine::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Walking the token from way point to way point: directions, placing the token, the next step
// and forks, the boss stop, movement per tick and the walk and wait frames.
#include <algorithm>
#include <cmath>

#include "engine/actions/appearance_actions.h"
#include "engine/actions/call_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/director/director.h"
#include "engine/resources/animation_cache.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/core/game_tools_random.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/presentation/rq_map.h"

namespace {

// Indexed by direction minus 1, so direction 3 uses tag 13. createWayDirToUI sets these tags and
// setChoosedDir removes the arrows by them.
constexpr int kArrowTags[4] = {11, 12, 13, 14};  // up, down, left, right

engine::Animation* animationNamed(const char* name) { return engine::AnimationCache::getInstance().animationByName(name); }

// The animation and flip for a direction; null for a direction without one.
const char* walkAnimation(int direction) {
    // Right has no animation of its own: it borrows the left one, and the callers flip the sprite
    // for direction 4.
    switch (direction) {
        case 1: return "walk_up";
        case 2: return "walk_down";
        case 3:
        case 4: return "walk_left";
        default: return nullptr;
    }
}

const char* waitAnimation(int direction) {
    switch (direction) {
        case 1: return "wait_up";
        case 2: return "wait_down";
        case 3:
        case 4: return "wait_left";
        default: return nullptr;
    }
}

// Shows a single picture of a named animation. When the animation is missing or the frame is out
// of range, the sprite keeps its last picture but loses its flip, as that is cleared first.
void showFrame(engine::Sprite* sprite, const char* animationName, int frame, bool flip) {
    if (sprite == nullptr || animationName == nullptr) return;
    sprite->setFlipX(false);
    engine::Animation* animation = animationNamed(animationName);
    if (animation == nullptr || frame < 0 || static_cast<std::size_t>(frame) >= animation->getFrameCount()) return;
    sprite->setDisplayFrame(animation->getFrames()[static_cast<std::size_t>(frame)].get());
    sprite->setFlipX(flip);
}

// Stops exactly on the target instead of passing it: from 98 towards 100 with step 5 gives 100.
// chessWalk relies on this when it compares positions for equality.
float stepTowards(float from, float to, float step) {
    if (from < to) return std::min(from + step, to);
    if (from > to) return std::max(from - step, to);
    return from;
}

}  // namespace

// Directions are 1 up, 2 down, 3 left and 4 right, with y growing downwards on the map grid: from
// (3, 4) to (3, 3) is 1. Equal points, diagonals and points further apart give 0.
int ChessBoard::getWayDir(engine::Point from, engine::Point to) {
    const engine::Point d{to.x - from.x, to.y - from.y};
    if (d == engine::Point(-1, 0)) return 3;
    if (d == engine::Point(1, 0)) return 4;
    if (d == engine::Point(0, -1)) return 1;
    if (d == engine::Point(0, 1)) return 2;
    return 0;
}

// The reverse of getWayDir. It does not check that the map has a way point there, and any other
// direction returns the point itself.
engine::Point ChessBoard::getNextPointByDir(engine::Point point, int direction) {
    switch (direction) {
        case 1: return {point.x, point.y - 1};
        case 2: return {point.x, point.y + 1};
        case 3: return {point.x - 1, point.y};
        case 4: return {point.x + 1, point.y};
        default: return point;
    }
}

// The point a token moving in this direction has just left: at (3, 4) with direction 4 it is (2,
// 4).
engine::Point ChessBoard::getPrePointByDir(engine::Point point, int direction) {
    switch (direction) {
        case 1: return {point.x, point.y + 1};
        case 2: return {point.x, point.y - 1};
        case 3: return {point.x + 1, point.y};
        case 4: return {point.x - 1, point.y};
        default: return point;
    }
}

// Places the token at the start of a game or on return to one. With resume set, curPoint, prePoint
// and curDir must already hold the restored values, since only a new game fills them here.
void ChessBoard::initChess(bool resume) {
    if (!resume) {
        mapData->curPoint = mapData->startPoint;
        mapData->prePoint = {-1, -1};
        const std::vector<engine::Point> candidates = mapData->getNextPoint(-1);
        if (!candidates.empty()) {
            // The upper bound is the last index, so three candidates give a pick from 0 to 2. The
            // token then faces a road it can really take.
            const int pick = GameTools::getIntRandom(0, static_cast<int>(candidates.size()) - 1);
            curDir = getWayDir(mapData->startPoint, candidates[static_cast<std::size_t>(pick)]);
        }
    }
    chessSprite->setPositionInPixels(mapData->getPositionInMap(mapData->curPoint));
    const MapWalkWayObject* here = mapData->getWayPoint(mapData->curPoint);
    // The token may still hang in a layer from an earlier call, and a node can have only one
    // parent.
    if (chessSprite->getParent()) chessSprite->removeFromParent(false);
    // One above its own way point, so the token is drawn over it; -1 when the map has no way point
    // here.
    if (engine::Node* layer = wayPointLayer()) layer->addChild(chessSprite, here ? here->z + 1 : -1);
    walkFrame = 0;
    setChessWaitFrame(curDir, 0);
    CamereInPosition(chessSprite->getPositionInPixels());
    saveChessCurPos();
}

// Decides the next step from curPoint. Without a road the walk ends, a single road is taken at
// once, and a fork shows arrows and waits. setChoosedDir then stores the answer, and the next call
// to this method walks it.
void ChessBoard::chooseNextStep() {
    const std::vector<engine::Point> candidates = mapData->getNextPoint(curDir);
    if (candidates.empty()) {
        walkShakeStepEnd();
        return;
    }
    // -1 means that no direction has been picked.
    if (choosedDir == -1) {
        if (candidates.size() >= 2) {
            createWayDirToUI(candidates);
            isChooseDir = true;
            return;
        }
        curDir = getWayDir(mapData->curPoint, candidates.front());
        walkNextPoint(candidates.front());
        return;
    }
    curDir = choosedDir;
    // Must come before walkNextPoint, which moves curPoint away from the fork.
    saveSideRoadPos(mapData->curPoint);
    walkNextPoint(getNextPointByDir(mapData->curPoint, choosedDir));
    // The choice is good for one fork only; left in place, it would also decide the next step.
    choosedDir = -1;
}

void ChessBoard::createWayDirToUI(const std::vector<engine::Point>& candidates) {
    isAutoMoveCamara = true;
    static constexpr const char* kNames[4] = {"up", "down", "left", "right"};
    // Offsets are in screen pixels, where y grows upwards, so up is +100 here although it is y - 1
    // on the map grid.
    static constexpr engine::Point kOffsets[4] = {{0, 100}, {0, -100}, {-100, 0}, {100, 0}};
    const engine::Point token = chessSprite->getPositionInPixels();
    for (const engine::Point& candidate : candidates) {
        const int d = getWayDir(mapData->curPoint, candidate);
        if (d == 0) break;  // not a neighbour: this and later candidates get no arrow
        const int i = d - 1;
        engine::Sprite* arrow = Utility::createSpriteWithSpriteName(std::string(sPathBoardActions) + "chooseWayDirSprite.plist", kNames[i]);
        if (arrow == nullptr || mapLayer == nullptr) continue;
        arrow->setPositionInPixels({token.x + kOffsets[i].x, token.y + kOffsets[i].y});
        mapLayer->addChild(arrow, 10, kArrowTags[i]);
    }
}

// Records the player's choice and clears the arrows. It does not move the token; that is left to
// chooseNextStep. All four tags are tried, because a fork rarely has all four arrows.
void ChessBoard::setChoosedDir(int direction) {
    isChooseDir = false;
    choosedDir = direction;
    if (mapLayer == nullptr) return;
    for (int tag : kArrowTags) mapLayer->removeChildByTag(tag, true);
}

// Starts the step to a neighbouring way point. An ordinary point only becomes the new target,
// which chessWalk then approaches tick by tick. A boss point ends the walk here, with the token's
// sprite left where it stands.
void ChessBoard::walkNextPoint(engine::Point next) {
    const int d = getWayDir(mapData->curPoint, next);
    // chooseNextStep has normally set curDir already, so the walk animation runs on from one step
    // to the next without starting over.
    if (d != curDir) {
        curDir = d;
        walkFrame = 0;
    }
    const int type = mapData->getEventType(next);
    if (type == 2 || type == 11) {
        // The token stops in front of the boss; in the data it has arrived.
        const MapWalkWayObject* bossWay = mapData->getWayPoint(next);
        // walkNextPointEnd fills these in for ordinary points, but a boss stop does not pass
        // through it.
        eventType = type;
        eventId = bossWay ? bossWay->eventId : -1;
        mapData->prePoint = mapData->curPoint;
        mapData->curPoint = next;
        // Steps left over from the throw are dropped: with a 6 and the boss on the second point,
        // the other four are lost.
        stepCount = 0;
        if (engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName("Trigger_flash")) {
            const engine::Size size = chessSprite->getContentSizeInPixels();
            flash->setPositionInPixels({size.width / 2, size.height / 2});
            chessSprite->addChild(flash);
            // The blinking lasts 0.5 seconds, the same time the boss's trigger waits before it
            // appears.
            flash->runAction(engine::Sequence::create(engine::Blink::create(0.5f, 3), engine::Hide::create()));
        }
        engine::Node* layer = wayPointLayer();
        engine::Node* boss = layer && bossWay ? layer->getChildByTag(bossWay->tag) : nullptr;
        if (boss != nullptr) {
            type == 2 ? set_event_small_boss_effect(boss) : set_event_big_boss_effect(boss);
            engine::Sprite* trigger = engine::Sprite::createWithSpriteFrameName("Trigger1");
            // An empty sprite will do when the picture is missing, because the sequence run on it
            // is what ends the walk.
            if (trigger == nullptr) trigger = engine::Sprite::create();
            const engine::Size size = boss->getContentSizeInPixels();
            trigger->setPositionInPixels({size.width / 2, size.height / 2});
            trigger->setVisible(false);
            boss->addChild(trigger);
            std::vector<engine::Action*> steps = {engine::Delay::create(0.5f), engine::Show::create()};
            if (engine::Animation* animation = animationNamed("Trigger")) steps.push_back(engine::Animate::create(animation));
            // The walk ends once the animation has played. Removing the trigger comes last, as
            // that also takes away the node running this sequence.
            steps.push_back(engine::CallFunction::create(this, &ChessBoard::walkShakeStepEnd));
            steps.push_back(engine::CallFunctionWithNode::create([](engine::Node* node) { node->removeFromParent(true); }));
            trigger->runAction(engine::Sequence::create(steps));
        }
        setChessWaitFrame(curDir, 0);
        // Without the boss's sprite nothing would end the walk and the turn would stall.
        if (boss == nullptr) walkShakeStepEnd();
        return;
    }
    // This has to happen before curPoint changes, because getMaxZ looks at the point being left
    // and its neighbours in front and behind.
    if (engine::Node* layer = wayPointLayer(); layer && chessSprite->getParent() == layer) layer->reorderChild(chessSprite, getMaxZ(d));
    isChessMoving = true;
    // The data runs ahead of the picture: from here on curPoint is the point the token is still
    // walking to.
    mapData->prePoint = mapData->curPoint;
    mapData->curPoint = next;
}

// A height above the point itself and its two neighbours along the direction, so the token is not
// covered while crossing between them. Heights 4, 7 and 5 give 8; without any way point the result
// is -1.
int ChessBoard::getMaxZ(int direction) const {
    int best = 0;
    bool any = false;
    for (engine::Point p : {mapData->curPoint, getPrePointByDir(mapData->curPoint, direction), getNextPointByDir(mapData->curPoint, direction)}) {
        if (const MapWalkWayObject* way = mapData->getWayPoint(p)) {
            // The first height found is taken as it is, so negative heights are not beaten by the
            // starting 0.
            best = any ? std::max(best, way->z) : way->z;
            any = true;
        }
    }
    return any ? best + 1 : -1;
}

// Moves the token by one tick, each axis on its own. At speed 5 a distance of 12 pixels takes
// three ticks: 5, 10, 12. The step uses the speed left by the previous tick, since playWalkAni
// sets it afterwards.
void ChessBoard::chessWalk() {
    const engine::Point target = mapData->getPositionInMap(mapData->curPoint);
    engine::Point position = chessSprite->getPositionInPixels();
    const float step = static_cast<float>(walkSpeed);
    position = {stepTowards(position.x, target.x, step), stepTowards(position.y, target.y, step)};
    playWalkAni();
    chessSprite->setPositionInPixels(position);
    if (position == target) walkNextPointEnd();
}

// Fits speed and animation to the frame rate. At 60 frames a second the token moves 5 pixels per
// tick and changes its picture every third tick, so the eight pictures last 24 ticks. An interval
// of 0 counts as the slowest rate.
void ChessBoard::playWalkAni() {
    const double interval = engine::Director::shared()->getAnimationInterval();
    const double fps = interval > 0 ? 1.0 / interval : 0;
    int every = 1;
    if (fps < 20) {
        walkSpeed = 7;
    } else if (fps < 40) {
        walkSpeed = 6;
        every = 2;
    } else {
        walkSpeed = 5;
        every = 3;
    }
    if (frameCount % every != 0) return;
    if (++walkFrame == 8) walkFrame = 0;
    setChessCurFrame(curDir, walkFrame);
}

void ChessBoard::walkNextPointEnd() {
    isChessMoving = false;
    eventType = mapData->getEventType(mapData->curPoint);
    const MapWalkWayObject* here = mapData->getWayPoint(mapData->curPoint);
    eventId = here ? here->eventId : -1;
    // These types stop the token however many steps remain. Other points use up one step, so a
    // stepCount of 3 becomes 2 and the walk stays open.
    if (eventType == 2 || eventType == 11 || eventType == 1) {
        stepCount = -1;
        walkShakeStepEnd();
        return;
    }
    if (--stepCount <= 0) walkShakeStepEnd();
}

void ChessBoard::setChessCurFrame(int direction, int frame) { showFrame(chessSprite, walkAnimation(direction), frame, direction == 4); }

void ChessBoard::setChessWaitFrame(int direction, int frame) {
    showFrame(chessSprite, waitAnimation(direction), frame, direction == 4);
    // Standing still also starts the timer that plays the waiting animation every 3 seconds, until
    // closeChessWaitAi stops it.
    schedule(&ChessBoard::openChessWaitAI, 3.0f);
}

// Plays the waiting animation four times. A direction without an animation falls back to the left
// one, where setChessWaitFrame would leave the picture unchanged.
void ChessBoard::setChessWaitAni(int direction) {
    const char* name = waitAnimation(direction);
    if (name == nullptr) name = "wait_left";
    engine::Animation* animation = animationNamed(name);
    if (animation == nullptr || chessSprite == nullptr) return;
    chessSprite->setFlipX(false);
    chessSprite->setFlipX(direction == 4);
    // Shown again at the end, so the token does not rest on the animation's last picture. The
    // action holds its own reference to the frame until then.
    engine::RefPtr<engine::SpriteFrame> first = animation->getFrames().empty() ? nullptr : animation->getFrames().front();
    chessSprite->runAction(engine::Sequence::create(
        engine::Repeat::create(engine::Animate::create(animation), 4),
        engine::CallFunctionWithNode::create([first](engine::Node* node) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && first) sprite->setDisplayFrame(first.get());
        })));
}

void ChessBoard::openChessWaitAI(float dt) {
    (void)dt;
    // The direction is read when the timer fires, so a turn made since it was started is
    // respected.
    setChessWaitAni(curDir);
}

// Both parts are needed: the timer alone would leave a running waiting animation to overwrite the
// walking pictures, and the actions alone would start again within 3 seconds.
void ChessBoard::closeChessWaitAi() {
    if (chessSprite) chessSprite->stopAllActions();
    unschedule(&ChessBoard::openChessWaitAI);
}

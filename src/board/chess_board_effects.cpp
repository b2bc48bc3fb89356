// The effects that play between an event's preparation and its dispatch, the boss squares' idle
// effects, the tools' effects, the floating HP and SP numbers, and the clean-up when an effect
// has ended. Every effect ends with the action language's end call; the tick then hands back.
#include <string>

#include "engine/actions/appearance_actions.h"
#include "engine/actions/call_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/director/director.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/label_atlas.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/core/action_string.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_sound.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/utility_nodes.h"
#include "src/presentation/rq_action_ani.h"
#include "src/presentation/rq_map.h"

namespace {

constexpr int kHolderTag = 999999;
// Effect nodes added to the way-point layer need one of these tags, because setEventEffectActOver
// finds them there by tag.
constexpr int kEffectTags[2] = {50000, 50001};
constexpr char kEffectFolder[] = "ChessBoardRes/event_effect/";
constexpr char kActionFolder[] = "ChessBoardRes/actions/";

std::string actionFile(const std::string& name) { return std::string(kActionFolder) + name; }

// Children are placed from their parent's lower corner, so a 64 by 80 node gives (32, 40).
engine::Point centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSizeInPixels();
    return {size.width / 2, size.height / 2};
}

// Adds the two halves of an effect, built from their descriptions, to the sprite's centre.
void addEffectPair(engine::Node* to, const char* below, const char* above) {
    // The z orders -1 and 1 put one half behind the sprite and the other in front. Either half may
    // be missing without stopping the other. On the chess piece, both go when
    // setEventEffectActOver removes its children.
    if (to == nullptr) return;
    if (engine::Sprite* under = Utility::createSpriteWithFile(actionFile(below))) {
        under->setPositionInPixels(centreOf(to));
        to->addChild(under, -1);
    }
    if (engine::Sprite* over = Utility::createSpriteWithFile(actionFile(above))) {
        over->setPositionInPixels(centreOf(to));
        to->addChild(over, 1);
    }
}

const char* standingFrame(int direction) {
    if (direction == 1) return "white_waitUp";
    if (direction == 2) return "white_waitDown";
    return "white_waitLeft";
}

}  // namespace

// Chooses the effect by eventType. Types without one set isActionOver at once so the board can go
// on, but -1 returns without setting it.
void ChessBoard::setEventEffect(int z) {
    (void)z;
    switch (eventType) {
        case -1: return;
        case 5: set_event_recover_effect(); return;
        case 4:
        case 14:
        case 16: set_event_hurt_effect(); return;
        case 3:
        case 18: set_event_return_before_effect(); return;
        case 12: set_event_fight_effect(); return;
        case 6:
        case 7:
        case 8:
        case 9:
        case 15: set_event_shoe_effect(); return;
        case 10: set_event_reward_effect(); return;
        case 13:
            switch (randomEventKind) {
                case 0:
                    // The sign comes from handleRandomEvent_first, which must run before this: 1
                    // for a raised attribute, 2 for a lowered one. With 0, no effect starts and
                    // the code after the inner switch ends the wait.
                    if (attChangeSign == 1) {
                        set_event_blessing_effect();
                        return;
                    }
                    if (attChangeSign == 2) {
                        set_event_cure_effect();
                        return;
                    }
                    break;
                // Shop, diamond, tool and money share one effect; kind 3, the monster, uses the
                // fight effect. The numbers must match kKindKeys in the event content code.
                case 1:
                case 2:
                case 4:
                case 5: set_event_shoe_effect(); return;
                case 3: set_event_fight_effect(); return;
                default: break;
            }
            // No effect fits this random event: end at once, as for a square without an effect,
            // so that the dispatch still runs.
            isActionOver = true;
            return;
        case 2:
        case 11: {
            set_event_boss_effect();
            const MapWalkWayObject* here = mapData->getWayPoint(mapData->curPoint);
            engine::Node* layer = wayPointLayer();
            // The square's own animation is an extra: when the way point, the layer or the sprite
            // is absent it is skipped, and the boss effect has already been started.
            if (auto* square = dynamic_cast<engine::Sprite*>(here && layer ? layer->getChildByTag(here->tag) : nullptr)) {
                Utility::readSpriteActionFile(actionFile("boss_icon_Effect.plist"), square, "");
            }
            return;
        }
        default: isActionOver = true; return;
    }
}

void ChessBoard::set_event_effect(const std::string& file) {
    // The holder is made once and reused. The clean-up removes its children but leaves the holder
    // on the board.
    if (eventEffectSprite == nullptr) {
        eventEffectSprite = engine::Sprite::create();
        eventEffectSprite->setPositionInPixels(iPlatfrom == 0 ? engine::Point{-32, 240} : engine::Point{0, 304});
        addChild(eventEffectSprite, 10000, kHolderTag);
    }
    RQActionAni* animation = RQActionAniCache::sharedActionAniCache()->addActionAniWithFile(kEffectFolder + file);
    // Without an animation the duration stays 0, so the end call below still comes and the board
    // does not wait for an effect that never started.
    float duration = 0;
    if (animation) {
        animation->runAnimationBy(eventEffectSprite);
        duration = animation->getDuration();
    }
    // The delay runs on the board rather than on the holder, so emptying the holder does not
    // cancel the end call.
    runAction(engine::Sequence::create(engine::Delay::create(duration), engine::CallFunction::create([] { ActionCallFun::actionOver(); })));
}

void ChessBoard::set_event_shoe_effect() {
    addEffectPair(chessSprite, "boxEffectSprite1.plist", "boxEffectSprite.plist");
    GameTools::playSysSoundEffect("chessBoard_custom_effect.mp3");
}

void ChessBoard::set_event_return_before_effect() {
    engine::Node* layer = wayPointLayer();
    // The halves become siblings of the piece, so its position and z order can be used directly: a
    // piece at z 5 gets them at 4 and 6. They do not follow the action run on the piece itself.
    if (layer && chessSprite->getParent() == layer) {
        const int z = chessSprite->getZOrder();
        const char* halves[2] = {"passEffectSprite1.plist", "passEffectSprite2.plist"};
        for (int i = 0; i < 2; ++i) {
            if (engine::Sprite* half = Utility::createSpriteWithFile(actionFile(halves[i]))) {
                half->setPositionInPixels(chessSprite->getPositionInPixels());
                layer->addChild(half, i == 0 ? z - 1 : z + 1, kEffectTags[i]);
            }
        }
    }
    // The piece is turned to its standing frame before the action starts; if the frame is not
    // found it keeps the present one.
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName(standingFrame(curDir))) {
        chessSprite->setDisplayFrame(frame);
    }
    Utility::readSpriteActionFile(actionFile("passBeforeShoeAct.plist"), chessSprite, "");
    GameTools::playSysSoundEffect("chessBoard_pass.mp3");
}

void ChessBoard::setEventAfterHalfEffect() {
    if (eventType == 3 || eventType == 18) set_event_return_after_effect();
}

void ChessBoard::set_event_return_after_effect() {
    // This comes before the layer check, so a piece outside the way-point layer loses only the
    // stars and still gets its action.
    Utility::readSpriteActionFile(actionFile("passAfterShoeAct.plist"), chessSprite, "");
    engine::Node* layer = wayPointLayer();
    if (layer == nullptr || chessSprite->getParent() != layer) return;
    const engine::Point p = chessSprite->getPositionInPixels();
    engine::Sprite* holder = engine::Sprite::create();
    for (int i = 0; i < 10; ++i) {
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("star");
        if (star == nullptr) continue;
        // Each star draws its own spread, which grows with i. Star 0 starts 200 pixels straight
        // above the piece; star 9 with a = -20 and b = 30 starts 180 to the right and 470 above.
        const int a = GameTools::getIntRandom(-20, 20);
        const int b = GameTools::getIntRandom(20, 30);
        star->setPositionInPixels({p.x - static_cast<float>(i * a), p.y + 200 + static_cast<float>(i * b)});
        // MoveTo takes points while the piece's position is in pixels, so it is divided by the
        // content scale: 300 pixels at scale 2 is 150. The stars all meet at the piece after 0.3
        // seconds.
        const float scale = engine::Director::shared()->getContentScaleFactor();
        star->runAction(engine::MoveTo::create(0.3f, {p.x / scale, p.y / scale}));
        holder->addChild(star);
    }
    // One tagged holder lets the clean-up remove all the stars with a single call.
    layer->addChild(holder, chessSprite->getZOrder() + 1, kEffectTags[0]);
}

// The effect is a child of the boss, not of the chess piece, so setEventEffectActOver does not
// take it away.
void ChessBoard::set_event_small_boss_effect(engine::Node* boss) {
    if (boss == nullptr) return;
    if (engine::Sprite* effect = Utility::createSpriteWithFile(actionFile("small_boss_effect.plist"))) {
        effect->setPositionInPixels(centreOf(boss));
        boss->addChild(effect, 1);
    }
}

void ChessBoard::set_event_big_boss_effect(engine::Node* boss) {
    if (boss == nullptr) return;
    if (engine::Sprite* effect = Utility::createSpriteWithFile(actionFile("big_boss_effect.plist"))) {
        effect->setPositionInPixels(centreOf(boss));
        boss->addChild(effect, 1);
    }
}

void ChessBoard::set_event_new_blessing_effect() { addEffectPair(chessSprite, "blessEffectSprite1.plist", "blessEffectSprite2.plist"); }

void ChessBoard::set_event_new_recover_effect() { addEffectPair(chessSprite, "recoverEffectSprite1.plist", "recoverEffectSprite2.plist"); }

void ChessBoard::setAttValueAction(int kind, int value, float delay) {
    std::string image;
    // Kind 3 has separate images for gain and loss, with 0 counted as a loss. Kind 4 uses one
    // image for both, and other kinds show nothing.
    if (kind == 3) {
        image = value < 1 ? "UIImages/att_num_3.png" : "UIImages/att_num_2.png";
    } else if (kind == 4) {
        image = "UIImages/att_num_1.png";
    } else {
        return;
    }
    // The characters select tiles in an atlas that begins at '.', so '.' is tile 0, '/' tile 1 and
    // '0' tile 2. A value of 25 gives ":;.25", -25 gives ":;/25" and 0 gives ":;/0".
    const std::string text = value >= 1 ? ":;." + std::to_string(value) : ":;/" + std::to_string(value < 0 ? -value : value);
    const float scale = engine::Director::shared()->getContentScaleFactor();
    // Tile sizes are converted from pixels to points and cut to whole numbers: at scale 2 they are
    // 16 and 19.
    engine::LabelAtlas* label = engine::LabelAtlas::create(text, image, static_cast<int>(32 / scale), static_cast<int>(39 / scale), '.');
    if (label == nullptr || mapLayer == nullptr) return;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPositionInPixels(chessSprite->getPositionInPixels());
    label->setVisible(false);
    // The label belongs to the map layer, so it scrolls with the map and is not removed with the
    // piece's children.
    mapLayer->addChild(label, 10);
    // After the delay the number grows to 1.5 times its size, shrinks back, rises 200 pixels and
    // removes itself, about one second in all.
    engine::ScaleBy* grow = engine::ScaleBy::create(0.1f, 1.5f);
    label->runAction(engine::Sequence::create(
        engine::Delay::create(delay), engine::Show::create(), grow, grow->reverse(), engine::MoveBy::create(0.8f, {0, 200 / scale}),
        engine::CallFunctionWithNodeAndData::create([](engine::Node* node, void* data) { ActionCallFun::removeSelf(node, data); }, nullptr)));
}

// Clears the effect's nodes from the piece, the way-point layer and the holder before the dice's
// end is handled and a waiting buff is added. Anything hung on the piece before this call is lost.
void ChessBoard::setEventEffectActOver() {
    chessSprite->removeAllChildren(true);
    if (engine::Node* layer = wayPointLayer()) {
        for (int tag : kEffectTags) layer->removeChildByTag(tag, true);
    }
    if (eventEffectSprite) eventEffectSprite->removeAllChildren(true);
    handleShakeDiceEndUIEvent();
    if (boardUI && boardUI->pendingBuffKind != -1) {
        const int kind = boardUI->pendingBuffKind;
        // The kind is reset before the buff is added, so one random event gives its buff once.
        // handleRandomEvent_first sets it to 4 for a raise and 1 for a loss.
        boardUI->pendingBuffKind = -1;
        boardUI->addHeroBuff(kind);
    }
}

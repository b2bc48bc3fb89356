/*
 * Plays a scripted picture sequence through the shared action manager, with this layer as its root
 * node. init loads the script and schedules run, which advances it each frame and, once the
 * manager reports 0, cleans up and fades to the StartUp loading scene.
 */
#include "src/screens/front/show_cg_layer.h"

#include "engine/actions/action_manager.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"
#include "src/presentation/rq_action_ani.h"
#include "src/presentation/rq_action_manage.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/front/screen_factory.h"

engine::Scene* ShowCGLayer::scene() { return sceneHolding(createScreen<ShowCGLayer>()); }

ShowCGLayer::~ShowCGLayer() {
    // The shared manager would otherwise keep a pointer to a deleted layer. Another screen may
    // already have set its own root, which must stay.
    if (RQActionManage::sharedActionManage()->getRootNode() == this) RQActionManage::sharedActionManage()->setRootNode(nullptr);
    dropUnusedGraphics();
}

bool ShowCGLayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    RQActionManage* manage = RQActionManage::sharedActionManage();
    manage->setRootNode(this);
    RQActionAni* pictures = RQActionAniCache::sharedActionAniCache()->addActionAniWithFile("CGImage/CGScript.plist");
    manage->addCurrentAction(this, pictures, 0);
    if (iPlatfrom == 0) {
        const engine::Point at = getPositionInPixels();
        setPositionInPixels({at.x - 32, at.y - 64});
    }
    done_ = false;
    schedule(&ShowCGLayer::run);
    return true;
}

void ShowCGLayer::run(float dt) {
    if (done_) return;
    if (RQActionManage::sharedActionManage()->runActionAni(dt) != 0) return;
    // This clears the director's actions, not just this layer's, so it comes before the fade is
    // started.
    engine::Director::shared()->getActionManager()->removeAllActions();
    RQActionAniCache::sharedActionAniCache()->removeAll();
    GameTools::stopBgSound();
    LoadingLayer::fadeTo(LoadingLayer::scene(code(SceneCode::StartUp), nullptr));
    // run stays scheduled, and without this flag the next frame could start a second fade.
    done_ = true;
}

void ShowCGLayer::ccTouchesBegan(const engine::TouchList& touches) {
    // A touch only clears the manager; leaving the screen is still left to run.
    if (!touches.empty()) RQActionManage::sharedActionManage()->clear();
}

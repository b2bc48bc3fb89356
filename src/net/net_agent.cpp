/*
 * Steps one request through sending, waiting and handlers. start() schedules run(), which calls
 * process() on each tick until it returns 0; process() sends in state 0, polls by serial number in
 * state 1 and works off the success queue in state 2. runHandler() lends the agent's response to
 * the manager for one handler call, which is how handlers reach it through getResponse(). The mask
 * goes up after the send and comes down when either path ends or the agent is deleted.
 */
#include "src/net/net_agent.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/net/command.h"
#include "src/net/net_handlers.h"
#include "src/net/net_manager.h"
#include "src/net/response.h"
#include "src/widgets/prompt_handler.h"

namespace RQNet {

NetMaskLayer* NetMaskLayer::layerWithColor(engine::Color4B color) {
    auto* layer = new NetMaskLayer();
    if (!layer->init(color)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void NetMaskLayer::onEnter() {
    // Swallowing needs both this last argument and the true that ccTouchBegan() returns; a touch
    // then stops here instead of reaching the delegates behind the mask.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    LayerColor::onEnter();
}

void NetMaskLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    LayerColor::onExit();
}

bool NetMaskLayer::ccTouchBegan(engine::Touch* /*touch*/) { return true; }

NetAgent::NetAgent(Command* command, engine::Layer* parent, std::string name)
    : command(command), parentLayer(parent), name(std::move(name)) {
    successHandlers.push_back(new FriendConfirmHandler());
    successHandlers.push_back(new EmplyeeAwardHandler());
}

NetAgent::NetAgent(engine::Layer* parent) : NetAgent(nullptr, parent, std::string()) {}

NetAgent::~NetAgent() {
    delete command;
    delete failHandler;
    for (IPromptHandler* handler : successHandlers) delete handler;
    // A mask left behind would swallow every touch of a live screen.
    removeMask();
    // Started but deleted before its first tick: nothing will ever clear the mark it set.
    if (running && state == 0) {
        NetManager* manager = NetManager::existingInstance();
        if (!manager || !manager->isRequestInFlight()) isConneting = false;
    }
    // The manager must not go on pointing at a response that may be freed along with this agent.
    if (NetManager* manager = NetManager::existingInstance(); manager && response_ &&
                                                              manager->getResponse() == response_.get()) {
        manager->presentResponse(nullptr);
    }
    onExit();
    unscheduleAllSelectors();
}

void NetAgent::start() {
    onEnter();
    schedule(&NetAgent::run);
    running = true;
    isConneting = true;
}

void NetAgent::addSuccessHandler(IPromptHandler* handler) { successHandlers.push_back(handler); }

void NetAgent::setFailHandler(IPromptHandler* handler) {
    // Setting the same handler again must not delete it, or the field would point at freed memory.
    if (handler != failHandler) delete failHandler;
    failHandler = handler;
}

void NetAgent::run(float /*dt*/) {
    if (running) running = process() != 0;
}

void NetAgent::showMask() {
    maskLayer = NetMaskLayer::layerWithColor(engine::Color4B{0, 0, 0, 127});
    if (!maskLayer || !parentLayer) return;
    // Without the image the mask still goes up, only bare. One full turn of the spinner is 24
    // steps of 15 degrees, 0.96 s.
    if (engine::Sprite* spinner = engine::Sprite::create("UIImages/netLoading.png")) {
        const engine::Size size = parentLayer->getContentSizeInPixels();
        spinner->setPositionInPixels(engine::Point{size.width / 2, size.height / 2});
        spinner->setScale(0.5f);
        maskLayer->addChild(spinner, kSpinnerZ);
        // 15 degrees every 0.04 s.
        spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.04f, 15.0f)));
    }
    parentLayer->addChild(maskLayer, kMaskZ);
}

void NetAgent::removeMask() {
    if (maskLayer && maskLayer->getParent()) maskLayer->removeFromParent(true);
    maskLayer = nullptr;
}

int NetAgent::runHandler(IPromptHandler* handler) {
    NetManager* manager = NetManager::getInstance();
    manager->presentResponse(response_.get());
    const int result = handler->execute(this);
    // The handler may have ended the manager (an account switch); never touch a freed one.
    if (NetManager* still = NetManager::existingInstance(); still == manager) still->presentResponse(nullptr);
    return result;
}

int NetAgent::process() {
    NetManager* manager = NetManager::getInstance();
    if (state == 0) {
        // Serial 0 means nothing was sent, because of a refusal or a null command. The error
        // response set below is then dealt with in this same tick, since the state 1 block follows
        // directly.
        serial_ = command ? manager->sendCommand(*command) : 0;
        if (serial_ == 0) {
            // Refused (another request is in flight): this agent fails on its own response
            // instead of waiting for the other request's reply.
            response_.reset(Response::getErrorResponse(Resource::ERROR_NETWORK));
        }
        state = 1;
        if (maskVisible) showMask();
    }
    if (state == 1) {
        if (!response_) {
            response_ = manager->responseOf(serial_);
            if (!response_) return 1;
        }
        if (!response_->isSuccess()) {
            fail = 1;
            // The fail handler runs once; its result is ignored, unlike that of a success handler.
            if (failHandler) runHandler(failHandler);
            if (maskVisible) removeMask();
            unscheduleAllSelectors();
            return 0;
        }
        state = 2;
    }
    // A handler leaves the queue only after returning 0. With the two built-in ones in front, a
    // reply seen on tick N runs the first; on N+1 that one returns 0 and the second runs; on N+2
    // the second returns 0 and the screen's own first handler runs.
    while (!successHandlers.empty()) {
        IPromptHandler* handler = successHandlers.front();
        if (runHandler(handler) != 0) return 1;
        successHandlers.pop_front();
        delete handler;
    }
    unscheduleAllSelectors();
    if (maskVisible) removeMask();
    return 0;
}

}  // namespace RQNet

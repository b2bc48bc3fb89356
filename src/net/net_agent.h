#pragma once

// RQNet::NetAgent runs one command for one screen: it sends the command through the network
// manager, covers the screen with a swallowing waiting mask, polls for its reply once a frame,
// then runs the screen's success handlers in order (a handler that returns non-zero runs again
// next frame before the ones behind it) or its one fail handler. The agent is a node that is
// never added to a scene; start() enters it by hand so that its tick runs.
//
// The agent owns its command and handlers. It is given the response of its own request only: a
// send refused because another request is still in flight gives it an error response of its
// own (code 1), and while its handlers run the manager's getResponse() is that response.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/node.h"

class IPromptHandler;

namespace engine {
class Layer;
}

namespace RQNet {

class Command;
class Response;

// The dimming layer over the waiting screen; it takes every touch that reaches its priority.
class NetMaskLayer : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -100;
    // Autoreleased; null when the engine cannot initialise it.
    static NetMaskLayer* layerWithColor(engine::Color4B color);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
};

class NetAgent : public engine::Node {
public:
    static constexpr int kMaskZ = 4000;
    static constexpr int kSpinnerZ = 1;

    // Owns the command (may be null only for the register agent). Nothing is sent before start().
    NetAgent(Command* command, engine::Layer* parent, std::string name);
    explicit NetAgent(engine::Layer* parent);
    // Deletes the command and every handler, removes a mask that is still shown, stops the tick.
    ~NetAgent() override;

    virtual void start();
    // Appends to the success queue; the agent owns the handler.
    virtual void addSuccessHandler(IPromptHandler* handler);
    // The one fail handler; the agent owns it (a second call replaces and deletes the first).
    virtual void setFailHandler(IPromptHandler* handler);
    // One step of the agent; non-zero while it needs further ticks.
    virtual int process();
    void run(float dt);

    void setMaskLayerIsVisible(bool visible) { maskVisible = visible; }
    int getFail() const { return fail; }
    const std::string& getName() const { return name; }
    void setName(const std::string& text) { name = text; }

    // 0 not sent, 1 waiting for the reply, 2 running the success handlers.
    int getState() const { return state; }
    bool isRunning() const { return running; }
    NetMaskLayer* getMaskLayer() const { return maskLayer; }
    // The response this agent received; null before it came.
    Response* getOwnResponse() const { return response_.get(); }

protected:
    void showMask();
    void removeMask();
    // Runs the handler with this agent's response as the manager's current one.
    int runHandler(IPromptHandler* handler);

    Command* command;
    int fail = 0;
    bool running = false;
    NetMaskLayer* maskLayer = nullptr;
    bool maskVisible = true;
    int state = 0;
    engine::Layer* parentLayer;
    std::deque<IPromptHandler*> successHandlers;
    IPromptHandler* failHandler = nullptr;
    std::string name;

private:
    std::uint64_t serial_ = 0;
    std::shared_ptr<Response> response_;
};

}  // namespace RQNet

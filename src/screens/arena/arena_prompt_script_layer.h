#pragma once

// RQArenaPromptScriptLayer: the versus panel before an arena challenge: the player's arena
// profile beside the opponent's. What its confirm and cancel areas do is the opener's (two
// prompt handlers). The texts are filled each time the panel enters a scene, so showing it again
// shows the current user object and the latest opponent.

#include <string>

#include "src/core/json/elements.h"
#include "src/widgets/prompt_layer.h"

class RQArenaPromptScriptLayer : public RQArenaPromptLayer {
public:
    static constexpr int kTag = 100112;
    // Autoreleased; null when the layer cannot be initialised. Takes both handlers.
    static RQArenaPromptScriptLayer* layerWithHandlers(engine::Layer* host, IPromptHandler* confirm,
                                                       IPromptHandler* cancel, const std::string& scriptName);
    RQArenaPromptScriptLayer(engine::Layer* host, IPromptHandler* confirm, IPromptHandler* cancel,
                             std::string scriptName);
    ~RQArenaPromptScriptLayer() override = default;

    // A copy of the opponent's profile; drawn when the panel next enters a scene.
    void setHero(const json::Object& opponent);
    const json::Object& getHero() const { return opponent_; }
    void createFrame() override;
    void onEnter() override;

    void setText(json::Object& metadata, const std::string& key, const std::string& element);
    void setText(json::Object& metadata, const json::Object& profile, const std::string& key,
                 const std::string& element, bool withLabel);
    void setInt(json::Object& metadata, const json::Object& profile, const std::string& key,
                const std::string& element, bool withLabel);
    void setGradeText(json::Object& metadata, const json::Object& profile, const std::string& key,
                      const std::string& element);
    // career x 2 + sex: the portrait frame (see arena::portraitEntry for the bounds).
    static int getProIndex(const json::Object& profile);

private:
    void drawPortrait(const json::Object& profile, const std::string& element);
    void setElementText(json::Object& metadata, const std::string& element, const std::string& text);

    json::Object opponent_;
    json::Object metadata_;
    std::string scriptName_;
};

/*
 * Walks the running scene's node tree and names nodes by their run-time C++ class. The search for
 * one class and the list of screens both start from settledScene(), so neither finds anything
 * during a transition. StageReporter keeps the list it logged last and compares each new one with
 * it.
 */
#include "host/stage_report.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "engine/scene/scene.h"

namespace host {

std::string className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. If it fails, the
    // caller gets the mangled name instead.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

namespace {

// Depth first, starting with the node itself, so the scene's own class matches too. Names must be
// equal in full: a subclass does not match, and a class in a namespace needs its prefix.
bool holds(const engine::Node& node, const std::string& name) {
    if (className(node) == name) return true;
    for (const engine::Node* child : node.getChildren()) {
        if (holds(*child, name)) return true;
    }
    return false;
}

engine::Scene* settledScene() {
    engine::Scene* running = engine::Director::shared()->getRunningScene();
    // A null scene fails this cast and is returned as null below, so callers need only one check.
    if (dynamic_cast<engine::TransitionScene*>(running) != nullptr) return nullptr;
    return running;
}

}  // namespace

bool isOnStage(const std::string& className) {
    engine::Scene* running = settledScene();
    return running != nullptr && holds(*running, className);
}

std::vector<std::string> screensOnStage() {
    std::vector<std::string> screens;
    engine::Scene* running = settledScene();
    if (running == nullptr) return screens;
    for (engine::Node* child : running->getChildren()) {
        std::string name = className(*child);
        if (std::find(screens.begin(), screens.end(), name) == screens.end()) screens.push_back(std::move(name));
    }
    return screens;
}

std::string describeScreens(const std::vector<std::string>& screens) {
    if (screens.empty()) return "nothing";
    std::string text;
    for (const std::string& name : screens) {
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

void StageReporter::update() {
    // Order counts in the comparison: "A, B" turning into "B, A" is logged again.
    std::vector<std::string> now = screensOnStage();
    // A transition's empty stage is no screen of its own: the report waits for the scene it brings.
    if (!now.empty() && now != reported_) {
        reported_ = std::move(now);
        engine::log("host: scene %s", describeScreens(reported_).c_str());
    }
}

}  // namespace host

#pragma once

// What the stage shows, by class, for scripts that wait for a screen and for the log that tells a
// test or a person where a run is.

#include <string>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

namespace host {

// The node's class as the source names it ("MainMapLayer", "engine::Sprite").
std::string className(const engine::Node& node);

// The classes of the running scene's children in order, each once ("MainMenuLayer"); empty while
// a scene change's transition runs and when there is no scene.
std::vector<std::string> screensOnStage();

// Whether a node of that class is anywhere on the stage: a screen, or a popup on one. False
// during a transition.
bool isOnStage(const std::string& className);

// "A, B, C"; "nothing" for none.
std::string describeScreens(const std::vector<std::string>& screens);

// Logs "host: scene A, B" whenever the stage's screens differ from the last report.
class StageReporter {
public:
    // Looks at the stage once (a frame); a transition's empty stage is not reported.
    void update();

private:
    std::vector<std::string> reported_;
};

}  // namespace host

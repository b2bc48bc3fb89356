#pragma once

// What the stage shows, by class, for scripts that wait for a screen and for the log that tells a
// test or a person where a run is.

#include <string>
#include <vector>

namespace host {

// The classes of the running scene's children in order, each once ("MainMenuLayer"); empty while
// a scene change's transition runs and when there is no scene.
std::vector<std::string> screensOnStage();

// "A, B, C"; "nothing" for none.
std::string describeScreens(const std::vector<std::string>& screens);

// Logs "host: scene A, B" whenever the stage's screens differ from the last report.
class StageReporter {
public:
    // The screens now (empty during a transition); logged when they differ from the last ones
    // logged.
    const std::vector<std::string>& update();

private:
    std::vector<std::string> current_;
    std::vector<std::string> reported_;
};

}  // namespace host

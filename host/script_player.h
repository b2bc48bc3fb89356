#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "host/host_options.h"

namespace host {

// Plays the host's input script frame by frame: taps and back presses go to the director's input
// queue as a finger and a key would, waits hold the script back, a screenshot step asks for a
// picture of the coming frame. A tap is held for two frames, and the next step waits for its
// release.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptedInput> steps);

    // Plays what is due before the frame that starts at run time `now` (seconds).
    void beforeFrame(double now);

    // The file a screenshot step wants the coming frame in, handed out once; empty for none.
    std::string takeScreenshotRequest();

    // Every step played and the last tap released, or the script stopped at a failed wait.
    bool isFinished() const { return failed_ || (next_ == steps_.size() && !release_); }
    // A wait for a screen ran out of time; the steps after it were not played.
    bool hasFailed() const { return failed_; }
    bool isWaitingForScene() const;

private:
    struct Release {
        double atSeconds;
        engine::Point viewPoint;
    };

    // False while the current step still waits.
    bool play(const ScriptedInput& step, double now);
    void tap(engine::Point designPoint, double now);
    std::string where(const ScriptedInput& step) const;

    std::vector<ScriptedInput> steps_;
    std::size_t next_ = 0;
    std::optional<double> stepStart_;  // run time the current step's wait began
    std::optional<Release> release_;
    std::string screenshotRequest_;
    bool failed_ = false;
};

}  // namespace host

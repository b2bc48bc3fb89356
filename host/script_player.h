#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "host/host_options.h"

namespace host {

// Plays the host's input script frame by frame: taps, drags and back presses go to the director's
// input queue as a finger and a key would, typed text to the listening text field a character a
// frame as the window's keyboard gives it, waits hold the script back, a screenshot step asks for
// a picture of the coming frame. A tap is held for two frames; a drag moves its finger a step each
// frame of its time; the next step waits for the finger's release.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptedInput> steps);

    // Plays what is due before the frame that starts at run time `now` (seconds).
    void beforeFrame(double now);

    // The file a screenshot step wants the coming frame in, handed out once; empty for none.
    std::string takeScreenshotRequest();

    // Every step played and the last tap released, or the script stopped at a failed step.
    bool isFinished() const { return failed_ || (next_ == steps_.size() && !finger_); }
    // A wait for a screen ran out of time, or a type step found no text field listening; the
    // steps after it were not played.
    bool hasFailed() const { return failed_; }
    // The current step waits for a screen or a tutorial record (which a server's reply may bring).
    bool isWaitingForScene() const;

private:
    // A finger on the glass: pressed at `from` at run time `start`, lifted at `to` once `seconds`
    // have passed; a drag moves it in between.
    struct Finger {
        engine::Point from, to;  // design points
        double start = 0, seconds = 0;
        bool moves = false;
    };

    // False while the current step still waits.
    bool play(const ScriptedInput& step, double now);
    void press(const Finger& finger);
    // Moves the finger on, or lifts it once its time is up.
    void moveFinger(double now);
    // A wait ran out of time: logs why and stops the script.
    void giveUp(const ScriptedInput& step, const std::string& what, const std::string& shows);
    std::string where(const ScriptedInput& step) const;

    std::vector<ScriptedInput> steps_;
    std::size_t next_ = 0;
    std::optional<double> stepStart_;  // run time the current step's wait began
    std::optional<Finger> finger_;
    std::string screenshotRequest_;
    std::size_t typed_ = 0;  // bytes of the current type step's text already typed
    bool failed_ = false;
};

}  // namespace host

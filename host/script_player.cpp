#include "host/script_player.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "host/stage_report.h"

namespace host {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kTapSeconds = 2 * kFrameSeconds;
// Scripted fingers stay apart from the mouse's (0).
constexpr int kScriptTouchId = 1;
// Run times add up in steps of 1/60 s: a time reached up to rounding counts as reached.
constexpr double kTimeSlack = 1e-9;

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptedInput> steps) : steps_(std::move(steps)) {}

void ScriptPlayer::beforeFrame(double now) {
    engine::Director* director = engine::Director::shared();
    if (release_ && release_->atSeconds <= now + kTimeSlack) {
        director->queueTouch(engine::TouchPhase::Ended, kScriptTouchId, release_->viewPoint);
        release_.reset();
    }
    // One screenshot a frame: a second one waits for the next frame.
    while (!failed_ && !release_ && screenshotRequest_.empty() && next_ < steps_.size()) {
        const ScriptedInput& step = steps_[next_];
        if (step.atSeconds > now + kTimeSlack) return;
        if (!stepStart_) stepStart_ = now;
        if (!play(step, now)) return;
        ++next_;
        stepStart_.reset();
    }
}

void ScriptPlayer::tap(engine::Point designPoint, double now) {
    engine::Director* director = engine::Director::shared();
    const engine::Point viewPoint = director->convertToUI(designPoint);
    director->queueTouch(engine::TouchPhase::Began, kScriptTouchId, viewPoint);
    release_ = Release{now + kTapSeconds, viewPoint};
}

bool ScriptPlayer::play(const ScriptedInput& step, double now) {
    using Kind = ScriptedInput::Kind;
    switch (step.kind) {
    case Kind::Tap:
        tap(step.designPoint, now);
        return true;
    case Kind::TapIfShown:
        if (isOnStage(step.text)) tap(step.designPoint, now);
        return true;
    case Kind::Back:
        engine::Director::shared()->queueKey(engine::KeypadKey::Back);
        return true;
    case Kind::Wait:
        return now + kTimeSlack >= *stepStart_ + step.seconds;
    case Kind::WaitForScene:
        if (isOnStage(step.text)) return true;
        if (now + kTimeSlack >= *stepStart_ + step.seconds) {
            engine::log("host: %s: no %s on the stage after %.1f s (it shows %s); the script stops", where(step).c_str(),
                        step.text.c_str(), step.seconds, describeScreens(screensOnStage()).c_str());
            failed_ = true;
        }
        return false;
    case Kind::Screenshot:
        screenshotRequest_ = step.text;
        return true;
    }
    return true;
}

std::string ScriptPlayer::takeScreenshotRequest() {
    std::string file;
    file.swap(screenshotRequest_);
    return file;
}

bool ScriptPlayer::isWaitingForScene() const {
    return !failed_ && next_ < steps_.size() && steps_[next_].kind == ScriptedInput::Kind::WaitForScene;
}

std::string ScriptPlayer::where(const ScriptedInput& step) const {
    if (step.line > 0) return "script line " + std::to_string(step.line);
    return "script step " + std::to_string(next_ + 1);
}

}  // namespace host

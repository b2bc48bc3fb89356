#include "host/script_player.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/text_field.h"
#include "host/stage_report.h"
#include "host/tutorial_record.h"

namespace host {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kTapSeconds = 2 * kFrameSeconds;
// Scripted fingers stay apart from the mouse's (0).
constexpr int kScriptTouchId = 1;
// Run times add up in steps of 1/60 s: a time reached up to rounding counts as reached.
constexpr double kTimeSlack = 1e-9;

// The bytes of the UTF-8 character at `at` (1 for a stray byte), never past the end.
std::size_t utf8CharacterLength(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptedInput> steps) : steps_(std::move(steps)) {}

void ScriptPlayer::beforeFrame(double now) {
    if (finger_) moveFinger(now);
    // One screenshot a frame: a second one waits for the next frame.
    while (!failed_ && !finger_ && screenshotRequest_.empty() && next_ < steps_.size()) {
        const ScriptedInput& step = steps_[next_];
        if (step.atSeconds > now + kTimeSlack) return;
        if (!stepStart_) stepStart_ = now;
        if (!play(step, now)) return;
        ++next_;
        stepStart_.reset();
    }
}

void ScriptPlayer::press(const Finger& finger) {
    engine::Director* director = engine::Director::shared();
    director->queueTouch(engine::TouchPhase::Began, kScriptTouchId, director->convertToUI(finger.from));
    finger_ = finger;
}

void ScriptPlayer::moveFinger(double now) {
    engine::Director* director = engine::Director::shared();
    const Finger& finger = *finger_;
    const double done = (now - finger.start) / finger.seconds;
    if (done + kTimeSlack < 1) {
        if (finger.moves) {
            const engine::Point at = finger.from + (finger.to - finger.from) * float(done);
            director->queueTouch(engine::TouchPhase::Moved, kScriptTouchId, director->convertToUI(at));
        }
        return;
    }
    const engine::Point lifted = director->convertToUI(finger.to);
    if (finger.moves) director->queueTouch(engine::TouchPhase::Moved, kScriptTouchId, lifted);
    director->queueTouch(engine::TouchPhase::Ended, kScriptTouchId, lifted);
    finger_.reset();
}

void ScriptPlayer::giveUp(const ScriptedInput& step, const std::string& what, const std::string& shows) {
    engine::log("host: %s: %s after %.1f s (%s); the script stops", where(step).c_str(), what.c_str(), step.seconds,
                shows.c_str());
    failed_ = true;
}

bool ScriptPlayer::play(const ScriptedInput& step, double now) {
    using Kind = ScriptedInput::Kind;
    const bool timeUp = now + kTimeSlack >= *stepStart_ + step.seconds;
    switch (step.kind) {
    case Kind::Tap:
        press({step.designPoint, step.designPoint, now, kTapSeconds, false});
        return true;
    case Kind::TapIfShown:
        if (isOnStage(step.text)) press({step.designPoint, step.designPoint, now, kTapSeconds, false});
        return true;
    case Kind::Drag:
        press({step.designPoint, step.dragTo, now, step.seconds, true});
        return true;
    case Kind::Back:
        engine::Director::shared()->queueKey(engine::KeypadKey::Back);
        return true;
    case Kind::Type: {
        // As the window hands over a keyboard's text: one character a frame, to the field that
        // listens, so that a field's own limit and its animations see each key. The step ends in
        // the frame after its last key, so the next step's key or tap gets a frame of its own.
        if (typed_ == step.text.size()) {
            typed_ = 0;
            return true;
        }
        // Keys that nothing hears would only spend a frame each: the script stops at once, as a
        // wait for a screen that never comes does.
        if (!engine::ImeDispatcher::shared().attachedField()) {
            engine::log("host: %s: no text field listens; \"%s\" is not typed%s; the script stops",
                        where(step).c_str(), step.text.c_str(), typed_ == 0 ? "" : " to its end");
            typed_ = 0;
            failed_ = true;
            return false;
        }
        const std::size_t length = utf8CharacterLength(step.text, typed_);
        engine::ImeDispatcher::shared().insertText(step.text.substr(typed_, length));
        typed_ += length;
        return false;
    }
    case Kind::Wait:
        return timeUp;
    case Kind::WaitForScene:
        if (isOnStage(step.text)) return true;
        if (timeUp) {
            giveUp(step, "no " + step.text + " on the stage", "it shows " + describeScreens(screensOnStage()));
        }
        return false;
    case Kind::WaitForTeach:
        if (tutorialRecord() == step.record) return true;
        if (timeUp) {
            const std::string record = std::to_string(tutorialRecord());
            giveUp(step, "the tutorial record is " + record + ", not " + std::to_string(step.record),
                   "the stage shows " + describeScreens(screensOnStage()));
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
    if (failed_ || next_ >= steps_.size()) return false;
    const ScriptedInput::Kind kind = steps_[next_].kind;
    return kind == ScriptedInput::Kind::WaitForScene || kind == ScriptedInput::Kind::WaitForTeach;
}

std::string ScriptPlayer::where(const ScriptedInput& step) const {
    if (step.line > 0) return "script line " + std::to_string(step.line);
    return "script step " + std::to_string(next_ + 1);
}

}  // namespace host

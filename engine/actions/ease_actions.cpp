/*
 * Plays an action on a bent clock: the progress an Ease receives goes through easeProgress, and
 * the result is handed to the inner action's update. The inner action is started and stopped
 * together with its wrapper, and it has to cope with progress outside 0 to 1. The curve maths
 * keeps no state, so a result depends only on the curve, the progress and the parameter. Cloning
 * and reversing wrap a cloned or reversed inner action in a new Ease.
 */
#include "engine/actions/ease_actions.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// With this value BackIn dips to about -0.1 near t = 0.42, and BackOut peaks at about 1.1 near t =
// 0.58.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kDefaultPeriod = 0.3f;

// Four parabolas with the same steepness. As 7.5625 is 2.75 squared, the first arc reaches 1
// exactly at t = 1/2.75, and the later ones meet at 1 too: at t = 2/2.75 the second gives 0.25 +
// 0.75. Changing one constant alone opens a jump between arcs.
float bounceOut(float t) {
    if (t < 1 / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elastic(float t, float period, bool in) {
    // The formula misses the ends slightly: the out curve with period 0.3 would give about 1.0005
    // at t = 1.
    if (t == 0 || t == 1) {
        return t;
    }
    // A quarter-period shift makes the sine -1 where the decay factor is 1, so the out curve
    // starts at -1 + 1 = 0 and the in curve ends at 1.
    const float s = period / 4;
    if (in) {
        t -= 1;
        return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
    }
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

EaseCurve mirrored(EaseCurve curve) {
    switch (curve) {
        case EaseCurve::ExponentialIn: return EaseCurve::ExponentialOut;
        case EaseCurve::ExponentialOut: return EaseCurve::ExponentialIn;
        case EaseCurve::SineIn: return EaseCurve::SineOut;
        case EaseCurve::SineOut: return EaseCurve::SineIn;
        case EaseCurve::ElasticIn: return EaseCurve::ElasticOut;
        case EaseCurve::ElasticOut: return EaseCurve::ElasticIn;
        case EaseCurve::BounceIn: return EaseCurve::BounceOut;
        case EaseCurve::BounceOut: return EaseCurve::BounceIn;
        case EaseCurve::BackIn: return EaseCurve::BackOut;
        case EaseCurve::BackOut: return EaseCurve::BackIn;
        // In and Out also land here; Ease::reverse inverts their rate instead of swapping them.
        // The in-out curves stay as they are.
        default: return curve;
    }
}
}  // namespace

float easeProgress(EaseCurve curve, float t, float parameter) {
    switch (curve) {
        case EaseCurve::In:
            return std::pow(t, parameter);
        case EaseCurve::Out:
            return parameter != 0 ? std::pow(t, 1 / parameter) : 1.0f;
        case EaseCurve::InOut:
            // Doubling t gives each half its own 0 to 1 run. With rate 2, t = 0.25 gives 0.5 *
            // 0.25 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
            t *= 2;
            return t < 1 ? 0.5f * std::pow(t, parameter) : 1 - 0.5f * std::pow(2 - t, parameter);
        case EaseCurve::ExponentialIn:
            return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)) - 0.001f;
        case EaseCurve::ExponentialOut:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case EaseCurve::ExponentialInOut:
            if (t == 0 || t == 1) {
                return t;
            }
            t *= 2;
            return t < 1 ? 0.5f * std::pow(2.0f, 10 * (t - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
        case EaseCurve::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case EaseCurve::SineOut:
            return std::sin(t * kPi / 2);
        case EaseCurve::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1);
        case EaseCurve::ElasticIn:
            return elastic(t, parameter > 0 ? parameter : kDefaultPeriod, true);
        case EaseCurve::ElasticOut:
            return elastic(t, parameter > 0 ? parameter : kDefaultPeriod, false);
        case EaseCurve::ElasticInOut: {
            if (t == 0 || t == 1) {
                return t;
            }
            const float period = parameter > 0 ? parameter : kDefaultPeriod * 1.5f;
            const float s = period / 4;
            // Progress now runs from -1 to 1. Both branches tend to 0.5 at the midpoint, so the
            // halves join without a jump.
            t = t * 2 - 1;
            if (t < 0) {
                return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
            }
            return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) * 0.5f + 1;
        }
        case EaseCurve::BounceIn:
            return 1 - bounceOut(1 - t);
        case EaseCurve::BounceOut:
            return bounceOut(t);
        case EaseCurve::BounceInOut:
            return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) * 0.5f : bounceOut(2 * t - 1) * 0.5f + 0.5f;
        case EaseCurve::BackIn:
            return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case EaseCurve::BackOut:
            t -= 1;
            return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
        case EaseCurve::BackInOut: {
            const float s = kBackOvershoot * 1.525f;
            t *= 2;
            if (t < 1) {
                return t * t * ((s + 1) * t - s) / 2;
            }
            t -= 2;
            return t * t * ((s + 1) * t + s) / 2 + 1;
        }
    }
    return t;
}

Ease* Ease::create(EaseCurve curve, Action* action, float parameter) {
    // The constructor reads the action's duration, so null has to be stopped here. This also makes
    // clone and reverse return null when the inner call does.
    return action ? makeAction<Ease>(curve, action, parameter) : nullptr;
}

Ease::Ease(EaseCurve curve, Action* action, float parameter)
    : IntervalAction(action->getDuration()), curve_(curve), inner_(action), parameter_(parameter) {}

Action* Ease::clone() const { return create(curve_, inner_->clone(), parameter_); }

Action* Ease::reverse() const {
    float parameter = parameter_;
    // In with rate 2 becomes In with rate 0.5, which is the same curve as Out with rate 2. A rate
    // of 0 has no inverse and is kept.
    if ((curve_ == EaseCurve::In || curve_ == EaseCurve::Out) && parameter_ != 0) {
        parameter = 1 / parameter_;
    }
    return create(mirrored(curve_), inner_->reverse(), parameter);
}

void Ease::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Ease::stop() {
    if (getTarget()) {
        inner_->stop();
    }
    IntervalAction::stop();
}

void Ease::update(float t) { inner_->update(easeProgress(curve_, t, parameter_)); }

}  // namespace engine

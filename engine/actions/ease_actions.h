#pragma once

#include "engine/actions/action.h"

namespace engine {

// Time curves for an eased action: each maps progress t in [0, 1] to the progress the inner
// action is shown at (elastic and back curves leave [0, 1] on the way).
enum class EaseCurve {
    In, Out, InOut,                          // parameter: the rate (power)
    ExponentialIn, ExponentialOut, ExponentialInOut,
    SineIn, SineOut, SineInOut,
    ElasticIn, ElasticOut, ElasticInOut,     // parameter: the period (0.3 when 0)
    BounceIn, BounceOut, BounceInOut,
    BackIn, BackOut, BackInOut,
};

float easeProgress(EaseCurve curve, float t, float parameter);

// Runs an action on an eased clock; lasts as long as the action.
class Ease : public IntervalAction {
public:
    // Null for a null action.
    static Ease* create(EaseCurve curve, Action* action, float parameter = 0);
    Ease(EaseCurve curve, Action* action, float parameter);
    Action* clone() const override;
    // The reversed action on the mirrored curve (in and out swap; in-out stays; a rate of the
    // in and out curves becomes its inverse).
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    EaseCurve getCurve() const { return curve_; }
    float getParameter() const { return parameter_; }
    Action* getInnerAction() const { return inner_.get(); }

private:
    EaseCurve curve_;
    RefPtr<Action> inner_;
    float parameter_;
};

}  // namespace engine

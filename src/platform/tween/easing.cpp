/*
 * Turns a curve, given as an enum value or as text, into a plain function from progress to factor.
 * One table serves both lookups: by position for the enum, by string comparison for the name.
 * Tweens fetch the function once at their start and then call it at each step, so the table is not
 * consulted per frame.
 */
#include "platform/tween/easing.h"

#include <cstring>
#include <iterator>
#include <tweeny/easing.h>

namespace mg {
namespace {
using te = tweeny::easing;

// The curves come from tweeny; its "exponential" curves stop a hair short of their
// ends (2^-10), so every curve is pinned to exactly 0 and 1 at its ends.
template <class Curve> float pinned(float t) {
    // Also clamps: progress outside 0 to 1 lands on the nearer end. TweenService::apply compares
    // the factor with exactly 0 and 1 to pick its end values.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Run from 0 to 1, the result is the factor itself: quadratic-in at 0.5 gives 0.25.
    return Curve::template run<float>(t, 0.0f, 1.0f);
}

// Not clamped, unlike the pinned curves: 1.5 stays 1.5.
float linear(float t) { return t; }

struct Named {
    const char* name;
    EaseCurve curve;
    EaseFn fn;
};

// Rows must stand in the order of EaseCurve, since easeFunction indexes by the enum's value:
// InCubic is 4, so its row is kCurves[4].
const Named kCurves[] = {
    {"linear", EaseCurve::Linear, &linear},
    {"inQuad", EaseCurve::InQuad, &pinned<te::quadraticInEasing>},
    {"outQuad", EaseCurve::OutQuad, &pinned<te::quadraticOutEasing>},
    {"inOutQuad", EaseCurve::InOutQuad, &pinned<te::quadraticInOutEasing>},
    {"inCubic", EaseCurve::InCubic, &pinned<te::cubicInEasing>},
    {"outCubic", EaseCurve::OutCubic, &pinned<te::cubicOutEasing>},
    {"inOutCubic", EaseCurve::InOutCubic, &pinned<te::cubicInOutEasing>},
    {"inSine", EaseCurve::InSine, &pinned<te::sinusoidalInEasing>},
    {"outSine", EaseCurve::OutSine, &pinned<te::sinusoidalOutEasing>},
    {"inOutSine", EaseCurve::InOutSine, &pinned<te::sinusoidalInOutEasing>},
    {"inExpo", EaseCurve::InExpo, &pinned<te::exponentialInEasing>},
    {"outExpo", EaseCurve::OutExpo, &pinned<te::exponentialOutEasing>},
    {"inOutExpo", EaseCurve::InOutExpo, &pinned<te::exponentialInOutEasing>},
    {"inElastic", EaseCurve::InElastic, &pinned<te::elasticInEasing>},
    {"outElastic", EaseCurve::OutElastic, &pinned<te::elasticOutEasing>},
    {"inOutElastic", EaseCurve::InOutElastic, &pinned<te::elasticInOutEasing>},
    {"inBack", EaseCurve::InBack, &pinned<te::backInEasing>},
    {"outBack", EaseCurve::OutBack, &pinned<te::backOutEasing>},
    {"inOutBack", EaseCurve::InOutBack, &pinned<te::backInOutEasing>},
    {"inBounce", EaseCurve::InBounce, &pinned<te::bounceInEasing>},
    {"outBounce", EaseCurve::OutBounce, &pinned<te::bounceOutEasing>},
    {"inOutBounce", EaseCurve::InOutBounce, &pinned<te::bounceInOutEasing>},
};
} // namespace

EaseFn easeFunction(EaseCurve curve) {
    auto i = static_cast<size_t>(curve);
    // A value past the table gets linear, so the result is never null and ease() can call it
    // unchecked.
    return i < std::size(kCurves) ? kCurves[i].fn : &linear;
}

// The match is exact, case included; `out` keeps its value when nothing matches. `name` must not
// be null, as strcmp reads it.
bool easeCurveFromName(const char* name, EaseCurve& out) {
    for (auto& c : kCurves)
        if (std::strcmp(c.name, name) == 0) {
            out = c.curve;
            return true;
        }
    return false;
}

} // namespace mg

#pragma once
#include <cstdint>

namespace mg {

// Penner's curves by name. Each maps progress t in [0, 1] to a factor; elastic
// and back curves overshoot or undershoot [0, 1] on the way (bounce curves touch
// their end early and fall back), which is the point of them, but all reach
// exactly 0 at t = 0 and 1 at t = 1.
enum class EaseCurve : uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

using EaseFn = float (*)(float);

EaseFn easeFunction(EaseCurve curve);
inline float ease(EaseCurve curve, float t) { return easeFunction(curve)(t); }
// "outElastic" and the like, for scene files; false when the name is unknown.
bool easeCurveFromName(const char* name, EaseCurve& out);

} // namespace mg

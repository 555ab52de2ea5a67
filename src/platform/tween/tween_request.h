#pragma once
#include <optional>

#include "platform/core/class_info.h"
#include "platform/core/math.h"
#include "platform/tween/easing.h"

namespace mg {

class SceneObject;

enum class TweenKind : uint8_t { Move = 0, Scale = 1, Rotate = 2 };
enum class LoopMode : uint8_t { None, Loop, PingPong };
enum class Space : uint8_t { World, Local };

// One request to the tween service, written with designated initialisers:
//   tweens.start({.target = bikes, .kind = TweenKind::Move, .x = -10.0f,
//                 .duration = 0.5f, .curve = EaseCurve::OutElastic});
// Either `to` (a whole vector) or single axes x, y, z. A speed (units or degrees
// per second) replaces the duration by distance / speed. Scales are always local.
struct TweenRequest {
    SceneObject* target = nullptr;
    TweenKind kind = TweenKind::Move;
    std::optional<Vec3> to;
    std::optional<float> x, y, z;
    float duration = 1.0f;
    std::optional<float> speed;
    float delay = 0.0f;
    EaseCurve curve = EaseCurve::OutExpo;
    LoopMode loop = LoopMode::None;
    Space space = Space::World;
    MessageId onComplete;        // delivered to the behaviours of onCompleteTarget
    SceneObject* onCompleteTarget = nullptr; // defaults to the tween's own object
    MessageArg onCompleteArg;    // kind None: no argument

    friend bool operator==(const TweenRequest&, const TweenRequest&) = default;
};

} // namespace mg

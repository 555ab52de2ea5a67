#pragma once
// How a stage says what the child should do next, for the idle hand and the
// voice (see idle_hint.h). A stage behaviour implements HintSource; the one
// IdleHint of the scene asks every source each frame and shows the first hint
// it gets after the child has been idle a while.
//
//   class Bolts : public PartStage, public HintSource {
//       std::optional<Hint> hint() const override {
//           return Hint{.subject = find("Bolt1"), .to = Vec3{0, 1, 0}, .voice = "VoiceBolts"};
//       }
//   };
//
// Contract: hint() returns nothing while the stage is between steps (a part
// sliding or locking in, a loading bar filling, a next button on its way), so
// the hand never shows a gesture that would do nothing. It is const and cheap:
// it is called every frame and must change no state.
#include <optional>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace mg {
class SceneObject;
}

namespace game {

struct Hint {
    enum class Gesture { Drag, Tap, Hold };
    // What the finger presses: the part to move, the button to tap or hold.
    mg::ObjectRef subject;
    // Where a drag ends (world units); none for a tap or a hold.
    std::optional<mg::Vec3> to;
    Gesture gesture = Gesture::Drag;
    // The stage's spoken line (a clip in data/audio), said the first frame a hint
    // carrying it is offered and again with each idle hint; nullptr: none.
    const char* voice = nullptr;

    friend bool operator==(const Hint& a, const Hint& b) {
        return a.subject == b.subject && a.to == b.to && a.gesture == b.gesture;
    }
};

class HintSource {
public:
    virtual ~HintSource() = default;
    virtual std::optional<Hint> hint() const = 0;

    // A tap on this button once a finger pressing its middle gets it (in view,
    // taking presses, nothing in front) and it is still (no move under way; at
    // rest, within a hundredth of a unit, when a resting place is given).
    static std::optional<Hint> tapWhenStill(const mg::SceneObject* button, std::optional<mg::Vec3> rest = {},
                                            const char* voice = nullptr);
    // A tap on this button from the moment a finger pressing its middle gets it,
    // moving or not.
    static std::optional<Hint> tapWhenInView(const mg::SceneObject* button, const char* voice = nullptr);

    static const char* gestureName(Hint::Gesture g) {
        switch (g) {
        case Hint::Gesture::Drag: return "drag";
        case Hint::Gesture::Tap: return "tap";
        case Hint::Gesture::Hold: return "hold";
        }
        return "drag";
    }
};

} // namespace game

#pragma once
// The snap members of the drag family: a numbered part that locks into its
// numbered outline once it comes within 0.1 world units of it on both axes.
// A member is only data (SnapTarget) and one line of registration:
//
//   // drag_bolt.h
//   class DragBolt : public DragSnap {
//       MG_CLASS(DragBolt)
//       DragBolt() : DragSnap(kTarget) {}
//   public:
//       static constexpr SnapTarget kTarget{.part = "Bolt", .outline = "BoltP", .count = 4};
//   };
//   // drag_bolt.cpp
//   MG_BEHAVIOUR(DragBolt) { DragSnap::describe<DragBolt>(info); }
//
// Lock-in removes the behaviour and the collider (at the end of the frame, so
// the rest of the drag frame still runs), plays the reward burst, hides the part
// where it is, puts it under the target's parent and shows its outline in full.
// A part let go anywhere else jumps back to its rest state, recorded once when
// the behaviour starts.
#include <string>
#include <string_view>

#include "assembly/drag_base.h"
#include "platform/core/class_info.h"

namespace mg {
class SceneObject;
}

namespace game {

// Which parts a snap member takes and what a lock-in does besides the common steps.
struct SnapTarget {
    const char* part;    // name prefix of the parts, numbered from 1 ("TBPart")
    const char* outline; // name prefix of their outlines ("TyreBPart")
    int count;           // how many; the gate passes prefix + 1 to prefix + count
    // Placed parts go under this object, keeping their world position; nullptr:
    // they keep their parent.
    const char* lockParent = nullptr;
    // The part rests with a ButtonEffect: picked up, the wobble stops; put back,
    // a fresh one starts.
    bool wobbles = false;
    // Only this number passes the gate, read at every event (0: any of 1 to count).
    int (*current)() = nullptr;
    // After a lock-in, this message goes to the object of that name, so the part
    // needs no link to its stage's class.
    const char* notifyObject = nullptr;
    const char* notifyMessage = nullptr;
};

class DragSnap : public DragBase {
public:
    // The rest state, taken when the behaviour starts (scene values are
    // overwritten): local position, sprite sorting order, local scale.
    mg::Vec3 pos;
    int Sort = 0;
    mg::Vec3 Scl{1, 1, 1};

    void start() override;

    // The outline box: strictly inside on both axes, in 32-bit floats; z is ignored.
    static bool inBox(const mg::Vec3& part, const mg::Vec3& outline);
    static constexpr float kTolerance = 0.1f;
    // How near a released part must be to its outline, on both axes, for placing
    // help to carry it in.
    static constexpr float kHelpReach = 0.35f;

    // i when name is prefix followed by i, i from 1 to last (as "TBPart3"), else 0.
    static int numberAfter(const std::string& name, std::string_view prefix, int last);

    // The editor fields every snap member has.
    template <class C> static void describe(mg::ClassInfo& info) {
        info.field<&C::offset>("offset")
            .template field<&C::pos>("pos")
            .template field<&C::Sort>("Sort")
            .template field<&C::Scl>("Scl")
            .template message<&C::Glided>("Glided");
    }
    // Placing help: the glide onto the outline has ended; the usual test locks in.
    void Glided();

protected:
    explicit DragSnap(const SnapTarget& target) : target_(target) {}

private:
    // The part's number when the gate passes, else 0.
    int partNumber() const;
    mg::SceneObject* outline() const;
    void setOutlineAlpha(float alpha) const;

    bool gate() const final { return partNumber() != 0; }
    void pickUp() final;
    void targetTest() final;
    void putBack() final;
    void lockIn(mg::SceneObject& outline);
    // With placing help on, a part let go near its outline glides onto it instead
    // of jumping back; true when it does.
    bool glideIn();

    const SnapTarget& target_;
};

} // namespace game

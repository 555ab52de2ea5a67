#pragma once
// The snap members of the drag family: a numbered part that locks into its
// numbered outline once it comes within 0.1 world units of it on both axes.
//
// Lock-in removes the behaviour and the collider (at the end of the frame, so
// the rest of the drag frame still runs), plays the reward burst, hides the part
// where it is and shows its outline in full. A part let go anywhere else jumps
// back to its rest state, recorded once when the behaviour starts.
#include <string>
#include <string_view>

#include "assembly/drag_base.h"

namespace mg {
class SceneObject;
}

namespace game {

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

protected:
    // The part's number when the gate passes, else 0.
    virtual int partNumber() const = 0;
    virtual std::string outlineName(int number) const = 0;
    // The object locked parts go under; empty: they keep their parent.
    virtual const char* lockParent() const { return ""; }
    // The last step of lock-in.
    virtual void afterLockIn() {}

    // i when name is prefix followed by i, i from 1 to last (as "TBPart3"), else 0.
    static int numberAfter(const std::string& name, std::string_view prefix, int last);

    bool gate() const final { return partNumber() != 0; }
    void targetTest() final;

    // The steps members build their pick-up and put-back from.
    mg::SceneObject* outline() const;
    void setOutlineAlpha(float alpha) const;
    void lift();    // sorting order 50, local scale (1, 1, 1)
    void restore(); // sorting order, local position and scale back to the rest state

private:
    void lockIn(mg::SceneObject& outline);
};

} // namespace game

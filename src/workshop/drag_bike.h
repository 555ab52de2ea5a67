#pragma once
// The workshop's tool drag: the wrench "Wranch", the drill "Drill" or the hammer
// "Hammer" follows the finger from where it rests; the first frame its own
// position (not the finger's) lies inside the zone of the step that is waiting,
// it locks at its place on the bike and the stage starts the tool's work. Let go
// anywhere else, it is back where it rested at once.
//
// A tool's working end is the scene's point <tool>End in the tool's own space:
// the wrench's ring and the drill's tip are their positions, the hammer's face
// lies up the handle from its grip. So that a hammer brought head first onto its
// spot locks as well, its steps also lock when the face comes into the square
// round the spot (<step>EndMin, <step>EndMax).
//
// Which step waits is the one tool flag of GameManager that is set (Wranch1,
// Drill1 to Drill3, Hammer1 to Hammer5); the lock-in clears it. Follow sets the
// tool's local position, so the scene keeps the tools where local and world agree.
#include <string>
#include <vector>

#include "assembly/drag_base.h"

namespace game {

class DragBike : public DragBase {
    MG_CLASS(DragBike)
public:
    // The rest state, taken once when the behaviour starts.
    mg::Vec3 pos;
    int Sort = 0;

    void start() override;

    // The zone test of one step and its lock-in: open bounds on the tool's world
    // position, in 32-bit floats; the lock place is local (z 0).
    void Rect(const std::string& name, float PosX, float PosY, float PosX2, float PosY2, float PositionSet1,
              float PositionSet2);

    // Where the working end of the tool goes for the step that waits for it, if
    // one does: the middle of the square round its spot, else of its zone.
    static bool waitingZone(const mg::Engine& engine, const std::string& tool, mg::Vec3& centre);
    // Where the tool's own position must go for its working end to reach that
    // middle, as the tool is turned now.
    static bool dropTarget(const mg::Engine& engine, const mg::SceneObject& tool, mg::Vec3& to);
    // Where the arrow shows the tool resting for the step that waits: the step's
    // own point <step>Arrow where the scene has one (the hammer rests level for
    // its first step and raised after), else the tool's <tool>Arrow.
    static mg::Vec3 restArrow(const mg::Engine& engine, const std::string& tool);
    // The tool's working end in world space.
    static mg::Vec3 workingEnd(const mg::Engine& engine, const mg::SceneObject& tool);
    // The scene points the tool steps use (for the stage's required objects).
    static std::vector<std::string> pointNames();

protected:
    void pickUp() override;
    void follow(const mg::Vec3& p) override;
    void targetTest() override;
    void putBack() override;

private:
    void lockIn(float x, float y);
};

} // namespace game

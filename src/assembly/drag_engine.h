#pragma once
#include "assembly/drag_snap.h"

namespace game {

// The engine part "Engine" followed by GameManager::enginePart (read at every
// event): snaps into "EngineP" with that number, keeps its parent, and then
// sends "AgainD" to the object "Engine", whose stage gives the next part its
// behaviour. A part whose number is not the current one follows the finger and
// nothing more.
class DragEngine : public DragSnap {
    MG_CLASS(DragEngine)
    DragEngine() : DragSnap(kTarget) {}
public:
    static const SnapTarget kTarget; // its gate reads the game state, so it is defined beside it
};

} // namespace game

/*
 * Registers the back-tyre part through the description DragSnap shares.
 */
#include "assembly/drag_back_tyre.h"

namespace game {

MG_BEHAVIOUR(DragBackTyre) { DragSnap::describe<DragBackTyre>(info); }

} // namespace game

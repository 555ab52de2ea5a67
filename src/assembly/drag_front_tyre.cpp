/*
 * Registers the front-tyre drag with the editor fields shared by snap members.
 */
#include "assembly/drag_front_tyre.h"

namespace game {

MG_BEHAVIOUR(DragFrontTyre) { DragSnap::describe<DragFrontTyre>(info); }

} // namespace game

/*
 * Registers the free drag, whose one editor field is the inherited offset.
 */
#include "assembly/drag_stand.h"

namespace game {

MG_BEHAVIOUR(DragStand) { info.field<&DragStand::offset>("offset"); }

} // namespace game

/*
 * Lets a message sent by the name "AgainD" reach the counter's method.
 */
#include "drag_fixture.h"

namespace game {

MG_BEHAVIOUR(AgainDCounter) { info.message<&AgainDCounter::AgainD>("AgainD"); }

} // namespace game

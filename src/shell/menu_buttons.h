#pragma once
// Switching a set of buttons found by name: the button behaviour and its
// collider together, so a resting button neither acts nor takes the press.
#include <span>

namespace mg {
class Engine;
}

namespace game {

void switchButtons(mg::Engine& engine, std::span<const char* const> names, bool on);

} // namespace game

#pragma once

namespace game {

// The build list: scenes are loaded by these indices only. Play order is
// 0, 1, 5, 6, 7, 8, 9, 2, 3, 4; the stages' next actions fix it.
namespace SceneRegistry {
constexpr int Home = 0;
constexpr int Selection = 1;
constexpr int Repair = 2;
constexpr int PartsCollect = 3;
constexpr int Final = 4;
constexpr int BackTyre = 5;
constexpr int FrontTyre = 6;
constexpr int Engine = 7;
constexpr int Workshop = 8;
constexpr int Truck = 9;
constexpr int Count = 10;
} // namespace SceneRegistry

} // namespace game

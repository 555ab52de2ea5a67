#pragma once

namespace mg {
class Engine;
}

namespace game {

// The reward for a correct move, shared by every stage that rewards the player:
// one of the particle systems "TaskP" 1 to 13, then one of the audio sources
// "Front" 1 to 7, then one of "Task" 1 to 5, each picked at random from the
// engine's generator in that order. Nothing playing is stopped first.
class RewardBurst {
public:
    static void play(mg::Engine& engine);
};

} // namespace game

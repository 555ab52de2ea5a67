#pragma once
// The game state in a known shape for tests of what stages do to it.
#include <gtest/gtest.h>

#include "shell/game_manager.h"

namespace game::test {

// Every field away from its initial value.
inline void changeEveryField(GameManager& g) {
    g.BikeClr = 2;
    g.enginePart = 6;
    g.index = 9;
    g.bikeCO = 3;
    g.Items = g.Stop1s = g.Stop2s = g.Wranch1 = g.Wranch2 = true;
    g.Drill1 = g.Drill2 = g.Drill3 = true;
    g.Hammer1 = g.Hammer2 = g.Hammer3 = g.Hammer4 = g.Hammer5 = true;
}

inline void expectInitial(const GameManager& g) {
    EXPECT_EQ(g.BikeClr, 3);
    EXPECT_EQ(g.enginePart, 1);
    EXPECT_EQ(g.index, 1);
    EXPECT_EQ(g.bikeCO, 1);
    EXPECT_TRUE(g.atInitialValues()) << "a flag is still set";
}

} // namespace game::test

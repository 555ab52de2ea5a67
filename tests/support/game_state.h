#pragma once
// The game state in a known shape for tests of what stages do to it, through the
// game state's own list of fields (the one the state dump uses).
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/dump.h"
#include "shell/game_manager.h"

namespace game::test {

// Every field away from its initial value: flags true; the counters BikeClr 2,
// enginePart 6, index 9, bikeCO 3 (any other counter one past its initial value).
inline void changeEveryField(GameManager& g) {
    GameManager::forEachField(g, [](const char* name, auto& field) {
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(field)>, bool>) {
            field = true;
        } else {
            const std::string n = name;
            field = n == "BikeClr" ? 2 : n == "enginePart" ? 6 : n == "index" ? 9 : n == "bikeCO" ? 3 : field + 1;
        }
    });
    EXPECT_FALSE(g.atInitialValues());
}

// Every field as (name, value), flags as 0 or 1: readable when a comparison fails.
inline std::vector<std::pair<std::string, int>> fieldValues(const GameManager& g) {
    std::vector<std::pair<std::string, int>> out;
    GameManager::forEachField(g, [&](const char* name, const auto& field) { out.emplace_back(name, field); });
    return out;
}

inline void expectInitial(const GameManager& g) {
    EXPECT_EQ(fieldValues(g), fieldValues(GameManager::initial()));
    EXPECT_TRUE(g.atInitialValues());
}

// The state dump's "game" at the start of a run.
inline nlohmann::json initialGameJson() { return mg::gameStateJson(GameManager::initial()); }

} // namespace game::test

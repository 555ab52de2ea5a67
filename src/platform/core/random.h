#pragma once
#include <cstdint>
#include <random>

namespace mg {

// The one seedable generator every random draw of the game uses.
class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Half-open [min, max); returns min when the range is empty.
    int rangeInt(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(gen_);
    }
    // Closed [min, max].
    float rangeFloat(float min, float max) {
        if (max <= min) return min;
        // Draw on a fine lattice so that both ends can come up.
        constexpr uint32_t kSteps = 1u << 24;
        uint32_t k = std::uniform_int_distribution<uint32_t>(0, kSteps)(gen_);
        return min + (max - min) * (static_cast<float>(k) / static_cast<float>(kSteps));
    }

private:
    std::mt19937_64 gen_;
};

} // namespace mg

#pragma once
// The engine's general random source, for cosmetic choices that no battle result depends on.
// It is not a battle's seeded stream; tests seed it to make picks repeatable.
#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    // The process-wide source.
    static Random& General();

    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A uniform value in [minInclusive, maxInclusive] (the bounds may come in either order).
    float Range(float minInclusive, float maxInclusive);

private:
    std::mt19937 engine_{std::random_device{}()};
};

}  // namespace Engine

#include "platform/engine/Random.h"

namespace Engine {

Random& Random::General() {
    static Random source;
    return source;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive - 1 <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

}  // namespace Engine

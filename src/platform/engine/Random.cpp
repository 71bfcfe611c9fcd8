/*
 * Draws uniform integers and floats from a generator's engine, with one shared generator created
 * on first use.
 */
#include "platform/engine/Random.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Engine {

Random& Random::General() {
    static Random source;
    return source;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or single-value range returns the minimum without drawing: (3, 4) and (5, 2) give 3
    // and 5.
    if (maxExclusive - 1 <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    if (maxInclusive == minInclusive) return minInclusive;
    // uniform_real_distribution excludes its upper bound; the nearest float above includes it.
    const float upper = std::nextafter(maxInclusive, std::numeric_limits<float>::infinity());
    const float v = std::uniform_real_distribution<float>(minInclusive, upper)(engine_);
    // Rounding may yield the widened bound itself, so the result is capped.
    return v > maxInclusive ? maxInclusive : v;
}

}  // namespace Engine

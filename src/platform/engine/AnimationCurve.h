#pragma once
// An authored curve of one value over time: keys with in and out tangents, cubic Hermite
// between neighbouring keys, and the end keys' values held before the first and after the
// last key. A curve without keys is 0 everywhere.
#include <vector>

namespace Engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept sorted by time (equal times keep their order).
    explicit AnimationCurve(std::vector<CurveKey> keys);

    float Evaluate(float time) const;
    const std::vector<CurveKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    // Straight from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

private:
    std::vector<CurveKey> keys_;
};

}  // namespace Engine

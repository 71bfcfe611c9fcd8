#pragma once
// A random service for battle tests that records every draw (kind, stream key, arguments,
// result), so a test can pin the exact sequence of draws a rule takes. Each draw takes the next
// scripted sample u in [0, 1) when one is queued, otherwise one from a seeded stream; results
// follow the real service: Bool is u < chance, Float(min, max) is (max - min) x u + min,
// Int(max) is trunc(u x max), Int(min, max) is trunc(u x (max - min)) + min.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/meta/RandomService.h"

namespace BattleTest {

struct Draw {
    std::string kind;  // "Bool", "Float", "Int"
    std::string key;
    std::vector<double> args;
    double result = 0;
};

class RecordingRandom final : public Meta::IRandomService {
public:
    explicit RecordingRandom(std::int32_t seed = 7) : stream_(seed) {}

    /// Queues samples for the next draws, in order.
    void Script(std::initializer_list<float> samples) { script_.insert(script_.end(), samples); }
    void Clear() { draws.clear(); }

    std::vector<Draw> draws;

    /// "Bool(0.5)" per draw, in order: kinds and arguments, without results.
    std::vector<std::string> Calls() const;

    void SetSeed(std::string_view, std::int32_t seed) override { stream_ = Meta::SubtractiveRandom(seed); }
    bool Bool(std::string_view key, float chance) override;
    std::int32_t Int(std::string_view key) override;
    std::int32_t Int(std::string_view key, std::int32_t maxValue) override;
    std::int32_t Int(std::string_view key, std::int32_t minValue, std::int32_t maxValue) override;
    float Float(std::string_view key) override;
    float Float(std::string_view key, float minValue, float maxValue) override;

private:
    float Next();
    std::deque<float> script_;
    Meta::SubtractiveRandom stream_;
};

}  // namespace BattleTest

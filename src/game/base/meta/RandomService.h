#pragma once
// Seeded random streams: every battle draws from the stream of its own name, so the same seed
// and the same order of draws give the same sequence on every device. The generator is the
// classic subtractive generator with a 55-element ring; its 32-bit steps wrap.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/base/ZRException.h"

namespace Meta {

// One stream's generator.
class SubtractiveRandom {
public:
    static constexpr std::int32_t MBIG = 2147483647;
    static constexpr std::int32_t MSEED = 161803398;

    explicit SubtractiveRandom(std::int32_t seed);

    // 0 <= n < MBIG.
    std::int32_t InternalSample();
    // [0, 1) in double precision.
    double Sample();
    // 0 <= n < maxValue; fails for a negative maxValue.
    std::int32_t Next(std::int32_t maxValue);
    // minValue <= n < maxValue (minValue when equal); fails when minValue > maxValue.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);

private:
    double GetSampleForLargeRange();

    std::array<std::int32_t, 56> seedArray_{};
    int inext_ = 0;
    int inextp_ = 21;
};

// One draw of a stream as an observer sees it: the call, its arguments (exact in a double:
// they are 32-bit integers or floats) and its result (0 or 1 for Bool).
enum class DrawKind : std::uint8_t {
    Bool,        // Bool(chance): arg0 = chance
    Int,         // Int(): no arguments
    IntMax,      // Int(max): arg0 = max
    IntRange,    // Int(min, max): arg0 = min, arg1 = max
    Float,       // Float(): no arguments
    FloatRange,  // Float(min, max): arg0 = min, arg1 = max
};

struct RandomDraw {
    DrawKind kind = DrawKind::Int;
    double arg0 = 0;
    double arg1 = 0;
    double result = 0;
};

// Sees every draw of the streams it observes, after the draw, in draw order.
class IRandomObserver {
public:
    virtual ~IRandomObserver() = default;
    virtual void OnDraw(std::string_view randomTypeKey, const RandomDraw& draw) = 0;
};

class IRandomService {
public:
    virtual ~IRandomService() = default;

    virtual void SetSeed(std::string_view randomTypeKey, std::int32_t seed) = 0;
    virtual bool Bool(std::string_view randomTypeKey, float chance) = 0;
    virtual std::int32_t Int(std::string_view randomTypeKey) = 0;
    virtual std::int32_t Int(std::string_view randomTypeKey, std::int32_t maxValue) = 0;
    virtual std::int32_t Int(std::string_view randomTypeKey, std::int32_t minValue, std::int32_t maxValue) = 0;
    virtual float Float(std::string_view randomTypeKey) = 0;
    virtual float Float(std::string_view randomTypeKey, float minValue, float maxValue) = 0;

    // The list item at Int(key, 0, count); an empty list fails.
    template <class M>
    const M& Element(std::string_view randomTypeKey, const std::vector<M>& list) {
        const std::int32_t index = Int(randomTypeKey, 0, static_cast<std::int32_t>(list.size()));
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
            throw ZRException("Index was out of range. Must be non-negative and less than the size of the collection.");
        }
        return list[static_cast<std::size_t>(index)];
    }

    // A weighted pick over (key, weight) pairs in their insertion order; fails when no key
    // qualifies (no keys, or every weight 0).
    template <class M>
    const M& Element(std::string_view randomTypeKey, const std::vector<std::pair<M, float>>& weights) {
        double sum = 0;
        for (const auto& entry : weights) sum += static_cast<double>(entry.second);
        const float total = static_cast<float>(sum);
        const float r = Float(randomTypeKey, 0.0f, total);
        float running = 0;
        for (const auto& entry : weights) {
            running += entry.second;
            if (running > r) return entry.first;
        }
        throw ZRException("Sequence contains no matching element");
    }

    // Shuffles in place: the last item is chosen first.
    template <class M>
    void Shuffle(std::string_view randomTypeKey, std::vector<M>& list) {
        auto n = static_cast<std::int32_t>(list.size());
        while (n > 1) {
            const std::int32_t k = Int(randomTypeKey, n);
            --n;
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }

    // None when count < 1; otherwise a shuffled copy cut to its first min(count, size) items.
    template <class M>
    std::optional<std::vector<M>> GetRandomElements(std::string_view randomTypeKey, const std::vector<M>& list,
                                                    std::int32_t count) {
        if (count < 1) return std::nullopt;
        std::vector<M> copy = list;
        Shuffle(randomTypeKey, copy);
        if (static_cast<std::size_t>(count) < copy.size()) copy.resize(static_cast<std::size_t>(count));
        return copy;
    }
};

class RandomService final : public IRandomService {
public:
    RandomService(std::string_view randomTypeKey, std::int32_t seed);

    void SetSeed(std::string_view randomTypeKey, std::int32_t seed) override;
    bool Bool(std::string_view randomTypeKey, float chance) override;
    std::int32_t Int(std::string_view randomTypeKey) override;
    std::int32_t Int(std::string_view randomTypeKey, std::int32_t maxValue) override;
    std::int32_t Int(std::string_view randomTypeKey, std::int32_t minValue, std::int32_t maxValue) override;
    float Float(std::string_view randomTypeKey) override;
    float Float(std::string_view randomTypeKey, float minValue, float maxValue) override;

    // Diagnostics for the "RoomBattle" stream: a warning with the battle's tick and the value.
    using TickSource = std::function<std::int64_t(std::string_view battleName)>;
    void SetTickSource(TickSource source) { tickSource_ = std::move(source); }
    void LogInt(std::string_view randomTypeKey, std::int32_t value) const;
    void LogFloat(std::string_view randomTypeKey, float value) const;

    /// Tells `observer` about every later draw of the stream `randomTypeKey` (one observer a
    /// stream; nullptr stops observing). The observer must outlive its registration. While no
    /// stream is observed a draw costs one emptiness check more.
    void Observe(std::string_view randomTypeKey, IRandomObserver* observer);

private:
    SubtractiveRandom& Stream(std::string_view randomTypeKey);
    float Unit(std::string_view randomTypeKey);
    void Notify(std::string_view randomTypeKey, const RandomDraw& draw) const {
        if (!observers_.empty()) NotifyObservers(randomTypeKey, draw);
    }
    void NotifyObservers(std::string_view randomTypeKey, const RandomDraw& draw) const;

    std::unordered_map<std::string, SubtractiveRandom> _randoms;
    TickSource tickSource_;
    std::vector<std::pair<std::string, IRandomObserver*>> observers_;
};

}  // namespace Meta

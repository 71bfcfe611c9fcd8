/*
 * Keeps one subtractive generator per key and turns its raw samples into bools, integers and
 * floats. A draw finds the stream of its key, advances that stream's ring, computes the result and
 * then reports it to the observer registered for the same key. A key has to be seeded by the
 * constructor or SetSeed before its first draw, otherwise the draw throws. Since a draw changes
 * the ring, adding, dropping or reordering draws on a key shifts the later results of that key and
 * of no other.
 */
#include "game/base/meta/RandomService.h"

#include <cstdlib>

#include <fmt/format.h>

#include "game/base/BattleModes.h"
#include "game/base/Log.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Meta {
namespace {

// 32-bit two's-complement steps, without signed overflow.
std::int32_t Sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t Add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
    // abs(INT32_MIN) does not fit in 32 bits, so MBIG stands in. The sign is dropped: seeds 5 and
    // -5 give the same stream.
    const std::int32_t subtraction = seed == INT32_MIN ? MBIG : std::abs(seed);
    std::int32_t mj = Sub(MSEED, subtraction);
    seedArray_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps land on 21, 42, 8, 29 and so on, filling slots 1
        // to 54 once each. Slot 0 stays unused.
        const int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk = Add(mk, MBIG);
        mj = seedArray_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // The partner lies 31 slots ahead, wrapping within 1 to 55: slot 1 uses 32, slot 25
            // uses 1. The update is in place, so slot 25 already sees the new slot 1.
            seedArray_[i] = Sub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
            if (seedArray_[i] < 0) seedArray_[i] = Add(seedArray_[i], MBIG);
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

std::int32_t SubtractiveRandom::InternalSample() {
    // Both indexes step before the read and wrap to 1, not 0, so the first sample combines slots 1
    // and 22.
    if (++inext_ >= 56) inext_ = 1;
    if (++inextp_ >= 56) inextp_ = 1;
    std::int32_t r = Sub(seedArray_[inext_], seedArray_[inextp_]);
    // MBIG itself would make Sample return 1.0, outside its half-open range.
    if (r == MBIG) r = MBIG - 1;
    if (r < 0) r = Add(r, MBIG);
    seedArray_[inext_] = r;
    return r;
}

double SubtractiveRandom::Sample() { return InternalSample() * (1.0 / MBIG); }

// Takes two samples: the first is the magnitude, the parity of the second the sign. Adding MBIG -
// 1 moves the result to 0..4294967292, and dividing by 4294967293 keeps it below 1.
double SubtractiveRandom::GetSampleForLargeRange() {
    std::int32_t result = InternalSample();
    const bool negative = InternalSample() % 2 == 0;
    if (negative) result = -result;  // a sample is below MBIG, so this never overflows
    double d = result;
    d += (MBIG - 1);
    d /= 2.0 * static_cast<std::uint32_t>(MBIG) - 1;
    return d;
}

std::int32_t SubtractiveRandom::Next(std::int32_t maxValue) {
    if (maxValue < 0) throw ZRException("'maxValue' must be greater than zero.");
    // The cast truncates: a sample of 0.37 with maxValue 10 gives 3. A maxValue of 0 gives 0 but
    // still uses up a sample.
    return static_cast<std::int32_t>(Sample() * maxValue);
}

std::int32_t SubtractiveRandom::Next(std::int32_t minValue, std::int32_t maxValue) {
    if (minValue > maxValue) throw ZRException("'minValue' cannot be greater than maxValue.");
    // Widened first, because INT32_MIN to INT32_MAX spans 4294967295, too much for 32 bits.
    const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    if (range <= MBIG) return static_cast<std::int32_t>(Sample() * static_cast<double>(range)) + minValue;
    // This path advances the stream by two samples instead of one.
    const auto offset = static_cast<std::int64_t>(GetSampleForLargeRange() * static_cast<double>(range));
    return static_cast<std::int32_t>(offset + minValue);
}

RandomService::RandomService(std::string_view randomTypeKey, std::int32_t seed) { SetSeed(randomTypeKey, seed); }

void RandomService::SetSeed(std::string_view randomTypeKey, std::int32_t seed) {
    // Seeding a known key again restarts its stream from the beginning.
    _randoms.insert_or_assign(std::string(randomTypeKey), SubtractiveRandom(seed));
}

// Returns a reference so that draws advance the stored generator; a copy would repeat the same
// value.
SubtractiveRandom& RandomService::Stream(std::string_view randomTypeKey) {
    auto it = _randoms.find(std::string(randomTypeKey));
    if (it == _randoms.end()) {
        throw ZRException("The given key '" + std::string(randomTypeKey) + "' was not present in the dictionary.");
    }
    return it->second;
}

float RandomService::Unit(std::string_view key) { return static_cast<float>(Stream(key).Sample()); }

bool RandomService::Bool(std::string_view key, float chance) {
    // The sample is taken whatever the chance, so the stream moves on by one even for a chance of
    // 0.
    const bool result = Unit(key) < chance;
    Notify(key, {DrawKind::Bool, chance, 0, result ? 1.0 : 0.0});
    return result;
}
std::int32_t RandomService::Int(std::string_view key) {
    const std::int32_t result = Stream(key).InternalSample();
    Notify(key, {DrawKind::Int, 0, 0, static_cast<double>(result)});
    return result;
}
std::int32_t RandomService::Int(std::string_view key, std::int32_t maxValue) {
    // A negative maxValue throws before sampling, so the stream stays put and no observer is told.
    const std::int32_t result = Stream(key).Next(maxValue);
    Notify(key, {DrawKind::IntMax, static_cast<double>(maxValue), 0, static_cast<double>(result)});
    return result;
}
std::int32_t RandomService::Int(std::string_view key, std::int32_t minValue, std::int32_t maxValue) {
    const std::int32_t result = Stream(key).Next(minValue, maxValue);
    Notify(key, {DrawKind::IntRange, static_cast<double>(minValue), static_cast<double>(maxValue),
                 static_cast<double>(result)});
    return result;
}
float RandomService::Float(std::string_view key) {
    const float result = Unit(key);
    Notify(key, {DrawKind::Float, 0, 0, result});
    return result;
}
float RandomService::Float(std::string_view key, float minValue, float maxValue) {
    const float sample = Unit(key);
    // With 2, 6 and a sample of 0.25 the span is 4, the scaled value 1 and the result 3. Each step
    // is stored as a float, so regrouping them can change the last bits.
    const float span = maxValue - minValue;
    const float scaled = span * sample;
    const float result = scaled + minValue;
    Notify(key, {DrawKind::FloatRange, minValue, maxValue, result});
    return result;
}

void RandomService::Observe(std::string_view key, IRandomObserver* observer) {
    for (auto it = observers_.begin(); it != observers_.end(); ++it) {
        if (it->first != key) continue;
        if (observer != nullptr) {
            it->second = observer;
        } else {
            // Erasing invalidates the iterator, so the loop must be left at once.
            observers_.erase(it);
        }
        return;
    }
    if (observer != nullptr) observers_.emplace_back(std::string(key), observer);
}

// OnDraw runs inside this loop, so an observer must not add or remove registrations from there:
// that would invalidate the iteration.
void RandomService::NotifyObservers(std::string_view key, const RandomDraw& draw) const {
    for (const auto& [observed, observer] : observers_) {
        if (observed == key) observer->OnDraw(key, draw);
    }
}

void RandomService::LogInt(std::string_view key, std::int32_t value) const {
    if (!IsBattleMode(key, BattleMode::Room)) return;
    // Without a tick source the warning shows tick 0.
    const std::int64_t tick = tickSource_ ? tickSource_(key) : 0;
    ZR::Log::Warning(fmt::format("RANDOM - Tick: {} IntValue: {}", tick, value));
}

void RandomService::LogFloat(std::string_view key, float value) const {
    if (!IsBattleMode(key, BattleMode::Room)) return;
    const std::int64_t tick = tickSource_ ? tickSource_(key) : 0;
    ZR::Log::Warning(fmt::format("RANDOM - Tick: {} FloatValue: {}", tick, value));
}

}  // namespace Meta

/*
 * Turns each random request into one sample u, maps it to the requested kind of result and appends
 * the call to draws. Bool, Int and Float all get u from Next, so one shared order of samples
 * serves them whatever key is passed; the key is only recorded. Calls renders the record as text.
 */
#include "RecordingRandom.h"

#include <sstream>

namespace BattleTest {

float RecordingRandom::Next() {
    // Scripted samples go first and each serves once; the stream does not advance meanwhile.
    if (!script_.empty()) {
        const float u = script_.front();
        script_.pop_front();
        return u;
    }
    return static_cast<float>(stream_.Sample());
}

std::vector<std::string> RecordingRandom::Calls() const {
    std::vector<std::string> out;
    for (const Draw& d : draws) {
        std::ostringstream s;
        s << d.kind << "(";
        for (std::size_t i = 0; i < d.args.size(); ++i) s << (i ? "," : "") << d.args[i];
        s << ")";
        out.push_back(s.str());
    }
    return out;
}

bool RecordingRandom::Bool(std::string_view key, float chance) {
    const bool result = Next() < chance;
    draws.push_back({"Bool", std::string(key), {chance}, result ? 1.0 : 0.0});
    return result;
}

std::int32_t RecordingRandom::Int(std::string_view key) {
    // The product is taken in double, since float has too few bits for the full Int range.
    const auto result = static_cast<std::int32_t>(static_cast<double>(Next()) * Meta::SubtractiveRandom::MBIG);
    draws.push_back({"Int", std::string(key), {}, static_cast<double>(result)});
    return result;
}

std::int32_t RecordingRandom::Int(std::string_view key, std::int32_t maxValue) {
    const auto result = static_cast<std::int32_t>(static_cast<double>(Next()) * maxValue);
    draws.push_back({"Int", std::string(key), {static_cast<double>(maxValue)}, static_cast<double>(result)});
    return result;
}

std::int32_t RecordingRandom::Int(std::string_view key, std::int32_t minValue, std::int32_t maxValue) {
    // Truncation comes before minValue is added: for -3, 2 and u 0.5, 2.5 becomes 2 and the result
    // is -1, not 0.
    const auto result =
        static_cast<std::int32_t>(static_cast<double>(Next()) * (static_cast<double>(maxValue) - minValue)) + minValue;
    draws.push_back({"Int", std::string(key), {static_cast<double>(minValue), static_cast<double>(maxValue)},
                     static_cast<double>(result)});
    return result;
}

float RecordingRandom::Float(std::string_view key) {
    const float u = Next();
    draws.push_back({"Float", std::string(key), {}, u});
    return u;
}

float RecordingRandom::Float(std::string_view key, float minValue, float maxValue) {
    const float u = Next();
    const float span = maxValue - minValue;
    const float result = span * u + minValue;
    draws.push_back({"Float", std::string(key), {minValue, maxValue}, result});
    return result;
}

}  // namespace BattleTest

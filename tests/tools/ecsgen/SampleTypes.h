#pragma once
// Game types that the test context's fields use.
#include <cstdint>
#include <string>
#include <unordered_set>

namespace Sample {

enum class Team : int32_t { Ally = 0, Enemy = 1 };

}  // namespace Sample

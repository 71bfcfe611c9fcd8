#pragma once
// Walks over many entities wait on memory: an entity's fields are spread over several cache
// lines (its bitset words, its record list) and entities sit far apart. A walk asks for the
// entity a few places ahead while it works on the current one. Only a hint: nothing is read.
#include <cstddef>

#include "contexts/BattleEntity.h"

namespace Battle::Systems {

inline void PrefetchEntity(const BattleEntity* e) {
    const char* p = reinterpret_cast<const char*>(e);
    for (std::size_t at = 0; at < sizeof(BattleEntity); at += 64) __builtin_prefetch(p + at);
}

// How far ahead a walk asks for entities.
constexpr std::size_t kPrefetchAhead = 4;

}  // namespace Battle::Systems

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

// A record is read through the entity, its record list and the record, each far from the
// others: a walk asks for the entity kPrefetchAhead places ahead, for the places of its
// records in the list one place nearer (the entity has arrived by then) and for the records
// themselves nearer still (their places have arrived).
constexpr std::size_t kRecordSlotsAhead = kPrefetchAhead - 1;

template <int... Index>
inline void PrefetchRecordSlots(const BattleEntity* e) {
    (e->PrefetchRecordSlot(static_cast<unsigned>(Index)), ...);
}

}  // namespace Battle::Systems

#pragma once
// World-state conditions: the keys that name one number of the account ("hero#level",
// "region#ROYAL#unitget", "play#field#try", ...), the conditions that compare such a number
// with a right-hand value, and the play counters the keys read.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/world/WorldFacade.h"
#include "game/base/types/Ids.h"

namespace World {

// Whether the condition holds with lvalToAdd added to its left value first. Only integer
// conditions ("i") with one of the operators "<=", ">=", "!=", "<", ">", "=" can hold.
bool CheckWSCond(WorldFacade& f, const ZR::Types::WorldState::Cond& cond, int32_t lvalToAdd);
// The account value a key names; 0 for a key of no known form, too few tokens or a number
// token that is not a decimal integer. Reading a statistics, high or play key creates its
// record at 0 when it is missing.
int64_t GetWSInt(WorldFacade& f, std::string_view wsKey);
// No boolean or string keys exist: false and the empty text for every key.
bool GetWSBool(WorldFacade& f, std::string_view wsKey);
std::string GetWSStr(WorldFacade& f, std::string_view wsKey);

// The play counter of the key, made with count 0 when missing.
WorldEntity* GetWSPlayEntity(WorldFacade& f, const std::string& key);
int64_t GetWSPlayCount(WorldFacade& f, const std::string& keyRest);

// The story book is being played or finished (an unlockable book is not yet unlocked).
bool IsStoryBookUnlocked(const WorldEntity& storyBookE);

namespace detail {
// The grade statistics of a grade name, made with all counters 0 when missing.
const ContextRecord::HeroStatsGradeValues& StatsGrade(WorldFacade& f, const std::string& gradeName);
}  // namespace detail

}  // namespace World

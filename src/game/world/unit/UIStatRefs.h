#pragma once
// A unit's interface-stat entities by party type. A unit of the account maps every party type,
// but only a few of them are ever shown or fought (the default and idle parties, the parties it
// stands in), so the entity of a party type is made the first time it is asked for: until then
// the unit's map holds `kUIStatNotMade` for it. Made then, it is filled at once. An entity made
// empty with the unit would be read empty by whoever reads a party no stat computation has run
// for yet: a stat panel of the arena party opened from the unit screen shows no stats at all,
// where this one shows the party's stats and follows them. It also keeps the account's login
// from making 27 entities per unit, most of which no screen or battle ever reads.
#include <cstdint>
#include <string>

class WorldContext;
class WorldEntity;

namespace World {

inline constexpr std::int32_t kUIStatNotMade = -1;

// The unit's interface-stat entity for the party, made (empty) when the unit maps the party to
// no entity yet; none when the unit has no map, does not map the party, or its entity is gone.
WorldEntity* UIStatEntityOf(WorldContext& world, const WorldEntity& unitE, const std::string& partyID);

}  // namespace World

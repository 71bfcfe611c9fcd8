#pragma once
// The party the battle records carry (the start and finish records of the main field battle,
// the abyss, the assault, the clash, the incidents and the nightmare): the party's power, one
// party_data per unit of its field slots and of its standby slots, and one effect_data per
// synergy of its members, in the synergy ids' order.
#include "contexts/WorldEntity.h"
#include "game/backend/gamelog/GameLogBlocks.h"
#include "game/base/GameEnums.h"
#include "game/world/WorldGameLog.h"

namespace World {
class WorldFacade;
}

namespace World::GameLogRecord {

// A unit of the party: its guid, id, body level, region and grade, one EquipData per gear it
// wears in the slots GA, GB and GC (in that order), and `await` 0 in the field, 1 on standby.
ZR::GameLog::LogData::commonKeyData::party_data PartyDataOf(WorldFacade& world, WorldEntity& unitE, bool infield);

// The user's party of that type; power 0 and no units or synergies when the account has no
// such party.
ZR::GameLog::LogData::StageParty StagePartyOf(WorldFacade& world, GameEnums::PartyType partyType);

}  // namespace World::GameLogRecord

/*
 * Calls each record family's registration function in turn, so a caller needs one call to fill a
 * registry. Linking is a separate step because it works on a loaded holder rather than on the
 * registry.
 */
#include "game/base/gamedata/GameRecords.h"

#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/EmbassyRecords.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/RewardRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"

namespace GameData::JsonObject {

// The families run in a fixed sequence, and the holder keeps its tables in registration order, so
// moving a line here also moves that family's tables.
void RegisterGameRecords(RecordRegistry& registry) {
    RegisterUnitRecords(registry);
    RegisterSkillRecords(registry);
    RegisterPassiveEffectRecords(registry);
    RegisterSpawnRecords(registry);
    RegisterRewardRecords(registry);
    RegisterGearRecords(registry);
    RegisterEmbassyRecords(registry);
    RegisterDungeonRecords(registry);
    RegisterShopRecords(registry);
    RegisterAsmtRecords(registry);
    RegisterMiscRecords(registry);
}

}  // namespace GameData::JsonObject

namespace GameData::JsonObject {

void LinkCustomizedTables(const IGameData& gameData) {
    // This empties the sets' relic lists before filling them, so a repeated call does not double
    // the entries.
    LinkRelicsToSets(gameData);
    LinkStoryChapters(gameData);
}

}  // namespace GameData::JsonObject

#include "game/base/gamedata/UnitRecords.h"

#include "game/base/gamedata/RecordRegistry.h"

// The table types of the unit records. Each registration instantiates a whole table reader, so
// they are compiled apart from the records' own code, in two sources.
namespace GameData::JsonObject {

// The second half of the table types, in UnitMoreRecordTables.cpp.
void RegisterMoreUnitRecords(RecordRegistry& registry);

void RegisterUnitRecords(RecordRegistry& registry) {
    registry.Register<UnitStat>();
    registry.Register<Unit>();
    registry.Register<UnitAI>();
    registry.Register<UnitSkillSelect>();
    registry.Register<UnitActionValue>();
    registry.Register<UnitFamily>();
    registry.Register<UnitFilter>();
    registry.Register<UnitTree>();
    registry.Register<Hashtag>();
    registry.Register<HashtagCount>();
    registry.Register<UnitSound>();
    registry.Register<UnitPrefabSound>();
    registry.Register<UnitFamilySound>();
    registry.Register<UnitLevel>();
    registry.Register<UnitMaxLevel>();
    registry.Register<UnitStatBonusLevel>();
    registry.Register<UnitAscend>();
    registry.Register<UnitDisassemCoin>();
    RegisterMoreUnitRecords(registry);
}

}  // namespace GameData::JsonObject

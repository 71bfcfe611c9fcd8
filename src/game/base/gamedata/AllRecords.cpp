// The record types the loader knows by class name: one registration call per record area.
#include "game/base/gamedata/RecordRegistry.h"
#include "game/base/gamedata/ContOpenRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/GameRecords.h"

namespace GameData {

void RegisterAllRecordTypes(RecordRegistry& registry) {
    JsonObject::RegisterTableModelRecords(registry);
    JsonObject::RegisterItemRecords(registry);
    JsonObject::RegisterGameRecords(registry);
    ZR::GameOpera::JsonObject::RegisterContOpenRecords(registry);
}

}  // namespace GameData

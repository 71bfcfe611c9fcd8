/*
 * Adds a batch of passive effect record types to the registry, with one Register call for each
 * concrete type. Their text-ID methods and their JSON code stand in PassiveEffectRecords.cpp.
 */
#include "game/base/gamedata/PassiveEffectRecords.h"

#include "game/base/gamedata/RecordRegistry.h"

// The rest of the passive effects' table types (see PassiveEffectTables.cpp).
namespace GameData::JsonObject {

void RegisterMorePassiveEffectRecords(RecordRegistry& registry);

void RegisterMorePassiveEffectRecords(RecordRegistry& registry) {
    // Registration goes by type, so a new kind placed in this batch needs its own line here as
    // well as a ZR_JSON_DEFINE line with the other passive effects.
    registry.Register<PassiveEffect_HIT_THORN>();
    registry.Register<PassiveEffect_ATK_COOLTIME_RESET>();
    registry.Register<PassiveEffect_GLOBAL_SKILL>();
    registry.Register<PassiveEffect_LEGEND>();
    registry.Register<PassiveEffect_CRIR_DECREASE>();
    registry.Register<PassiveEffect_CRID_DECREASE>();
    registry.Register<PassiveEffect_STUN_DECREASE>();
    registry.Register<PassiveEffect_PUSH_DECREASE>();
    registry.Register<PassiveEffect_PERSEVERE>();
    registry.Register<PassiveEffect_OFD_HP_RECOVER>();
    registry.Register<PassiveEffect_OFD_COOL_REDUCE>();
    registry.Register<PassiveEffect_OFD_REVIVE>();
    registry.Register<PassiveEffect_REWARD>();
    registry.Register<PassiveEffect_TRIGGER>();
    registry.Register<PassiveEffect_NKAHO_TOKEN>();
    registry.Register<PassiveEffect_AURA>();
    registry.Register<PassiveEffect_ATK_HP_BELOW>();
    registry.Register<PassiveEffect_LOSE_HP>();
    registry.Register<PassiveEffect_ATK_HP_TRUE_DMG>();
    registry.Register<PassiveEffect_DECK_COOLTIME>();
}

}  // namespace GameData::JsonObject

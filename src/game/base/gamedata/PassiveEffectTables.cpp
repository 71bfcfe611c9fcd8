#include "game/base/gamedata/PassiveEffectRecords.h"

#include "game/base/gamedata/RecordRegistry.h"

// The table types of the passive effects. Each registration instantiates a whole table reader,
// so they are spread over two sources to keep each one's compile time and memory in bounds.
namespace GameData::JsonObject {

// The second half of the table types, in PassiveEffectMoreTables.cpp.
void RegisterMorePassiveEffectRecords(RecordRegistry& registry);

void RegisterPassiveEffectRecords(RecordRegistry& registry) {
    registry.Register<PassiveEffect_STAT_ValueFormat>();
    registry.Register<PassiveEffect_STAT>();
    registry.Register<PassiveEffect_LASTING_HEAL>();
    registry.Register<PassiveEffect_IMMUNE>();
    registry.Register<PassiveEffect_ATK_VAMP>();
    registry.Register<PassiveEffect_ATK_STUN>();
    registry.Register<PassiveEffect_ATK_CC>();
    registry.Register<PassiveEffect_ATK_ALL_REMOVE_BUFF>();
    registry.Register<PassiveEffect_ATK_RCVY_DSP>();
    registry.Register<PassiveEffect_ATK_ACTIVE_EFFECT>();
    registry.Register<PassiveEffect_HIT_ACTIVE_EFFECT>();
    registry.Register<PassiveEffect_HIT_HEAL>();
    registry.Register<PassiveEffect_HIT_STUN>();
    registry.Register<PassiveEffect_HIT_CC>();
    registry.Register<PassiveEffect_CC_TIME>();
    registry.Register<PassiveEffect_BUFF_TIME>();
    registry.Register<PassiveEffect_DEBUFF_TIME>();
    registry.Register<PassiveEffect_ATK_ADD_AD>();
    registry.Register<PassiveEffect_ATK_ADD_AP>();
    registry.Register<PassiveEffect_ATK_PUSH>();
    registry.Register<PassiveEffect_ATK_TWICE>();
    registry.Register<PassiveEffect_ATK_IG_AD_DEF>();
    registry.Register<PassiveEffect_ATK_IG_AP_DEF>();
    registry.Register<PassiveEffect_ATK_IG_TOTAL_DEF>();
    RegisterMorePassiveEffectRecords(registry);
}

}  // namespace GameData::JsonObject

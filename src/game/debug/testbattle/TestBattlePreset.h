#pragma once
// A prepared test fight: the units of each team (level, upper passive level, the three switches)
// and three lists of passive-effect sets (relic sets, monster cards, dungeon buffs). Presets are
// data assets (JSON, ReadPreset); applying one fills the test battle (ApplyPreset).
//
// The rows clamp their levels to what the game data allows: GetGDUnit looks the unit up and
// caches its maximum level and maximum upper passive level; LvMax and UpperMax raise a row to
// them, CheckUnitLv and CheckMaxUpperPsvLv clamp it into [1, max] and [0, max] with the cached
// values as they stand (0 before any look-up). OnValidate keeps the user team at eight rows,
// one row less per validation.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/debug/testbattle/TestBattleHelper.h"

namespace GameData::JsonObject {
class IGameData;
class Unit;
}  // namespace GameData::JsonObject

namespace Debug::TestBattle {

// What a row's look-up reads: the game data and the World's total maximum level of a rarity.
struct PresetLookups {
    const GameData::JsonObject::IGameData* gameData = nullptr;
    std::function<int32_t(int32_t rarity)> totalUnitMaxLevel;
};

struct UnitPresetData {
    std::string unitID;
    int32_t unitLv = 1;
    // A negative value leaves the unit's own level.
    int32_t upperPsvLv = 0;
    bool move = false;
    bool normalAtk = false;
    bool activeSkill = false;

    const GameData::JsonObject::Unit* _gdUnit = nullptr;
    int32_t _maxUnitLv = 0;
    int32_t _maxUpperPsvLv = 0;

    UnitPresetData() = default;
    explicit UnitPresetData(std::string id) : unitID(std::move(id)) {}

    const GameData::JsonObject::Unit* GetGDUnit(const PresetLookups& lookups);
    void LvMax(const PresetLookups& lookups);
    void UpperMax() { upperPsvLv = _maxUpperPsvLv; }
    void ResetLv() {
        unitLv = 1;
        upperPsvLv = 0;
    }
    void CheckUnitLv();
    void CheckMaxUpperPsvLv();
};

struct PassiveEffectData {
    std::string Name;
    std::string Desc;
    std::vector<std::string> EffectIDs;
};

struct TestBattlePresetSO {
    static constexpr std::size_t kMaxUserRows = 8;

    std::vector<UnitPresetData> Team1;
    std::vector<PassiveEffectData> RelicSetEff;
    std::vector<PassiveEffectData> MonsterCardEff;
    std::vector<PassiveEffectData> DungeonBuffEff;
    std::vector<UnitPresetData> Team2;

    void AllUnitLvMaxUserTeam(const PresetLookups& lookups);
    void AllUnitUpperMaxUserTeam();
    void AllUnitLvMaxEnemyTeam(const PresetLookups& lookups);
    void AllUnitUpperMaxEnemyTeam();
    // Drops the last user row when there are more than eight, then clamps the user rows' levels;
    // the enemy rows are not clamped.
    void OnValidate();
};

// A preset from its JSON document: the fields above by name ("Team1": [{"unitID", "unitLv",
// "upperPsvLv", "move", "normalAtk", "activeSkill"}], "RelicSetEff": [{"Name", "Desc",
// "EffectIDs"}], ...), each optional. Fails with std::runtime_error naming what is wrong.
TestBattlePresetSO ReadPreset(const std::string& json);

// The choices of units for preset rows: every game-data unit in table order but the sub-units
// of the family "DOVI", labelled "Owanable/{family}/{id}" for an ownable unit and
// "Enemy/{monster type}/{family}/{second segment of its view path}/{id}" for any other.
std::vector<std::pair<std::string, std::string>> UnitChoices(const GameData::JsonObject::IGameData& gameData);

// What applying a preset reaches beyond the units.
struct PresetEnv {
    const GameData::JsonObject::IGameData* gameData = nullptr;
    // The test battle's logic: global passive effects of the user team, grouped by effect type
    // in the order the types first appear.
    std::function<void(const std::vector<std::pair<GameEnums::PassiveEffectType, std::vector<const WorldEntity*>>>& groups,
                       GameEnums::TeamType team)>
        applyGlobalEffects;
};

// The relic-set and dungeon-buff effects of global use go to the test battle's user team (other
// effects are skipped), the rows of Team1 and Team2 are spawned, and then the monster-card
// effects are made for every unit of the user party (an effect of global use gives none).
void ApplyPreset(const HelperEnv& env, const PresetEnv& presetEnv, const TestBattlePresetSO& preset);

}  // namespace Debug::TestBattle

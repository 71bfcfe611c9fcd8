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
#include <memory>
#include <optional>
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
namespace Meta {
class IEngineAssetService;
}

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
    // The editor's choices for the rows and sets above, (label, value); LoadGameData fills them.
    std::vector<std::pair<std::string, UnitPresetData>> UnitIDs;
    std::vector<std::pair<std::string, PassiveEffectData>> RelicSetIDs;
    std::vector<std::pair<std::string, PassiveEffectData>> MonsterCardSetIDs;
    std::vector<std::pair<std::string, PassiveEffectData>> DungeonBuffSetIDs;

    void AllUnitLvMaxUserTeam(const PresetLookups& lookups);
    void AllUnitUpperMaxUserTeam();
    void AllUnitLvMaxEnemyTeam(const PresetLookups& lookups);
    void AllUnitUpperMaxEnemyTeam();
    // Drops the last user row when there are more than eight, then clamps the user rows' levels;
    // the enemy rows are not clamped.
    void OnValidate();
    // The editor button: the four choice lists from the game data (the units as UnitChoices; every
    // relic set "{region}/{name id}/{id}"; every enchant item "{grade name}/{item name}"; every
    // room effect group "{id before its first '_'}/{name}", each with its effect ids and their full
    // texts). Without game data (the game not running) it only logs that it works in play.
    void LoadGameData(const GameData::JsonObject::IGameData* gameData);
};

// A preset from its JSON document: the fields above by name ("Team1": [{"unitID", "unitLv",
// "upperPsvLv", "move", "normalAtk", "activeSkill"}], "RelicSetEff": [{"Name", "Desc",
// "EffectIDs"}], ...), each optional. Fails with std::runtime_error naming what is wrong.
TestBattlePresetSO ReadPreset(const std::string& json);

// The choices of units for preset rows: every game-data unit in table order but the sub-units
// of the family "DOVI", labelled "Owanable/{family}/{id}" for an ownable unit and
// "Enemy/{monster type}/{family}/{second segment of its view path}/{id}" for any other.
std::vector<std::pair<std::string, std::string>> UnitChoices(const GameData::JsonObject::IGameData& gameData);

// The editor's plan of test units, a configuration asset ("UI.Config.TestBattlePlanSO" at
// "Battle/Config/TestBattlePlanSO"): `UnitIDList` as authored (nothing in the game reads it) and
// `UnitIDs`, the unit choices its editor button fills.
struct TestBattlePlanSO {
    static constexpr const char* kType = "UI.Config.TestBattlePlanSO";
    static constexpr const char* kPath = "Battle/Config/TestBattlePlanSO";

    std::vector<std::string> UnitIDList;
    std::vector<std::pair<std::string, std::string>> UnitIDs;

    // The editor button: UnitIDs = the game data's unit choices; without game data (the game is
    // not running) it only logs that it works in play.
    void LoadUnitData(const GameData::JsonObject::IGameData* gameData);
    // The asset as the asset service's static configuration holds it; none when it is missing.
    static std::shared_ptr<const TestBattlePlanSO> GetStatic(Meta::IEngineAssetService* assets);
};

// A plan from its JSON document ({"UnitIDList": [ids]}); fails with std::runtime_error.
TestBattlePlanSO ReadPlan(const std::string& json);

namespace ValueDropdownHelper {
// The unit choices (label, unit id) of the game data; none outside play (no game data).
std::optional<std::vector<std::pair<std::string, std::string>>> GetUnitIDValueDropdownList(
    const GameData::JsonObject::IGameData* gameData);
}  // namespace ValueDropdownHelper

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

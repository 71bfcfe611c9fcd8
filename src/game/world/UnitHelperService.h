#pragma once
// The unit helper: everything the client derives for one unit from its game-data rows and the
// World entities around it.
//   - interface stats: the 28 numbers of a unit for one party, stored on the unit's UI-stat
//     entity of that party and recomputed on request (WorldProxyUpdateUIStat);
//   - small unit queries, level-up and disassembly costs, the per-family power representatives;
//   - power: unit, monster, party and gear power;
//   - passive-effect instances: the rebuilds of a unit's skills, hashtags and gear, of a party
//     after its members changed, of the battle-mode buffs, and the incremental relic, relic-set
//     and embassy rebuilds.
// One service serves the one World context for the life of the program; it keeps no per-unit
// state (only the ten level constants, read again at every world build by InitializeCache).
// Everything runs on the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contexts/WorldContext.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/RecordEnums.h"

class Contexts;

namespace GameData::JsonObject {
class FieldStage;
class Gear;
class IGameData;
class RoomStage;
class ScaledSpawnWave;
struct SpawnUnitInfo;
class PassiveEffect;
class Unit;
}  // namespace GameData::JsonObject
namespace Meta {
class GameDataQueries;
}

namespace World {

class WorldFacade;

// What a stat computation takes in place of the unit's own values: a level added to the unit's
// level, and a unit row used in place of the unit's own row (the ascension preview passes the row
// the unit will become).
struct CalcStatOverrides {
    int32_t level = 0;
    const GameData::JsonObject::Unit* gdUnit = nullptr;
};

// Where the service reaches the rest of the client besides the World facade.
struct UnitHelperPorts {
    // The game-data queries (skill rows by level, gear values, embassy rows); required by the
    // skill, gear and embassy operations.
    const Meta::GameDataQueries* queries = nullptr;
    // Whether a battle context holds a battle unit made from this World unit id, looked up in
    // the battle-name order; none answers false.
    std::function<bool(int32_t worldUnitEid)> isOnAnyBattle;
};

// The battle-unit look-up of `isOnAnyBattle` over the battle contexts of `contexts`, in the order
// of GameConsts::BattleNameConst::BattleNames, through each context's World-unit index.
std::function<bool(int32_t worldUnitEid)> OnAnyBattleOf(const Contexts& contexts);

class UnitHelperService {
public:
    // Party ids that a recompute request always covers.
    static constexpr const char* kDefaultPartyID = "Default";
    static constexpr const char* kIdlePartyID = "Idle";
    // The inner level of no unit.
    static constexpr int32_t kNoInnerLevel = -99999;

    UnitHelperService(WorldFacade& facade, UnitHelperPorts ports);
    UnitHelperService(const UnitHelperService&) = delete;
    UnitHelperService& operator=(const UnitHelperService&) = delete;

    // Reads the level and specialty constants from the Constant table (0 for a missing key).
    // The world build calls it before any stat is computed.
    void InitializeCache();

    // ---- interface stats ----
    // A new, empty World entity; the caller maps it in the unit's WorldUnitUIStatRef.
    WorldEntity* GenerateUIStatEntity(WorldEntity& unitE, const std::string& partyID);
    // The UI-stat entity of the unit for the party; none when no entity has that id or the
    // unit maps no entity to the party.
    WorldEntity* GetUnitStatEntity(int32_t worldUnitEid, const std::string& partyID);
    // One interface stat of a unit for a party. Writes nothing. Fails with std::out_of_range
    // for a stat type above TOTAL_DMG_REDUCE or a unit id without an entity, and with
    // ZRException for a unit without a WorldGDUnit row or a rarity without a bonus-level row.
    float CalcUnitUIStats(int32_t wiUnitEID, GameEnums::StatTypeEnum statTypeEnum, const std::string& partyID,
                          const CalcStatOverrides& calcStatOverrides = {});
    // The levelled base value of one stat. Fails with std::out_of_range for AD, AD_DEF, AP,
    // AP_DEF or HP of a unit without a specialty.
    float CalcUIStatByUnitLevel(GameEnums::StatTypeEnum statTypeEnum, GameEnums::Specialty specialty, int32_t rarity,
                                float initVal, float upVal, int32_t level,
                                const CalcStatOverrides& calcStatOverrides = {});
    // (rate total, flat total) of the passive effects of one stat type for a unit and party.
    std::pair<float, float> GetTotalPsvEffectValueForStat(WorldEntity& unitE, GameEnums::StatTypeEnum statTypeEnum,
                                                          const std::string& partyID);

    float CalcUnitUIHP(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIAD(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIADDef(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIADDod(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIADRes(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIAP(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIAPDef(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIAPDod(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIAPRes(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIHPRestore(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIHealInc(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    // CRIR plus the minimum critical rate.
    float CalcUnitUICriRate(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUICriDmg(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIMoveSpeed(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIAtkDelay(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUICooltime(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIAtkRange(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIADHit(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIAPHit(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIADIgnoreDef(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIAPIgnoreDef(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIADAmp(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIAPAmp(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIADPene(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIAPPene(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIADDmgReduce(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUIAPDmgReduce(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});
    float CalcUnitUICridRes(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o = {});

    // Adds WorldUIStatInfo when missing, then computes and replaces the 28 stat components.
    void CalcAndReplaceAllUIStats(WorldEntity& uiStatE, int32_t worldUnitEID, const std::string& partyID);
    // The same on the unit's UI-stat entity of the party; nothing when it has none.
    void CalcAndReplaceAllUIStats(WorldEntity& unitE, const std::string& partyID);
    // Every non-negative member of the party of that id (the enemy party for team Enemy, the
    // user party otherwise), in slot order; nothing when there is no such party.
    void CalcAndReplaceAllUIStatsInParty(const std::string& partyID, GameEnums::TeamType teamType);
    // Queues recompute requests for the unit: "Default", "Idle" and the party of
    // WorldUIStatUpdatePartyInfo (or that party alone when it excludes "Default").
    void AddUpdateUIStatProxy(int32_t unitEid);
    // One request "{unitEid}_{partyID}", unless it exists or the unit is no member of a party of
    // that id ("Default" and "..._M" ids always get one).
    void _AddUpdateUIStatProxy(int32_t unitEid, const std::string& partyID);

    // ---- unit queries and costs ----
    // The player's units: the entities with WorldGDUnit and WorldUnitGuid.
    std::vector<WorldEntity*> GetPlayerUnits();
    static bool IsPlayerUnit(WorldEntity& unitE);
    bool IsPartyJoined(WorldEntity& unitE);
    bool IsDefenseUnit(WorldEntity& unitE);
    bool IsOnAnyBattle(WorldEntity& unitE);
    static std::string GetBattleNameByPartyType(std::string_view partyID);
    void UpdateCurrentActiveSkillID(WorldEntity& unitE);
    void AppendEnemyBonusData(WorldEntity& unitE, int32_t overrideRarity, float atkFactor, float hpFactor,
                              int32_t gearGrade, int32_t gearUpgrade);
    // Follow level + the rarity's inner level - 1; kNoInnerLevel for none.
    int32_t GetInnerLevel(WorldEntity* unitE);
    // Re-picks the representative of the family and faction among the living player units and
    // queues the account power.
    void UpdateDefaultPowerBaseUnit(const std::string& family, GameEnums::Faction faction);
    // The stored default power; 0 for a unit without one or an id without an entity.
    int64_t GetUnitDefaultPower(int32_t unitEid);
    // Level-up costs of currLevel to the next level; 0 for a level without a UnitLevel row.
    int64_t GetUnitLevelUpCostCrystal(int32_t currLevel);
    int64_t GetUnitLevelUpCostEssence(int32_t currLevel);
    int64_t GetUnitLevelUpCostGold(int32_t currLevel);
    int32_t GetUnitLevelUpCostHolyBranch(int32_t currLevel);
    // What the unit's levels cost from level 1 to its body level.
    int64_t GetTotalUsedCrystal(int32_t unitEid);
    int64_t GetTotalUsedEssence(int32_t unitEid);
    int64_t GetTotalUsedGold(int32_t unitEid);
    int64_t GetTotalUsedHolyBranch(int32_t unitEid);
    bool IsUnitReadyToLevelUp(WorldEntity& unitE);
    int32_t GetUnitDisassemRegionCoin(const GameData::JsonObject::Unit& gdUnit);
    // 0 for an item id without a row.
    int32_t GetGearMagicEnchantCostGold(const std::string& itemID);
    int32_t GetTotalUsedRegionPiece(int32_t unitEid);

    // ---- power ----
    int64_t CalcAndGetUnitPowerV3(WorldEntity& unitE, const std::string& partyID);
    // 0 for an id without an entity.
    int64_t CalcAndGetUnitPowerV3(int32_t worldUnitEid, const std::string& partyID);
    int64_t CalcAndGetMonsterPowerV3(WorldEntity& unitE, const std::string& partyID);
    float CalcAndGetUnitStatPowerV3(WorldEntity& unitE, const std::string& partyID);
    float CalcAndGetUnitActiveSkillPowerV3Rate(const std::string& unitID, int32_t unitLv);
    float CalcAndGetUnitUpperPassiveSkillPowerV3Rate(WorldEntity& unitE);
    float CalcAndGetRelicSetPowerV3Rate(GameEnums::Region region);
    // The members' unit powers summed in single precision, then floored.
    int64_t GetPartyPower(WorldEntity& partyE);
    int64_t CalcAndGetGearPowerV3(WorldEntity& gearE);
    int64_t CalcAndGetColdGearPowerV3(WorldEntity& coldGearE);
    int64_t CalcAndGetGearPowerV3ByGDGear(const GameData::JsonObject::Gear& gear, int32_t upgrade,
                                          const std::string& mcItemID);
    float CalcAndGetGearStatPowerV3ByGDGear(const GameData::JsonObject::Gear& gear, int32_t upgrade,
                                            const std::string& mcItemID);
    // The power of an enemy line-up: the sum of the monster powers for the party "Default" of a
    // temporary enemy unit per entry, stamped with the entry's bonus data and destroyed after.
    // An entry whose unit id has no unit row counts 0.
    int64_t GetPowerFromUnitInfos(const std::vector<GameData::JsonObject::SpawnUnitInfo>& unitInfos);
    // Line-up powers kept on the rows of the current game data; a power of 0 is never kept, so
    // such a line-up is measured again at every call.
    int64_t GetFieldStagePowerFromCache(const GameData::JsonObject::FieldStage& gdStage);
    int64_t GetRoomStagePowerFromCache(const GameData::JsonObject::RoomStage& gdStage);
    int64_t GetScaledSpawnWavePowerFromCache(const GameData::JsonObject::ScaledSpawnWave& gdSSW, int32_t lvDeltaMob,
                                             int32_t lvDeltaBoss);
    // A new entity flagged WorldProxyUpdateAccountPower, unless one exists.
    void AddUpdateAccountPowerProxy();

    // ---- passive effects of one unit ----
    void ResetAndCreatePsvEffForUnitByNewPassiveSkill(WorldEntity& unitE);
    void ResetAndCreatePsvEffForUnitByUpperPassiveSkill(WorldEntity& unitE);
    void InitializeSelfUseTypeUnitHashtagPsvEffInsts(WorldEntity& unitE);
    // The instances made; an empty party id restricts neither the party nor the use types.
    std::vector<WorldEntity*> CreatePartyUseTypeUnitHashtagPsvEffInsts(WorldEntity& unitE, const std::string& partyID);
    void UpdateUnitAllGearPsvEffInst(WorldEntity& unitE);
    void UpdateGearBasicPsvEffInst(WorldEntity& gearE);

    // ---- passive effects of parties and battle modes ----
    void UpdatePassiveEffectByUserPartyMemberChange(WorldEntity& partyE);
    void UpdatePassiveEffectByEnemyPartyMemberChange(WorldEntity& partyE);
    void UpdateEnemyNightmareEffects();
    void UpdateUserAbyssEffects();
    void UpdateUserAssaultEffects();
    void UpdateUserClashEffects();
    void UpdateUserNightmareEffects();
    void CreatePartyPsvEffInstByAbyssForParties(const std::vector<WorldEntity*>& partyEs);
    void CreatePartyPsvEffInstByAssaultClashForParties(const std::vector<WorldEntity*>& partyEs,
                                                       GameEnums::PassiveEffectParentType parentType);
    void CreatePartyPsvEffInstByNightmareForParties(const std::vector<WorldEntity*>& partyEs,
                                                    GameEnums::TeamType team);
    void ResetAndCreateGlobalPsvEffInstByAbyss();
    void ResetAndCreateGlobalPsvEffInstByAssaultClash(GameEnums::PassiveEffectParentType parentType);
    void ResetAndCreateGlobalPsvEffInstByNightmare();
    std::vector<const GameData::JsonObject::PassiveEffect*> GetNightmarePassiveEffects();
    void SetDestroyPsvEffsByParentType(const std::vector<WorldEntity*>& partyEs,
                                       GameEnums::PassiveEffectParentType parentType);
    void SetDestroyPsvEffsByParentTypeForGlobalUseType(GameEnums::PassiveEffectParentType parentType);

    // ---- relics, relic sets and embassy skills ----
    // Replaces WorldRelicUserSetEffect only when the list of complete sets changes.
    void UpdateUserRelicSetEffect(const std::vector<std::string>& relicGuids);
    void ResetAndCreatePsvEffByUserRelicNew();
    void ResetAndCreatePsvEffByUserRelicSetEffectNew();
    void ResetAndCreatePsvEffByUserEmbassySkillNew(const std::string& region, const std::string& skillGroupID,
                                                   int32_t skillLevel);
    void CreatePassiveEffectByEmbassySkill(const std::string& region, const std::string& skillGroupID,
                                           int32_t skillLevel);
    static std::string GetEmbassyEffectParentID(const std::string& parentType, const std::string& region,
                                                const std::string& skillGroupID);

    // Requests made after the interface-stat system (or the account-power system) has run in a
    // World step would be destroyed by that step's cleanup unapplied. While the system is past
    // its turn, the service notes every request it makes; the system makes the noted ones again
    // at its next turn (unless they still exist), so they are applied one step later.
    void BeginNotingLateUIStatRequests() { noteLateUIStat_ = true; }
    std::vector<std::pair<int32_t, std::string>> TakeLateUIStatRequests();
    void BeginNotingLateAccountPowerRequest() { noteLatePower_ = true; }
    bool TakeLateAccountPowerRequest();

    WorldFacade& Facade() { return facade_; }
    WorldContext& Context() { return world_; }

private:
    struct Constants {
        float BONUS_STAT_FLV_AD_DOD = 0, BONUS_STAT_FLV_AP_DOD = 0, BONUS_STAT_FLV_AD_HIT = 0,
              BONUS_STAT_FLV_AP_HIT = 0;
        float BONUS_TNK_STAT_AD_DEF = 0, BONUS_TNK_STAT_AP_DEF = 0;
        float BONUS_FLEX_STAT_AD = 0, BONUS_FLEX_STAT_AP = 0;
        float BONUS_SPT_STAT_HP = 0;
        float CRIR_MIN_CAP = 0;
    };
    // The stats that count towards unit power, in the order they are summed, with their keys.
    struct PowerStat {
        GameEnums::StatTypeEnum type;
        std::string weightKey;
    };

    WorldEntity& RequireUnit(int32_t eid);
    const GameData::JsonObject::IGameData& Data() const;
    const Meta::GameDataQueries& Queries() const;
    float Constant(std::string_view key) const;
    // The first party entity of that id on one side; none when there is none.
    WorldEntity* FindParty(const std::string& partyID, bool enemy);
    // Whether the unit's own side (user for user-owned units) has a party of that id.
    WorldEntity* OwnSideParty(WorldEntity& unitE, const std::string& partyID, bool otherSide);
    bool FamilyConditionHolds(WorldEntity& unitE, const GameData::JsonObject::PassiveEffect& effect,
                              const std::string& partyID);
    void AddMonsterGear(WorldEntity& unitE, GameEnums::StatTypeEnum statTypeEnum, float& rate, float& flat);
    void QueueUpdates(const std::vector<int32_t>& unitEids);
    void QueueUpdatesForAllPlayerUnits();

    WorldFacade& facade_;
    WorldContext& world_;
    UnitHelperPorts ports_;
    Constants constants_;
    std::vector<PowerStat> unitPowerStatList_;
    bool noteLateUIStat_ = false;
    std::vector<std::pair<int32_t, std::string>> lateUIStat_;
    bool noteLatePower_ = false;
    bool latePower_ = false;
};

}  // namespace World

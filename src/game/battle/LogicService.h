#pragma once
// Battle::LogicService: the rules of one battle. One service per Battle context (per battle
// name), built anew on every activation of the battle; it keeps no per-unit state of its own:
// all state lives in components on Battle entities, and the service reads and writes them.
//
// Orders the rules leave open, fixed once here:
// - Group order is the order in which entities entered the group (the ECS framework keeps it),
//   which for units is their creation order; entity-index lists are in the order their
//   entities got the key. Candidate lists are filtered from these in order, every ordering is
//   a stable sort, and the first candidate wins a tie.
// - Every roll that can change a battle's outcome is one draw of the battle's own random
//   stream (keyed by the battle name); a roll whose chance is 0 still takes its draw. The
//   client's shared generator serves only presentation picks (projectile looks).
//
// Files by area: LogicService.cpp (object, tables, unit queries), FinalStats.cpp,
// DamageFormula.cpp, DamageResolution.cpp, AttackEntities.cpp, ActionFeatures.cpp,
// Targeting.cpp, CrowdControl.cpp, Shields.cpp.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/battle/BattleEnv.h"
#include "game/viewdata/BattleEnums.h"
#include "game/contexts/battle/BattleFieldTypes.h"

// The service's declarations name the contexts and their entities only through pointers and
// references, so includers pay for the generated context headers they use themselves.
class Contexts;
class BattleContext;
class BattleEntity;
class BattleManagerContext;
class WorldContext;
namespace Ecs {
template <class TEntity>
class Group;
template <class TEntity, class TKey>
class PrimaryEntityIndex;
}
namespace Views {
class UnitArtInfo;
namespace Effect {
class EffectData;
}
}
namespace Battle {
struct AttackerInfoComponent;
class BuffStatIndex;
}
namespace Meta {
class IRandomService;
class IEntityService;
class IEngineAssetService;
class IViewService;
}
namespace ZR::Res {
struct WaveSpawn;
}
namespace ZR::Param {
struct BattleUnitStat;
}
namespace GameData::JsonObject {
class IGameData;
class Unit;
class UnitAI;
class UnitActiveSkillEffect;
class PassiveEffect;
}  // namespace GameData::JsonObject
class WorldEntity;

namespace Battle {

/// The caster's numbers a curse carries (final AD, final AP, AD rate, AP rate).
struct CurseCastUnitData {
    float FinalAD = 0;
    float FinalAP = 0;
    float ADRate = 0;
    float APRate = 0;
};

/// The arguments of an active-skill buff instance (CreateBuffInst).
struct BuffInstArgs {
    std::string effectID;
    GameEnums::ActiveSkillEffectType buffType{};
    GameEnums::StatTypeEnum statType{};
    GameEnums::StatApplyTypeEnum applyType{};
    float duration = 0;
    float value = 0;
    std::string effPrefab;
    std::string psvEffID;
    float attackerFinalAD = 0, attackerFinalAP = 0;
    std::int64_t attackerFinalHP = 0;
    float attackerFinalADIgnoreDef = 0, attackerFinalAPIgnoreDef = 0;
    float attackerFinalADPene = 0, attackerFinalAPPene = 0;
    float attackerFinalADAmp = 0, attackerFinalAPAmp = 0;
    float adRate = 0, apRate = 0;
    bool isGoodEffect = false, permanent = false, overlap = false;
    std::string sourceUnitID;
    GameEnums::TeamType sourceTeam{};
    BattleEntity* target = nullptr;
    std::int32_t auraEid = -1;
};

/// Rules that other parts of the battle supply, and overrides of the service's own rules. A set
/// buff factory or on-hit hook replaces the service's CreateBuffInst or ProcessOnHitPassives
/// (tests use them to watch what a rule asks for); an unset power source fails when a rule
/// needs it, an unset row assignment or spawn position uses the field's own (Battle::Spawn).
struct LogicServiceHooks {
    std::function<void(BattleEntity& attackE, BattleEntity& targetE, bool isCritical, std::int64_t finalAD,
                       std::int64_t finalAP)>
        processOnHitPassives;
    std::function<void(const BuffInstArgs&)> createBuffInst;
    /// Power of a unit's World unit for a party id (monsters for the Enemy team).
    std::function<std::int64_t(WorldEntity& worldUnit, GameEnums::TeamType team, std::string_view partyID)> unitPower;
    /// The y slot index of each World unit id of a spawn list (the field's row assignment).
    std::function<std::vector<std::int32_t>(const std::string& battleName, const std::vector<std::int32_t>& worldEids)>
        spawnSlots;
    /// The spawn position of a unit of a y slot at a spawner's position (the view constants).
    std::function<Vector2(const std::string& battleName, std::int32_t slotIndex, Vector2 spawnerPos)> unitGenPos;
};

/// Everything the service reads besides its own Battle context: the battle's environment, the
/// view service that preloads unit views before a battle, and the hooks tests set.
struct LogicServiceEnv : BattleEnv {
    Meta::IViewService* views = nullptr;
    LogicServiceHooks hooks;

    /// The environment of a battle name from the context root, its meta services and the
    /// build information.
    static LogicServiceEnv FromContexts(Contexts& contexts, std::string_view battleName);
};

class LogicService {
public:
    explicit LogicService(LogicServiceEnv env);
    /// The service of a battle name in the shared context root.
    explicit LogicService(std::string_view battleName);

    const std::string& battleName() const { return env_.battleName; }
    BattleContext& battleContext() const { return *_currentBattleContext; }
    LogicServiceHooks& hooks() { return env_.hooks; }
    /// What the service was built with (the spawners reach the battle-entity factory here).
    const LogicServiceEnv& env() const { return env_; }

    // ---- tables (party short name -> battle name; battle name -> battle number) ----
    const std::vector<std::pair<std::string, std::string>>& BattlePartyIDs() const { return _dicBattlePartyID; }
    const std::vector<std::pair<std::string, std::int32_t>>& BattleNameInts() const { return _dicBattleNameInt; }
    /// The party id belongs to this battle: table 1 holds it and its battle's number is ours.
    bool IsPartyIDOfBattle(std::string_view partyID) const;

    // ---- unit queries ----
    bool IsBtlObjDead(const BattleEntity* e) const;
    bool IsBtlUnitInCombat(const BattleEntity* unit) const;
    bool IsAttackerAndTargetInCombat(const BattleEntity* attacker, const BattleEntity* target) const;
    bool IsBtlUnitTargetable(const BattleEntity* unit) const;
    std::vector<BattleEntity*> GetTargetCandidateUnitsForTeam(GameEnums::TeamType team) const;
    std::vector<BattleEntity*> GetTargetCandidateUnitsForOppTeam(GameEnums::TeamType team) const;
    /// The same units in the caller's buffer (emptied first, its storage kept), so that a skill
    /// that picks among them each cast builds no list.
    const std::vector<BattleEntity*>& GetTargetCandidateUnitsForTeam(GameEnums::TeamType team,
                                                                     std::vector<BattleEntity*>& out) const;
    const std::vector<BattleEntity*>& GetTargetCandidateUnitsForOppTeam(GameEnums::TeamType team,
                                                                        std::vector<BattleEntity*>& out) const;
    /// Evaluated when called (the group as it is now): units in combat of the team, no portals.
    std::vector<BattleEntity*> GetTargetableUnitsOfTeam(GameEnums::TeamType team) const;
    bool IsTokenUnit(const BattleEntity& e) const;
    GameEnums::TeamType GetOppositeTeam(const BattleEntity& unit) const;
    float GetUnitDistance(const BattleEntity& a, const BattleEntity& b) const;
    static float ApplyUnitDistCorrection(float radius);
    bool IsUnitFront(const BattleEntity& unit, const BattleEntity& target) const;
    float GetBattleUnitHPRate(const BattleEntity& unit) const;
    float GetDeckUnitHPRate(const BattleEntity& deckUnit) const;
    BattleEntity* GetInFieldUnitsEntity(GameEnums::TeamType team) const;
    BattleEntity* GetOutFieldUnitsEntity(GameEnums::TeamType team) const;
    Vector2 GetSplashTargetPos(const BattleEntity& splashAttack) const;

    // ---- status and readiness queries ----
    bool IsBtlUnitCCStunned(const BattleEntity& u) const;
    bool IsBtlUnitCCHILLStunned(const BattleEntity& u) const;
    bool IsBtlUnitCCCurse(const BattleEntity& u) const;
    bool IsBtlUnitCCShackle(const BattleEntity& u) const;
    bool IsBtlUnitCCBanished(const BattleEntity& u) const;
    bool IsBtlUnitCCGrabbed(const BattleEntity& u) const;
    bool IsBtlUnitCCAirborne(const BattleEntity& u) const;
    bool IsBtlUnitCCDisarm(const BattleEntity& u) const;
    bool IsBtlUnitCCSleep(const BattleEntity& u) const;
    bool IsBtlUnitCCShrink(const BattleEntity& u) const;
    bool IsBtlUnitCCEnlarge(const BattleEntity& u) const;
    bool IsBtlUnitCCCharm(const BattleEntity& u) const;
    bool IsBtlUnitCCPuppet(const BattleEntity& u) const;
    bool IsBtlUnitCCFear(const BattleEntity& u) const;
    bool IsBtlUnitCCTaunt(const BattleEntity& u) const;
    bool IsBtlUnitCCSilence(const BattleEntity& u) const;
    bool IsBtlUnitDisabled(const BattleEntity& u) const;
    bool IsBtlUnitHasAnySkillAttackForbiddenCC(const BattleEntity& u) const;
    bool IsBtlUnitHasAnyNormalAttackForbiddenCC(const BattleEntity& u) const;
    bool IsBtlUnitHasAnyMoveForbiddenCC(const BattleEntity& u) const;
    bool IsBtlUnitMoveForbidden(const BattleEntity& u) const;
    bool IsBtlUnitNormalAttackForbidden(const BattleEntity& u) const;
    bool IsBtlUnitSkillAttackForbidden(const BattleEntity& u) const;
    bool IsCooltimeTypeSkillTriggered(const BattleEntity& u) const;
    bool IsActiveSkillTriggered(const BattleEntity& u) const;

    // ---- final stats ----
    struct BuffDebuffSums {
        float buffRate = 0, buffAbs = 0, debuffRate = 0, debuffAbs = 0;
    };
    float CalcFinalStat(const BattleEntity& unit, float baseStat, GameEnums::StatTypeEnum stat) const;
    BuffDebuffSums CalcActiveSkillBuffDebuffPct(const BattleEntity& unit, GameEnums::StatTypeEnum stat,
                                                float baseStat) const;
    float CalcFinalAD(const BattleEntity& u) const;
    float CalcFinalADDef(const BattleEntity& u) const;
    float CalcFinalADDod(const BattleEntity& u) const;
    float CalcFinalADRes(const BattleEntity& u) const;
    float CalcFinalAP(const BattleEntity& u) const;
    float CalcFinalAPDef(const BattleEntity& u) const;
    float CalcFinalAPDod(const BattleEntity& u) const;
    float CalcFinalAPRes(const BattleEntity& u) const;
    std::int64_t CalcFinalHP(const BattleEntity& u) const;
    float CalcFinalCriRate(const BattleEntity& u) const;
    float CalcFinalCriDmg(const BattleEntity& u) const;
    float CalcFinalMoveSpeed(const BattleEntity& u) const;
    float CalcFinalAtkDelay(const BattleEntity& u) const;
    float CalcFinalHPRestore(const BattleEntity& u) const;
    float CalcFinalHealInc(const BattleEntity& u) const;
    float CalcFinalCooltime(const BattleEntity& u) const;
    float CalcFinalAtkRange(const BattleEntity& u) const;
    float CalcFinalADHit(const BattleEntity& u) const;
    float CalcFinalAPHit(const BattleEntity& u) const;
    float CalcFinalADIgnoreDef(const BattleEntity& u) const;
    float CalcFinalAPIgnoreDef(const BattleEntity& u) const;
    float CalcFinalADAmp(const BattleEntity& u) const;
    float CalcFinalAPAmp(const BattleEntity& u) const;
    float CalcFinalADPene(const BattleEntity& u) const;
    float CalcFinalAPPene(const BattleEntity& u) const;
    float CalcFinalADDmgReduce(const BattleEntity& u) const;
    float CalcFinalAPDmgReduce(const BattleEntity& u) const;
    float CalcFinalCridRes(const BattleEntity& u) const;
    static std::int32_t CalcEnemyLevel(std::int32_t curStage) { return 2 * curStage - 1; }
    WorldEntity* GetUIStatEntity(const WorldEntity& wiUnitE, const std::string& partyType) const;
    void UpdateStatByActiveSkillBuff(BattleEntity& ownerUnitE, GameEnums::StatTypeEnum stat);

    // ---- passive-effect instances and their target filter ----
    /// The unit's own instances, then those of its team.
    std::vector<BattleEntity*> GetPsvEffInstEsForUnit(std::int32_t unitEid, GameEnums::TeamType team) const;
    std::vector<BattleEntity*> GetPsvEffInstEsForUnit(const BattleEntity& unit) const;
    static bool IsPsvEffTargetUnitValid(GameEnums::PsvEffTargetType targetType,
                                        const GameData::JsonObject::Unit* gdUnit);

    // ---- hit chance and damage formula ----
    bool CalcIsCritical(BattleEntity& attackE, BattleEntity& targetUnitE);
    float GetCriRateDecreasePct(std::int32_t unitEid) const;
    float GetCridResPct(std::int32_t unitEid) const;
    bool CalcIsADDodge(BattleEntity& unit, float finalADHit);
    bool CalcIsAPDodge(BattleEntity& unit, float finalAPHit);
    float CalcGivenDamage(float damage, float criDmgPct, bool isCritical);
    float GetTankerDef(float unitDef, const BattleEntity& targetE) const;
    std::int64_t CalcFinalAttackDamage(const BattleEntity& targetE, float givenDmg, std::int32_t damageDivider,
                                       bool isIgnoreDef, float ignoreADDefRate, float adPenePct, float adAmpPct) const;
    std::int64_t CalcFinalAbilityPower(const BattleEntity& targetE, float givenDmg, std::int32_t damageDivider,
                                       bool isIgnoreDef, float ignoreAPDefRate, float apPenePct, float apAmpPct) const;
    std::int32_t GetUnitTotalCCCount(const BattleEntity& unitE) const;
    BattleEntity* CreateBattleProxyDamage(std::int64_t ad, std::int64_t ap, const std::string& unitID,
                                          GameEnums::TeamType attackerTeam, std::int32_t targetUnitEid,
                                          bool isCritical, std::int32_t incidentGroupIndex, bool isTrueDmg);
    void ProcessTrueDmg(BattleEntity& targetUnitE, float trueDmgPct, const std::string& attackerUnitID,
                        GameEnums::TeamType attackerUnitTeam, std::int32_t incidentGroupIndex);

    // ---- damage resolution of an attack ----
    bool ProcessHitDodge(BattleEntity& targetUnitE, BattleEntity& attackEntity);
    bool ProcessDamageByAttackEntity(BattleEntity& attackE, BattleEntity& targetE);
    void ProcessVampByAttackEntity(BattleEntity& attackE, std::int64_t finalAttackDamage,
                                   std::int64_t finalAbilityPower);
    void ProcessAtkCountLogic(BattleEntity& targetE);

    // ---- attack entities and the attacker snapshot ----
    void AddAttackerInfo(BattleEntity& e, const BattleEntity& attackerUnitE);
    void AddAttackerInfo(BattleEntity& attackE, const Battle::AttackerInfoComponent& info);
    void AddAttackHitSound(BattleEntity* attackE, const BattleEntity& unitE);
    void AddAttackAction(BattleEntity& attackE, const std::string& attackActionID);
    BattleEntity* CreateAttackGroupEntity(std::int32_t attackerEid, AttackSuspendFlag attackSuspendFlag);
    BattleEntity* CreateMeleeAttackEntity(const BattleEntity& attackerUnitE, const BattleEntity& targetE,
                                          std::int32_t attackGroupEid, float preDelay, std::int32_t damageDivider,
                                          bool activated);
    BattleEntity* CreateFollowFireAttackEntity(const BattleEntity& targetE, std::int32_t attackGroupEid, float preDelay,
                                               std::int32_t damageDivider, bool activated,
                                               const std::string& projectilePrefabID);
    BattleEntity* CreateFollowFireAttackEntity(const BattleEntity& attackerUnitE, const BattleEntity& targetE,
                                               std::int32_t attackGroupEid, float preDelay, std::int32_t damageDivider,
                                               bool activated, const std::string& projectilePrefabID);
    BattleEntity* CreateFollowFireAttackEntity(const Battle::AttackerInfoComponent& attackerInfo,
                                               const BattleEntity& targetE, std::int32_t attackGroupEid, float preDelay,
                                               std::int32_t damageDivider, bool activated,
                                               const std::string& projectilePrefabID);
    BattleEntity* CreateCurveFireAttackEntity(const BattleEntity& attackerUnitE, const BattleEntity& targetE,
                                              std::int32_t attackGroupEid, float preDelay, std::int32_t damageDivider,
                                              bool activated);
    BattleEntity* CreateCurveFireAttackEntityWithCustomProjectile(const BattleEntity& attackerUnitE,
                                                                  const BattleEntity& targetE, std::int32_t attackGroupEid,
                                                                  float preDelay, const std::string& projectilePrefabID,
                                                                  std::int32_t damageDivider, bool activated);
    BattleEntity* CreateCurveFireAttackEntityWithCustomPositionAndProjectile(const BattleEntity& attackerUnitE,
                                                                             Vector2 targetPos, std::int32_t attackGroupEid,
                                                                             float preDelay,
                                                                             const std::string& projectilePrefabID,
                                                                             std::int32_t damageDivider, bool activated);
    BattleEntity* CreateDropFireAttackEntity(const BattleEntity& attackerUnitE, const BattleEntity& targetE,
                                             std::int32_t attackGroupEid, float preDelay, std::int32_t damageDivider,
                                             bool activated);
    BattleEntity* CreateDADIDUZAAnchorAttack(const BattleEntity& attackerUnitE, const BattleEntity& targetE,
                                             std::int32_t attackGroupEid, float preDelay, float stayDelay,
                                             float extraLength, std::int32_t damageDivider, bool activated,
                                             const std::string& projectilePrefabID);
    BattleEntity* CreateHILLStunAttack(const BattleEntity& attackerUnitE, const BattleEntity& targetE,
                                       std::int32_t attackGroupEid, float preDelay, float stunDuration);
    BattleEntity* CreateHILLStunSplashAttack(const BattleEntity& attackerUnitE, std::int32_t attackGroupEid, Vector2 pos,
                                             float radius, float preDelay, float stunDuration);
    BattleEntity* CreateSplashAttackEntityByPos(const BattleEntity& attackerUnitE, std::int32_t attackGroupEid,
                                                Vector2 pos, float radius, float preDelay, std::int32_t damageDivider,
                                                bool activated);
    BattleEntity* CreateSplashAttackEntityByTarget(const BattleEntity& attackerUnitE, const BattleEntity& targetE,
                                                   std::int32_t attackGroupEid, float radius, float preDelay,
                                                   bool excludeTarget, std::int32_t damageDivider, bool activated);
    std::vector<BattleEntity*> CreateAoeAttack(const BattleEntity& attackerUnitE, std::int32_t attackGroupEid, Vector2 pos,
                                               float radius, float duration, float interval, float preDelay,
                                               std::int32_t damageDivider);
    BattleEntity* CreatePenetrationAttackEntity(const BattleEntity& attackerUnitE, std::int32_t attackGroupEid,
                                                Vector2 pos, float speed, float distance, float preDelay,
                                                std::int32_t damageDivider, bool activated);
    BattleEntity* CreatePenetrationAttackEntity(const Battle::AttackerInfoComponent& attackerInfo,
                                                std::int32_t attackGroupEid, Vector2 pos, float speed, float distance,
                                                float preDelay, std::int32_t damageDivider, bool activated);
    BattleEntity* CreateUnitAttachedPenetrationAttackEntity(const BattleEntity& attackerUnitE, std::int32_t attackGroupEid,
                                                            float duration);
    BattleEntity* CreateCurveHealEntity(const BattleEntity& healUnitE, const BattleEntity& targetUnitE,
                                        std::int32_t attackGroupEid, float preDelay, float flyingTime,
                                        const std::string& projectileAssetPrefabID, bool activated);
    BattleEntity* CreateCurveHealEntity(const Battle::AttackerInfoComponent& attackerInfo,
                                        const BattleEntity& targetUnitE, std::int32_t attackGroupEid, float preDelay,
                                        float flyingTime, const std::string& projectileAssetPrefabID, bool activated);
    BattleEntity* CreateArealEffectByPos(const BattleEntity& attackerUnitE, std::int32_t attackGroupEid, Vector2 pos,
                                         GameEnums::EffectTarget effectTarget, float radius, float preDelay,
                                         bool activated);
    BattleEntity* CreateAttackEntity_HELENA(const BattleEntity& attackerUnitE, const BattleEntity& targetE,
                                            std::int32_t attackGroupEid, float preDelay, std::int32_t damageDivider,
                                            std::int32_t attackOrder);
    BattleEntity* CreateHealEntity_ZIZUVADAZ(const BattleEntity& attackerUnitE, std::int32_t attackGroupEid,
                                             float preDelay, std::int32_t damageDivider, bool activated);
    void ActivateAttackLogicExtension(BattleEntity& attackEntity);
    bool IsAttackActivationAvail(const BattleEntity& attackE) const;
    void SetDestroyAttackEntityByCC(const BattleEntity& unitE);
    void DestoryAttackEntity(BattleEntity& attackE);
    void CancelAttack(BattleEntity& attackerE);

    // ---- attack-action features, areal effects and heals ----
    void ProcessCCByAttackEntity(BattleEntity& attackE, BattleEntity& targetUnitE);
    void ProcessActiveSkillBuffByAttackEntity(BattleEntity& attackE, BattleEntity& targetUnitE);
    void ProcessEffectPushUnit(BattleEntity& attackE, BattleEntity& targetE);
    void ProcessEffectDispel(BattleEntity& attackE, BattleEntity& targetE);
    void ProcessEffectRecovery(BattleEntity& attackE, BattleEntity& targetE);
    void ProcessEffectProtector(BattleEntity& attackE, BattleEntity& targetE);
    void ProcessAllArealEffects(BattleEntity& attackE, BattleEntity& targetE);
    void ProcessAttackActionFeaturesToTarget(BattleEntity& attackE, BattleEntity& targetUnitE, bool followAttack,
                                             float skillBonusValue, GameEnums::AATargetType noFollowTargetType);
    void ProcessAttackActionFeaturesWithNoAttackFollow(BattleEntity& attackE, float skillBonusValue);
    bool ProcessHealByHealEntity(BattleEntity& healE, BattleEntity& targetE, bool hideHealEffect,
                                 const std::string& healPrefabID);
    /// The heal request; the heal effect's presentation belongs to the field views.
    void HealUnit(const std::string& healerUnitID, BattleEntity& targetUnitE, std::int64_t healAmount,
                  const std::string& healEffPrefabID);
    Vector2 GetRangeTargetPosByEffectRangeType(BattleEntity& attackE, GameEnums::EffectRangeType rangeType, float radius);

    // ---- crowd control ----
    bool IsBtlUnitImmuneTo(BattleEntity& unitE, GameEnums::ImmuneType immuneType);
    BattleEntity* GenerateCCProxy(GameEnums::CCType ccType, float ccPct, float duration, BattleEntity& targetUnitE,
                                  std::int32_t castUnitEid, std::optional<CurseCastUnitData> curseCastUnitData);
    float GetStunDecreasePct(std::int32_t unitEid) const;
    float GetPushDecreasePct(std::int32_t unitEid) const;
    BattleEntity* ProcessNormalPush(BattleEntity& attackE, BattleEntity& targetUnitE, float pushTime, float pushDist);
    void RemoveStun(BattleEntity& unitE);
    void RemoveCurse(BattleEntity& unitE);
    void RemoveShackle(BattleEntity& unitE);
    void RemoveAirborne(BattleEntity& unitE);
    void RemoveDisarm(BattleEntity& unitE);
    void RemoveSleep(BattleEntity& unitE);
    void RemoveShrink(BattleEntity& unitE);
    void RemoveEnlarge(BattleEntity& unitE);
    void RemoveCharm(BattleEntity& unitE);
    void RemovePuppet(BattleEntity& unitE);
    void RemoveFear(BattleEntity& unitE);
    void RemoveTaunt(BattleEntity& unitE);
    void RemoveSilence(BattleEntity& unitE);
    void RemoveBanish(BattleEntity& unitE);
    void RemoveAllCCsWithoutBanish(BattleEntity& unitE);
    void RemoveAllCCs(BattleEntity& unitE);
    void HILL_ReleaseStun(BattleEntity& hillUnitE);
    void RemoveCARTEREffects(BattleEntity& carterUnitE);

    // ---- shields, protectors, dispel and recovery ----
    BattleEntity* GenerateShield(BattleEntity& ownerE, std::int64_t hp, float duration, const std::string& effPrefab);
    bool HasShield(const BattleEntity& unitE) const;
    std::int64_t DamageShield(BattleEntity& ownerE, std::int64_t dmg);
    void RemoveShield(BattleEntity& shieldE);
    BattleEntity* GenerateProtector(BattleEntity& ownerE, std::int32_t maxProtectCount, float duration);
    BattleEntity* GetProtector(const BattleEntity& ownerE) const;
    bool IsBtlUnitProtector(const BattleEntity& unitE) const { return GetProtector(unitE) != nullptr; }
    bool DamageProtector(const GameData::JsonObject::Unit* gdAttackerUnit, BattleEntity& ownerE);
    void RemoveProtector(BattleEntity* ownerE);
    bool DispelUnit(BattleEntity& unitE, bool onlyDispel1);
    bool RecoveryUnit(BattleEntity& unitE);
    bool RecoveryUnitFor1Effect(BattleEntity& unitE);
    bool RecoveryUnitDotDmg(BattleEntity& unitE, GameEnums::ActiveSkillEffectType dotDmgType);
    void RemoveSkillBuffInstE(BattleEntity& skillBuffInstE);

    // ---- targeting and aggro ----
    bool IsAggroable(const BattleEntity* unit) const;
    bool IsUnitCombatMoveState(const BattleEntity& unit) const;
    bool IsTargetInRange(const BattleEntity& unit, const BattleEntity& target) const;
    bool IsTargetInRange(const BattleEntity& unit, std::int32_t targetEid) const;
    bool IsAggroLockable(const BattleEntity& unit, const BattleEntity* aggro) const;
    bool IsAggroUnlockable(const BattleEntity& unit, const BattleEntity* aggro) const;
    BattleEntity* GetNearestUnit(const BattleEntity& source, const std::vector<BattleEntity*>& units) const;
    BattleEntity* GetFarthestUnit(const BattleEntity& source, const std::vector<BattleEntity*>& units) const;
    BattleEntity* GetAggroableUnitNearestType(const BattleEntity& unit) const;
    BattleEntity* GetAggroableUnitWhenCharmOrPuppet(const BattleEntity& unit) const;
    BattleEntity* GetAggroableUnitWhenTaunt(const BattleEntity& unit) const;
    BattleEntity* GetMoveTargetableUnit(const BattleEntity& unit) const;
    void SelectMoveTargetUnit(BattleEntity& unit);
    void SelectAggroUnit(BattleEntity& unit);
    BattleEntity* GetTargetByAITargetType(GameEnums::UnitAIFirstTargetType first, GameEnums::UnitAISecondTargetType second,
                                          const std::vector<BattleEntity*>* candidates, const BattleEntity* source);
    /// Names that are not enumeration names read as NONE and NEAREST.
    BattleEntity* GetTargetUnitByAISearchType(const std::vector<BattleEntity*>& targetUnitEs, std::int32_t sourceUnitEid,
                                              std::string_view strFirstType, std::string_view strSecondType,
                                              std::string_view skillID);
    BattleEntity* GetSpearheadUnit(GameEnums::TeamType team) const;
    /// Among the units in combat of `team`, the farthest in the source's facing direction.
    BattleEntity* GetFarthestUnit(const BattleEntity& source, GameEnums::TeamType team) const;
    BattleEntity* GetAggroableUnitFarthestType(const BattleEntity& unit) const;
    BattleEntity* GetAggroableUnitBySpecialty(const BattleEntity& unit, GameEnums::Specialty specialty) const;
    BattleEntity* GetAggroableUnitByHP(const BattleEntity& unit, bool highest) const;
    std::vector<BattleEntity*> GetUnitsInRange(float x1, float x2) const;
    BattleEntity* GetAggroableUnitKING_LANGType(const BattleEntity& unit) const;
    void UpdateAggroLockKING_LANGType(BattleEntity& unit);
    BattleEntity* GetCLINGSkillTarget(const BattleEntity& unit) const;
    void UpdateAggroLock(BattleEntity& unit);
    void UnlockAggro(BattleEntity& unit);

    // ---- active-skill effects and buffs ----
    /// Unpacks one effect record into buff arguments (effect id, kind, stat, apply type,
    /// duration, value, rates, view effect, passive id and the three flags); the target
    /// kind comes back separately.
    static BuffInstArgs GetActiveSkillData(const GameData::JsonObject::UnitActiveSkillEffect& record,
                                           GameEnums::EffectTarget* target = nullptr);
    void AppendActiveEffectsByActiveSkill(BattleEntity& attackE, const BattleEntity& attackerUnitE, float skillBonusValue);
    void AppendActiveEffects(BattleEntity& attackE, const BattleEntity& attackerUnitE, const std::string& activeEffectSetID,
                             float skillBonusValue);
    /// The source's numbers a set applies with (final stats, team and game-data unit id).
    struct EffectSource {
        GameEnums::TeamType team{};
        float finalAD = 0, finalAP = 0;
        std::int64_t finalHP = 0;
        float finalADIgnoreDef = 0, finalAPIgnoreDef = 0, finalADPene = 0, finalAPPene = 0;
        float finalADAmp = 0, finalAPAmp = 0;
        std::string unitID;
    };
    void AppendActiveEffects(BattleEntity& attackE, const EffectSource& source, const std::string& activeEffectSetID,
                             float skillBonusValue);
    /// Whether some record of the set would be made for a target on the source's own side
    /// (`sameTeam`) or on the other side: when none would, the applications above do nothing
    /// for a target of that side.
    bool SetOffersSide(const std::string& effectSetID, bool sameTeam) const;
    void ActivateActiveSkillBuffs(const std::string& effectSetID, const BattleEntity& skillOwnerUnitE,
                                  BattleEntity& targetUnitE, std::int32_t auraEID, float skillBonusValue);
    void ActivateActiveSkillBuffs(const std::string& effectSetID, const Battle::AttackerInfoComponent& attackerInfo,
                                  BattleEntity& targetUnitE, std::int32_t auraEID, float skillBonusValue);
    void ActivateActiveSkillBuffs(const std::string& effectSetID, const EffectSource& source, BattleEntity& targetUnitE,
                                  std::int32_t auraEID, float skillBonusValue);
    /// Creates, stacks or refreshes one effect instance on `args.target`.
    void CreateBuffInst(const BuffInstArgs& args);
    static std::string GetActiveEffectPrefabPath(GameEnums::ActiveSkillEffectType type, GameEnums::StatTypeEnum stat);
    BattleEntity* CreateActiveSkillTriggeredEntity(BattleEntity& attackerUnitE, const BattleEntity& targetE,
                                                   bool use2ndSkill);

    // ---- passive-effect instances ----
    void CreatePassiveEffectEntity(const GameData::JsonObject::PassiveEffect& record, GameEnums::PassiveEffectType type,
                                   const BattleEntity& unitE, const std::string& activeEffectID, float activeTypeDuration,
                                   bool isGoodEffect, bool permanent, const std::string& activeTypePrefabPath);
    void ActivatePassiveEffects(const BattleEntity& unitE);
    void InitializeGlobalApplyTypePassiveEffects(const WorldEntity& partyE, const std::string& partyID,
                                                 GameEnums::TeamType team);
    /// World passive-effect instances grouped by kind, groups in first-seen order.
    using PsvEffGroups = std::vector<std::pair<GameEnums::PassiveEffectType, std::vector<const WorldEntity*>>>;
    void CreateGlobalApplyTypePassiveEffects(const PsvEffGroups& groups, GameEnums::TeamType team);
    bool IsPsvEffForTeam(const BattleEntity& instance, GameEnums::TeamType team) const;
    bool IsPsvEffForOppTeam(const BattleEntity& instance, GameEnums::TeamType team) const;
    void IncreasePsvEffTriggerSkillUseCount(const BattleEntity& skillOwnerE);
    void IncreatePsvEffTriggerSkillUseCountForPEInsts(const std::vector<BattleEntity*>& instances,
                                                      const std::function<bool(const BattleEntity&)>& condition);
    void IncreasePsvEffTriggerUnitDeadCount(GameEnums::TeamType team);

    // ---- passive-effect triggers ----
    void ProcessPassiveEffect_TRIGGER(BattleEntity& psvEffTriggerInstE, BattleEntity* onlyForThisUnitE);
    void ActivatePassiveEffectsForTriggerOFD(std::int32_t worldUnitEid);
    void RemovePassiveEffectForTriggerOFD(std::int32_t worldUnitEid);

    // ---- passive-effect target selection ----
    bool FamilyTypeCheckValid(const GameData::JsonObject::PassiveEffect& record, GameEnums::TeamType team) const;
    std::vector<BattleEntity*> GetFilteredTargetUnitsForPsvEff(const GameData::JsonObject::PassiveEffect& record,
                                                               GameEnums::TeamType ownerTeam, std::int32_t selfUnitEid,
                                                               float selfUnitLastPositionX, GameEnums::DirX selfUnitLastFaceDir,
                                                               std::int32_t targetUnitEid, float targetUnitLastPositionX);
    std::vector<BattleEntity*> GetFilteredTargetUnitsByRange(const GameData::JsonObject::PassiveEffect& record,
                                                             const std::vector<BattleEntity*>& candidates, float basePosX,
                                                             GameEnums::DirX frontDir) const;
    /// The World party of a party id for a side: the first non-enemy party (User) or the
    /// first enemy party (Enemy) with that id, or none.
    WorldEntity* GetWorldParty(const std::string& partyID, GameEnums::TeamType side) const;

    // ---- on-hit and when-hit passive effects ----
    /// The passive chain of a landed hit of a normal attack.
    void ProcessOnHitPassives(BattleEntity& attackE, BattleEntity& targetE, bool isCritical, std::int64_t finalAD,
                              std::int64_t finalAP);
    float GetAtkTypePassivePct(float pct, float gdAtkDelay) const;

    // ---- spawning, deck, movement and resets ----
    Vector2 GetGenPos(const std::string& battleName, const BattleEntity& spawner) const;
    Vector2 GetGenPosForGroupEnemy(const std::string& battleName, const BattleEntity& spawner, std::int32_t idx) const;
    void ActivateSpawner(BattleEntity& spawner);
    void DeactivateSpawner(BattleEntity& spawner);
    void DeactivateAllSpawners();
    void GenerateSpawnListForPlayableUnit(BattleEntity& spawner);
    BattleEntity* SpawnUnit(const UnitSpawnData& unitSpawnData, BattleEntity& spawnerE);
    void StopUnit(BattleEntity& unit);
    void RemoveUnitSubStates(BattleEntity& unit);
    void DestroyBattleUnit(BattleEntity& unit);
    BattleEntity* CreateD9ReturnPositionEntity(const BattleEntity& d9Unit, const BattleEntity& returningUnit);
    void ProcessUnitDash(BattleEntity& unit, Vector2 targetPos, float dashDuration);
    void ProcessMoveLogicByMoveType(BattleEntity& unit);
    void DoAssassinWarp(BattleEntity& unit);
    float GetDeckJoinCooltime() const;
    static GameEnums::DirX GetPushDir(float sourcePosX, float targetPosX);
    /// Preloads the views of the user party's units (ids above 0) by game-data unit id.
    void PreloadUserUnits(const std::string& partyID, const std::string& battleName, bool hideLoadingWindow);
    /// Preloads the views of the unit ids; nothing for an empty list.
    void PreloadEnemyUnits(const std::vector<std::string>& enemies, const std::string& battleName, bool hideLoadingWindow);
    /// The units of the user party and of the enemy party of that id, in one preload.
    void PreloadBothParties(const std::string& partyID, const std::string& battleName, bool hideLoadingWindow);
    /// The party's units and the wave's (boss last); the crystal incident counts the party only.
    void PreloadAllUnits(const ZR::Res::WaveSpawn& waveSpawn, const std::string& partyID, const std::string& battleName,
                         bool hideLoadingWindow);
    void ResetActions(BattleEntity& unit);
    /// The enemy spearhead has reached the defence threshold of the battle's defence-position
    /// asset (false without the asset or a spearhead).
    bool IsSlotPointMoveThresholdMet() const;
    /// Sets a push's override speed and its timer on the unit and, when it has one, on its DOVI
    /// sub-unit; the sub-unit follows its parent's pushes, so a push it still runs is replaced.
    void ApplyPushToUnit(BattleEntity& unit, float speed, float time);
    void D9_ResetActions(BattleEntity& unit);
    void KING_LANG_ResetActions(BattleEntity& unit);
    void NKAHO_ResetActions(BattleEntity& unit);
    void ZIRAZ_ResetActions(BattleEntity& unit);
    void ZIZUVADAZ_ResetActions(BattleEntity& unit);
    void CARTER_ResetActions(BattleEntity& unit);

    // ---- stat initialisation, statistics and stash ----
    void InitializeBattleStats(BattleEntity& unitEntity);
    bool IsMatchingPartyIDForBattle(std::string_view partyID) const { return IsPartyIDOfBattle(partyID); }
    void ResetAndCreateUnitStatisticsEntities(const std::vector<std::int32_t>& partyUnitEids, GameEnums::TeamType team);
    /// One record per statistics entity (for the battle-finish analytics), each entity marked
    /// destroyed.
    std::vector<ZR::Param::BattleUnitStat> GetUnitStatisticsAndRemoveEntity();
    void StashUnitStatsForNextBattle();

    // ---- the constants read once per activation, in this order ----
    float CONST_MSPD_BTL_MAX_INC_PCT = 0;
    float CONST_MSPD_BTL_MAX_DEC_PCT = 0;
    float CONST_CC_SHRINK_ATK_RATE = 0;
    float CONST_CC_SHRINK_DEF_RATE = 0;
    float CONST_CC_SHRINK_HP_RATE = 0;
    float CONST_CC_ENLARGE_ATK_RATE = 0;
    float CONST_CC_ENLARGE_DEF_RATE = 0;
    float CONST_CC_ENLARGE_HP_RATE = 0;
    float CONST_HP_RESTORE_MAX_CAP = 0;
    float CONST_HEAL_INC_MIN_CAP = 0;
    float CONST_CRIR_MAX_CAP = 0;
    float CONST_CRIR_MIN_CAP = 0;
    float CONST_CRID_MAX_CAP = 0;
    float CONST_CRID_MIN_CAP = 0;
    float CONST_ADLY_BTL_MAX_INC_PCT = 0;
    float CONST_ADLY_BTL_MAX_DEC_PCT = 0;
    float CONST_AD_PENE_MAX_CAP = 0;
    float CONST_AP_PENE_MAX_CAP = 0;

private:
    friend class LogicServiceAccess;

    /// One draw of the battle's stream: u < chance. A chance of 1 or more always succeeds
    /// (the largest raw sample narrows to 1.0f in single precision, which `u < 1` would
    /// refuse); the draw is taken either way.
    bool Roll(float chance);
    /// A Constant the rules read on every use, so that game data updated while the service
    /// lives (the idle battle is never activated again) takes effect at once; 0 when missing.
    float RuleConstant(std::string_view key) const { return env_.constant ? env_.constant(key) : 0.0f; }
    BattleEntity* EntityWithId(std::int32_t id) const;
    // The effect rows of a set id, or null when the set has none.
    const std::vector<const GameData::JsonObject::UnitActiveSkillEffect*>* EffectSet(const std::string& setID) const;
    bool OffersBuffsTo(const std::string& setID, GameEnums::TeamType sourceTeam, BattleEntity& target) const;
    BattleEntity* FirstInstanceWith(const std::vector<BattleEntity*>& instances,
                                    bool (BattleEntity::*has)() const) const;
    bool IsTestLogOn() const;
    void SkillReCheck(BattleEntity& unitE);
    std::vector<BattleEntity*> EffectInstsOn(std::int32_t unitEid) const;
    bool CleanseGuarded(const BattleEntity& unitE) const;
    std::vector<BattleEntity*> AggroableOfOtherTeam(const BattleEntity& unit) const;
    void AggroableOfOtherTeam(const BattleEntity& unit, std::vector<BattleEntity*>& out) const;
    std::int64_t UnitPower(const BattleEntity& unit) const;
    bool IsNormalAISelected(const BattleEntity& unit) const;
    struct KingLangReach {
        float distance = 0;
        std::int32_t maxHits = 0;
    };
    KingLangReach KingLangValues(const BattleEntity& unit) const;
    std::vector<BattleEntity*> KingLangCandidates(const BattleEntity& unit, float distance) const;
    void CreateBuff(const BuffInstArgs& args);
    BattleEntity* MakePushRequest(std::int32_t targetEid, float time, float speed);
    BattleEntity* NewAttack(std::int32_t attackGroupEid, float preDelay, bool activated);
    const std::string& PickProjectile(const Views::UnitArtInfo* art) const;

    LogicServiceEnv env_;
    BattleContext* _currentBattleContext = nullptr;
    BattleManagerContext* _currentBattleManagerContext = nullptr;
    Ecs::Group<BattleEntity>* _units = nullptr;
    Ecs::Group<BattleEntity>* effectInsts_ = nullptr;
    Ecs::Group<BattleEntity>* inFieldUnits_ = nullptr;
    Ecs::Group<BattleEntity>* outFieldUnits_ = nullptr;
    // The battle's id table (the step's look-up), found by name once (not on every look-up of a unit).
    mutable const Ecs::PrimaryEntityIndex<BattleEntity, std::int32_t>* idIndex_ = nullptr;
    // The battle's buff and debuff instances by unit and stat, found by name once.
    mutable BuffStatIndex* buffStats_ = nullptr;
    // The effect sets met so far by id: the game data does not change under a battle, and a
    // look-up by the id's text builds no table key (a copy of the id) per effect set.
    mutable std::map<std::string, const std::vector<const GameData::JsonObject::UnitActiveSkillEffect*>*, std::less<>>
        effectSets_;
    // The storage of the target choice's lists, lent out while a choice runs (a nested choice
    // gets lists of its own), so a steady fight chooses its targets without allocating.
    std::vector<BattleEntity*> candidatesStore_;
    std::vector<BattleEntity*> filteredStore_;
    std::vector<BattleEntity*> releasedStore_;  // HILL_ReleaseStun's units
    std::vector<std::pair<std::string, std::string>> _dicBattlePartyID;
    std::vector<std::pair<std::string, std::int32_t>> _dicBattleNameInt;
    /// Account-wide GLOBAL records already made for a team: (World instance id, team) to the
    /// team-owned instance holding them.
    std::map<std::pair<std::int32_t, GameEnums::TeamType>, std::int32_t> accountGlobals_;
    /// The heal effects `HealUnit` shows, each kept while the entity that shows it holds it (the
    /// view component holds a plain pointer).
    std::vector<std::pair<BattleEntity*, std::shared_ptr<Views::Effect::EffectData>>> healEffects_;
};

}  // namespace Battle

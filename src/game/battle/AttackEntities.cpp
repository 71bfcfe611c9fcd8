// Attack entities: the factories of every attack kind, the attacker snapshot, attack groups,
// and the operations that activate, suspend, cancel and end attacks.
#include <cmath>

#include "contexts/BattleComponentsLookup.h"
#include "contexts/BattleEntityIndices.h"
#include "game/battle/HitEffects.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "game/battle/PooledRecords.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/viewdata/ViewInfo.h"

namespace Battle {

namespace {
// Builds the entities that stand for attacks and heals, and later wakes, holds back or ends them.
// A factory takes a bare entity from NewAttack, adds the components for its kind and aim, then
// stores a snapshot of the attacker, so later steps can read the attacker's values off the attack
// itself. Attacks refer to their group by id, and the group's suspend flags steer both
// IsAttackActivationAvail and SetDestroyAttackEntityByCC. An attack made with activated false has
// its timer switched on by ActivateAttackLogicExtension. Ending an attack here sets a destroyed
// flag and does not remove the entity.
constexpr std::int32_t kSoundNormalAtkMeleeHit = 1;  // the melee-hit sound event
// Shared by the curve and drop attacks, whose factories take no flying time; CreateCurveHealEntity
// is given its time by the caller instead.
constexpr float kThrowFlyingTime = 0.7f;

// Null both when the unit has no art component and when the component holds a null pointer, so one
// null test covers both before hit effects or projectiles are read.
const Views::UnitArtInfo* ArtOf(const BattleEntity& unit) {
    return unit.hasBattleUnitArtInfo() ? unit.battleUnitArtInfo().Value : nullptr;
}

// A penetration starts with an empty hit list. The record comes from its pool with the list of
// an earlier penetration, which is emptied in place: the list keeps its storage, so a strip
// that hits no more units than an earlier one allocates nothing; a new record's list starts
// with room for a side's worth of units.
void AddEmptyHitList(BattleEntity& attack) {
    AddFilled<Battle::PenetrationAttackComponent>(attack, BattleComponentsLookup::BattlePenetrationAttack,
                                                  [](Battle::PenetrationAttackComponent& c) {
                                                      c.HitUnitEIDs.clear();
                                                      // Clearing keeps the capacity, so this reserves only
                                                      // for a list with room for fewer than 16 ids; one
                                                      // that grew to 40 stays at 40.
                                                      if (c.HitUnitEIDs.capacity() < 16) c.HitUnitEIDs.reserve(16);
                                                  });
}
}  // namespace

// Reads the attacker at the moment the attack is made, so later stat changes do not reach the
// snapshot. The final stats, team, position and face direction are read without a has-check and
// must already be on the unit. World id, current skill and incident group are optional and fall
// back to -1, an empty string and -1.
void LogicService::AddAttackerInfo(BattleEntity& e, const BattleEntity& u) {
    const auto* gd = u.battleGDUnit().GDUnit;
    // A unit without a game-data record, or a record without a stat row, ends up with an AD and AP
    // rate of 0 in the snapshot.
    const auto* stat = gd ? gd->GetUnitStat() : nullptr;
    // The arguments go by position and many are plain numbers, so two swapped ones would still
    // compile. Keep the order in step with the overload below, which passes the same fields in the
    // same sequence.
    e.ReplaceBattleAttackerInfo(
        u.id().Value, u.hasBattleUnitWorldEid() ? u.battleUnitWorldEid().Value : -1, gd,
        u.hasBattleActiveSkillCurrentID() ? u.battleActiveSkillCurrentID().Value : std::string(),
        u.battleFinalStatAD().Value, u.battleFinalStatAP().Value, u.battleFinalStatHP().Value,
        u.battleFinalStatCriRate().Value, u.battleFinalStatCriDmg().Value, u.battleFinalStatADHit().Value,
        u.battleFinalStatAPHit().Value, u.battleFinalStatADPene().Value, u.battleFinalStatAPPene().Value,
        u.battleFinalStatADIgnoreDef().Value, u.battleFinalStatAPIgnoreDef().Value, u.battleFinalStatADAmp().Value,
        u.battleFinalStatAPAmp().Value, stat ? stat->ad_rate : 0.0f, stat ? stat->ap_rate : 0.0f, u.battleTeam().Value,
        ArtOf(u), u.position().Value, u.battleFaceDir().Value,
        u.hasBattleUnitIncidentDefGroupIndex() ? u.battleUnitIncidentDefGroupIndex().Value : -1);
}

// Hands an existing snapshot on to another attack when no attacker unit is at hand. Nothing is
// read from a live unit, so stats, position and direction stay as they were stored. It adds where
// the overload above replaces, so the attack should hold no snapshot yet; the factories here pass
// one fresh from NewAttack.
void LogicService::AddAttackerInfo(BattleEntity& a, const Battle::AttackerInfoComponent& i) {
    a.AddBattleAttackerInfo(i.Eid, i.WorldEid, i.GDUnit, i.currentActiveSkillID, i.FinalAD, i.FinalAP, i.FinalHP,
                            i.FinalCriRate, i.FinalCriDmg, i.FinalADHit, i.FinalAPHit, i.FinalADPene, i.FinalAPPene,
                            i.FinalADIgnoreDef, i.FinalAPIgnoreDef, i.FinalADAmp, i.FinalAPAmp, i.ADRate, i.APRate, i.Team,
                            i.UnitArtInfo, i.LastPosition, i.LastFaceDir, i.IncidentGroupIndex);
}

// A missing sound record or an empty sound id leaves the attack without the component, and
// AttackEntityHelper::GetHitSoundID then answers with an empty string. A null attack is accepted
// and ignored.
void LogicService::AddAttackHitSound(BattleEntity* attack, const BattleEntity& unit) {
    if (attack == nullptr || !unit.hasBattleUnitSoundInfo() || unit.battleUnitSoundInfo().Value == nullptr) return;
    const std::string sound = unit.battleUnitSoundInfo().Value->GetSoundID(kSoundNormalAtkMeleeHit);
    if (sound.empty()) return;
    attack->AddBattleAttackHitSound(sound);
}

// An empty id adds no component, so having the component means there is an id to read.
void LogicService::AddAttackAction(BattleEntity& attack, const std::string& attackActionID) {
    if (!attackActionID.empty()) attack.AddBattleAttackActionID(attackActionID);
}

// The flags given here apply to the attacks that carry this group's id. The group has a timer of
// its own, and the attacks hold just the id, so code that looks the group up must cope with
// finding none, as IsAttackActivationAvail does.
BattleEntity* LogicService::CreateAttackGroupEntity(std::int32_t attackerEid, AttackSuspendFlag flags) {
    BattleEntity* group = _currentBattleContext->CreateEntity();
    group->AddBattleAttackGroup(attackerEid, flags);
    group->AddTimer(5.0f);
    return group;
}

// Common start of the attack factories. The delay and its activated flag sit in one component:
// with activated false the delay value is kept until ActivateAttackLogicExtension sets the flag.
// The result has no attacker snapshot yet, and IsAttackActivationAvail reads one without checking,
// so each factory has to add it.
BattleEntity* LogicService::NewAttack(std::int32_t attackGroupEid, float preDelay, bool activated) {
    BattleEntity* a = _currentBattleContext->CreateEntity();
    a->AddBattleAttackGroupEid(attackGroupEid);
    a->AddBattleTimerPreAtkDelay(preDelay, activated);
    return a;
}

const std::string& LogicService::PickProjectile(const Views::UnitArtInfo* art) const {
    // Returned by reference, so the empty string must outlive the call.
    static const std::string none;
    if (art == nullptr) return none;
    // The art record chooses among its projectiles through the callback, which passes the number
    // of candidates on to the shared pick of the environment.
    return art->AnyProjectile([this](std::int32_t count) { return env_.SharedPick(count); });
}

// Needs no projectile and never returns null, unlike the fire attacks that depend on the
// attacker's art.
BattleEntity* LogicService::CreateMeleeAttackEntity(const BattleEntity& attacker, const BattleEntity& target,
                                                    std::int32_t groupEid, float preDelay, std::int32_t divider,
                                                    bool activated) {
    BattleEntity* a = NewAttack(groupEid, preDelay, activated);
    a->isBattleMeleeAttack(true);
    // Hit effects hang on the normal list: without art or with an empty normal list none are
    // added, even if a critical list exists. An empty critical list borrows the normal one, so
    // critical hits still have something to draw from.
    if (const auto* art = ArtOf(attacker); art != nullptr && !art->NormalMeleeAtkHitEffects.empty()) {
        AddUnitHitEffectLists(*a, art->NormalMeleeAtkHitEffects,
                                        art->NormalMeleeAtkCriHitEffects.empty() ? art->NormalMeleeAtkHitEffects
                                                                                 : art->NormalMeleeAtkCriHitEffects,
                                        UnitHitEffectType::BoundingBox);
    }
    // Keeps the target's id together with its position at creation time, so the attack has a place
    // to refer to as well as a unit.
    a->AddBattleTargetInfo(target.id().Value, target.position().Value);
    a->AddBattleAttackDamageDivider(divider);
    AddAttackerInfo(*a, attacker);
    AddAttackHitSound(a, attacker);
    return a;
}

// The shared part of the two overloads below, which differ in where the attacker's values come
// from. It adds no attacker snapshot, so a direct caller must add one before the attack is asked
// whether it may activate.
BattleEntity* LogicService::CreateFollowFireAttackEntity(const BattleEntity& target, std::int32_t groupEid, float preDelay,
                                                         std::int32_t divider, bool activated,
                                                         const std::string& projectilePrefabID) {
    BattleEntity* a = NewAttack(groupEid, preDelay, activated);
    a->AddBattleFollowFireAttack(false, Vector2{});
    // The component is present only for a custom projectile; its absence tells readers that no
    // special one was asked for.
    if (!projectilePrefabID.empty()) a->AddBattleAttackCustomFollowFireProjectile(projectilePrefabID);
    a->AddBattleTargetInfo(target.id().Value, target.position().Value);
    a->AddBattleAttackDamageDivider(divider);
    return a;
}

BattleEntity* LogicService::CreateFollowFireAttackEntity(const BattleEntity& attacker, const BattleEntity& target,
                                                         std::int32_t groupEid, float preDelay, std::int32_t divider,
                                                         bool activated, const std::string& projectilePrefabID) {
    const auto* art = ArtOf(attacker);
    // Tested before anything is created, so a refused attack leaves no half-built entity behind. A
    // custom projectile id does not lift the test: the attacker's art must have a projectile of
    // its own, and callers must be ready for null.
    if (art == nullptr || !art->HasProjectile()) return nullptr;
    BattleEntity* a = CreateFollowFireAttackEntity(target, groupEid, preDelay, divider, activated, projectilePrefabID);
    AddAttackerInfo(*a, attacker);
    AddAttackHitSound(a, attacker);
    return a;
}

// Works from a stored snapshot, with the same projectile test made on the art pointer inside it.
// There is no unit to ask for a sound, so the attack gets no hit sound.
BattleEntity* LogicService::CreateFollowFireAttackEntity(const Battle::AttackerInfoComponent& info,
                                                         const BattleEntity& target, std::int32_t groupEid, float preDelay,
                                                         std::int32_t divider, bool activated,
                                                         const std::string& projectilePrefabID) {
    if (info.UnitArtInfo == nullptr || !info.UnitArtInfo->HasProjectile()) return nullptr;
    BattleEntity* a = CreateFollowFireAttackEntity(target, groupEid, preDelay, divider, activated, projectilePrefabID);
    AddAttackerInfo(*a, info);
    return a;
}

// The caller names the projectile, so the attacker's art is not consulted and the result is never
// null.
BattleEntity* LogicService::CreateCurveFireAttackEntityWithCustomProjectile(const BattleEntity& attacker,
                                                                            const BattleEntity& target,
                                                                            std::int32_t groupEid, float preDelay,
                                                                            const std::string& projectile,
                                                                            std::int32_t divider, bool activated) {
    BattleEntity* a = NewAttack(groupEid, preDelay, activated);
    a->AddBattleCurveFireAttack(kThrowFlyingTime);
    a->AddBattleAsset(projectile, AssetType::Projectile, "");
    a->AddBattleFaceDir(attacker.battleFaceDir().Value);
    a->AddBattleTargetInfo(target.id().Value, target.position().Value);
    a->AddBattleAttackDamageDivider(divider);
    AddAttackerInfo(*a, attacker);
    AddAttackHitSound(a, attacker);
    return a;
}

// Draws the projectile from the attacker's art and leaves the rest to the custom-projectile
// factory. Returns null, with nothing created, when the art has no projectile.
BattleEntity* LogicService::CreateCurveFireAttackEntity(const BattleEntity& attacker, const BattleEntity& target,
                                                        std::int32_t groupEid, float preDelay, std::int32_t divider,
                                                        bool activated) {
    const auto* art = ArtOf(attacker);
    if (art == nullptr || !art->HasProjectile()) return nullptr;
    return CreateCurveFireAttackEntityWithCustomProjectile(attacker, target, groupEid, preDelay, PickProjectile(art),
                                                           divider, activated);
}

// Aims at a spot instead of a unit.
BattleEntity* LogicService::CreateCurveFireAttackEntityWithCustomPositionAndProjectile(
    const BattleEntity& attacker, Vector2 targetPos, std::int32_t groupEid, float preDelay, const std::string& projectile,
    std::int32_t divider, bool activated) {
    BattleEntity* a = NewAttack(groupEid, preDelay, activated);
    a->AddBattleCurveFireAttack(kThrowFlyingTime);
    a->AddBattleAsset(projectile, AssetType::Projectile, "");
    a->AddBattleFaceDir(attacker.battleFaceDir().Value);
    a->isBattleDummyAttack(true);
    // With no unit to aim at, the target id is -1 and only the position counts. The dummy flag set
    // above lets readers tell this attack from one with a real target.
    a->AddBattleTargetInfo(-1, targetPos);
    a->AddBattleAttackDamageDivider(divider);
    AddAttackerInfo(*a, attacker);
    AddAttackHitSound(a, attacker);
    return a;
}

// Like the curve attack it needs a projectile in the attacker's art and returns null without one,
// but it stores no face direction.
BattleEntity* LogicService::CreateDropFireAttackEntity(const BattleEntity& attacker, const BattleEntity& target,
                                                       std::int32_t groupEid, float preDelay, std::int32_t divider,
                                                       bool activated) {
    const auto* art = ArtOf(attacker);
    if (art == nullptr || !art->HasProjectile()) return nullptr;
    BattleEntity* a = NewAttack(groupEid, preDelay, activated);
    a->AddBattleDropFireAttack(kThrowFlyingTime);
    a->AddBattleAsset(PickProjectile(art), AssetType::Projectile, "");
    a->AddBattleTargetInfo(target.id().Value, target.position().Value);
    a->AddBattleAttackDamageDivider(divider);
    AddAttackerInfo(*a, attacker);
    AddAttackHitSound(a, attacker);
    return a;
}

BattleEntity* LogicService::CreateDADIDUZAAnchorAttack(const BattleEntity& attacker, const BattleEntity& target,
                                                       std::int32_t groupEid, float preDelay, float stayDelay,
                                                       float extraLength, std::int32_t divider, bool activated,
                                                       const std::string& projectilePrefabID) {
    BattleEntity* a = NewAttack(groupEid, preDelay, activated);
    // Both points start at zero, since the factory knows only the target, the stay delay and the
    // extra length; the state component below starts at Created to match.
    a->AddBattleDADIDUZAAnchorAttack(Vector2{}, Vector2{}, stayDelay, extraLength);
    a->AddBattleDADIDUZAAnchorAttackState(DADIDUZAAnchorAttackState::Created);
    if (!projectilePrefabID.empty()) a->AddBattleAttackCustomFollowFireProjectile(projectilePrefabID);
    a->AddBattleTargetInfo(target.id().Value, target.position().Value);
    a->AddBattleAttackDamageDivider(divider);
    AddAttackerInfo(*a, attacker);
    AddAttackHitSound(a, attacker);
    return a;
}

// Takes no activated argument: the timer is live from the start, and the divider is fixed at 1, so
// the damage is not split.
BattleEntity* LogicService::CreateHILLStunAttack(const BattleEntity& attacker, const BattleEntity& target,
                                                 std::int32_t groupEid, float preDelay, float stunDuration) {
    BattleEntity* a = NewAttack(groupEid, preDelay, true);
    a->isBattleHILLStunAttack(true);
    a->AddBattleActiveSkillBonus(0.0f);
    // The attacker's id is stored beside the stun duration in addition to the snapshot, so the
    // stun data can be read on its own.
    a->AddBattleAttackHILLStun(attacker.id().Value, stunDuration);
    a->AddBattleTargetInfo(target.id().Value, target.position().Value);
    a->AddBattleAttackDamageDivider(1);
    AddAttackerInfo(*a, attacker);
    AddAttackHitSound(a, attacker);
    return a;
}

// The area version of the stun above: it carries a position and radius and no target info. In a
// group with the TargetNotInCombat flag, the activation check would therefore look up target id
// -1.
BattleEntity* LogicService::CreateHILLStunSplashAttack(const BattleEntity& attacker, std::int32_t groupEid, Vector2 pos,
                                                       float radius, float preDelay, float stunDuration) {
    BattleEntity* a = NewAttack(groupEid, preDelay, true);
    a->AddBattleHILLStunSplashAttack(radius);
    a->AddBattleAttackHILLStun(attacker.id().Value, stunDuration);
    a->AddPosition(pos);
    a->AddBattleAttackDamageDivider(1);
    AddAttackerInfo(*a, attacker);
    AddAttackHitSound(a, attacker);
    return a;
}

// Centred on a fixed point, so it has a position and no target info; the by-target version below
// is the reverse.
BattleEntity* LogicService::CreateSplashAttackEntityByPos(const BattleEntity& attacker, std::int32_t groupEid, Vector2 pos,
                                                          float radius, float preDelay, std::int32_t divider,
                                                          bool activated) {
    BattleEntity* a = NewAttack(groupEid, preDelay, activated);
    a->AddBattleSplashAttack(radius);
    a->AddPosition(pos);
    a->AddBattleAttackDamageDivider(divider);
    AddAttackerInfo(*a, attacker);
    AddAttackHitSound(a, attacker);
    return a;
}

BattleEntity* LogicService::CreateSplashAttackEntityByTarget(const BattleEntity& attacker, const BattleEntity& target,
                                                             std::int32_t groupEid, float radius, float preDelay,
                                                             bool excludeTarget, std::int32_t divider, bool activated) {
    BattleEntity* a = NewAttack(groupEid, preDelay, activated);
    a->AddBattleSplashAttack(radius);
    // The flag is set only on request, so by default the target is not marked as spared by its own
    // splash.
    if (excludeTarget) a->isBattleSplashExcludeTarget(true);
    a->AddBattleTargetInfo(target.id().Value, target.position().Value);
    a->AddBattleAttackDamageDivider(divider);
    AddAttackerInfo(*a, attacker);
    return a;
}

// Spreads one area attack over time as separate splashes, all in the same group and each with its
// own delay and attacker snapshot. The caller gets them in firing order.
std::vector<BattleEntity*> LogicService::CreateAoeAttack(const BattleEntity& attacker, std::int32_t groupEid, Vector2 pos,
                                                         float radius, float duration, float interval, float preDelay,
                                                         std::int32_t divider) {
    std::vector<BattleEntity*> out;
    // A quotient that is not finite (an interval of 0) makes no splash rather than an endless run.
    const float quotient = duration / interval;
    // The fraction is dropped, so a last partial interval makes no splash: a duration of 2 with an
    // interval of 0.75 gives 2.67 and so 2 splashes. A negative quotient also makes none, as the
    // loop never starts.
    const std::int32_t n = std::isfinite(quotient) ? Math::TruncToInt(quotient) : 0;
    for (std::int32_t i = 0; i < n; ++i) {
        // The first splash waits just the pre-delay and none falls on the end of the duration:
        // duration 2, interval 0.5 and pre-delay 0.25 give delays 0.25, 0.75, 1.25 and 1.75.
        const float delay = static_cast<float>(i) * interval + preDelay;
        out.push_back(CreateSplashAttackEntityByPos(attacker, groupEid, pos, radius, delay, divider, true));
    }
    return out;
}

BattleEntity* LogicService::CreatePenetrationAttackEntity(const BattleEntity& attacker, std::int32_t groupEid, Vector2 pos,
                                                          float speed, float distance, float preDelay,
                                                          std::int32_t divider, bool activated) {
    BattleEntity* a = NewAttack(groupEid, preDelay, activated);
    AddEmptyHitList(*a);
    // The component takes distance before speed, while this method's parameters have speed first.
    // Both are floats, so the compiler would not notice a swap. Only the starting x is kept, which
    // makes the travelled distance a matter of the horizontal axis.
    a->AddBattlePeneAttackDistance(pos.x, distance, speed);
    a->AddPosition(pos);
    a->AddBattleAttackDamageDivider(divider);
    AddAttackerInfo(*a, attacker);
    return a;
}

// Same strip as above, fed by a stored snapshot instead of a live attacker; changes to the set of
// components belong in both.
BattleEntity* LogicService::CreatePenetrationAttackEntity(const Battle::AttackerInfoComponent& info,
                                                          std::int32_t groupEid, Vector2 pos, float speed, float distance,
                                                          float preDelay, std::int32_t divider, bool activated) {
    BattleEntity* a = NewAttack(groupEid, preDelay, activated);
    AddEmptyHitList(*a);
    a->AddBattlePeneAttackDistance(pos.x, distance, speed);
    a->AddPosition(pos);
    a->AddBattleAttackDamageDivider(divider);
    AddAttackerInfo(*a, info);
    return a;
}

// A penetration that moves with its attacker instead of running a set distance: it follows the
// attacker's id and has a timer for its length of life, so it gets no distance component.
BattleEntity* LogicService::CreateUnitAttachedPenetrationAttackEntity(const BattleEntity& attacker, std::int32_t groupEid,
                                                                      float duration) {
    BattleEntity* a = NewAttack(groupEid, 0.0f, true);
    AddEmptyHitList(*a);
    a->AddBattlePeneAttackAttachedUnitEid(attacker.id().Value);
    a->AddFollowPosition(attacker.id().Value);
    a->AddTimer(duration);
    // Starts at the attacker's current place, so the position is already right before any
    // following has been done.
    a->AddPosition(attacker.position().Value);
    a->AddBattleAttackDamageDivider(1);
    AddAttackerInfo(*a, attacker);
    return a;
}

// Heals share the attack machinery, including group, delay and snapshot, and are told apart by the
// heal flag. Neither a damage divider nor a hit sound is added, so code that handles attacks in
// general must not expect them here.
BattleEntity* LogicService::CreateCurveHealEntity(const BattleEntity& healer, const BattleEntity& target,
                                                  std::int32_t groupEid, float preDelay, float flyingTime,
                                                  const std::string& projectile, bool activated) {
    BattleEntity* a = NewAttack(groupEid, preDelay, activated);
    a->isBattleHeal(true);
    a->AddBattleCurveFireHeal(flyingTime);
    a->AddBattleAsset(projectile, AssetType::Projectile, "");
    a->AddBattleTargetInfo(target.id().Value, target.position().Value);
    AddAttackerInfo(*a, healer);
    return a;
}

// For a heal whose healer is known only by its snapshot; otherwise it builds the same components
// as the overload above.
BattleEntity* LogicService::CreateCurveHealEntity(const Battle::AttackerInfoComponent& info, const BattleEntity& target,
                                                  std::int32_t groupEid, float preDelay, float flyingTime,
                                                  const std::string& projectile, bool activated) {
    BattleEntity* a = NewAttack(groupEid, preDelay, activated);
    a->isBattleHeal(true);
    a->AddBattleCurveFireHeal(flyingTime);
    a->AddBattleAsset(projectile, AssetType::Projectile, "");
    a->AddBattleTargetInfo(target.id().Value, target.position().Value);
    AddAttackerInfo(*a, info);
    return a;
}

// Carries an effect target and a radius around a point. It has no damage divider, hit sound or
// target info.
BattleEntity* LogicService::CreateArealEffectByPos(const BattleEntity& attacker, std::int32_t groupEid, Vector2 pos,
                                                   GameEnums::EffectTarget effectTarget, float radius, float preDelay,
                                                   bool activated) {
    BattleEntity* a = NewAttack(groupEid, preDelay, activated);
    a->AddBattleArealEffect(effectTarget, radius);
    a->AddPosition(pos);
    AddAttackerInfo(*a, attacker);
    return a;
}

// Live from the start. The attack order is stored as given, so numbering the attacks of a series
// is up to the caller.
BattleEntity* LogicService::CreateAttackEntity_HELENA(const BattleEntity& attacker, const BattleEntity& target,
                                                      std::int32_t groupEid, float preDelay, std::int32_t divider,
                                                      std::int32_t attackOrder) {
    BattleEntity* a = NewAttack(groupEid, preDelay, true);
    a->AddBattleHelenaAttack(attackOrder);
    a->AddBattleTargetInfo(target.id().Value, target.position().Value);
    a->AddBattleAttackDamageDivider(divider);
    AddAttackerInfo(*a, attacker);
    AddAttackHitSound(a, attacker);
    return a;
}

// Flagged both as a heal and as this family's heal, and given no target, position or projectile;
// whoever resolves it has to find the recipients.
BattleEntity* LogicService::CreateHealEntity_ZIZUVADAZ(const BattleEntity& attacker, std::int32_t groupEid, float preDelay,
                                                       std::int32_t divider, bool activated) {
    BattleEntity* a = NewAttack(groupEid, preDelay, activated);
    a->isBattleHeal(true);
    a->isBattleZizuvadazHeal(true);
    a->AddBattleAttackDamageDivider(divider);
    AddAttackerInfo(*a, attacker);
    return a;
}

// Starts the attacks that were created waiting and are listed on this one. An attack without such
// a list does nothing here.
void LogicService::ActivateAttackLogicExtension(BattleEntity& attack) {
    if (!attack.hasBattleAttackLogicExtension()) return;
    // Read where it is kept: replacing the other attacks' timers leaves this record alone.
    const std::vector<std::int32_t>& ids = attack.battleAttackLogicExtension().LogicEids;
    for (std::int32_t id : ids) {
        BattleEntity* e = EntityWithId(id);
        // Ids that no longer resolve and attacks without a delay timer are passed over. One
        // already activated is skipped too, so a repeated id or a second call does not replace its
        // timer again.
        if (e == nullptr || !e->hasBattleTimerPreAtkDelay() || e->battleTimerPreAtkDelay().Activated) continue;
        // The delay value is carried over unchanged and only the flag flips, so the wait set at
        // creation still applies from here.
        e->ReplaceBattleTimerPreAtkDelay(e->battleTimerPreAtkDelay().Value, true);
    }
}

// Tests only the conditions that the group's flags ask for; with no flags the answer is true
// whatever state attacker and target are in. The attack must have its attacker snapshot and group
// id, as both are read unchecked.
bool LogicService::IsAttackActivationAvail(const BattleEntity& attack) const {
    const BattleEntity* attacker = EntityWithId(attack.battleAttackerInfo().Eid);
    const BattleEntity* group = EntityWithId(attack.battleAttackGroupEid().Value);
    // A group that is gone suspends nothing.
    const AttackSuspendFlag flags =
        group != nullptr && group->hasBattleAttackGroup() ? group->battleAttackGroup().AttackSuspendFlag : AttackSuspendFlag::None;
    bool ok = true;
    if (HasFlag(flags, AttackSuspendFlag::AttackerNotInCombat)) ok = IsBtlUnitInCombat(attacker);
    // A missing attacker counts as disabled: it cannot fire.
    if (ok && HasFlag(flags, AttackSuspendFlag::AttackerDisabled)) ok = attacker != nullptr && !IsBtlUnitDisabled(*attacker);
    if (HasFlag(flags, AttackSuspendFlag::TargetNotInCombat)) {
        // Attacks aimed at a point have no target info, and -1 stands in for the missing id.
        const std::int32_t targetEid = attack.hasBattleTargetInfo() ? attack.battleTargetInfo().Eid : -1;
        ok = ok && IsBtlUnitInCombat(EntityWithId(targetEid));
    }
    return ok;
}

// Flags as destroyed the attacks of this unit whose group is bound to the attacker not being
// disabled. Groups without that flag are skipped, so their attacks carry on after the unit is
// disabled.
void LogicService::SetDestroyAttackEntityByCC(const BattleEntity& unit) {
    // Copies of the index lists, reused from call to call (flagging calls nothing that comes back here).
    static thread_local std::vector<BattleEntity*> groups, attacks;
    const auto& held = ContextsExtensions::GetEntitiesWithBattleAttackGroup(*_currentBattleContext, unit.id().Value);
    groups.assign(held.begin(), held.end());
    for (BattleEntity* group : groups) {
        if (!HasFlag(group->battleAttackGroup().AttackSuspendFlag, AttackSuspendFlag::AttackerDisabled)) continue;
        const auto& fired = ContextsExtensions::GetEntitiesWithBattleAttackGroupEid(*_currentBattleContext, group->id().Value);
        // Refilled for each group, because assign drops the previous group's attacks while keeping
        // the storage.
        attacks.assign(fired.begin(), fired.end());
        for (BattleEntity* a : attacks) a->isBattleDestroyed(true);
    }
    // The lists outlive the call, so they are emptied to keep no entity pointers that could go
    // stale before the next one; their storage stays.
    groups.clear();
    attacks.clear();
}

// Flags the attack and the buff data entities linked to it, which would otherwise stay behind
// without their attack. It goes one level deep: a linked entity's own links are not followed.
void LogicService::DestoryAttackEntity(BattleEntity& attack) {
    attack.isBattleDestroyed(true);
    if (!attack.hasBattleAttackBuffDataLink()) return;
    for (std::int32_t id : attack.battleAttackBuffDataLink().DataEids) {
        if (BattleEntity* linked = EntityWithId(id)) linked->isBattleDestroyed(true);
    }
}

// Breaks off the unit's current attack through an animation command and a reset of its attack
// delay. Attack entities already created are not touched.
void LogicService::CancelAttack(BattleEntity& unit) {
    // A unit out of combat or disabled is left as it is, so its delay and sequence are kept as
    // well.
    if (!IsBtlUnitInCombat(&unit) || IsBtlUnitDisabled(unit)) return;
    const auto* gd = unit.battleGDUnit().GDUnit;
    // Without a game-data record the family is empty and matches none of the special cases below,
    // so the unit is cancelled the ordinary way.
    const std::string family = gd ? gd->family : std::string();
    if (family == "NKAHO_PLANTS_GRAB" || family == "NKAHO_PLANTS_SPORE") return;
    unit.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::CancelAttack);
    // The sub-unit gets the same animation command so that the pair stops together. Its own attack
    // delay is not reset.
    if (unit.hasBattleSubUnitDOVIEid()) {
        if (BattleEntity* sub = EntityWithId(unit.battleSubUnitDOVIEid().Value)) {
            sub->ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::CancelAttack);
        }
    }
    unit.ReplaceBattleTimerUnitAtkDelay(0.0f);
    // This family also keeps an attack sequence, which is dropped so that the cancelled one is not
    // picked up again midway.
    if (family == "ZIRAZ" && unit.hasBattleUnitAttackSequence()) unit.RemoveBattleUnitAttackSequence();
}

}  // namespace Battle

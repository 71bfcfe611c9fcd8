/*
 * Turns a consumed trigger into attack, heal and aura entities for the KING_ONI and OGRE bosses.
 * In four of the five classes Fire first reads the trigger's Use2ndSkill flag and picks one of two
 * unrelated skills; KING_ONI has just one. Each branch creates its entities through the logic
 * service or the battle context, then adds bonus, hit effects and action to them as components,
 * with delays deciding when they take effect. Every path returns true, even when an entity or a
 * view asset is absent, so one spent trigger does not stop the step's others.
 */
#include "game/battle/monsters/OniOgreSkills.h"

#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/HitEffects.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/viewdata/EffectData.h"

namespace Battle::Monsters {
namespace {

// The result is null for a unit without the component or with no row set in it, so callers check
// it before reading a key from it.
const GameData::JsonObject::Unit* RowOf(const BattleEntity& unit) {
    return unit.hasBattleGDUnit() ? unit.battleGDUnit().GDUnit : nullptr;
}

}  // namespace

// ---- KING_ONI ----

bool ActiveSkillSystem_KING_ONI::Fire(BattleEntity&, BattleEntity& owner, BattleEntity*, const UnitActiveSkill& row) {
    // The centre lies valueB ahead of the owner: from x = 4 with valueB = 3 it is 7 when facing
    // right and 1 otherwise. Only x is shifted.
    Vector2 centre = owner.position().Value;
    centre.x = owner.battleFaceDir().Value == GameEnums::DirX::Right ? centre.x + row.valueB : centre.x - row.valueB;
    const auto* gd = RowOf(owner);
    const IMonsterSkillViews* views = Views();
    // The key is the unit's family, not its view id. Without views or a row the lookup is skipped
    // and counts as a missing asset.
    const auto values = views != nullptr && gd != nullptr ? views->SkillEffectValues(gd->family) : std::nullopt;
    // The asset must give exactly the tick count and the interval; otherwise nothing happens.
    if (!values || values->size() != 2) return true;
    // The asset holds floats, so the tick count is cut to a whole number: 5.0 gives 5, 5.9 gives 5
    // too.
    const std::int32_t n = static_cast<std::int32_t>((*values)[0]);
    const float interval = (*values)[1];
    // For n = 5 and an interval of 0.3 s the duration passed below is 1.55 s. Dividing by 0.3
    // gives about 5.17, which still cuts to 5 where a rounded 1.5 / 0.3 might fall just under it.
    const std::int32_t group = AttackGroup(owner, kSuspendAttacker);
    // The extra 0.05 s keeps the tick count at n when the division is not exact.
    const std::vector<BattleEntity*> ticks = Logic().CreateAoeAttack(
        owner, group, centre, row.valueC, interval * static_cast<float>(n) + 0.05f, interval, 0.0f, n);
    static const char* const kSounds[] = {"AS_KING_ONI_KOHH_01", "AS_KING_ONI_KOHH_02", "AS_KING_ONI_KOHH_03"};
    for (BattleEntity* tick : ticks) {
        if (tick == nullptr) continue;
        tick->ReplaceBattleActiveSkillBonus(row.valueA / 100.0f);
        // The same pair is given twice, so this attack does not use the "damage_critical" effect
        // that HitFx::Damage has for critical hits.
        ReplaceUnitHitEffect(*tick, {"damage_001", "damage_002"}, {"damage_001", "damage_002"}, UnitHitEffectType::Front);
        tick->ReplaceBattleAttackPushUnit(100.0f, 0.1f, GameEnums::UnitPushType::NONE);
        // Each tick draws its own sound. The argument must equal the number of entries in kSounds,
        // or the index could run past the array or leave a sound out.
        tick->ReplaceBattleAttackHitSound(kSounds[SharedPick(3)]);
    }
    const std::string effectSet = gd != nullptr ? gd->activeSkillID_s() : std::string();
    // This is reached only with a valid asset, so a faulty one costs the side its buffs as well as
    // the ticks.
    for (BattleEntity* unit : Logic().GetTargetableUnitsOfTeam(owner.battleTeam().Value)) {
        Logic().ActivateActiveSkillBuffs(effectSet, owner, *unit, -1, 0.0f);
    }
    return true;
}

// ---- KING_ONI_2 ----

bool ActiveSkillSystem_KING_ONI_2::Fire(BattleEntity& trigger, BattleEntity& owner, BattleEntity* target,
                                        const UnitActiveSkill& row) {
    // The target guard of the constructor covers both branches, which use `*target` directly.
    if (trigger.battleActiveSkillTriggered().Use2ndSkill) {
        BattleEntity* hit = ProcessSimpleMeleeAttackToOneTargetType(owner, *target, row.valueC / 100.0f, row.attackActionB,
                                                                    0.0f, UnitHitEffectType::BoundingBox);
        // The order of the two numbers matters: here the row's value comes first and 100 second,
        // while OGRE_10 passes 100 first and the row's value second.
        if (hit != nullptr) hit->ReplaceBattleAttackMaxHPProportionDmg(row.valueD, 100.0f);
        return true;
    }
    ProcessSimpleMeleeAttackToOneTargetType(owner, *target, row.valueA / 100.0f, row.attackActionA, 0.0f,
                                            UnitHitEffectType::BoundingBox);
    const std::vector<BattleEntity*> allies = Logic().GetTargetableUnitsOfTeam(owner.battleTeam().Value);
    // The strike is already made at this point, so a side with no targetable unit loses only the
    // heals.
    if (allies.empty()) return true;
    // The heals fly from the struck target to each ally.
    const Vector2 start = target->position().Value;
    // One group is shared by all the heals of the cast, separate from the group of the strike.
    const std::int32_t group = AttackGroup(owner, AttackSuspendFlag::None);
    const std::string missile = SkinEffect(owner, "MISSILE_ID");
    for (BattleEntity* ally : allies) {
        // The time is drawn before the heal is known to exist, so the number of draws depends only
        // on the number of allies.
        const float flight = Random().Float(_battleName, 0.5f, 1.0f);
        BattleEntity* heal = Logic().CreateCurveHealEntity(owner, *ally, group, 0.0f, flight, missile, true);
        if (heal == nullptr) continue;
        heal->ReplaceBattleActiveSkillBonus(row.valueB / 100.0f);
        // The owner is passed as the healer, so without this override nothing would tell the heal
        // to start at the struck target.
        heal->ReplaceBattleAttackCustomStartPos(start);
    }
    return true;
}

// ---- OGRE_10 ----

bool ActiveSkillSystem_OGRE_10::Fire(BattleEntity& trigger, BattleEntity& owner, BattleEntity* target,
                                     const UnitActiveSkill& row) {
    if (trigger.battleActiveSkillTriggered().Use2ndSkill) {
        const std::int32_t group = AttackGroup(owner, AttackSuspendFlag::None);
        BattleEntity* pound =
            Logic().CreateSplashAttackEntityByPos(owner, group, owner.position().Value, row.valueB, 0.0f, 1, true);
        if (pound == nullptr) return true;
        // The zero bonus leaves the damage to the maximum-HP share set on the next line.
        pound->ReplaceBattleActiveSkillBonus(0.0f);
        pound->ReplaceBattleAttackMaxHPProportionDmg(100.0f, row.valueC);
        SetHitEffects(*pound, owner, HitFx::Skin, UnitHitEffectType::BoundingBox);
        return true;
    }
    const std::int32_t group = AttackGroup(owner, kSuspendAttacker);
    // A missing hit skips only this block; the dash below still runs. The hit is due at about 0.17
    // s, roughly 0.4 s before the dash of about 0.57 s ends.
    if (BattleEntity* hit = Logic().CreateMeleeAttackEntity(owner, *target, group, ATK_INTERVAL, 1, true)) {
        hit->ReplaceBattleActiveSkillBonus(row.valueA / 100.0f);
        SetHitEffects(*hit, owner, HitFx::Damage, UnitHitEffectType::Front);
        hit->isBattleMainAttack(true);
        Logic().AddAttackAction(*hit, row.attackActionA);
    }
    // The attack sequence gets the same duration as the dash, so the two must be changed together.
    owner.ReplaceBattleUnitAttackSequence(0, DASH_DURATION, true);
    // The shared dash; its jump speed replaces one still left, so a second dash never fails.
    Logic().ProcessUnitDash(owner, target->position().Value, DASH_DURATION);
    return true;
}

// ---- OGRE_2 ----

bool ActiveSkillSystem_OGRE_2::Fire(BattleEntity& trigger, BattleEntity& owner, BattleEntity* target,
                                    const UnitActiveSkill& row) {
    if (trigger.battleActiveSkillTriggered().Use2ndSkill) {
        const std::int32_t group = AttackGroup(owner, kSuspendAttacker);
        BattleEntity* rock = Logic().CreateCurveFireAttackEntityWithCustomProjectile(
            owner, *target, group, 0.0f, SkinEffect(owner, "MISSILE_ID"), 1, true);
        if (rock == nullptr) return true;
        Logic().AddAttackAction(*rock, row.attackActionA);
        rock->ReplaceBattleActiveSkillBonus(row.valueC / 100.0f);
        rock->isBattleMainAttack(true);
        return true;
    }
    // The aura branch does not use the target, though the guard still requires one for the skill
    // to act.
    const std::int32_t ownerId = trigger.battleActiveSkillTriggered().OwnerEID;
    BattleEntity* aura = step_.battle->CreateEntity();
    // valueB is both the aura's duration here and its timer below, so the two run out together.
    aura->AddBattleActiveSkillAura(ownerId, GameEnums::AuraType::BuffGen, row.valueB, row.valueA, row.strValueA);
    aura->AddBattleOwnerUnitEID(owner.id().Value);
    // The starting position puts the aura on the owner at once; the follow component then ties it
    // to the owner's id.
    aura->AddPosition(owner.position().Value);
    aura->AddTimer(row.valueB);
    aura->AddFollowPosition(owner.id().Value);

    const IMonsterSkillViews* views = Views();
    if (views == nullptr) return true;
    const auto* gd = RowOf(owner);
    auto entries = gd != nullptr ? views->SkillEffectEntries(gd->viewID) : std::nullopt;
    // The unit's own view id is tried first, then the shared key "OGRE_2", which also serves an
    // owner without a row.
    if (!entries) entries = views->SkillEffectEntries("OGRE_2");
    if (!entries || entries->size() != 1) return true;  // the aura stands without its view
    const SkillEffectEntry& entry = entries->front();
    std::unique_ptr<Views::Effect::EffectData> data = effects_.Fresh();
    data->pos = owner.position().Value;
    data->revisedPos = entry.revisedPos;
    data->faceDirType = static_cast<Views::Effect::EffectFaceDirType>(entry.faceDirType);
    data->prefabID = entry.prefabID;
    data->scale = entry.scale;
    data->lifeTime = entry.lifeTime;
    data->controlData.fadeOutStartTime = entry.fadeOutStartTime;
    data->controlData.ghostingDisableStartTime = entry.ghostingDisableStartTime;
    data->faceDir = owner.battleFaceDir().Value;
    // The effect is bound to the aura entity, not to the owner.
    data->battleEntity = aura;
    // Initialize comes after the fields are filled and before Show, which takes ownership; `data`
    // is empty from then on.
    data->Initialize(_battleName);
    effects_.Show(*step_.battle, std::move(data), 0.0f);
    return true;
}

// ---- OGRE_7 ----

bool ActiveSkillSystem_OGRE_7::Fire(BattleEntity& trigger, BattleEntity& owner, BattleEntity* target,
                                    const UnitActiveSkill& row) {
    if (trigger.battleActiveSkillTriggered().Use2ndSkill) {
        const std::int32_t group = AttackGroup(owner, AttackSuspendFlag::None);
        BattleEntity* touch = Logic().CreateMeleeAttackEntity(owner, *target, group, 0.0f, 1, true);
        if (touch == nullptr) return true;
        // The touch exists to carry its action and the "DEBUFF_EFF" effect, so it is marked as
        // doing no damage.
        touch->ReplaceBattleNoDamageAttack(true);
        touch->isBattleMainAttack(true);
        const std::string& id = SkinEffect(owner, "DEBUFF_EFF");
        ReplaceUnitHitEffect(*touch, {id}, {id}, UnitHitEffectType::UnitPos);
        Logic().AddAttackAction(*touch, row.attackActionA);
        return true;
    }
    // One delay serves twice: the owner is untargetable for exactly as long as its hit is pending.
    // An event at frame 24 gives 24 / 30 = 0.8 s for both.
    const float hitDelay = EventTime(owner, "skill_3_atk_delay");
    owner.ReplaceBattleUnitStatusNontargetable(hitDelay);
    // The empty action name makes the helper add no attack action, unlike the strikes of
    // KING_ONI_2.
    BattleEntity* hit =
        ProcessSimpleMeleeAttackToOneTargetType(owner, *target, row.valueA / 100.0f, "", hitDelay, UnitHitEffectType::UnitPos);
    if (hit != nullptr) hit->ReplaceBattleAttackMaxHPProportionDmg(row.valueB, 100.0f);
    // The target's position is read now, while the teleport has its own delay, so the landing
    // point is where the target stood at the cast even if it moves meanwhile.
    owner.ReplaceBattleUnitTeleporter(EventTime(owner, "skill_3_teleport_delay"), target->position().Value);
    return true;
}

}  // namespace Battle::Monsters

/*
 * Implements the active skills of several heroes and the normal attacks of some of them, by
 * creating attack, area or aura entities that carry their delays, bonuses and attack actions.
 * Numbers come from the skill row for skills and from the unit's action values for normal attacks.
 * Where a skill shows art of its own, the battle entities are created before the art is looked up,
 * so missing art does not take away the effect. Draws that affect the battle use the battle's
 * random stream, whose order of calls must be kept; purely visual picks use a separate generator.
 */
#include "game/battle/kits/SmallKits.h"

#include <array>

#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "game/battle/PooledRecords.h"
#include "contexts/BattleComponentsLookup.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/KitSupport.h"
#include "game/meta/ViewConstantService.h"
#include "game/viewdata/ActiveSkillEffectSO.h"
#include "game/viewdata/EditableEffectData.h"
#include "game/viewdata/EffectData.h"

namespace Battle::Kits {

using Views::SpineInfo;

// Turns a missing row into an exception naming the unit's family, so callers can use the reference
// directly.
const GameData::JsonObject::UnitActionValue& ActionValueOf(const Systems::StepContext& step, const BattleEntity& unit) {
    if (const auto* row = ActionValues(step, unit)) return *row;
    const auto* gd = UnitRow(unit);
    throw ZRException("action value " + (gd != nullptr ? gd->family : std::string()));
}

// ---- CLING ----

bool ActiveSkillSystem_CLING::Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) {
    BattleEntity* target = TargetInCombat(trigger);
    // Answering true spends only this cast; later triggers of the same step still run.
    if (target == nullptr) return true;
    const std::int32_t group = AttackGroup(owner, kSuspendAttacker);
    // The two hands are created and checked independently: if the first yields no entity, the
    // second is still tried. They share one attack group.
    if (BattleEntity* first = Logic().CreateFollowFireAttackEntity(owner, *target, group, 0.0f, 1, true,
                                                                   SkinEffect(owner, "CLOCK_HANDS_1"))) {
        first->AddBattleActiveSkillBonus(row.valueA / 100.0f);
    }
    // The second hand leaves as far after the first as its event follows the skill's.
    const float delay = EventTime(owner, SpineInfo::EventT::attack, "skill_atk_2") -
                        EventTime(owner, SpineInfo::EventT::attack, "skill_1");
    if (BattleEntity* second = Logic().CreateFollowFireAttackEntity(owner, *target, group, delay, 1, true,
                                                                    SkinEffect(owner, "CLOCK_HANDS_2"))) {
        second->AddBattleActiveSkillBonus(row.valueB / 100.0f);
        // Only the second hand carries the row's attack action, and its bonus comes from valueB
        // instead of valueA.
        Logic().AddAttackAction(*second, row.attackActionA);
    }
    return true;
}

// ---- HEIDI ----

bool ActiveSkillSystem_HEIDI::Fire(BattleEntity&, BattleEntity& owner, const UnitActiveSkill& row) {
    const float bonus = row.valueA / 100.0f;
    const float radius = row.valueB;
    // The fraction is dropped, so 3.9 gives three meteors. A count of zero or less skips the loop
    // and the cast still answers true.
    const std::int32_t count = Math::TruncToInt(row.valueC);
    // This refers to the system's own buffer, which the next OppTeamCandidates call refills, so
    // that method must not be called again inside the loop.
    const std::vector<BattleEntity*>& candidates = OppTeamCandidates(owner);
    // Without an enemy to aim at, the step's remaining meteors are spent as well.
    if (candidates.empty()) return false;
    static const std::array<std::string, 3> kCowsL{"COW_L_1", "COW_L_2", "COW_L_3"};
    static const std::array<std::string, 3> kCowsR{"COW_R_1", "COW_R_2", "COW_R_3"};
    const std::array<std::string, 3>& cows = owner.battleFaceDir().Value == GameEnums::DirX::Left ? kCowsL : kCowsR;
    const float t0 = EventTime(owner, SpineInfo::EventT::attack, "meteor_start");
    for (std::int32_t j = 0; j < count; ++j) {
        // Each meteor draws anew from the full list, so one unit may be chosen several times. The
        // draw uses the battle's stream, one per meteor.
        BattleEntity* target = Random().Element(step_.battleName, candidates);
        // Meteors appear 0.25 apart and each hits 0.5 after it appears. With t0 at 1.0, the third
        // (j = 2) is shown at 1.5 and hits at 2.0.
        const float shown = t0 + 0.25f * static_cast<float>(j);
        const float delay = shown + 0.5f;
        BattleEntity* meteor = Logic().CreateSplashAttackEntityByTarget(owner, *target, -1, radius, delay, false, 1, true);
        meteor->AddBattleActiveSkillBonus(bonus);
        // Only the last meteor carries action B. With a count of 3, the first two carry A and the
        // third B; with a count of 1, only B is applied.
        Logic().AddAttackAction(*meteor, j == count - 1 ? row.attackActionB : row.attackActionA);
        // The falling cow: which of the three is shown is a pick of the presentation generator.
        std::unique_ptr<Views::Effect::EffectData> cow = effects_.Fresh();
        // The cow's point is the target's position at cast time, although it is shown later.
        cow->pos = target->position().Value;
        cow->faceDir = GameEnums::DirX::Left;
        cow->prefabID = SkinEffect(owner, cows[static_cast<std::size_t>(PresentationPick(static_cast<std::int32_t>(cows.size())))]);
        cow->lifeTime = 5.0f;
        cow->Initialize(step_.battleName);
        // Ownership passes to the effect list here, so every field must be set and Initialize
        // called beforehand.
        effects_.Show(*step_.battle, std::move(cow), shown);
    }
    return true;
}

// ---- INGELS ----

bool ActiveSkillSystem_INGELS::Fire(BattleEntity&, BattleEntity& owner, const UnitActiveSkill& row) {
    std::vector<BattleEntity*> allies = Logic().GetTargetableUnitsOfTeam(owner.battleTeam().Value);
    // The caster is the default centre. It stays so for any mode other than "ONE", and also when
    // the search finds no ally.
    BattleEntity* centre = &owner;
    if (row.strValueA == "ONE") {
        BattleEntity* chosen =
            Logic().GetTargetUnitByAISearchType(allies, owner.id().Value, row.strValueB, row.strValueC, row.id);
        if (chosen != nullptr) centre = chosen;
    }
    const std::int32_t group = AttackGroup(owner, kSuspendAttacker);
    // The area works without delay around the centre's current position; the protector and the
    // attack action are attached to this one entity.
    BattleEntity* area = Logic().CreateArealEffectByPos(owner, group, centre->position().Value, GameEnums::EffectTarget::ALLY,
                                                        row.valueA, 0.0f, true);
    area->AddBattleAttackProtector(Math::TruncToInt(row.valueC), row.valueB);
    Logic().AddAttackAction(*area, row.attackActionA);

    // The skin's first effect group and the first entry of its effect table, at the centre.
    const auto* gd = UnitRow(owner);
    // The area already exists at this point, so the early returns below leave out only visuals.
    if (gd == nullptr || ViewConstantsOf(step_) == nullptr) return true;
    const GameEnums::DirX face = owner.battleFaceDir().Value;
    Vector2 at = centre->position().Value;
    // This group is an effect-group pointer that hides the attack group id of the same name within
    // the block. Its point also replaces the centre for the table entry shown afterwards; without
    // a group, that entry stands at the centre itself.
    if (EffectGroupPtr group = SkillEffectGroup(step_, gd->viewID, 0)) {
        // The point must be worked out before the group is moved away in the next statement.
        at = GroupPoint(step_, *group, at);
        effects_.ShowGroup(*step_.battle, std::move(group), at, face);
    }
    // A battle drawn without the skin's art shows nothing; an asset without entries is a data fault.
    const auto* table = SkillEffectAsset(step_, gd->viewID);
    if (table == nullptr) return true;
    // An absent table is accepted, but a present and empty one throws, since front() on an empty
    // list would be undefined.
    if (table->effectDatas.empty()) throw ZRException("The skill-effect table of " + gd->viewID + " has no first entry");
    const Views::Effect::EditableEffectData& entry = table->effectDatas.front();
    std::unique_ptr<Views::Effect::EffectData> data = effects_.Fresh();
    data->pos = at;
    data->faceDir = entry.faceDir;
    data->faceDirType = entry.faceDirType;
    data->prefabID = entry.prefabID;
    data->Initialize(step_.battleName);
    effects_.Show(*step_.battle, std::move(data), 0.0f);
    return true;
}

void INGELSCombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) {
    unitE.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::BeginAttack);
    const std::int32_t group = AttackGroup(unitE, kSuspendAttacker);
    // The animation command is issued at once, while the melee entity carries the pre-attack
    // delay, so the hit follows the start of the swing.
    BattleEntity* attack = Logic().CreateMeleeAttackEntity(unitE, targetE, group, PreAtkDelay(unitE), 1, true);
    MarkNormal(*attack, true);
    ProcessHitSearchAI(unitE);
}

// ---- OJ ----

bool ActiveSkillSystem_OJ::Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) {
    BattleEntity* target = TargetInCombat(trigger);
    if (target == nullptr) return true;
    const std::int32_t group = AttackGroup(owner, AttackSuspendFlag::None);
    // The radius is the row's valueB and the delay a fixed 0.7, not read from an animation event
    // as in the other kits. Bonus, attack action and debuff bonus damage all go on this one
    // splash.
    BattleEntity* splash = Logic().CreateSplashAttackEntityByTarget(owner, *target, group, row.valueB, 0.7f, false, 1, true);
    splash->AddBattleActiveSkillBonus(row.valueA / 100.0f);
    Logic().AddAttackAction(*splash, row.attackActionA);
    splash->AddBattleAttackDebuffBonusDamage(row.valueC);
    // The same art whatever the skin.
    if (EffectGroupPtr group = SkillEffectGroup(step_, "OJ_CLASSIC", 0)) {
        const Vector2 at = GroupPoint(step_, *group, owner.position().Value);
        effects_.ShowGroup(*step_.battle, std::move(group), at, owner.battleFaceDir().Value);
    }
    return true;
}

// This class derives from the general attack system, so it builds its own group of attacking OJ
// units here and walks it in Execute.
OJCombatStateAttackSystem::OJCombatStateAttackSystem(Systems::StepContext& step)
    : UnitCombatStateAttackSystem(step),
      family_(AttackingUnits(BattleMatcher::BattleUnitFamilyOJ())) {}

void OJCombatStateAttackSystem::Execute() {
    if (family_->count() == 0) return;
    ProcessUnits(*family_);
}

void OJCombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) {
    // The shot flies on whatever happens to OJ or the target.
    const std::int32_t group = AttackGroup(unitE, AttackSuspendFlag::None);
    BattleEntity* shot = Logic().CreateFollowFireAttackEntity(unitE, targetE, group, PreAtkDelay(unitE), 1, true, "");
    // Without a shot nothing further happens: no cooltime reset is attached and no attack
    // animation begins.
    if (shot == nullptr) return;
    const auto& action = ActionValueOf(step_, unitE);
    // The cooltime reset travels on the shot itself, with its two parameters taken from OJ's
    // action values.
    shot->AddBattleAttackCooltimeReset(action.valueA, action.valueB, true);
    MarkNormal(*shot, false);
    unitE.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::BeginAttack);
}

void OJCombatStateAttackSystem::ProcessSkillAttack(BattleEntity& unitE, BattleEntity& targetE) {
    // The general skill attack runs unchanged; the override only adds the flag on the attacker
    // afterwards.
    UnitCombatStateAttackSystem::ProcessSkillAttack(unitE, targetE);
    unitE.isBattleUnitOJUsingSkillToEnemy(true);
}

// ---- ORGEL ----

namespace {
// The sign gives the direction: 10 when facing Right and -10 for any other facing.
float WaveSpeed(const BattleEntity& unit) { return unit.battleFaceDir().Value == GameEnums::DirX::Right ? 10.0f : -10.0f; }

// A ZURE shot that has bounced off no one yet: its list is emptied in its pooled record.
void AddNoBounceYet(BattleEntity& shot, std::int32_t bounces) {
    using Record = Battle::Unit::ZURE::BounceAttackComponent;
    // Both fields are written each time. A record reused from the pool may still hold the ids of
    // an earlier shot, and without the clear they would carry over to this one.
    AddFilled<Record>(shot, BattleComponentsLookup::BattleUnitZUREBounceAttack, [bounces](Record& c) {
        c.BounceLeft = bounces;
        c.BouncedUnitEids.clear();
    });
}
}  // namespace

bool ActiveSkillSystem_ORGEL::Fire(BattleEntity&, BattleEntity& owner, const UnitActiveSkill& row) {
    // The row's distance is added to her current attack range: a valueA of 50 with a range of 200
    // lets the wave travel 250.
    const float distance = row.valueA + owner.battleFinalStatAtkRange().Value;
    const float bonus = row.valueB / 100.0f;
    const float speed = WaveSpeed(owner);  // fixed for every wave, whatever she turns to meanwhile
    const std::int32_t group = AttackGroup(owner, AttackSuspendFlag::None);
    // All waves are created now, from the same position and in one group, and differ only by
    // delay: 0 for the first, then one ATK_INTERVAL more for each. The last one carries action B,
    // the others A.
    for (std::int32_t i = 0; i < ATK_COUNT; ++i) {
        BattleEntity* wave = Logic().CreatePenetrationAttackEntity(owner, group, owner.position().Value, speed, distance,
                                                                   ATK_INTERVAL * static_cast<float>(i), ATK_COUNT, true);
        wave->AddBattleActiveSkillBonus(bonus);
        Logic().AddAttackAction(*wave, i == ATK_COUNT - 1 ? row.attackActionB : row.attackActionA);
    }
    // The buffs are activated once per cast, not per wave, with the owner as both source and
    // receiver. An empty id means the row has none.
    if (!row.strValueA.empty()) Logic().ActivateActiveSkillBuffs(row.strValueA, owner, owner, -1, 0.0f);
    return true;
}

void ORGELCombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity&) {
    unitE.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::BeginAttack);
    const std::int32_t group = AttackGroup(unitE, kSuspendAll);
    const float distance = Kits::ActionValueOf(step_, unitE).valueA + unitE.battleFinalStatAtkRange().Value;
    // Read once and used for both waves, so they fly the same way even if the unit's facing
    // changes between the two creations.
    const float speed = WaveSpeed(unitE);
    const float pre = PreAtkDelay(unitE);
    BattleEntity* first = Logic().CreatePenetrationAttackEntity(unitE, group, unitE.position().Value, speed, distance, pre, 2, true);
    MarkNormal(*first, false);
    ProcessHitSearchAI(unitE);
    // The second wave follows 0.13333334 after the first: with a pre-attack delay of 0.2 they
    // leave at 0.2 and about 0.333. It gets just the normal-attack flag, whereas the first goes
    // through MarkNormal.
    BattleEntity* second = Logic().CreatePenetrationAttackEntity(unitE, group, unitE.position().Value, speed, distance,
                                                                 pre + 0.13333334f, 2, true);
    second->isBattleNormalAttack(true);
}

// ---- REDEDED ----

bool ActiveSkillSystem_REDEDED::Fire(BattleEntity&, BattleEntity& owner, const UnitActiveSkill& row) {
    // The aura is an entity of its own, assembled from components. Its timer runs for valueB, the
    // same value handed to the aura component, so the two must change together. It starts at the
    // owner's position and is set to follow the owner.
    BattleEntity* aura = step_.battle->CreateEntity();
    aura->AddBattleActiveSkillAura(owner.id().Value, GameEnums::AuraType::BuffGen, row.valueB, row.valueA, row.strValueA);
    aura->AddBattleOwnerUnitEID(owner.id().Value);
    aura->AddPosition(owner.position().Value);
    aura->AddTimer(row.valueB);
    aura->AddFollowPosition(owner.id().Value);

    // A single-entry effect table of the skin (or of the classic skin) shows the aura; any other
    // number of entries shows nothing, and the aura works all the same.
    const auto* gd = UnitRow(owner);
    // The classic table is used only when the skin has no table. A skin whose own table has two
    // entries does not fall back and shows nothing.
    const auto* table = gd != nullptr ? SkillEffectAsset(step_, gd->viewID) : nullptr;
    if (table == nullptr) table = SkillEffectAsset(step_, "REDEDED_CLASSIC");
    if (table == nullptr || table->effectDatas.size() != 1) return true;
    const Views::Effect::EditableEffectData& entry = table->effectDatas.front();
    std::unique_ptr<Views::Effect::EffectData> data = effects_.Fresh();
    data->pos = owner.position().Value;
    data->faceDir = owner.battleFaceDir().Value;
    data->faceDirType = entry.faceDirType;
    data->prefabID = entry.prefabID;
    data->scale = entry.scale;
    data->lifeTime = entry.lifeTime;
    data->controlData = entry.controlData;
    // Ties the visual to the aura entity instead of the owner.
    data->battleEntity = aura;
    data->Initialize(step_.battleName);
    effects_.Show(*step_.battle, std::move(data), 0.0f);
    return true;
}

// ---- ZURE ----

// A key without an id leaves the list: a shot needs art to fly with.
const std::vector<std::string>& ZureSkillMissiles(const Systems::StepContext& step,
                                                  const GameData::JsonObject::Unit* gd) {
    static constexpr const char* kKeys[] = {"MISSILE_1", "MISSILE_2"};
    static const std::vector<std::string> none;
    if (gd == nullptr) return none;
    return ServedSkinEffects(step, gd->family, gd->viewID, kKeys,
                             [](const Meta::IViewConstantService& c, const std::string& viewID) {
                                 return c.Zure_GetSkillMissilePrefabPath(viewID);
                             });
}

const std::vector<std::string>& ZureSkillMissiles(const Systems::StepContext& step, const BattleEntity& unit) {
    // A unit without the record component is treated like one with a null record.
    return ZureSkillMissiles(step, unit.hasBattleGDUnit() ? unit.battleGDUnit().GDUnit : nullptr);
}

bool ActiveSkillSystem_ZURE::Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) {
    const std::int32_t group = AttackGroup(owner, kSuspendAll);
    // The bounce count is truncated, so a valueB of 2.7 allows two bounces.
    const std::int32_t bounces = Math::TruncToInt(row.valueB);
    BattleEntity* target = TargetInCombat(trigger);
    if (target == nullptr) return true;
    // Two draws of the battle's stream, in this order: the delay, then the missile.
    const float delay = Random().Float(step_.battleName, 0.0f, 0.5f);
    const std::string& projectile = Random().Element(step_.battleName, ZureSkillMissiles(step_, owner));
    BattleEntity* shot = Logic().CreateFollowFireAttackEntity(owner, *target, group, delay, 1, true, projectile);
    if (shot == nullptr) return true;
    AddNoBounceYet(*shot, bounces);
    // The bonus component is added even though its value is 0, so the shot carries it as the other
    // skill hits do.
    shot->AddBattleActiveSkillBonus(0.0f);
    Logic().AddAttackAction(*shot, row.attackActionA);
    return true;
}

void ZURECombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) {
    const std::int32_t group = AttackGroup(unitE, kSuspendAll);
    BattleEntity* shot = Logic().CreateFollowFireAttackEntity(unitE, targetE, group, PreAtkDelay(unitE), 1, true, "");
    // When no shot is created, the attack ends here without a mark, a target search or an
    // animation.
    if (shot == nullptr) return;
    MarkNormal(*shot, true);
    ProcessHitSearchAI(unitE);
    // The normal attack takes its bounce count from the unit's action values, while the skill
    // takes it from the skill row; both start with an empty list of bounced units.
    AddNoBounceYet(*shot, Math::TruncToInt(Kits::ActionValueOf(step_, unitE).valueB));
    unitE.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::BeginAttack);
}

}  // namespace Battle::Kits

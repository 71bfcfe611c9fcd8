/*
 * Creates the battle entities for RIR_UDE's attacks. A normal attack launches two bird missiles,
 * each tagged with the target's id and an index. The delivery system checks the tagged birds on
 * every run; once a bird is level with its target along x it loses the tag, and bird 0 also spawns
 * a harmless letter and a delayed blow from the attacker info it carries. The skill lays up to
 * five penetration strokes over one path: one for show, the rest carrying the row's attack
 * actions.
 */
#include "game/battle/kits/RIR_UDEKit.h"

#include <cmath>

#include "contexts/BattleMatcher.h"
#include "game/battle/HitEffects.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "game/battle/PooledRecords.h"
#include "contexts/BattleComponentsLookup.h"
#include "game/viewdata/ActiveSkillEffectSO.h"
#include "game/viewdata/EditableEffectData.h"
#include "game/viewdata/EffectData.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/KitSupport.h"
#include "game/meta/ViewConstantService.h"
#include "game/battle/kits/SkillPlacementViews.h"

namespace Battle::Kits {

namespace {

const std::string kFamily = "RIR_UDE";

// Shared lookup behind the two public functions, which differ only in the keys and the callback
// they pass. It returns a reference, so a unit without a data row gets the static empty list; a
// local one would dangle on return.
const std::vector<std::string>& TableEffects(const Systems::StepContext& step, const BattleEntity& unit,
                                             std::span<const char* const> keys, SkinListOp op) {
    static const std::vector<std::string> none;
    const auto* gd = UnitRow(unit);
    if (gd == nullptr) return none;
    return ServedSkinEffects(step, kFamily, gd->viewID, keys, op);
}

constexpr const char* kLetterKeys[] = {"BUFF_EFF_1", "BUFF_EFF_2"};
constexpr const char* kDebuffKeys[] = {"DEBUFF_EFF"};

/// A melee attack of the bird's snapshot on the target, resolved after `delay`.
BattleEntity* BirdAttack(BattleContext& battle, LogicService& logic, const BattleEntity& bird, const BattleEntity& target,
                         std::int32_t group, float delay) {
    BattleEntity* a = battle.CreateEntity();
    a->AddBattleAttackGroupEid(group);
    a->AddBattleTimerPreAtkDelay(delay, true);
    a->AddBattleTargetInfo(target.id().Value, target.position().Value);
    a->isBattleMeleeAttack(true);
    a->AddBattleAttackDamageDivider(1);
    // The attacker's side comes from the info the bird has carried since launch, so no owner
    // entity is needed here. The target's position, by contrast, is the one at delivery.
    logic.AddAttackerInfo(*a, bird.battleAttackerInfo());
    return a;
}

}  // namespace

const std::vector<std::string>& RirUdeLetterEffects(const Systems::StepContext& step, const BattleEntity& unit) {
    return TableEffects(step, unit, kLetterKeys, [](const Meta::IViewConstantService& c, const std::string& viewID) {
        return c.Rir_Ude_GetLetterEffIDs(viewID);
    });
}

const std::vector<std::string>& RirUdeDebuffEffects(const Systems::StepContext& step, const BattleEntity& unit) {
    return TableEffects(step, unit, kDebuffKeys, [](const Meta::IViewConstantService& c, const std::string& viewID) {
        return c.Rir_Ude_GetDebuffEffIDs(viewID);
    });
}

// ---- normal attack ----

BattleEntity* RIR_UDECombatStateAttackSystem::CreateBirdMissile(BattleEntity& unitE, Vector2 p, const std::string& effID) {
    BattleEntity* bird = step_.battle->CreateEntity();
    bird->AddBattleTimerPreAtkDelay(PreAtkDelay(unitE), true);
    const Vector2 s = unitE.position().Value;
    const float vx = p.x - s.x;
    const float vy = p.y - s.y;
    const float len = std::sqrt(vx * vx + vy * vy);
    // An aim point exactly on her position gives no direction and would divide by zero; the
    // destination then stays at the aim point.
    if (len > 0.0f) {
        // The destination lies BIRD_REACH from her on the line through the aim point.
        p.x += vx / len * (BIRD_REACH - len);
        // From (0, 0) with the aim at (3, 4), len is 5 and 7 units are missing: x becomes 3 + 0.6
        // * 7 = 7.2 and y becomes 4 + 0.8 * 7 = 9.6, 12 units from her. An aim farther than 12 is
        // pulled back, as the factor turns negative.
        p.y += vy / len * (BIRD_REACH - len);
    }
    // The flying time belongs to the full reach, not to the target's distance: a level shot
    // averages 12 / 2 = 6 units per second however near the target stands.
    bird->AddBattleFixedDestinationMissile(BIRD_FLYING_TIME, p, unitE.id().Value);
    bird->AddBattleAsset(effID, AssetType::Projectile, "");
    bird->AddPosition(s);
    Logic().AddAttackerInfo(*bird, unitE);
    return bird;
}

void RIR_UDECombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) {
    const std::string eff1 = SkinEffectOf(step_, unitE, "N_MISSILE_1");
    const std::string eff2 = SkinEffectOf(step_, unitE, "N_MISSILE_2");
    const Vector2 aim = targetE.position().Value;
    BattleEntity* first = CreateBirdMissile(unitE, aim, eff1);
    first->AddBattleUnitRIR_UDENormalAttackDeliver(BIRD_CHECK_RADIUS, targetE.id().Value, 0);
    ProcessHitSearchAI(unitE);
    // The offset is applied before the line is extended, so it grows with it: for a target 3 units
    // away at her height, this bird's destination ends about 0.6 higher, not 0.15.
    BattleEntity* second = CreateBirdMissile(unitE, Vector2{aim.x, aim.y + SECOND_BIRD_Y}, eff2);
    second->AddBattleUnitRIR_UDENormalAttackDeliver(BIRD_CHECK_RADIUS, targetE.id().Value, 1);
    unitE.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::BeginAttack);
}

// ---- delivery ----

RIR_UDENormalAttackDeliverSystem::RIR_UDENormalAttackDeliverSystem(Systems::StepContext& step)
    : step_(step), group_(&step.battle->GetGroup(BattleMatcher::BattleUnitRIR_UDENormalAttackDeliver())) {}

void RIR_UDENormalAttackDeliverSystem::Execute() {
    if (group_->count() == 0 || step_.ReadyToDeactivate()) return;
    // Works on a copy, because removing the deliver component below takes the bird out of the
    // group while the loop runs.
    for (BattleEntity* bird : group_->GetEntities(buffer_)) {
        if (!bird->isEnabled() || !bird->hasBattleUnitRIR_UDENormalAttackDeliver()) continue;
        const auto& deliver = bird->battleUnitRIR_UDENormalAttackDeliver();
        BattleEntity* target = step_.Entity(deliver.TargetEid);
        // The bird keeps its component here, so it is tested again on the next run and can still
        // deliver if the target is back in combat by then.
        if (target == nullptr || !step_.Logic().IsBtlUnitInCombat(target)) continue;
        const float x = bird->position().Value.x;
        const float tx = target->position().Value.x;
        // Only x counts, so the second bird's height offset has no influence. With the target at x
        // = 5 and a radius of 0.3, a bird delivers from 4.7 to 5.3, both ends included.
        if (tx < x - deliver.CheckRadius || tx > x + deliver.CheckRadius) continue;
        if (deliver.Index == 0) Deliver(*bird, *target);
        // Removal is what makes delivery happen once; otherwise bird 0 would strike on every run
        // spent inside the window. The deliver reference must not be used after this.
        bird->RemoveBattleUnitRIR_UDENormalAttackDeliver();
    }
    buffer_.clear();
}

void RIR_UDENormalAttackDeliverSystem::Deliver(BattleEntity& bird, BattleEntity& target) {
    LogicService& logic = step_.Logic();
    const auto& info = bird.battleAttackerInfo();
    const std::int32_t group = logic.CreateAttackGroupEntity(info.Eid, AttackSuspendFlag::None)->id().Value;
    BattleEntity* owner = step_.Entity(info.Eid);
    static const std::vector<std::string> none;
    // The owner may be gone by the time the bird arrives. The attacks are still made then, only
    // without her skin's effects.
    const std::vector<std::string>& letters = owner != nullptr ? RirUdeLetterEffects(step_, *owner) : none;
    static const std::string noEffect, kNormalHit("NORMAL_HIT_EFF");
    const std::string& hitEffect = owner != nullptr ? SkinEffectOf(step_, *owner, kNormalHit) : noEffect;
    // Letter and blow share one attack group, but only the blow is flagged as the normal and main
    // attack. The letter lands at once, deals no damage and just shows its effects.
    BattleEntity* letter = BirdAttack(*step_.battle, logic, bird, target, group, 0.0f);
    AddUnitHitEffectLists(*letter, letters, letters, UnitHitEffectType::BoundingBox);
    letter->AddBattleNoDamageAttack(true);
    BattleEntity* blow = BirdAttack(*step_.battle, logic, bird, target, group, BLOW_DELAY);
    AddUnitHitEffect(*blow, {hitEffect}, {hitEffect}, UnitHitEffectType::UnitPos);
    blow->isBattleNormalAttack(true);
    blow->isBattleMainAttack(true);
}

// ---- skill ----

namespace {
// A stroke that reaches only the one unit, or every unit but that one; the one-unit list is
// filled in the stroke's pooled record.
void StrokeOnlyFor(BattleEntity& stroke, std::int32_t unit) {
    using Record = Battle::PenetrationAttackOnlyForUnitEidsComponent;
    // The record is pooled and may hold ids from an earlier stroke; assign replaces them, where
    // push_back would let old units through.
    AddFilled<Record>(stroke, BattleComponentsLookup::BattlePenetrationAttackOnlyForUnitEids,
                      [unit](Record& c) { c.List.assign(1, unit); });
}
void StrokeExcept(BattleEntity& stroke, std::int32_t unit) {
    using Record = Battle::PenetrationAttackExcludeUnitEidsComponent;
    AddFilled<Record>(stroke, BattleComponentsLookup::BattlePenetrationAttackExcludeUnitEids,
                      [unit](Record& c) { c.List.assign(1, unit); });
}
}  // namespace

bool ActiveSkillSystem_RIR_UDE::Fire(BattleEntity&, BattleEntity& owner, const UnitActiveSkill& row) {
    const float a = row.valueA;
    // The stroke starts valueA behind her, seen from her facing, and is twice that long, so she
    // stands at its middle. Facing right at x = 2 with valueA 6, it starts at -4 and its length of
    // 12 ends at 8.
    const float side = owner.battleFaceDir().Value == GameEnums::DirX::Right ? -a : a;
    const GameEnums::TeamType team = owner.battleTeam().Value;
    const float speed = team == GameEnums::TeamType::User ? row.valueB : -row.valueB;
    const float length = 2.0f * a;
    Vector2 start = SkillEffectPoint(step_.skillPlacement.get(), step_.battleName, owner);
    start.x = owner.position().Value.x + side;
    const std::int32_t group = AttackGroup(owner, AttackSuspendFlag::None);
    const std::vector<std::string>& letters = RirUdeLetterEffects(step_, owner);
    const std::vector<std::string>& debuffs = RirUdeDebuffEffects(step_, owner);
    auto stroke = [&](float pre) {
        return Logic().CreatePenetrationAttackEntity(owner, group, start, speed, length, pre, 1, true);
    };
    BattleEntity* letter = stroke(0.0f);
    letter->AddBattleNoDamageAttack(true);
    ReplaceUnitHitEffectLists(*letter, letters, letters, UnitHitEffectType::BoundingBox);
    // The brush's art: every present effect group of the skin, from the stroke's start.
    if (const auto* gd = UnitRow(owner)) {
        for (EffectGroupPtr& view : AllSkillEffectGroups(step_, gd->viewID))
            effects_.ShowGroup(*step_.battle, std::move(view), start, owner.battleFaceDir().Value);
    }

    // Every battle unit, whatever its state, in the group's order: the owner's side, then the others.
    allies_.clear();
    // Both lists are members only to keep their capacity. Their pointers go stale between casts,
    // so they must be cleared and refilled before use.
    enemies_.clear();
    for (BattleEntity* u : *_units) {
        if (!u->hasBattleTeam()) continue;
        (u->battleTeam().Value == team ? allies_ : enemies_).push_back(u);
    }
    // The owner is always among her allies; with no unit on any other side there is no enemy to
    // pick, and action D reaches nobody.
    const std::int32_t ally = allies_.empty() ? owner.id().Value : Random().Element(step_.battleName, allies_)->id().Value;
    // A and B split her side around the drawn ally: with units 4, 7 and 9 and 7 drawn, A reaches 7
    // and B reaches 4 and 9. If she is alone she draws herself, and B has nobody left.
    BattleEntity* strokeA = stroke(1.0f);
    Logic().AddAttackAction(*strokeA, row.attackActionA);
    StrokeOnlyFor(*strokeA, ally);
    strokeA->AddBattleNoDamageAttack(false);
    strokeA->AddBattleNonTargetAttackEffectType(GameEnums::EffectTarget::ALLY);
    BattleEntity* strokeB = stroke(1.0f);
    Logic().AddAttackAction(*strokeB, row.attackActionB);
    StrokeExcept(*strokeB, ally);
    strokeB->AddBattleNoDamageAttack(false);
    strokeB->AddBattleNonTargetAttackEffectType(GameEnums::EffectTarget::ALLY);
    // Leaves before the draw, which needs at least one element; C and D are then not created at
    // all.
    if (enemies_.empty()) return true;
    const std::int32_t enemy = Random().Element(step_.battleName, enemies_)->id().Value;
    BattleEntity* strokeC = stroke(1.0f);
    Logic().AddAttackAction(*strokeC, row.attackActionC);
    StrokeOnlyFor(*strokeC, enemy);
    strokeC->AddBattleNoDamageAttack(true);
    ReplaceUnitHitEffectLists(*strokeC, debuffs, debuffs, UnitHitEffectType::BoundingBox);
    BattleEntity* strokeD = stroke(1.0f);
    Logic().AddAttackAction(*strokeD, row.attackActionD);
    StrokeExcept(*strokeD, enemy);
    strokeD->AddBattleNoDamageAttack(true);
    ReplaceUnitHitEffectLists(*strokeD, debuffs, debuffs, UnitHitEffectType::BoundingBox);
    return true;
}

}  // namespace Battle::Kits

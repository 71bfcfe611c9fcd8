/*
 * Builds the casting systems for the golem and small-monster skills, with each factory binding its
 * system to one skill name. WILL_O_WISP_7, MANDRAGORA_7 and BOOK_003 are constant data handed to a
 * shared strike builder, and GOLEM_4_EVOL uses a shared self buff. Three others supply a function
 * that receives the cast's owner, target and skill row, creates attack entities through the logic
 * service, then attaches bonuses, actions or effects to them. GOLEM_10 instead overrides the dash
 * base's Fire and adds its flurry after the base has run.
 */
#include "game/battle/monsters/GolemSmallSkills.h"

#include "game/base/UnitSpineEvent.h"
#include "game/battle/HitEffects.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/viewdata/ViewInfo.h"
#include "game/battle/monsters/CastPatterns.h"

namespace Battle::Monsters {
namespace {

using S = UnitActiveSkill;
using UHT = UnitHitEffectType;

// The action is a pointer to member, so the shape can be a compile-time constant while the value
// itself stays in the skill row. This shape differs from the next two, apart from its name, in
// showing its hit effect at the unit position rather than the bounding box.
constexpr StrikeShape kWisp7{"WILL_O_WISP_7_SKILL", CastGuard::Target, nullptr, &S::attackActionA, UHT::UnitPos, nullptr, 0.0f, true};
constexpr StrikeShape kMandragora7{"MANDRAGORA_7_SKILL", CastGuard::Target, nullptr, &S::attackActionA, UHT::BoundingBox, nullptr, 0.0f, true};
constexpr StrikeShape kBook003{"BOOK_003_SKILL", CastGuard::Target, nullptr, &S::attackActionA, UHT::BoundingBox, nullptr, 0.0f, true};

// One function serves both halves of the cast, and c.second() picks the half. The first splash
// takes its size from valueA, the second from valueC, and both are centred on where the owner
// stands at that moment.
bool Golem3Evol(CastSystem& self, const Cast& c) {
    const std::int32_t group = self.Group(c.owner, AttackSuspendFlag::None);
    const Vector2 at = c.owner.position().Value;
    if (!c.second()) {
        BattleEntity* splash = self.Logic().CreateSplashAttackEntityByPos(c.owner, group, at, c.row.valueA, 0.0f, 1, true);
        // Row percentages become ratios here, so a valueB of 150 is stored as 1.5.
        splash->ReplaceBattleActiveSkillBonus(c.row.valueB / 100.0f);
        self.Logic().AddAttackAction(*splash, c.row.attackActionA);
        return true;
    }
    BattleEntity* splash = self.Logic().CreateSplashAttackEntityByPos(c.owner, group, at, c.row.valueC, 0.0f, 1, true);
    // The second splash has its bonus set to zero explicitly and carries attackActionB, while
    // valueB belongs to the first splash only.
    splash->ReplaceBattleActiveSkillBonus(0.0f);
    const std::string& fx1 = self.SkinEffect(c.owner, "HIT_EFF_1");
    const std::string& fx2 = self.SkinEffect(c.owner, "HIT_EFF_2");
    ReplaceUnitHitEffect(*splash, {fx1, fx2}, {fx1, fx2}, UHT::UnitPos);
    self.Logic().AddAttackAction(*splash, c.row.attackActionB);
    return true;
}

bool JackOLantern4(CastSystem& self, const Cast& c) {
    BattleEntity* missile = self.Logic().CreateCurveFireAttackEntityWithCustomProjectile(
        c.owner, *c.target, self.Group(c.owner, kSuspendAttacker), 0.0f, self.SkinEffect(c.owner, "MISSILE_ID"), 1, true);
    // The creator can return null, so this test must come before the components are attached. The
    // cast still reports true, with nothing thrown.
    if (missile == nullptr) return true;
    self.Logic().AddAttackAction(*missile, c.row.attackActionA);
    missile->ReplaceBattleActiveSkillBonus(c.row.valueA / 100.0f);
    missile->isBattleMainAttack(true);
    return true;
}

bool Dice2(CastSystem& self, const Cast& c) {
    // A plain hit's worth of damage on every enemy around, each cooldown set back to full.
    BattleEntity* splash = self.Logic().CreateSplashAttackEntityByPos(
        c.owner, self.Group(c.owner, AttackSuspendFlag::None), c.owner.position().Value, c.row.valueA, 0.0f, 1, true);
    splash->ReplaceBattleAttackCooltimeReset(100.0f, 100.0f, false);
    return true;
}

}  // namespace

bool ActiveSkillSystem_GOLEM_10::Fire(BattleEntity& trigger, BattleEntity& owner, BattleEntity* target,
                                      const UnitActiveSkill& row) {
    // The base dash runs first and its result is dropped, so this method returns true on both of
    // its paths.
    ActiveSkillSystem_DASH_TYPE::Fire(trigger, owner, target, row);
    // A disabled golem dashes and strikes once, without the flurry.
    if (!IsOwnerValid(&owner)) return true;
    const float start = EventTime(owner, "golem_10_atkEff6_3_start");
    const float end = EventTime(owner, "golem_10_atkEff6_3_end");
    const float s6 = SkillEventTime(owner, 6);
    // The untargetable time runs from skill event 6 to the end event. With s6 at 0.5 and end at
    // 2.2 it lasts 1.7 seconds.
    owner.ReplaceBattleUnitStatusNontargetable(end - s6);
    const std::int32_t group = AttackGroup(owner, AttackSuspendFlag::None);
    // The tests run left to right, so the pointer is read only when the component exists and is
    // not null. Otherwise the sound name is empty.
    const std::string sound = owner.hasBattleUnitSoundInfo() && owner.battleUnitSoundInfo().Value != nullptr
                                  ? owner.battleUnitSoundInfo().Value->GetSoundID(static_cast<std::int32_t>(GameEnums::UnitSpineEvent::SE_SkillMeleeHit))
                                  : std::string();
    for (std::int32_t i = 0; i < ATK_COUNT; ++i) {
        // Delays count from skill event 6 and divide the window into ATK_COUNT equal steps. With
        // s6 0.5, start 1.0 and end 2.2, the step is 0.2 and the hits fall at 0.5, 0.7 and so on
        // to 1.5. The last hit is one step before the end event, so it lands while the owner is
        // still untargetable.
        const float delay = (start - s6) + static_cast<float>(i) * (end - start) / static_cast<float>(ATK_COUNT);
        BattleEntity* hit = Logic().CreateMeleeAttackEntity(owner, *target, group, delay, ATK_COUNT, true);
        hit->ReplaceBattleActiveSkillBonus(row.valueA / 100.0f);
        hit->ReplaceBattleAttackHitSound(sound);
    }
    return true;
}

std::unique_ptr<Ecs::ISystem> Make_GOLEM_10(Systems::StepContext& step, std::string_view) {
    return std::make_unique<ActiveSkillSystem_GOLEM_10>(step);
}

std::unique_ptr<Ecs::ISystem> Make_GOLEM_3_EVOL(Systems::StepContext& step, std::string_view) {
    return MakeCastSystem(step, "GOLEM_3_EVOL_SKILL", CastGuard::Target, &Golem3Evol);
}
std::unique_ptr<Ecs::ISystem> Make_GOLEM_4_EVOL(Systems::StepContext& step, std::string_view) { return MakeSelfBuff(step, "GOLEM_4_EVOL_SKILL"); }
std::unique_ptr<Ecs::ISystem> Make_JACK_O_LANTERN_4(Systems::StepContext& step, std::string_view) {
    return MakeCastSystem(step, "JACK_O_LANTERN_4_SKILL", CastGuard::Both, &JackOLantern4);
}
std::unique_ptr<Ecs::ISystem> Make_DICE_2(Systems::StepContext& step, std::string_view) {
    return MakeCastSystem(step, "DICE_2_SKILL", CastGuard::Target, &Dice2);
}
std::unique_ptr<Ecs::ISystem> Make_WILL_O_WISP_7(Systems::StepContext& step, std::string_view) { return MakeStrike(step, kWisp7); }
std::unique_ptr<Ecs::ISystem> Make_MANDRAGORA_7(Systems::StepContext& step, std::string_view) { return MakeStrike(step, kMandragora7); }
std::unique_ptr<Ecs::ISystem> Make_BOOK_003(Systems::StepContext& step, std::string_view) { return MakeStrike(step, kBook003); }

}  // namespace Battle::Monsters

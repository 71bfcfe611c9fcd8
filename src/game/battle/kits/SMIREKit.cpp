/*
 * Builds SMIRE's normal attack and active skill out of timed splash and areal entities, so nothing
 * is resolved here: the methods create entities with delays and leave the landing to other
 * systems. Both use the same shape, a damaging splash on enemies and an areal effect in the same
 * attack group with the same centre and radius. In the normal attack both share one delay and the
 * second goes to allies; in the skill the second comes at its own later-read event time and goes
 * to enemies. Delays come from animation events, so a change of animation timing moves the hits.
 */
#include "game/battle/kits/SMIREKit.h"

#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/HitEffects.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/KitSupport.h"
#include "game/battle/kits/SmallKits.h"

namespace Battle::Kits {

namespace {
// Serves as the map key in both effect tables and as the fallback for unlisted skins. It must stay
// a key of HIT_EFFECTS, because the lookup below calls at() with it.
constexpr const char* kClassic = "SMIRE_CLASSIC";
}  // namespace

SMIRECombatStateAttackSystem::SMIRECombatStateAttackSystem(Systems::StepContext& step)
    : FamilyAttackStateSystem(step),
      HIT_EFFECTS{{kClassic, {"damage_blossom_001", "damage_blossom_002"}}},
      CRI_HIT_EFFECTS{{kClassic, {"damage_blossom_critical"}}} {}

void SMIRECombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity&) {
    unitE.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::BeginAttack);
    const std::int32_t group = AttackGroup(unitE, kSuspendAttacker);
    const float reach = ActionValueOf(step_, unitE).valueA;
    // The hit covers the span from her x to her reach (her own size included) in front of her.
    const float r = (reach + LogicService::ApplyUnitDistCorrection(unitE.battleUnitPropertyRadius().Value)) * 0.5f;
    // The centre lies one radius ahead on the facing side, so the near edge is at her own x. With
    // a reach of 100 and a corrected size of 20, r is 60: facing Right at x 300 the centre is 360
    // and the span is 300 to 420; facing Left it is 180 to 300.
    const Vector2 at = unitE.position().Value;
    const Vector2 centre{unitE.battleFaceDir().Value == GameEnums::DirX::Right ? at.x + r : at.x - r, at.y};
    const float pre = PreAtkDelay(unitE);
    BattleEntity* hit = Logic().CreateSplashAttackEntityByPos(unitE, group, centre, r, pre, 1, true);
    const auto* gd = UnitRow(unitE);
    // A unit without a row counts as not monster-animated, so it still gets the hit effects and
    // the recovery area.
    const bool monsterAnim = gd != nullptr && gd->IsMonsterTypeAnim();
    if (!monsterAnim) {
        static const std::string none, classic(kClassic);
        static const std::vector<std::string> noEffects;
        const std::string& view = gd != nullptr ? gd->viewID : none;
        const std::string& key = HIT_EFFECTS.count(view) != 0 ? view : classic;
        // The critical list is looked up apart from the normal one, so a skin present only in
        // HIT_EFFECTS gets an empty critical list instead of an exception.
        const auto cri = CRI_HIT_EFFECTS.find(key);
        ReplaceUnitHitEffectLists(*hit, HIT_EFFECTS.at(key), cri != CRI_HIT_EFFECTS.end() ? cri->second : noEffects,
                                  UnitHitEffectType::Front);
    }
    hit->isBattleNormalAttack(true);
    hit->isBattleMainAttack(true);
    ProcessHitSearchAI(unitE);
    if (!monsterAnim) {
        // Same group, centre, radius and delay as the splash, so the allies' part coincides with
        // the blow. Change these values for both or the two drift apart.
        BattleEntity* recovery =
            Logic().CreateArealEffectByPos(unitE, group, centre, GameEnums::EffectTarget::ALLY, r, pre, true);
        recovery->isBattleAttackRecovery(true);
    }
}

bool ActiveSkillSystem_SMIRE::Fire(BattleEntity&, BattleEntity& owner, const UnitActiveSkill& row) {
    // Event times are measured on the animation's own clock, while delays count from this call, so
    // the start is subtracted. With the skill event at 0.5, a "skill_hit" at 0.9 becomes a delay
    // of 0.4.
    const float skillStart = SpineOf(owner).SkillEventTime(1);
    const float tHit = EventTime(owner, Views::SpineInfo::EventT::attack, "skill_hit") - skillStart;
    const float tRec = EventTime(owner, Views::SpineInfo::EventT::attack, "recovery") - skillStart;
    owner.ReplaceBattleUnitStatusNontargetable(tRec);
    const std::int32_t group = AttackGroup(owner, AttackSuspendFlag::None);
    const std::string& hit1 = SkinEffect(owner, "HIT_EFF_1");
    const std::string& hit2 = SkinEffect(owner, "HIT_EFF_2");
    const std::string& cri = SkinEffect(owner, "CRI_EFF");
    const Vector2 at = owner.position().Value;
    BattleEntity* hit = Logic().CreateSplashAttackEntityByPos(owner, group, at, SKILL_RADIUS, tHit, 1, true);
    // The row holds a percentage: a valueA of 150 gives a bonus of 1.5.
    hit->AddBattleActiveSkillBonus(row.valueA / 100.0f);
    ReplaceUnitHitEffect(*hit, {hit1, hit2}, {cri}, UnitHitEffectType::Front);
    // The pulse is centred on the position read at cast time, like the splash, and its delay
    // equals the non-targetable time, so both end on the same moment.
    BattleEntity* pulse =
        Logic().CreateArealEffectByPos(owner, group, at, GameEnums::EffectTarget::ENEMY, SKILL_RADIUS, tRec, true);
    Logic().AddAttackAction(*pulse, row.attackActionA);
    return true;
}

}  // namespace Battle::Kits

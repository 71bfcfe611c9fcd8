/*
 * Connects the animation events of several hero views to their effects and, for SALVADOR and
 * YUSNA, also picks the attack and skill motions. Simple views are plain row tables; the others
 * register handlers that look at the unit's state when the event fires. SALVADOR passes state
 * between calls: the start of an attack or skill stores the target's entity id, and later
 * animation events resolve that id to a view and show effects on it. YUSNA's buff effect is
 * started by one animation command and removed by another or by death. Handlers are added after
 * the base class's own.
 */
#include "game/views/battle/units/OrgelSalvadorUnitViews.h"

#include "contexts/BattleEntity.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/BodyAssetContract.h"
#include "game/viewdata/SkinViewEffectSO.h"
#include "platform/engine/Random.h"

namespace Views::Battle::Units {

using namespace HeroRows;
using GameEnums::UnitAnimCommand;
using E = GameEnums::UnitSpineEvent;

namespace {

// The animator calls here are given std::string names, while the contract's constants are turned
// into one at each use.
std::string P(std::string_view name) { return std::string(name); }

// Shared by the classic skin, the three V2 skins and, through the classic class, the angel skin,
// so a change here reaches all five. One SE_Orgel_SkillFire1 event shows two effects, suffixed _1
// and _2.
constexpr HeroEffectRow kClassicSet[] = {
    {E::SE_Orgel_NormalAtkFire1, Body("SE_Orgel_NormalAtkFire1")},
    {E::SE_Orgel_NormalAtkFire2, Body("SE_Orgel_NormalAtkFire2")},
    {E::SE_SkillBegin, Body("SE_SkillBegin")},
    {E::SE_Orgel_SkillFire1, Body("SE_Orgel_SkillFire1_1"), Body("SE_Orgel_SkillFire1_2")},
    {E::SE_Orgel_SkillFire2, Body("SE_Orgel_SkillFire2")},
};

// No handler of its own for SE_SkillBegin.
constexpr HeroEffectRow kWarSet[] = {
    {E::SE_Orgel_NormalAtkFire1, Mirrored("SE_Orgel_NormalAtkFire1_L", "SE_Orgel_NormalAtkFire1_R")},
    {E::SE_Orgel_NormalAtkFire2, Mirrored("SE_Orgel_NormalAtkFire2_L", "SE_Orgel_NormalAtkFire2_R")},
    {E::SE_Orgel_SkillFire1, Mirrored("SE_Orgel_SkillFire1_1_L", "SE_Orgel_SkillFire1_1_R"), Body("SE_Orgel_SkillFire1_2")},
    {E::SE_Orgel_SkillFire2, Mirrored("SE_Orgel_SkillFire2_L", "SE_Orgel_SkillFire2_R")},
};

// Fixed paths, after the classic set's handlers of the same events.
constexpr HeroEffectRow kAngelAdditions[] = {
    {E::SE_Orgel_NormalAtkFire1, Fixed("Missiles/eff_sound_wave_jazz_1")},
    {E::SE_Orgel_NormalAtkFire2, Fixed("Missiles/eff_sound_wave_jazz_2")},
    {E::SE_SkillBegin, Fixed("Skill/orgel_angel_sound_wave_4")},
    {E::SE_Orgel_SkillFire1, Fixed("Skill/orgel_angel_sound_wave_1"), Fixed("Skill/orgel_angel_sound_wave_3")},
    {E::SE_Orgel_SkillFire2, Fixed("Skill/orgel_angel_sound_wave_2")},
};

}  // namespace

// Defines the table at namespace scope, so it outlives the views built on it, and the constructor
// that passes it on. The commas inside a row's braces do split the macro's arguments, but
// __VA_ARGS__ puts them back together unchanged.
#define ZR_HERO_ROWS(suffix, ...)                                    \
    namespace {                                                      \
    constexpr HeroEffectRow kRows##suffix[] = {__VA_ARGS__};         \
    }                                                                \
    BattleUnitView##suffix::BattleUnitView##suffix() : RowHeroUnitView(kRows##suffix) {}

// In these three tables a key is spelled like its event. They show on the body except ZURE's
// SE_Zizuvadaz_NormalAtkReturn, which is a field effect at the unit's place.
ZR_HERO_ROWS(RIR_UDE, {E::SE_rir_ude_NormalAtkEff1, Body("SE_rir_ude_NormalAtkEff1")}, {E::SE_rir_ude_SkillEff1, Body("SE_rir_ude_SkillEff1")})
ZR_HERO_ROWS(SMIRE_MOB, {E::SE_Smire_NormalAtkEff, Body("SE_Smire_NormalAtkEff")})
ZR_HERO_ROWS(ZURE, {E::SE_zure_NormalAtkEff1, Body("SE_zure_NormalAtkEff1")}, {E::SE_zure_NormalAtkEff2, Body("SE_zure_NormalAtkEff2")},
             {E::SE_NormalAtkThrow, Body("SE_NormalAtkThrow")}, {E::SE_zure_SkillAtkEff1, Body("SE_zure_SkillAtkEff1")},
             {E::SE_zure_SkillAtkEff2, Body("SE_zure_SkillAtkEff2")}, {E::SE_zure_SkillAtkEff3, Body("SE_zure_SkillAtkEff3")},
             {E::SE_zure_SkillAtkEff4, Body("SE_zure_SkillAtkEff4")}, {E::SE_Zizuvadaz_NormalAtkReturn, Field("SE_Zizuvadaz_NormalAtkReturn")})

#undef ZR_HERO_ROWS

// ---- OJ ----

void BattleUnitViewOJ::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    HeroUnitViewBase::SetUnitSpineEventHandlers(handler);
    handler.AddEventHandler(E::SE_OJ_NormalAtkEff1, [this] { ShowSkinBody("SE_OJ_NormalAtkEff1"); });
    handler.AddEventHandler(E::SE_OJ_NormalAtkFire1, [this] { ShowSkinBody("SE_OJ_NormalAtkFire1"); });
    handler.AddEventHandler(E::SE_OJ_SkillEff1, [this] {
        // The flag is read when the event fires, since it depends on the skill in progress.
        // Without an entity the ally variant is used.
        const bool toEnemy = entity_ != nullptr && entity_->isBattleUnitOJUsingSkillToEnemy();
        // The art faces left whatever the unit's facing.
        ShowField(EffectFor(toEnemy ? "SE_OJ_SkillEff1_ENEMY" : "SE_OJ_SkillEff1_ALLY"), GameEnums::DirX::Left);
    });
    // The body effect is the same for both sides; only the sound depends on whether the skill goes
    // to an enemy.
    handler.AddEventHandler(E::SE_OJ_SkillAtkFire1, [this] {
        ShowSkinBody("SE_OJ_SkillAtkFire1");
        const bool toEnemy = entity_ != nullptr && entity_->isBattleUnitOJUsingSkillToEnemy();
        if (services_ != nullptr) services_->PlaySFX(battleName_, toEnemy ? "OJ_SKILL_ENEMY_EXPLOSION" : "OJ_SKILL_ALLY_EXPLOSION");
    });
}

// ---- SMIRE ----

void BattleUnitViewSMIRE::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    HeroUnitViewBase::SetUnitSpineEventHandlers(handler);
    handler.AddEventHandler(E::SE_Smire_NormalAtkEff, [this] {
        // The unit record is fetched at each event. Without a record the _USER variant is chosen.
        const auto* gdUnit = GDUnit();
        const bool monsterAnim = gdUnit != nullptr && gdUnit->IsMonsterTypeAnim();
        ShowField(EffectFor(monsterAnim ? "SE_Smire_NormalAtkEff_MON" : "SE_Smire_NormalAtkEff_USER"));
    });
    handler.AddEventHandler(E::SE_Smire_SkillAtkEff, [this] { ShowField(EffectFor("SE_Smire_SkillAtkEff")); });
}

// ---- ORGEL ----

void BattleUnitViewORGEL::AddClassicSet(UnitSpineEventHandler& handler) { AddRows(handler, kClassicSet); }
// The mirrored rows choose _L or _R when the event fires, so one registration serves both facings.
// In SE_Orgel_SkillFire1 only the first effect is mirrored; the second uses one key for either
// side.
void BattleUnitViewORGEL::AddWarSet(UnitSpineEventHandler& handler) { AddRows(handler, kWarSet); }

void BattleUnitViewORGEL_CLASSIC::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    BattleUnitViewORGEL::SetUnitSpineEventHandlers(handler);
    AddClassicSet(handler);
}

void BattleUnitViewORGEL_WAR::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    BattleUnitViewORGEL::SetUnitSpineEventHandlers(handler);
    AddWarSet(handler);
}

// Goes to ORGEL's own registration and then adds the classic set once. Calling ORGEL_CLASSIC's
// version as well would register the set twice and show its effects double.
#define ZR_DEFINE_ORGEL_CLASSIC_SET_VIEW(suffix)                                             \
    void BattleUnitView##suffix::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) { \
        BattleUnitViewORGEL::SetUnitSpineEventHandlers(handler);                             \
        AddClassicSet(handler);                                                              \
    }
ZR_DEFINE_ORGEL_CLASSIC_SET_VIEW(ORGEL_JAZZ_V2)
ZR_DEFINE_ORGEL_CLASSIC_SET_VIEW(ORGEL_OCEAN_V2)
ZR_DEFINE_ORGEL_CLASSIC_SET_VIEW(ORGEL_WATERPROOF_V2)
#undef ZR_DEFINE_ORGEL_CLASSIC_SET_VIEW

void BattleUnitViewORGEL_ANGEL::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    // The classic class has already added its set, so only the extra rows follow.
    // SE_Orgel_SkillFire1 therefore asks for four body effects in order: two by skin key, then the
    // two fixed paths.
    BattleUnitViewORGEL_CLASSIC::SetUnitSpineEventHandlers(handler);
    AddRows(handler, kAngelAdditions);
}

// ---- SALVADOR ----

void BattleUnitViewSALVADOR::SetEntity(BattleEntity& entity) {
    HeroUnitViewBase::SetEntity(entity);
    // Binding writes to the battle entity as well as reading it: it replaces the unit's pre-skill
    // delay property, so this view takes part in the unit's battle data and is not purely visual.
    entity.ReplaceBattleUnitPropertyPreSkillDelay(SKILL_FIRST_PART_ATK_BEGIN_TIME, 0.0f);
    // SetEntity can run again on the same view. Without clearing, a second binding would leave 12
    // entries per side, the first six belonging to the earlier unit's skin.
    LEFT_SHOT_EFFS.clear();
    RIGHT_SHOT_EFFS.clear();
    Meta::IEngineAssetService* assets = services_ != nullptr ? services_->Assets() : nullptr;
    const auto table = assets != nullptr ? ActiveSkill::SkinViewEffectSO::GetStatic(*assets, "SALVADOR") : nullptr;
    const auto* gdUnit = GDUnit();
    const std::string viewID = gdUnit != nullptr ? gdUnit->viewID : std::string();
    // A missing table and a missing entry both give an empty id, so the loop below can push a
    // result without checks.
    auto idOf = [&](const std::string& key) {
        return table != nullptr ? table->GetEffectIDForSkin(viewID, key).value_or(std::string()) : std::string();
    };
    // Six places each, in the order 1 to 6; a missing variant keeps its place, empty.
    for (int i = 1; i <= kShotVariants; ++i) {
        // For i = 3 the keys end in _L_3 and _R_3. An empty place still counts in the list that
        // PickShotEffect draws from, so a draw can land on it and return an empty id.
        LEFT_SHOT_EFFS.push_back(idOf("SE_Salvador_SkillAtkMove_L_" + std::to_string(i)));
        RIGHT_SHOT_EFFS.push_back(idOf("SE_Salvador_SkillAtkMove_R_" + std::to_string(i)));
    }
}

void BattleUnitViewSALVADOR::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    HeroUnitViewBase::SetUnitSpineEventHandlers(handler);
    handler.AddEventHandler(E::SE_Salvador_NormalAtkEff1, [this] { ShowSkinBody("SE_Salvador_NormalAtkEff1"); });
    // The side comes from SALVADOR's own facing, but the effect goes on the target's body. The
    // target's view is looked up at the event, so if it has gone since the attack began nothing is
    // shown.
    handler.AddEventHandler(E::SE_Salvador_NormalAtkBack, [this] {
        const std::string id =
            EffectFor(FaceDir() == GameEnums::DirX::Right ? "SE_Salvador_NormalAtkBack_R" : "SE_Salvador_NormalAtkBack_L");
        if (BattleUnitView* target = ViewOf(targetEid_)) ShowOnBody(*target, id);
    });
    handler.AddEventHandler(E::SE_SkillTrigger, [this] { ShowMirrored("SE_SkillTrigger_L", "SE_SkillTrigger_R"); });
    handler.AddEventHandler(E::SE_Salvador_SkillAtkMove, [this] { SkillShot(); });
}

// Stands in for the base motion, which is not called, so the state check and the motion speed are
// done here. The target is stored for the later SE_Salvador_NormalAtkBack event; an attack without
// one clears the old id, so the event cannot hit the previous target.
void BattleUnitViewSALVADOR::OnUBABeginAttack(BattleEntity& unitE) {
    ValidateBeginAttackMotionState(unitE);
    if (bodyAnimator_ != nullptr) {
        // The type is set before the trigger so that the transition the trigger starts already
        // sees it.
        bodyAnimator_->SetInteger(P(BodyAssetContract::kAttackType), 3);
        bodyAnimator_->SetTrigger(P(BodyAssetContract::kAttack));
    }
    const auto target = MainNormalAttackTarget(unitE);
    targetEid_ = target ? std::optional<std::int32_t>(target->eid) : std::nullopt;
    ApplyAtkMotionSpeed();
}

void BattleUnitViewSALVADOR::OnUBASkillTriggered(BattleEntity& unitE, bool) {
    // A cosmetic pick of the engine's generator, not the battle's stream.
    const int motion = Engine::Random::General().Range(1, 4);
    // The trigger name is the prefix, "skill_" and the number: a pick of 2 gives the prefix
    // followed by "skill_2". The animator controller must have a trigger for each number that can
    // be drawn.
    if (bodyAnimator_ != nullptr) bodyAnimator_->SetTrigger(P(BodyAssetContract::kSkillTriggerPrefix) + "skill_" + std::to_string(motion));
    const auto target = TriggeredSkillTarget(unitE);
    targetEid_ = target ? std::optional<std::int32_t>(target->eid) : std::nullopt;
    // Restarting at 0 makes a skill's first shot an even one, which PickShotEffect maps to the
    // side the unit faces.
    firstPartAtkEffectCount_ = 0;
    ApplyBaseMotionSpeed();
}

void BattleUnitViewSALVADOR::Reset() {
    HeroUnitViewBase::Reset();
    // A pooled view bound again to another SALVADOR must not aim at the unit its last one targeted.
    targetEid_.reset();
}

// Alternates sides from shot to shot, starting with the facing side. Facing Left, index 0 is even,
// so `left == even` holds and the left list is used; index 1 takes the right list. Facing Right,
// index 0 takes the right list and index 1 the left.
std::string BattleUnitViewSALVADOR::PickShotEffect(GameEnums::DirX faceDir, int index) {
    const bool even = index % 2 == 0;
    const bool left = faceDir == GameEnums::DirX::Left;
    const std::vector<std::string>& list = left == even ? LEFT_SHOT_EFFS : RIGHT_SHOT_EFFS;
    // This draw uses the battle's random service, unlike the motion pick above, so adding,
    // dropping or reordering draws changes what later draws from it return. With no service or an
    // empty list nothing is drawn.
    Meta::IRandomService* random = services_ != nullptr ? services_->BattleRandom() : nullptr;
    if (random == nullptr || list.empty()) return {};
    return random->Element(battleName_, list);
}

void BattleUnitViewSALVADOR::SkillShot() {
    BattleUnitView* target = ViewOf(targetEid_);
    if (target == nullptr) return;  // neither counted nor drawn
    // Takes the current count as the index and then raises it, so the first shot is 0. The count
    // belongs to the skill, not to the target's view.
    const int index = firstPartAtkEffectCount_++;
    // The draw comes first, so it happens with battle effects switched off too.
    const std::string id = PickShotEffect(FaceDir(), index);
    ShowOnBody(*target, id);
}

// ---- YUSNA ----

void BattleUnitViewYUSNA::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    HeroUnitViewBase::SetUnitSpineEventHandlers(handler);
    // Static because AddRows' handlers keep references to the rows after this function returns.
    static constexpr HeroEffectRow kRows[] = {
        {E::SE_Yusna_NormalAtkEff1, Body("SE_Yusna_NormalAtkEff1_1"), Body("SE_Yusna_NormalAtkEff1_2")},
        {E::SE_Yusna_NormalAtkEff2, Body("SE_Yusna_NormalAtkEff2_1"), Body("SE_Yusna_NormalAtkEff2_2")},
        {E::SE_Yusna_SkillAtkEff1, Body("SE_Yusna_SkillAtkEff1")},
        {E::SE_Yusna_SkillAtkEff2, Body("SE_Yusna_SkillAtkEff2")},
        {E::SE_Yusna_SkillAtkEff3, Field("SE_Yusna_SkillAtkEff3")},
        {E::SE_Yusna_SkillAtkEff4, Body("SE_Yusna_SkillAtkEff4")},
    };
    AddRows(handler, kRows);
}

void BattleUnitViewYUSNA::OnUBABeginAttack(BattleEntity& unitE) {
    ValidateBeginAttackMotionState(unitE);
    // A cosmetic choice from the general generator, so it does not touch the battle's random
    // service.
    const int attackType = Engine::Random::General().Range(0, 2);
    if (bodyAnimator_ != nullptr) {
        bodyAnimator_->SetInteger(P(BodyAssetContract::kAttackType), attackType);
        bodyAnimator_->SetTrigger(P(BodyAssetContract::kAttack));
    }
    ApplyAtkMotionSpeed();
}

void BattleUnitViewYUSNA::OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) {
    HeroUnitViewBase::OnBattleEventUnitAnimCommand(entity, value);
    const std::string buff = EffectFor("SKILL_BUFF");
    if (value == UnitAnimCommand::YUSNA_EnhanceBuffStart) {
        // Manual clearing means the effect is meant to last until ClearEffect is called, although
        // a lifetime is passed too.
        AddBodyEffect(buff, buff, BodyEffectClearType::Manual, nullptr, kEffectLifeTime);
    } else if (value == UnitAnimCommand::YUSNA_EnhanceBuffFinish) {
        // Clears by the same id the start used, resolved again from the key; an empty id is
        // skipped.
        if (battleUnitBodyEffect_ != nullptr && !buff.empty()) battleUnitBodyEffect_->ClearEffect(buff);
    }
}

// A unit can die while the buff is up, before a finish command comes, so death removes the effect
// as well.
void BattleUnitViewYUSNA::OnBattleUnitStateDead(BattleEntity& entity) {
    HeroUnitViewBase::OnBattleUnitStateDead(entity);
    const std::string buff = EffectFor("SKILL_BUFF");
    if (battleUnitBodyEffect_ != nullptr && !buff.empty()) battleUnitBodyEffect_->ClearEffect(buff);
}

}  // namespace Views::Battle::Units

/*
 * Runs a hero who summons plants, and the attack states of the plants themselves. Her normal
 * attack draws a plant kind by weight and creates one or two token units. Her skill passes through
 * four classes: ProcessSkillAttack picks a kind by health and writes it on the trigger,
 * ActiveSkillSystem_NKAHO copies it to her with a start timer, TimerNKAHOSkillStartSystem counts
 * that down, and NKAHOSkillStartSystem carries the skill out and removes both components.
 * NKAHOPlant values serve as indices, so the tables by kind must keep the enum's order.
 */
#include "game/battle/kits/NKAHOKit.h"

#include <string>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/combat/UnitCombatStates.h"
#include "game/meta/EntityService.h"
#include "game/viewdata/EditableEffectData.h"
#include "game/viewdata/EffectData.h"
#include "game/battle/kits/KitSupport.h"

namespace Battle::Kits {
namespace {

using GameEnums::DirX;

// Turns a distance along her facing into an offset in x. Facing left flips the sign, so -1.0,
// behind her, becomes +1.0.
float Ahead(const BattleEntity& unit, float distance) {
    return unit.battleFaceDir().Value == DirX::Right ? distance : -distance;
}

}  // namespace

// ---- NKAHO's attack state ----

namespace {

// Indexed by the plant kind, like the offsets below; an entry moved in one table must move in the
// other.
constexpr std::array<const char*, 3> kPlantPrefixes = {"PLANTS_GRAB_", "PLANTS_FIRE_", "PLANTS_SPORE_"};
// The plant's spot ahead of her (a negative distance: behind her).
constexpr std::array<float, 3> kPlantOffsets = {0.5f, -1.0f, 0.75f};

// The plant's lifetime: grab plants valueA, the others valueB of their family; 1 s without a row.
float PlantLifetime(const Systems::StepContext& step, const std::string& plantID, std::int32_t kind) {
    // Two lookups in a chain: the plant's unit row names its family, and the family is the id of
    // its action values. A missing link at either place leads to the default.
    const auto* row = step.gameData != nullptr ? step.gameData->Get<GameData::JsonObject::Unit>(plantID) : nullptr;
    const auto* values = row != nullptr ? step.gameData->Get<GameData::JsonObject::UnitActionValue>(row->family) : nullptr;
    if (values == nullptr) return 1.0f;
    return kind == static_cast<std::int32_t>(NKAHOPlant::Grab) ? values->valueA : values->valueB;
}

}  // namespace

// Summons instead of striking, so the target goes unused. The draws on the battle stream come in a
// fixed order: the kind, one per summon token with a chance above zero, then x and y for each
// plant. Changing that order changes how a battle with the same seed runs.
void NKAHOCombatStateAttackSystem::ProcessNormalAttack(BattleEntity& nkaho, BattleEntity&) {
    AnimCommand(nkaho, GameEnums::UnitAnimCommand::BeginAttack);
    ProcessHitSearchAI(nkaho);
    Meta::IRandomService& random = BattleRandom(step_);
    const auto* values = ActionValues(step_, nkaho);
    const std::array<float, 3> weights = {values != nullptr ? values->valueA : 0.0f, values != nullptr ? values->valueB : 0.0f,
                                          values != nullptr ? values->valueC : 0.0f};
    // The weighted pick: the first kind whose running total exceeds the draw; grab when none does.
    double sum = 0;
    for (float w : weights) sum += static_cast<double>(w);
    // Drawn even when the weights are missing and the sum is 0; no kind then wins and grab stays.
    const float r = random.Float(step_.battleName, 0.0f, static_cast<float>(sum));
    std::int32_t kind = static_cast<std::int32_t>(NKAHOPlant::Grab);
    float running = 0.0f;
    for (std::size_t k = 0; k < weights.size(); ++k) {
        running += weights[k];
        // With weights 50, 30 and 20, a draw of 60 is not below 50 but is below 80, so index 1
        // wins. The strict comparison keeps a kind of weight 0 from winning, even on a draw of 0.
        if (running > r) {
            kind = static_cast<std::int32_t>(k);
            break;
        }
    }
    // Every summon token draws, even once a double summon is decided.
    int count = 1;
    for (BattleEntity* token : ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectOwnerEid(*step_.battle, nkaho.id().Value)) {
        if (!token->hasBattleUnitPassiveEffectNKAHOToken() || !(token->battleUnitPassiveEffectNKAHOToken().SummonPct > 0.0f)) continue;
        // SummonPct is in percent, so 25 is a chance of 0.25. The count is set, not raised:
        // several winning tokens still give two plants.
        if (random.Bool(step_.battleName, token->battleUnitPassiveEffectNKAHOToken().SummonPct / 100.0f)) count = 2;
    }
    if (step_.entityService == nullptr) throw ZRException("The battle " + step_.battleName + " has no battle-entity factory");
    const auto* row = UnitRow(nkaho);
    // The plant's unit id is the prefix of its kind followed by her own row id, so each of her
    // rows needs matching plant rows.
    const std::string plantID = std::string(kPlantPrefixes[static_cast<std::size_t>(kind)]) + (row != nullptr ? row->id : std::string());
    const float lifetime = PlantLifetime(step_, plantID, kind);
    const float offset = Ahead(nkaho, kPlantOffsets[static_cast<std::size_t>(kind)]);
    for (int i = 0; i < count; ++i) {
        const Vector2 at = nkaho.position().Value;
        // Grab plants of a hero at x 10 facing left centre on 9.5, spread by up to
        // SUMMON_BOX_VALUE to either side. Drawing x and y in separate statements fixes which
        // comes first; as arguments of one function call their order would be open.
        const float x = at.x + offset + random.Float(step_.battleName, -SUMMON_BOX_VALUE, SUMMON_BOX_VALUE);
        const float y = at.y + random.Float(step_.battleName, -SUMMON_BOX_VALUE, SUMMON_BOX_VALUE);
        BattleEntity* plant =
            step_.entityService->CreateTokenUnit(*step_.battle, plantID, Vector2{x, y}, nkaho.battleTeam().Value, nkaho.id().Value);
        plant->ReplaceBattleTimerUnitForceKillDelay(lifetime);
    }
}

// Only chooses and announces the skill; its effects come later, from NKAHOSkillStartSystem. A
// missing skill row throws before anything is created.
void NKAHOCombatStateAttackSystem::ProcessSkillAttack(BattleEntity& nkaho, BattleEntity& targetE) {
    const std::string id = nkaho.hasBattleActiveSkillCurrentID() ? nkaho.battleActiveSkillCurrentID().Value : std::string();
    const auto* row = step_.gameData != nullptr ? step_.gameData->Get<GameData::JsonObject::UnitActiveSkill>(id) : nullptr;
    if (row == nullptr) throw ZRException("No skill row \"" + id + "\" for NKAHO's plant skill");
    // Her health in percent; taken times 100 first so that a health exactly at a threshold
    // (30 % of 1000) compares equal to it.
    const double h = static_cast<double>(nkaho.battleCurHP().Value) * 100.0 / static_cast<double>(nkaho.battleFinalStatHP().Value);
    NKAHOPlant plant = NKAHOPlant::Spore;
    // The lower threshold is tested first. With valueF 30 and valueE 60, a health of 25 gives
    // Fire, 45 Grab and 80 Spore. Grab needs valueF below valueE, or the first test would take all
    // its cases.
    if (h <= static_cast<double>(row->valueF)) {
        plant = NKAHOPlant::Fire;
    } else if (h <= static_cast<double>(row->valueE)) {
        plant = NKAHOPlant::Grab;
    }
    BattleEntity* trigger = Logic().CreateActiveSkillTriggeredEntity(nkaho, targetE, false);
    // The kind is settled here, so health lost or regained before the skill starts does not change
    // it.
    trigger->ReplaceBattleUnitNKAHOSkillIndex(static_cast<std::int32_t>(plant));
    static constexpr std::array<GameEnums::UnitAnimCommand, 3> kCommands = {GameEnums::UnitAnimCommand::NKAHO_SkillGrab,
                                                                         GameEnums::UnitAnimCommand::NKAHO_SkillFire,
                                                                         GameEnums::UnitAnimCommand::NKAHO_SkillSpore};
    AnimCommand(nkaho, kCommands[static_cast<std::size_t>(plant)]);
    ReturnToNormalTargetAI(nkaho);
}

// ---- the plants' attack states ----

NKAHOPlantStateAttackSystemBase::NKAHOPlantStateAttackSystemBase(Systems::StepContext& step)
    : UnitCombatStateAttackSystemBase(step),
      plants_(&step.battle->GetGroup(Ecs::Matcher::AnyOf({&BattleMatcher::BattleUnitFamilyNKAHOPlantGrab(),
                                                           &BattleMatcher::BattleUnitFamilyNKAHOPlantFire(),
                                                           &BattleMatcher::BattleUnitFamilyNKAHOPlantSpore()}))) {}

// One plant's turn in its attack state. The order of the checks matters: being disabled goes
// before fear and charm, and these before the attack delay, so they end the state even while the
// plant waits for its next strike.
void NKAHOPlantStateAttackSystemBase::Process(BattleEntity& plant) {
    LogicService& logic = Logic();
    if (!logic.IsBtlUnitInCombat(&plant)) return;
    if (logic.IsBtlUnitDisabled(plant)) {
        Combat::UnitCombatStateHelper::Transit(plant, CUR_STATE, GameEnums::UnitCombatState::Disabled);
        return;
    }
    if (LeavesOnFear() && (logic.IsBtlUnitCCFear(plant) || logic.IsBtlUnitCCCharm(plant))) {
        TransitToBattleMoveState(plant);
        return;
    }
    // A waiting plant returns before its target is looked at, so it gives up a lost or distant
    // target only when the delay is over.
    if (plant.battleTimerUnitAtkDelay().Value > 0.0f) return;
    if (!plant.isBattleUnitAggroLocked() || !logic.IsTargetInRange(plant, plant.battleUnitAggroEid().Value)) {
        TransitToBattleMoveState(plant);
        return;
    }
    BattleEntity* target = step_.Entity(plant.battleUnitAggroEid().Value);
    // At this point the delay is zero or below. Adding the overshoot to the next delay keeps the
    // attack rate independent of the step length: -0.02 left and an atkDelay_s of 1.0 give 0.98.
    // It is read before the attack, so a change made there does not enter the sum.
    const float remaining = plant.battleTimerUnitAtkDelay().Value;
    ProcessNormalAttack(plant, *target);
    plant.ReplaceBattleTimerUnitAtkDelay(remaining + plant.battleGDUnit().GDUnit->atkDelay_s);
    ProcessTimeSearchAI(plant);
}

void NKAHOPlantGrabStateAttackSystem::Execute() {
    // The group holds the plants of all three kinds, so this skips the work only when there is no
    // plant at all; the predicate below then picks the grab plants.
    if (plants_->count() == 0) return;
    ProcessUnits([](const BattleEntity& e) { return e.isBattleUnitFamilyNKAHOPlantGrab(); });
}

void NKAHOPlantGrabStateAttackSystem::ProcessNormalAttack(BattleEntity& plant, BattleEntity& targetE) {
    AnimCommand(plant, GameEnums::UnitAnimCommand::BeginAttack);
    const std::int32_t group = AttackGroup(plant, kSuspendAll);
    BattleEntity* hit = Logic().CreateMeleeAttackEntity(plant, targetE, group, PreAtkDelay(plant), 1, true);
    hit->ReplaceBattleAttackCustomCCEffect("plants_bind_eff_1");
    MarkNormal(*hit, true);
    ProcessHitSearchAI(plant);
}

void NKAHOPlantFireStateAttackSystem::Execute() {
    if (plants_->count() == 0) return;
    ProcessUnits([](const BattleEntity& e) { return e.isBattleUnitFamilyNKAHOPlantFire(); });
}

void NKAHOPlantFireStateAttackSystem::ProcessNormalAttack(BattleEntity& plant, BattleEntity& targetE) {
    AnimCommand(plant, GameEnums::UnitAnimCommand::BeginAttack);
    const std::int32_t group = AttackGroup(plant, AttackSuspendFlag::None);
    BattleEntity* shot = Logic().CreateCurveFireAttackEntityWithCustomProjectile(
        plant, targetE, group, PreAtkDelay(plant), "Effects/Missiles/eff_dark_shot_2", 1, true);
    MarkNormal(*shot, true);
    // The shot is marked as one without damage; what it brings is the effect set appended next.
    shot->ReplaceBattleNoDamageAttack(true);
    Logic().AppendActiveEffects(*shot, plant, "NKAHO_PLANT_FIRE_DEBUFF", 0.0f);
    ProcessHitSearchAI(plant);
}

void NKAHOPlantSporeStateAttackSystem::Execute() {
    if (plants_->count() == 0) return;
    ProcessUnits([](const BattleEntity& e) { return e.isBattleUnitFamilyNKAHOPlantSpore(); });
}

// Makes no attack entity: the effect set goes straight to the enemies near the plant, and the
// target that led to the attack gets no special treatment.
void NKAHOPlantSporeStateAttackSystem::ProcessNormalAttack(BattleEntity& plant, BattleEntity&) {
    AnimCommand(plant, GameEnums::UnitAnimCommand::BeginAttack);
    ProcessHitSearchAI(plant);
    const auto* values = ActionValues(step_, plant);
    const float reach = values != nullptr ? values->valueA : 0.5f;
    const float px = plant.position().Value.x;
    const auto* row = UnitRow(plant);
    // The effect set is named after the plant's own row id with "A_" in front, so each plant row
    // has its own set.
    const std::string setID = "A_" + (row != nullptr ? row->id : std::string());
    for (BattleEntity* e : units_->GetEntities()) {
        // Of the enemies, only those in their attack state are affected; one walking past is not.
        if (e->battleTeam().Value == plant.battleTeam().Value || !e->isBattleUnitCombatStateAttack()) continue;
        const float x = e->position().Value.x;
        const float r = e->battleUnitPropertyRadius().Value;
        // Tests whether two spans on the x axis overlap; y does not count, and touching edges do.
        // For a plant at 10 with reach 0.5, an enemy at 11 with radius 0.6 begins at 10.4, within
        // 10.5, and is hit.
        if (x - r > px + reach || x + r < px - reach) continue;
        Logic().ActivateActiveSkillBuffs(setID, plant, *e, -1, 0.0f);
    }
}

// ---- skill timing ----

ActiveSkillSystem_NKAHO::ActiveSkillSystem_NKAHO(Systems::StepContext& step) : HeroKit(step, "NKAHO_SKILL") {}

// Only sets the time at which the skill takes effect; the trigger gives the plant kind and the row
// is not needed.
bool ActiveSkillSystem_NKAHO::Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill&) {
    BattleEntity* nkaho = &owner;
    const std::int32_t index = trigger.hasBattleUnitNKAHOSkillIndex() ? trigger.battleUnitNKAHOSkillIndex().Value : -1;
    // An index that is missing or has no motion sets no timer, so no plant skill follows, yet the
    // skill counts as fired.
    if (index < 0 || index >= static_cast<std::int32_t>(NKAHO_MOTION_NAMES.size())) return true;
    const float event = EventTime(*nkaho, Views::SpineInfo::EventT::attack,
                                        NKAHO_MOTION_NAMES[static_cast<std::size_t>(index)]);
    const float preSkill = nkaho->hasBattleUnitPropertyPreSkillDelay() ? nkaho->battleUnitPropertyPreSkillDelay().Value : 0.0f;
    // The wait is the attack event's time in the chosen motion less the pre-skill delay: 1.2 and
    // 0.5 leave 0.7. A result of zero or below is valid and passes the start system's filter
    // without a countdown.
    nkaho->ReplaceBattleUnitNKAHOTimerSkillStart(event - preSkill);
    nkaho->ReplaceBattleUnitNKAHOSkillIndex(index);
    return true;
}

// ---- start timer ----

TimerNKAHOSkillStartSystem::TimerNKAHOSkillStartSystem(Systems::StepContext& step)
    : step_(step), group_(&step.battle->GetGroup(BattleMatcher::BattleUnitNKAHOTimerSkillStart())) {}

void TimerNKAHOSkillStartSystem::Execute() {
    if (group_->count() == 0 || step_.ReadyToDeactivate()) return;
    const float delta = step_.Delta();
    for (BattleEntity* e : group_->GetEntities(buffer_)) {
        const float value = e->battleUnitNKAHOTimerSkillStart().Value;
        // The replacement that brings the value to zero or below is the last one, and it wakes
        // NKAHOSkillStartSystem: 0.03 less a step of 0.05 gives -0.02.
        if (value > 0.0f) e->ReplaceBattleUnitNKAHOTimerSkillStart(value - delta);
    }
}

// ---- skill start ----

NKAHOSkillStartSystem::NKAHOSkillStartSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleUnitNKAHOTimerSkillStart())),
      step_(step) {}

bool NKAHOSkillStartSystem::Filter(BattleEntity* e) {
    // The unit or its timer may be gone since the change was gathered, so both are checked before
    // the value is read.
    return e->isEnabled() && e->hasBattleUnitNKAHOTimerSkillStart() && e->battleUnitNKAHOTimerSkillStart().Value <= 0.0f;
}

void NKAHOSkillStartSystem::ExecuteEntities(std::vector<BattleEntity*>& units) {
    for (BattleEntity* nkaho : units) {
        const std::string id = nkaho->hasBattleActiveSkillCurrentID() ? nkaho->battleActiveSkillCurrentID().Value : std::string();
        const auto* row = step_.gameData != nullptr ? step_.gameData->Get<GameData::JsonObject::UnitActiveSkill>(id) : nullptr;
        if (row == nullptr) throw ZRException("No skill row \"" + id + "\" for NKAHO's plant skill");
        const std::int32_t index = nkaho->hasBattleUnitNKAHOSkillIndex() ? nkaho->battleUnitNKAHOSkillIndex().Value : -1;
        switch (index) {
            case static_cast<std::int32_t>(NKAHOPlant::Grab): Grab(*nkaho, *row); break;
            case static_cast<std::int32_t>(NKAHOPlant::Fire): Fire(*nkaho, *row); break;
            case static_cast<std::int32_t>(NKAHOPlant::Spore): Spore(*nkaho, *row); break;
            // An unknown index has no effect, but the components are still removed below.
            default: break;
        }
        // Removing both components ends this use of the skill; the next one starts with a fresh
        // index and timer from ActiveSkillSystem_NKAHO.
        if (nkaho->hasBattleUnitNKAHOSkillIndex()) nkaho->RemoveBattleUnitNKAHOSkillIndex();
        if (nkaho->hasBattleUnitNKAHOTimerSkillStart()) nkaho->RemoveBattleUnitNKAHOTimerSkillStart();
    }
}

void NKAHOSkillStartSystem::Grab(BattleEntity& nkaho, const GameData::JsonObject::UnitActiveSkill& row) {
    LogicService& logic = step_.Logic();
    // The splash is centred on her own position and made without an attack group of its own, with
    // -1 in its place.
    BattleEntity* splash = logic.CreateSplashAttackEntityByPos(nkaho, -1, nkaho.position().Value, GRAB_RADIUS, GRAB_PRE_DELAY, 1, true);
    splash->ReplaceBattleActiveSkillBonus(row.valueB / 100.0f);
    if (!row.attackActionA.empty()) logic.AddAttackAction(*splash, row.attackActionA);
    splash->ReplaceBattleAttackCustomCCEffect("plants_bind_eff_1");
    // The bind's art: the skin's first effect group, five ahead of her.
    const auto* gd = UnitRow(nkaho);
    // From here on there is only art. The attack already stands, so a missing unit row or effect
    // group does not change the battle's outcome.
    if (gd == nullptr) return;
    if (EffectGroupPtr view = SkillEffectGroup(step_, gd->viewID, 0)) {
        const Vector2 at = nkaho.position().Value;
        const Vector2 point = GroupPoint(step_, *view, Vector2{at.x + Ahead(nkaho, 5.0f), at.y});
        effects_.ShowGroup(*step_.battle, std::move(view), point, nkaho.battleFaceDir().Value);
    }
}

void NKAHOSkillStartSystem::Fire(BattleEntity& nkaho, const GameData::JsonObject::UnitActiveSkill& row) {
    LogicService& logic = step_.Logic();
    const std::vector<BattleEntity*>& candidates = logic.GetTargetCandidateUnitsForOppTeam(nkaho.battleTeam().Value, candidates_);
    // Leaves before the attack group and the first draw, so a volley without targets uses nothing
    // of the random stream.
    if (candidates.empty()) return;
    Meta::IRandomService& random = BattleRandom(step_);
    static const std::vector<std::string> effects(FIRE_EFFS.begin(), FIRE_EFFS.end());
    const std::int32_t group = logic.CreateAttackGroupEntity(nkaho.id().Value, AttackSuspendFlag::None)->id().Value;
    // This one row draws a single target for the whole volley; the others draw a new one per
    // missile, before its projectile. The number of draws therefore depends on the row.
    BattleEntity* fixed = row.id == "A_NKAHO_MASTER_END" ? random.Element(step_.battleName, candidates) : nullptr;
    // valueD is a float count: 3 gives three missiles, 2.5 also three, and 0 none.
    for (std::int32_t i = 0; static_cast<float>(i) < row.valueD; ++i) {
        BattleEntity* target = fixed != nullptr ? fixed : random.Element(step_.battleName, candidates);
        const std::string& projectile = random.Element(step_.battleName, effects);
        // The missiles leave one after another: the first without delay, the third after twice
        // FIRE_VOLLEY_SPACING.
        BattleEntity* missile = logic.CreateCurveFireAttackEntityWithCustomProjectile(
            nkaho, *target, group, static_cast<float>(i) * FIRE_VOLLEY_SPACING, projectile, 1, true);
        if (!row.attackActionB.empty()) logic.AddAttackAction(*missile, row.attackActionB);
        missile->ReplaceBattleActiveSkillBonus(row.valueC / 100.0f);
        // Only the first missile carries the effect set, so a volley brings it once however many
        // missiles it has. The set's id is the row id followed by "_FIRE".
        if (i == 0) logic.AppendActiveEffects(*missile, nkaho, fireSet_.assign(row.id).append("_FIRE"), 0.0f);
    }
}

void NKAHOSkillStartSystem::Spore(BattleEntity& nkaho, const GameData::JsonObject::UnitActiveSkill& row) {
    LogicService& logic = step_.Logic();
    const std::int32_t group = logic.CreateAttackGroupEntity(nkaho.id().Value, AttackSuspendFlag::None)->id().Value;
    const Vector2 at = nkaho.position().Value;
    // valueA enters twice, as the distance ahead of her and again after the target side, so a
    // change in the data affects both.
    BattleEntity* area = logic.CreateArealEffectByPos(nkaho, group, Vector2{at.x + Ahead(nkaho, row.valueA), at.y},
                                                      GameEnums::EffectTarget::ENEMY, row.valueA, 0.0f, true);
    if (!row.attackActionC.empty()) logic.AddAttackAction(*area, row.attackActionC);
    // The art is set apart from the area: it stands five ahead of her whatever valueA is, and its
    // facing is fixed.
    std::unique_ptr<Views::Effect::EffectData> data = effects_.Fresh();
    data->prefabID = "Skill/nkaho_classic_spore_shot_1";
    data->pos = Vector2{at.x + Ahead(nkaho, 5.0f), at.y};
    data->faceDir = DirX::Left;
    data->lifeTime = 5.0f;
    // Comes after the fields are filled and before Show, which takes the data over.
    data->Initialize(step_.battleName);
    effects_.Show(*step_.battle, std::move(data), 0.0f);
}

}  // namespace Battle::Kits

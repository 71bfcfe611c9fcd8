/*
 * Applies a triggered team synergy to the units it selects: one shared pass walks the battle's
 * units for each trigger, and a small override per skill acts on one unit at a time. Some effects
 * go straight through the LogicService, others are left as request entities holding the unit's id
 * for a later consumer. The chance skills draw from the battle's random stream, so the order in
 * which units are walked decides which unit gets which roll. The factory at the end builds the
 * systems on one shared trigger dispatch.
 */
#include "game/battle/monsters/SynergySkills.h"

#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/base/text/ZRInteger.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle::Monsters {

// The base pass comes first, and the skill record is looked at after it. Without a record nothing
// is applied, which is why the overrides below can dereference _gdSkill without asking.
void SynergySkill::ExecuteEntities(std::vector<BattleEntity*>& triggers) {
    GlobalSkillSystemBase::ExecuteEntities(triggers);
    if (_gdSkill == nullptr) return;
    LogicService& logic = step_.Logic();
    const std::string region = Region();
    std::vector<BattleEntity*> units;
    for (BattleEntity* trigger : triggers) {
        const GameEnums::TeamType team = trigger->battleGlobalSkillTriggered().Team;
        // The units are copied into a buffer afresh for each trigger, because Apply may create
        // entities or change components while the loop runs.
        _units->GetEntities(units);
        for (BattleEntity* unit : units) {
            if (!unit->isEnabled() || !unit->hasBattleTeam() || !logic.IsBtlUnitInCombat(unit)) continue;
            if (region.empty()) {
                if (unit->battleTeam().Value == team) continue;
            } else {
                // A unit without a game-data row has no region and is passed over. For a User
                // trigger of the BAZ skill, a User unit whose row says BAZ is kept and an Enemy
                // unit of that region is not.
                const auto* gd = unit->hasBattleGDUnit() ? unit->battleGDUnit().GDUnit : nullptr;
                if (unit->battleTeam().Value != team || gd == nullptr || gd->region_s() != region) continue;
            }
            Apply(*unit, team);
        }
        units.clear();
    }
}

namespace {

// The percentage is turned into a factor in float and then widened: with 2000 final hit points, 5
// gives a factor of 0.05 and so about 100.
std::int64_t ShareOfMaxHP(const BattleEntity& unit, float pct) {
    return Utilities::ZRInteger::FloatMulti(unit.battleFinalStatHP().Value, static_cast<double>(pct / 100.0f));
}

}  // namespace

void GlobalSkillSystem_GS_BAZ_SYNERGY_4::Apply(BattleEntity& unit, GameEnums::TeamType) {
    step_.Logic().HealUnit("", unit, ShareOfMaxHP(unit, _gdSkill->valueA), "heal_1");
}

void GlobalSkillSystem_GS_DEL_SYNERGY_4::Apply(BattleEntity& unit, GameEnums::TeamType) {
    // The cooldown-reset consumer spares bosses and elites.
    BattleEntity* request = step_.battle->CreateEntity();
    // The reset is a request on an entity of its own, naming the unit by id with a timer of 0, not
    // a direct change to the unit.
    request->AddBattleUnitCooltimeReset(unit.id().Value, 0.0f, false, true);
    request->AddTimer(0.0f);
}

void GlobalSkillSystem_GS_GOLDEN_SYNERGY_4::Apply(BattleEntity& unit, GameEnums::TeamType) {
    LogicService& logic = step_.Logic();
    // The damage is a share of the target's own maximum, so it weighs the same on weak and strong
    // units. The team passed is a fixed User, not the trigger's.
    logic.CreateBattleProxyDamage(ShareOfMaxHP(unit, _gdSkill->valueA), 0, "GS_GOLDEN_SYNERGY_4", GameEnums::TeamType::User,
                                  unit.id().Value, false, -1, false);
    unit.ReplaceBattleEventGlow(Event::GlowColor::Default, false);
    // The shield is asked about at the moment the damage is requested, and that answer picks the
    // hit picture.
    unit.ReplaceBattleEventUnitHitEffect(false, true, UnitHitEffectType::BoundingBox,
                                         logic.HasShield(unit) ? "shield_damage_blue_001" : "damage_001");
}

void GlobalSkillSystem_GS_PORT_SYNERGY_4::Apply(BattleEntity& unit, GameEnums::TeamType) {
    LogicService& logic = step_.Logic();
    // valueB is a percentage lowered by the unit's own resistance: 30 less 12 rolls at 0.18, while
    // 30 less 50 is held at 0. The roll is called at 0 too, so resistances do not change the
    // number of calls.
    const float chance = Math::Max(0.0f, _gdSkill->valueB - logic.GetStunDecreasePct(unit.id().Value));
    if (!step_.random->Bool(step_.battleName, chance / 100.0f)) return;
    logic.GenerateCCProxy(GameEnums::CCType::STUN, 100.0f, _gdSkill->valueA, unit, -1, std::nullopt);
}

void GlobalSkillSystem_GS_ROYAL_SYNERGY_4::Apply(BattleEntity& unit, GameEnums::TeamType team) {
    // No unit on the field casts this, so the attacker record is filled by hand with the trigger's
    // team and one fixed unit row. Without game data that row stays null.
    AttackerInfoComponent caster{};
    caster.Team = team;
    caster.GDUnit = step_.gameData != nullptr ? step_.gameData->Get<GameData::JsonObject::Unit>("REDEDED_CLASSIC") : nullptr;
    step_.Logic().ActivateActiveSkillBuffs("GS_ROYAL_SYNERGY_4", caster, unit, -1, 0.0f);
}

void GlobalSkillSystem_GS_UNDERDOG_SYNERGY_4::Apply(BattleEntity& unit, GameEnums::TeamType) {
    // The chance starts from a full 100 and not from the skill record: a decrease of 30 rolls at
    // 0.7, and one of 100 or more at 0.
    const float chance = Math::Max(0.0f, 100.0f - step_.Logic().GetPushDecreasePct(unit.id().Value));
    if (!step_.random->Bool(step_.battleName, chance / 100.0f)) return;
    BattleEntity* push = step_.battle->CreateEntity();
    // The last two values multiply back to valueA: a valueA of 2 gives 0.1 and 20. Whoever changes
    // one 0.1 must change the other with it.
    push->AddBattleProxyPush(unit.id().Value, 0.1f, _gdSkill->valueA / 0.1f);
}

std::vector<std::unique_ptr<Ecs::ISystem>> MakeSynergySystems(
    Systems::StepContext& step, const std::shared_ptr<Systems::GlobalSkillTriggerDispatch>& dispatch) {
    std::vector<std::unique_ptr<Ecs::ISystem>> out;
    // The order of these lines is the order of the returned systems. PORT and UNDERDOG draw from
    // the same stream, so swapping them would hand their rolls to other units.
    out.push_back(std::make_unique<GlobalSkillSystem_GS_BAZ_SYNERGY_4>(step, dispatch));
    out.push_back(std::make_unique<GlobalSkillSystem_GS_DEL_SYNERGY_4>(step, dispatch));
    out.push_back(std::make_unique<GlobalSkillSystem_GS_GOLDEN_SYNERGY_4>(step, dispatch));
    out.push_back(std::make_unique<GlobalSkillSystem_GS_PORT_SYNERGY_4>(step, dispatch));
    out.push_back(std::make_unique<GlobalSkillSystem_GS_ROYAL_SYNERGY_4>(step, dispatch));
    out.push_back(std::make_unique<GlobalSkillSystem_GS_UNDERDOG_SYNERGY_4>(step, dispatch));
    return out;
}

}  // namespace Battle::Monsters

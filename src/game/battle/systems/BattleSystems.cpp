/*
 * Builds the ordered system list of one battle from its name and drives it step by step. The
 * constructor puts the step environment on the heap and fills the tree once; activation then
 * switches the collectors on and runs the initialise systems, and a step runs the execute and
 * cleanup passes behind a guard that holds the stopped flag. The systems talk through entities of
 * the shared battle context: an early system leaves a request entity, a later one consumes it, and
 * the cleanup system destroys it at the end. The battle mode, looked up from the name, decides
 * which spawn, limit and deck systems go in.
 */
#include "game/battle/systems/BattleSystems.h"

#include <exception>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "contexts/BattleEventSystems.h"
#include "contexts/BattleMatcher.h"
#include "game/base/BattleModes.h"
#include "game/battle/EntityManageService.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "game/battle/deck/BenchSystems.h"
#include "game/battle/deck/DeckSystems.h"
#include "game/battle/deck/UnitDropSystem.h"
#include "game/battle/kits/AnchorViews.h"
#include "game/battle/kits/CARTERKit.h"
#include "game/battle/kits/D9Kit.h"
#include "game/battle/kits/DOVIKit.h"
#include "game/battle/kits/HILLKit.h"
#include "game/battle/kits/KING_LANGKit.h"
#include "game/battle/kits/NKAHOKit.h"
#include "game/battle/kits/RIR_UDEKit.h"
#include "game/battle/monsters/BossSkullSlime.h"
#include "game/battle/monsters/MonsterBases.h"
#include "game/battle/spawn/SpawnerSystems.h"
#include "game/battle/systems/ActiveSkillSystems.h"
#include "game/battle/systems/AttackSystems.h"
#include "game/battle/systems/CrowdControlSystems.h"
#include "game/battle/systems/GlobalSkillSystems.h"
#include "game/battle/systems/HealthSystems.h"
#include "game/battle/systems/TriggerSystems.h"
#include "game/battle/step/MissileViews.h"
#include "game/battle/step/GuardedStep.h"
#include "game/battle/step/PendingSystem.h"
#include "game/battle/systems/StatSystems.h"
#include "game/battle/systems/Timers.h"
#include "game/battle/units/FieldSystems.h"
#include "game/battle/units/UnitStateSystems.h"
#include "game/contexts/root/EntityObjectLookup.h"

namespace Battle::Systems {

using GameConsts::BattleMode;

namespace {

/// Wipes the battle when its mode asks for deactivation, within the same step.
class BattleDeactivateSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit BattleDeactivateSystem(StepContext& step)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::ReadyToDeactivate())),
          step_(step) {}

protected:
    // Looks at the flag again at execution time, because a collected entity may have been
    // destroyed or had its flag lowered since it was collected.
    bool Filter(BattleEntity* e) override { return e->isEnabled() && e->isReadyToDeactivate(); }
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override {
        // One wipe covers the whole context, so the batch is answered once through its first
        // entity. The flag goes down before the wipe, while the entity pointer can still be used;
        // after the reset it must not be touched.
        entities.front()->isReadyToDeactivate(false);
        wipe_.ResetBattle();
    }

private:
    StepContext& step_;
    // Initialised from step_, so it has to stay declared below it: members are built in
    // declaration order.
    EntityManageService wipe_{*step_.battle};
};

/// Destroys the step's request entities, then every entity flagged destroyed.
class BattleCleanupSystem final : public Ecs::ICleanupSystem {
public:
    // The groups are looked up once here and kept for the life of the system. The list order is
    // the order of destruction: request entities first, entities flagged destroyed last.
    explicit BattleCleanupSystem(BattleContext& battle) {
        for (const Ecs::Matcher* m :
             {&BattleMatcher::BattleProxyDamage(), &BattleMatcher::BattleProxyDrop(), &BattleMatcher::BattleProxyHeal(),
              &BattleMatcher::BattleProxyPush(), &BattleMatcher::BattleProxyDispel(),
              &BattleMatcher::BattleProxyRecovery(), &BattleMatcher::BattleProxyCC(),
              &BattleMatcher::BattleProxyAddHealBonusPct(), &BattleMatcher::BattleDestroyed()}) {
            groups_.push_back({&battle.GetGroup(*m), {}});
        }
    }
    void Cleanup() override {
        for (auto& [group, copy] : groups_) {
            // Works on a copy, since destroying an entity takes it out of its groups and would
            // change the collection being walked.
            group->GetEntities(copy);
            for (BattleEntity* e : copy) {
                // Skips an entity that has stopped being enabled since the copy was taken, so that
                // none is destroyed twice.
                if (e->isEnabled()) e->Destroy();
            }
            // Drops the stale pointers but keeps the vector's capacity, so later steps can fill
            // the same buffer without allocating again.
            copy.clear();
        }
    }

private:
    // One group with a scratch buffer of its own, reused from step to step.
    struct Pass {
        Ecs::Group<BattleEntity>* group;
        std::vector<BattleEntity*> copy;
    };
    std::vector<Pass> groups_;
};

// An empty mode equals none of the listed values, so a battle name without a known mode gives
// false for every list.
bool IsOneOf(std::optional<BattleMode> mode, std::initializer_list<BattleMode> modes) {
    for (BattleMode m : modes) {
        if (m == mode) return true;
    }
    return false;
}

}  // namespace

// ---- frame ----

BattleInitSystem::BattleInitSystem(BattleContext& battle, std::string battleName)
    : battle_(battle), battleName_(std::move(battleName)) {
    // Written in the constructor, not in Initialize, so that the name is already in the context
    // while the rest of the tree is being built. The name has to be set first: the entity marked
    // on the next line is the one that carries it.
    battle_.ReplaceBattleName(battleName_);
    battle_.battleNameEntity()->isDontDestroyOnReset(true);
}

void BattleInitSystem::Initialize() {
    // Restores the name only when it is gone. A name that is present stays as it is, even if it
    // differs from battleName_.
    if (!battle_.hasBattleName()) {
        battle_.ReplaceBattleName(battleName_);
        battle_.battleNameEntity()->isDontDestroyOnReset(true);
    }
    battle_.isBattleListenerUI(true);
    battle_.battleListenerUIEntity()->isDontDestroyOnReset(true);
}

ServiceRegistrationSystem::ServiceRegistrationSystem(StepContext& step) : step_(step) {}
ServiceRegistrationSystem::~ServiceRegistrationSystem() = default;

// Needs the battle name in the context, so it has to initialise after BattleInitSystem. The three
// services follow one pattern: build the new one, point the context at it, mark the holding entity
// to survive resets, and only then take ownership.
void ServiceRegistrationSystem::Initialize() {
    BattleContext& battle = *step_.battle;
    // Takes the name back from the context, so the step environment and the logic service built
    // next agree with what the context holds.
    step_.battleName = battle.battleName().Value;
    // A factory in the step environment takes precedence; without one, the standard LogicService
    // is built for this battle name.
    auto logic = step_.makeLogicService ? step_.makeLogicService() : std::make_unique<LogicService>(step_.battleName);
    battle.ReplaceBattleLogicService(logic.get());
    battle.battleLogicServiceEntity()->isDontDestroyOnReset(true);
    // The context holds a bare pointer, and this assignment frees the previous service. Doing it
    // after the Replace call means the context never points at a freed service; swapped round, it
    // would for a moment.
    logic_ = std::move(logic);
    auto entityManage = std::make_unique<EntityManageService>(battle);
    battle.ReplaceBattleEntityManageService(entityManage.get());
    battle.battleEntityManageServiceEntity()->isDontDestroyOnReset(true);
    entityManage_ = std::move(entityManage);
    auto lookup = std::make_unique<EntityObjectLookup>(battle);
    battle.ReplaceBattleObjectLookupService(lookup.get());
    battle.battleObjectLookupServiceEntity()->isDontDestroyOnReset(true);
    lookup_ = std::move(lookup);
}

// ---- the tree ----

BattleSystems::BattleSystems(std::string_view battleName) : BattleSystems(StepContext::FromContexts(battleName)) {}

// The environment is moved to the heap because the systems keep references to it; its address must
// stay the same for as long as they live.
BattleSystems::BattleSystems(StepContext step)
    : Feature("BattleSystems"), step_(std::make_unique<StepContext>(std::move(step))) {
    Build();
}

// Runs in the destructor body, while step_ is still alive. Members are destroyed right after the
// body and before the base class part.
BattleSystems::~BattleSystems() { TearDown(); }

// Records the name in the same call that adds the system, which keeps names_ in step with the
// children. Adding a child without going through these helpers would shift the names against the
// tree.
template <class T, class... Args>
T& BattleSystems::AddNamed(const char* name, Args&&... args) {
    names_.emplace_back(name);
    return Add<T>(std::forward<Args>(args)...);
}

// The variant for systems that come from a factory as a plain ISystem, whose concrete class is
// hidden from this code.
void BattleSystems::AddSystem(const char* name, std::unique_ptr<Ecs::ISystem> system) {
    names_.emplace_back(name);
    Add(std::move(system));
}

// The name is passed twice: once for the list of child names, once as the constructor argument of
// the empty system.
void BattleSystems::Slot(const char* name) { AddNamed<PendingSystem>(name, name); }

// Clears an earlier stop, so a battle halted by a failure can run again. The collectors go on
// before Initialize, so that changes made by the initialise systems are already collected for the
// first step.
void BattleSystems::Activate() {
    stopped_ = false;
    ActivateReactiveSystems();
    Initialize();
}

void BattleSystems::Deactivate() { DeactivateReactiveSystems(); }

bool BattleSystems::Step() {
    // An exception thrown in Execute leaves the lambda at once, so the cleanup pass of that step
    // is skipped. The guard gets stopped_ and the fault handler to record and report the failure.
    return GuardedStep(stopped_, onFault_, "The battle ", step_->battleName, [this] {
        Execute();
        Cleanup();
    });
}

// Runs once per tree, from the constructor. The order of the calls is the order of execution, so
// moving a line changes which step's data a rule sees.
void BattleSystems::Build() {
    StepContext& s = *step_;
    if (!s.missileViews) s.missileViews = std::make_shared<HeadlessMissileViews>(*s.battle, s.missileSpeeds);
    if (!s.anchorViews) s.anchorViews = std::make_shared<Kits::HeadlessAnchorViews>(*s.battle, s.missileSpeeds);
    const std::string name = s.battleName;
    // Stays empty for a name without a known mode. Such a battle gets no spawn list system and
    // ends up with the general UnitSpawnerSystem below.
    const std::optional<BattleMode> mode = GameConsts::BattleModeOf(name);
    // 1. Frame. The init system's constructor writes the battle name first.
    AddNamed<BattleInitSystem>("BattleInitSystem", *s.battle, name);
    AddNamed<ServiceRegistrationSystem>("ServiceRegistrationSystem", s);
    // 2. Named timers.
    AddNamedTimers(*this, s, names_);
    // 3. Unit behaviour. The unit systems read the field configuration through the step's asset
    // service when it has one (a client over contexts of its own), else through the shared root's:
    // the slot-point movers among them too, which without it never found their defence places and
    // left the assault and essence parties standing in their spawn column.
    Units::UnitsEnv units = Units::UnitsEnv::Client();
    // The lambda captures its own copy of the pointer, so a later change of s.assets does not
    // reach the unit systems.
    if (s.assets != nullptr) units.assets = [assets = s.assets] { return assets; };
    AddNamed<Units::AggroSystems>("AggroSystems", s, units);
    AddNamed<Units::UnitStateSystems>("UnitStateSystems", s, units);
    Slot("PortalStateSystems");
    AddSystem("UnitJumpControlSystem", Units::MakeUnitJumpControlSystem(s));
    // 4. Hero and boss sequences.
    AddNamed<Kits::D9ReturnPositionDestroySystem>("D9ReturnPositionDestroySystem", s);
    AddNamed<Kits::D9SkillSequenceSystem>("D9SkillSequenceSystem", s);
    // Places no kit fills.
    for (const char* n : {"ZIRAZNormalAttackSequenceSystem", "ZIZUVADAZNormalAttackSequenceSystem",
                          "CARTERNormalAttackSequenceSystem", "CARTERVolumeStackAddedSystem"}) {
        Slot(n);
    }
    AddNamed<Kits::CARTERRemoveEffectsByDeadSystem>("CARTERRemoveEffectsByDeadSystem", s);
    AddNamed<Kits::CARTERRemoveEffectsByRetreatSystem>("CARTERRemoveEffectsByRetreatSystem", s);
    Slot("CARTERSkillHealSystem");
    AddNamed<Kits::CARTERSkillEffectFinishSystem>("CARTERSkillEffectFinishSystem", s);
    AddSystem("KING_LANGReturnPosSystem", Kits::MakeKING_LANGReturnPosSystem(s));
    AddSystem("KING_LANGSkillStartSystem", Kits::MakeKING_LANGSkillStartSystem(s));
    AddSystem("KING_LANGSkillHitSystem", Kits::MakeKING_LANGSkillHitSystem(s));
    AddSystem("KING_LANGSkillReturnSystem", Kits::MakeKING_LANGSkillReturnSystem(s));
    AddSystem("KING_LANGSkillFinishedSystem", Kits::MakeKING_LANGSkillFinishedSystem(s));
    AddNamed<Kits::RIR_UDENormalAttackDeliverSystem>("RIR_UDENormalAttackDeliverSystem", s);
    AddNamed<Kits::NKAHOSkillStartSystem>("NKAHOSkillStartSystem", s);
    AddNamed<Kits::HILLReleaseStunByDeadSystem>("HILLReleaseStunByDeadSystem", s);
    AddNamed<Monsters::KING_SKULL_2_EVOL_SkillAttackSequenceSystem>("KING_SKULL_2_EVOL_SkillAttackSequenceSystem", s);
    AddSystem("DashTypeSkillAttackSequenceSystem", Monsters::MakeDashTypeSkillAttackSequenceSystem(s));
    // 5. Spawning: spawn lists and spawners by battle name.
    AddSystem("UnitJumpSpeedSystem", Units::MakeUnitJumpSpeedSystem(s));
    AddSystem("UnitForceKillByTimeSystem", Units::MakeUnitForceKillByTimeSystem(s));
    AddSystem("UserUnitInitialSpawnListGenSystem", Spawn::MakeUserUnitInitialSpawnListGenSystem(s));
    // These four modes share both their list systems and their spawners. The flag is used in both
    // chains below and must mean the same in each.
    const bool groupBattle = IsOneOf(mode, {BattleMode::Main, BattleMode::Assault, BattleMode::Clash, BattleMode::Nightmare});
    // First chain: who fills the enemy spawn list. A mode may match no branch; IncidentCrystal and
    // Test, for example, get no list system here and rely on their own spawner alone.
    if (groupBattle) {
        AddSystem("GroupEnemyUnitSpawnListGenSystem", Spawn::MakeGroupEnemyUnitSpawnListGenSystem(s));
        AddSystem("StartNextEnemyGroupSpawnSystem", Spawn::MakeStartNextEnemyGroupSpawnSystem(s));
    } else if (mode == BattleMode::Idle) {
        AddSystem("IdleBattleEnemySpawnerControlSystem", Spawn::MakeIdleBattleEnemySpawnerControlSystem(s));
    } else if (IsOneOf(mode, {BattleMode::Arena, BattleMode::Abyss})) {
        AddSystem("ArenaBattleEnemyUnitSpawnListGenSystem", Spawn::MakeArenaBattleEnemyUnitSpawnListGenSystem(s));
    } else if (IsOneOf(mode, {BattleMode::Room, BattleMode::Eclipse, BattleMode::IncidentGold})) {
        AddSystem("RoomTypeBattleEnemyUnitSpawnListGenSystem", Spawn::MakeRoomTypeBattleEnemyUnitSpawnListGenSystem(s));
    } else if (mode == BattleMode::IncidentEssence) {
        AddSystem("IncidentEssenceBattleEnemyUnitSpawnListGenSystem", Spawn::MakeIncidentEssenceBattleEnemyUnitSpawnListGenSystem(s));
    }
    // Second chain: who spawns. It is chosen separately from the list, so the two need not pair up
    // by mode: Eclipse shares the list system of Room but falls through to UnitSpawnerSystem, as
    // do Arena, Abyss and an unknown name. Standing after the list systems, a spawner can use a
    // list made in the same step.
    if (mode == BattleMode::Room) {
        AddSystem("UserUnitSpawnerSystem", Spawn::MakeUserUnitSpawnerSystem(s));
        AddSystem("RoomEnemyUnitSpawner_NORMAL_System", Spawn::MakeRoomEnemyUnitSpawnerNormalSystem(s));
        AddSystem("RoomEnemyUnitSpawner_SLIMERAIN_System", Spawn::MakeRoomEnemyUnitSpawnerSlimeRainSystem(s));
    } else if (mode == BattleMode::Idle) {
        AddSystem("IdleBattleUnitSpawnerSystem", Spawn::MakeIdleBattleUnitSpawnerSystem(s));
    } else if (mode == BattleMode::IncidentGold) {
        AddSystem("UserUnitSpawnerSystem", Spawn::MakeUserUnitSpawnerSystem(s));
        AddSystem("IncidentGoldBattleEnemyUnitSpawnerSystem", Spawn::MakeIncidentGoldBattleEnemyUnitSpawnerSystem(s));
        AddSystem("IncidentDpsBossDmgAccumSystem", Spawn::MakeIncidentDpsBossDmgAccumSystem(s));
    } else if (mode == BattleMode::IncidentCrystal) {
        AddSystem("UserUnitSpawnerSystem", Spawn::MakeUserUnitSpawnerSystem(s));
        AddSystem("IncidentCrystalBattleEnemyUnitSpawnerSystem", Spawn::MakeIncidentCrystalBattleEnemyUnitSpawnerSystem(s));
        AddSystem("IncidentCrystalBattleSlimeCountSystem", Spawn::MakeIncidentCrystalBattleSlimeCountSystem(s));
    } else if (mode == BattleMode::IncidentEssence) {
        AddSystem("UserUnitSpawnerSystem", Spawn::MakeUserUnitSpawnerSystem(s));
        AddSystem("IncidentEssenceBattleEnemyUnitSpawnerSystem", Spawn::MakeIncidentEssenceBattleEnemyUnitSpawnerSystem(s));
        AddSystem("IncidentEssenceBattleStartNextGroupSpawnSystem",
                  Spawn::MakeIncidentEssenceBattleStartNextGroupSpawnSystem(s));
        AddSystem("IncidentEssenceBattlePortalDestroyedSystem", Spawn::MakeIncidentEssenceBattlePortalDestroyedSystem(s));
    } else if (groupBattle) {
        AddSystem("UserUnitSpawnerSystem", Spawn::MakeUserUnitSpawnerSystem(s));
        AddSystem("GroupEnemyUnitSpawnerSystem", Spawn::MakeGroupEnemyUnitSpawnerSystem(s));
    } else if (mode == BattleMode::Test) {
        AddSystem("TestBattleUnitSpawnerSystem", Spawn::MakeTestBattleUnitSpawnerSystem(s));
    } else {
        AddSystem("UnitSpawnerSystem", Spawn::MakeUnitSpawnerSystem(s));
    }
    AddNamed<Deck::UnitDropSystem>("UnitDropSystem", s);
    if (mode == BattleMode::Arena) {
        AddSystem("ArenaBattleBazaarCrowdMoveStartSystem", Spawn::MakeArenaBattleBazaarCrowdMoveStartSystem(s));
        AddSystem("ArenaBattleBazaarCrowdControlSystem", Spawn::MakeArenaBattleBazaarCrowdControlSystem(s));
    }
    // 6. Stats and attacks.
    AddNamed<StatSystems>("StatSystems", s);
    AddNamed<AttackSystems>("AttackSystems", s);
    // 7. Motion.
    AddSystem("AccelSpeedSystem", Units::MakeAccelSpeedSystem(s));
    AddSystem("AirborneAccelYAxisSpeedSystem", Units::MakeAirborneAccelYAxisSpeedSystem(s));
    // The speed systems stand before the mover and the position limits after it, so a limit works
    // on the position reached in this step.
    AddSystem("EntityMoveSystem", Units::MakeEntityMoveSystem(s));
    AddSystem("FollowPositionSystem", Units::MakeFollowPositionSystem(s));
    AddSystem("GrabbedUnitPositionSystem", Units::MakeGrabbedUnitPositionSystem(s));
    AddSystem("UnitCameraPositionSystem", Units::MakeUnitCameraPositionSystem(s));
    AddSystem("UnitTeleportSystem", Units::MakeUnitTeleportSystem(s));
    AddSystem("UnitSlotPointMoveLimitSystem", Units::MakeUnitSlotPointMoveLimitSystem(s, units));
    if (mode == BattleMode::IncidentEssence) {
        AddSystem("IncidentEssenceBattleMeleeUnitPositionLimitSystem",
                  Spawn::MakeIncidentEssenceBattleMeleeUnitPositionLimitSystem(s));
    }
    AddSystem("UnitPositionLimitSystem", Units::MakeUnitPositionLimitSystem(s));
    // 8. Skills.
    AddNamed<GlobalSkillSystems>("GlobalSkillSystems", s);
    AddNamed<UnitActiveSkillSystems>("UnitActiveSkillSystems", s);
    // 9. Bench and passive effects.
    AddSystem("OutFieldUnitAddReviveTimerSystem", Deck::MakeOutFieldUnitAddReviveTimerSystem(s));
    AddSystem("InFieldUnitRemoveReviveTimerSystem", Deck::MakeInFieldUnitRemoveReviveTimerSystem(s));
    AddSystem("OutFieldDeckPassiveEffectReviveSystem", Deck::MakeOutFieldDeckPassiveEffectReviveSystem(s));
    AddSystem("OutFieldDeckPassiveEffectHPRecoverSystem", Deck::MakeOutFieldDeckPassiveEffectHPRecoverSystem(s));
    AddSystem("OutFieldDeckPassiveEffectCoolReduceSystem", Deck::MakeOutFieldDeckPassiveEffectCoolReduceSystem(s));
    AddSystem("PassiveEffectTriggerByTimeSystem", MakePassiveEffectTriggerByTimeSystem(s));
    AddSystem("PassiveEffectTriggerByCountSystem", MakePassiveEffectTriggerByCountSystem(s));
    AddSystem("PassiveEffectTriggerByUnitHPSystem", MakePassiveEffectTriggerByUnitHPSystem(s));
    AddSystem("PassiveEffectLoseHPSystem", MakePassiveEffectLoseHPSystem(s));
    // 10. Effects and request consumers.
    AddSystem("HPRestoreSystem", MakeHPRestoreSystem(s));
    AddSystem("SelfLastingHealSystem", MakeSelfLastingHealSystem(s));
    AddSystem("CooltimeResetFlagRemoveSystem", MakeCooltimeResetFlagRemoveSystem(s));
    AddSystem("MoveSpeedBoostApplySystem", MakeMoveSpeedBoostApplySystem(s));
    AddSystem("HealSystem", MakeHealSystem(s));
    AddSystem("DamageSystem", MakeDamageSystem(s));
    AddSystem("AddHealBonusSystem", MakeAddHealBonusSystem(s));
    // Reacts to written HP. Standing behind DamageSystem, it can remove a shield in the very step
    // in which its HP reaches 0.
    AddSystem("ShieldRemoveByHPSystem", MakeShieldRemoveByHPSystem(s));
    AddSystem("CCSystem", MakeCCSystem(s));
    AddSystem("CooltimeResetSystem", MakeCooltimeResetSystem(s));
    AddSystem("ProtectorRemoveByTimeSystem", MakeProtectorRemoveByTimeSystem(s));
    AddNamed<Kits::SubUnitDOVICurHPSystem>("SubUnitDOVICurHPSystem", s);
    AddSystem("DropItemRemoveSystem", Deck::MakeDropItemRemoveSystem(s));
    // Has to follow CCSystem, which writes a hit count of 0 when a sleep starts. That write wakes
    // this system too, and with a threshold above 0 the new sleep stays.
    AddSystem("SleepRemoveByAccumAtkCountSystem", MakeSleepRemoveByAccumAtkCountSystem(s));
    AddSystem("PuppetRemoveByAccumAtkCountSystem", MakePuppetRemoveByAccumAtkCountSystem(s));
    AddSystem("PushUnitSystem", MakePushUnitSystem(s));
    AddSystem("DispelSystem", MakeDispelSystem(s));
    AddSystem("RecoverySystem", MakeRecoverySystem(s));
    // 11. Deck.
    AddNamed<Deck::BattleDeckAIReactiveSystem>("BattleDeckAIReactiveSystem", s);
    AddNamed<Deck::BattleUnitRetreatSystem>("BattleUnitRetreatSystem", s);
    // Both branches use the same two classes and differ only in the final flag and the recorded
    // names; the number of children stays equal.
    if (mode == BattleMode::IncidentEssence) {
        AddNamed<Deck::BattleUnitJoinSystem>("BattleUnitSlotPointJoinSystem", s, true);
        AddNamed<Deck::BattleUnitSwapSystem>("BattleUnitSlotPointSwapSystem", s, true);
    } else {
        AddNamed<Deck::BattleUnitJoinSystem>("BattleUnitJoinSystem", s, false);
        AddNamed<Deck::BattleUnitSwapSystem>("BattleUnitSwapSystem", s, false);
    }
    AddSystem("DeckUnitHPSystem", Deck::MakeDeckUnitHPSystem(s));
    AddSystem("DeckUnitMaxHPSystem", Deck::MakeDeckUnitMaxHPSystem(s));
    // 12. End of step.
    AddSystem("TimerSystem", MakeGenericTimerSystem(s));
    // Stands behind the rule systems, so that a wipe does not take entities away from under them
    // in the middle of a step. The event systems still follow it.
    AddNamed<BattleDeactivateSystem>("BattleDeactivateSystem", s);
    AddNamed<BattleEventSystems>("BattleEventSystems", *s.battle);
    // Its work happens in the cleanup pass, which starts after the whole execute pass. The place
    // in this list therefore orders it only against other cleanup systems.
    AddNamed<BattleCleanupSystem>("BattleCleanupSystem", *s.battle);
}

}  // namespace Battle::Systems

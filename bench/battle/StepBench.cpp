// One fixed step of a battle: ten units a side trading melee hits and splashes, and the idle
// battle with its units standing by. Each step is timed whole (execute and cleanup passes);
// the allocations it makes once warm are reported per step.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "ecs/AllocationCounter.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/GameDataSO.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/Assembly.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/systems/BattleSystems.h"
#include "game/root/Contexts.h"
#include "game/root/ContextsIdExtensions.h"

namespace {

using GameEnums::TeamType;

std::unique_ptr<GameData::JsonObject::GameDataSO> GameDataOfTheFight() {
    // Wraps a row list in the table's JSON envelope, so table("[]") gives {"table":"t","rows":[]},
    // a table that is present but empty.
    auto table = [](const char* rows) { return std::string(R"({"table":"t","rows":)") + rows + "}"; };
    GameData::FileBundle bundle;
    bundle.files.push_back({"UnitStat", table(R"([{"id":"ST_FIGHTER","specialty":"FLEX","region":"ROYAL","monType":"NONE",
        "activeSkillID":"A_NULL","ad_rate":1,"ap_rate":0,"atkDelay":1,"normal_atkRate":1}])")});
    bundle.files.push_back({"UnitFamily", table(R"([{"id":"FIGHTER"}])")});
    bundle.files.push_back({"Unit", table(R"([{"id":"FIGHTER","unitStatID":"ST_FIGHTER","family":"FIGHTER"}])")});
    bundle.files.push_back({"AttackAction", table(R"([{"id":"ACT_SPLASH","type":"SPLASH","splashRadius":2,
        "splashRangeType":"TARGET_CENTER"}])")});
    for (const char* name : {"Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock",
                             "VipLevel", "ValuPerNumber", "SkillLevelMeta", "UnitActiveSkill", "EmbassyRegionSkillLevel",
                             "EmbassyRegionSkillEffect", "EmbassyRegionSkillBonusEffect", "MonsterGearStat"}) {
        bundle.files.push_back({name, table("[]")});
    }
    auto data = GameData::BuildGameData(bundle, GameData::TextData{});
    data->SetupTableCache();
    // GetList hands out const units, hence the const_cast for the one field set by hand. Links are
    // resolved against the finished data, so this runs after SetupTableCache.
    for (const auto* unit : data->GetList<GameData::JsonObject::Unit>()) {
        unit->ResolveLinks(*data);
        const_cast<GameData::JsonObject::Unit*>(unit)->atkDelay_s = 1.0f;  // what the data setup fills in
    }
    return data;
}

// Owns one battle and everything it needs. The constant lookup captures this, so the object has to
// stay at one address while the assembly lives.
class Fight {
public:
    Fight(const std::string& battleName, bool fighting) : random_(battleName, 17), fighting_(fighting) {
        ContextsIdExtensions::SubscribeId(contexts_);
        gameData_ = GameDataOfTheFight();
        battle_ = contexts_.battle(battleName);
        manager_ = contexts_.battleManager(battleName);
        manager_->ReplaceBtlMgrDeltaTime(0.02f, 0.02f);
        constants_ = {{"UNIT_DEF_BASE", 100.0f}, {"UNIT_DMG_REDUCE_MAX", 100.0f}, {"ATK_AMP_MIN", -100.0f},
                      {"ATK_AMP_MAX", 1000.0f}, {"ATK_DELAY_BASE", 1.0f}, {"DOT_EFFECT_INTERVAL", 1.0f},
                      {"AD_DOD_MAX_CAP", 100.0f}, {"AP_DOD_MAX_CAP", 100.0f}, {"CRIR_MAX_CAP", 100.0f},
                      {"CRID_MAX_CAP", 300.0f}};
        // Reads constants_ at the time of each call. A key that is not in the map yields 0, so a
        // constant the battle needs must be listed above.
        auto constant = [this](std::string_view key) {
            const auto it = constants_.find(key);
            return it == constants_.end() ? 0.0f : it->second;
        };
        // The battle as the assembly builds it, with the shared draws fixed at their lower end.
        Battle::Assembly::Env a;
        a.battle = battle_;
        a.manager = manager_;
        a.world = &contexts_.world();
        a.battleName = battleName;
        a.gameData = gameData_.get();
        a.constant = constant;
        a.random = &random_;
        a.sharedFloat = [](float min, float) { return min; };
        a.sharedInt = [](std::int32_t min, std::int32_t) { return min; };
        a.onBattleFault = [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); };
        assembly_ = std::make_unique<Battle::Assembly>(std::move(a));
        // The tree is activated before the first unit is created, so the units enter a battle that
        // is already running.
        tree_ = assembly_->BattleTree();
        tree_->Activate();
        // User and enemy are pushed in turn, so rank i sits at indices 2i and 2i + 1, which Swing
        // relies on to pair them. Rank 0 stands at x = 0 and 1.0, rank 9 at -5.4 and 6.4.
        for (int i = 0; i < 10; ++i) {
            units_.push_back(MakeUnit(TeamType::User, -0.6f * static_cast<float>(i)));
            units_.push_back(MakeUnit(TeamType::Enemy, 1.0f + 0.6f * static_cast<float>(i)));
        }
        numbers_ = &battle_->GetGroup(BattleMatcher::BattleEventDamageNum());
    }

    // One step: the units whose attack delay ran out swing (what their combat states will do),
    // the tree steps with the battle's rules around it, the numbers are taken by their "view", and the wounded are healed up so
    // that the fight goes on for ever.
    void Step() {
        if (fighting_) Swing();
        assembly_->BeforeStep();
        // The rules after the step run only when Step returns true.
        if (tree_->Step()) assembly_->AfterBattleStep(*tree_);
        // The group is copied into scratch_ first, so the loop below does not walk the group
        // itself while it changes flags on its entities.
        numbers_->GetEntities(scratch_);
        for (BattleEntity* n : scratch_) n->isBattleDestroyed(true);
        for (BattleEntity* u : units_) {
            // 999 HP goes back to the full 100000, 1000 is left alone. A unit therefore starts the
            // next step with at least 1000 HP and lives on as long as a single step takes less
            // than that from it.
            if (u->battleCurHP().Value < 1000) u->ReplaceBattleCurHP(100000);
        }
    }

    // Prints the state after warm-up to stderr. A component held only by the 20 units counts 20
    // and stays hidden, so a printed line, with its count over 30, means that more than ten other
    // entities carry it.
    void Dump() {
        std::fprintf(stderr, "entities %zu unit0 enabled %d hp %lld stopped %d\n", battle_->count(),
                     units_[0]->isEnabled(), (long long)units_[0]->battleCurHP().Value, tree_->stopped());
        std::map<int, int> perComponent;
        for (BattleEntity* e : battle_->GetEntities()) {
            for (int i = 0; i < battle_->totalComponents(); ++i) if (e->HasComponent(i)) perComponent[i]++;
        }
        for (auto [i, n] : perComponent) if (n > 30) std::fprintf(stderr, "%s %d\n", battle_->ComponentName(i).c_str(), n);
    }

private:
    // Builds a complete unit by hand. Its timer offset depends on the length of units_, so it must
    // be called before the new unit is pushed.
    BattleEntity* MakeUnit(TeamType team, float x) {
        BattleEntity* e = battle_->CreateEntity();
        e->AddBattleTeam(team);
        e->AddPosition(Battle::Vector2{x, 0});
        e->AddBattleFaceDir(team == TeamType::User ? GameEnums::DirX::Right : GameEnums::DirX::Left);
        e->AddBattleUnitPropertyRadius(0.5f);
        e->AddBattleCurHP(100000);
        e->AddBattleGDUnit(gameData_->Get<GameData::JsonObject::Unit>("FIGHTER"));
        e->AddBattleUnitShieldEIDs({});
        e->AddBattleUnitShieldTotalMaxHP(0);
        e->AddBattleUnitShieldTotalCurHP(0);
// Adds the base and the final form of a stat, both at 0: ZR_STAT(AD) becomes
// AddBattleBaseStatAD(0.0f) and AddBattleFinalStatAD(0.0f).
#define ZR_STAT(Name) e->AddBattleBaseStat##Name(0.0f); e->AddBattleFinalStat##Name(0.0f);
        ZR_STAT(AD) ZR_STAT(ADDef) ZR_STAT(ADDod) ZR_STAT(ADRes) ZR_STAT(AP) ZR_STAT(APDef) ZR_STAT(APDod)
        ZR_STAT(APRes) ZR_STAT(CriRate) ZR_STAT(CriDmg) ZR_STAT(MoveSpeed) ZR_STAT(AtkDelay) ZR_STAT(HPRestore)
        ZR_STAT(HealInc) ZR_STAT(Cooltime) ZR_STAT(AtkRange) ZR_STAT(ADHit) ZR_STAT(APHit) ZR_STAT(ADIgnoreDef)
        ZR_STAT(APIgnoreDef) ZR_STAT(ADAmp) ZR_STAT(APAmp) ZR_STAT(ADPene) ZR_STAT(APPene) ZR_STAT(ADDmgReduce)
        ZR_STAT(APDmgReduce) ZR_STAT(CridRes)
#undef ZR_STAT
        e->ReplaceBattleBaseStatAtkDelay(1.0f);
        // These stats exist already from the macro, so they are replaced. HP is not in the macro's
        // list and is added further down.
        e->ReplaceBattleFinalStatAtkDelay(1.0f);
        e->ReplaceBattleFinalStatAD(150.0f);
        e->ReplaceBattleFinalStatCriRate(20.0f);
        e->ReplaceBattleFinalStatCriDmg(150.0f);
        e->ReplaceBattleFinalStatHPRestore(1.0f);
        e->AddBattleBaseStatHP(100000.0f);
        e->AddBattleFinalStatHP(100000);
        e->AddBattleUnitHPRestore(0.0f);
        e->AddBattleUnitAtkSpeedRate(1.0f);
        e->AddBattleUnitMoveSpeedRate(1.0f);
        e->AddBattleUnitHealBonusPct(0.0f);
        // Staggers the first swings by one delta time of 0.02 per unit: 0 for the first, 0.38 for
        // the twentieth. Without it all twenty would attack in the same step.
        e->AddBattleTimerUnitAtkDelay(0.02f * static_cast<float>(units_.size()));
        // The flags come last, so whatever matches on them finds the unit's components in place.
        e->isBattleUnit(true);
        e->isBattleUnitStateCombat(true);
        return e;
    }

    // Starts an attack for each unit whose timer is at 0 or below, then sets the timer back to 1.
    // It does not count the timer down itself.
    void Swing() {
        Battle::LogicService& logic = *battle_->LogicService();
        for (std::size_t i = 0; i < units_.size(); ++i) {
            BattleEntity* u = units_[i];
            if (u->battleTimerUnitAtkDelay().Value > 0.0f) continue;
            // Flipping the lowest bit maps 4 to 5 and 5 to 4. This needs the alternating order and
            // an even number of units; with an odd number the last index would point past the end.
            BattleEntity* target = units_[i ^ 1];  // the opposite unit of the same rank
            const std::int32_t group =
                logic.CreateAttackGroupEntity(u->id().Value, Battle::AttackSuspendFlag::None)->id().Value;
            BattleEntity* attack = logic.CreateMeleeAttackEntity(*u, *target, group, 0.3f, 1, true);
            // The count runs across all units, so swings 5, 10, 15 and so on get the splash. The
            // name must match the AttackAction row in the fight's game data.
            if (++swings_ % 5 == 0) logic.AddAttackAction(*attack, "ACT_SPLASH");
            u->ReplaceBattleTimerUnitAtkDelay(1.0f);
        }
    }

    // Members are destroyed in reverse order, so the tree and the assembly go before the game
    // data, constants, random service and contexts that the assembly was given pointers to.
    Contexts contexts_;
    Meta::RandomService random_;
    bool fighting_;
    std::unique_ptr<GameData::JsonObject::GameDataSO> gameData_;
    // std::less<> lets find take a string_view without building a std::string for each lookup.
    std::map<std::string, float, std::less<>> constants_;
    BattleContext* battle_ = nullptr;
    BattleManagerContext* manager_ = nullptr;
    std::unique_ptr<Battle::Assembly> assembly_;
    std::unique_ptr<Battle::Systems::BattleSystems> tree_;
    std::vector<BattleEntity*> units_;
    std::vector<BattleEntity*> scratch_;
    Ecs::Group<BattleEntity>* numbers_ = nullptr;
    std::uint64_t swings_ = 0;
};

// The library may call this several times with growing iteration counts; each call builds and
// warms a fresh fight, outside the timed loop.
void RunSteps(benchmark::State& state, const std::string& battle, bool fighting) {
    Fight fight(battle, fighting);
    for (int i = 0; i < 500; ++i) fight.Step();  // warm: pools and buffers at their working size
    // Any value of the variable, even an empty one, turns the dump on. It comes before the
    // allocation scope, so the map it fills is not counted.
    if (std::getenv("STEP_DEBUG")) fight.Dump();
    EcsBench::AllocationScope allocations(state);
    for (auto _ : state) fight.Step();
    allocations.Report();
}

void BM_BattleStep_TenPerSide(benchmark::State& state) { RunSteps(state, "MainBattle", true); }
// Only Swing is left out here; the tree, the rules around it and the healing pass still run.
void BM_BattleStep_Idle(benchmark::State& state) { RunSteps(state, "IdleBattle", false); }
BENCHMARK(BM_BattleStep_TenPerSide);
BENCHMARK(BM_BattleStep_Idle);

}  // namespace
BENCHMARK_MAIN();

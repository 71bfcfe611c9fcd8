// Interface stats and power of the account's units: the recompute of 200 units after a relic
// change (every unit's "Default" stats and power) and the login spike (every unit's "Default"
// and "Idle" stats). Each reports time and allocations per unit.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "ecs/AllocationCounter.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/GameDataSO.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/meta/GameDataQueries.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"

namespace {

namespace GD = GameData::JsonObject;
// Also the divisor of the per-unit figures, so the number of units built and the number reported
// cannot drift apart.
constexpr int kUnits = 200;

// One row of the PassiveEffect_STAT table. The arguments are pasted into the JSON without
// escaping, so they must not contain quotes or backslashes. The value is 5 in each row; only stat,
// apply type and use type vary.
std::string Effect(const std::string& id, const std::string& stat, const std::string& apply, const std::string& use) {
    return R"({"effectID":")" + id + R"(","contentType":"ANY","useType":")" + use +
           R"(","targetType":"ANY","familyType":"","familyTypeTeam":"ANY","effApplyType":"SELF","effApplyCount":1,)"
           R"("rangeType":"CIRCLE","rangeValue":1000,"stat":")" + stat + R"(","applyType":")" + apply + R"(","value":5})";
}

std::unique_ptr<GD::GameDataSO> Holder() {
    std::map<std::string, std::string> tables = {
        {"Unit", R"([{"id":"U_T","unitStatID":"ST_T","family":"FAM_T","rarity":1,"ownable":true}])"},
        {"UnitStat", R"([{"id":"ST_T","specialty":"TNK","subspecialty":"TNK","faction":"TYPE_A","region":"ROYAL","monType":"NONE",
  "ad":10,"ad_up":1.5,"ap":4,"ap_up":0.5,"hp":100,"hp_up":10,"ad_def":5,"ad_def_up":2,"ap_def":3,"ap_def_up":1,
  "ad_dod":1,"ad_dod_up":0.5,"ap_dod":1,"ap_dod_up":0.5,"ad_hit":2,"ad_hit_up":1,"ap_hit":2,"ap_hit_up":1,
  "hp_restore":3,"criRate":10,"criDmg":150,"speed":2,"atkDelay":1.5,"skillCooltime":8,"atkRange":300,"ad_rate":100}])"},
        {"UnitStatBonusLevel", R"([{"rarity":1,"innerLevel":1,"ad_up":2,"ap_up":1,"hp_up":3,"ad_def_up":1,"ap_def_up":1}])"},
        {"HashtagCount", R"([{"rarity":1,"count":2}])"},
        {"UnitFamily", R"([{"id":"FAM_T","userUnit":true}])"},
        {"Constant", R"([{"key":"UNIT_DEF_BASE","value":"100"},{"key":"POWER_V3_INC_FINAL_RATE","value":"1.5"},
                         {"key":"POWER_V3_STAT_AD","value":"2"},{"key":"POWER_V3_STAT_HP","value":"0.5"},
                         {"key":"POWER_V3_STAT_AD_RES","value":"1"},{"key":"CRIR_MIN_CAP","value":"5"}])"},
        {"PassiveEffect_STAT", "[" + Effect("PE_OWN_AD", "AD", "ABS", "SELF") + "," + Effect("PE_OWN_HP", "HP", "RATE", "SELF") +
                                   "," + Effect("PE_OWN_ATK", "TOTAL_ATK", "RATE", "SELF") + "," +
                                   Effect("PE_RELIC_AD", "AD", "RATE", "PARTY_ALL") + "," +
                                   Effect("PE_RELIC_DEF", "TOTAL_DEF", "ABS", "R_ROYAL") + "]"},
    };
    for (const char* name : {"Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock", "VipLevel",
                             "ValuPerNumber", "PassiveEffect_STAT_ValueFormat", "Hashtag", "UnitActiveSkill", "SkillLevelMeta",
                             "UnitNewPassiveSkillMeta", "MonsterGearStat", "MonsterGearUpgrade", "PowerV3ActiveSkill",
                             "PowerV3UpperPassiveSkill", "PowerV3RelicSet", "RelicSet", "Relic", "UnitAscend", "UnitFilter",
                             "EmbassyRegionSkillLevel", "EmbassyRegionSkillEffect", "EmbassyRegionSkillBonusEffect",
                             "PassiveSkillV3Count"}) {
        // Gives these tables an empty row list. try_emplace leaves a table that already has rows
        // as it is, so adding a name here cannot wipe the data above.
        tables.try_emplace(name, "[]");
    }
    GameData::FileBundle bundle;
    for (const auto& [name, rows] : tables) bundle.files.push_back({name, R"({"table":"t","rows":)" + rows + "}"});
    auto holder = GameData::BuildGameData(bundle, {});
    holder->SetupTableCache();
    holder->CustomizeTable();
    return holder;
}

class Queries final : public Meta::GameDataQueries {
public:
    // data_ is bound before the body runs, so QueryData can already answer while the caches are
    // built. Only a reference is kept: the game data has to outlive this object.
    explicit Queries(const GD::IGameData& data) : data_(data) { BuildQueryCaches(data); }

protected:
    const GD::IGameData& QueryData() const override { return data_; }

private:
    const GD::IGameData& data_;
};

// 200 player units at levels 1 to 50 with three instances each, five account-wide relic
// instances, and "Default" and "Idle" parties of six.
struct Account {
    Account() : holder(Holder()), queries(*holder) {
        // Indices and id subscription come before the first entity, so that each entity is covered
        // from its creation on.
        RegisterWorldEntityIndices(context);
        ContextsIdExtensions::SubscribeId(context);
        World::WorldPorts ports;
        // The lambda holds this, so an Account must stay at the address where it was built; both
        // benchmarks keep it as a local.
        ports.gameData = [this] { return static_cast<const GD::IGameData*>(holder.get()); };
        facade = std::make_unique<World::WorldFacade>(context, std::move(ports));
        World::UnitHelperPorts helperPorts;
        helperPorts.queries = &queries;
        helper = std::make_unique<World::UnitHelperService>(*facade, helperPorts);
        helper->InitializeCache();
        std::vector<int32_t> party;
        for (int i = 0; i < kUnits; ++i) {
            WorldEntity* u = context.CreateEntity();
            u->isWorldUnit(true);
            u->isWorldUserOwned(true);
            u->AddWorldGDUnit(holder->Get<GD::Unit>("U_T"));
            u->AddWorldUnitGuid("G" + std::to_string(i));
            // Levels run from 1 to 50 and start again: unit 49 has level 50, unit 50 has level 1.
            // Each level occurs four times among the 200 units.
            u->AddWorldUnitFollowLevel(1 + i % 50);
            std::unordered_map<std::string, int32_t> ref;
            // Each unit gets one stat entity per party name and refers to it by id, which makes
            // 400 stat entities beside the 200 units.
            for (const char* p : {"Default", "Idle"}) ref[p] = helper->GenerateUIStatEntity(*u, p)->id().Value;
            u->AddWorldUnitUIStatRef(ref);
            for (const char* e : {"PE_OWN_AD", "PE_OWN_HP", "PE_OWN_ATK"}) Inst(u->id().Value, e);
            units.push_back(u);
            // The first six units form the party, and both parties created below share this list.
            if (party.size() < 6) party.push_back(u->id().Value);
        }
        // Owner -1 marks an instance as belonging to no unit. Even i takes the DEF effect and odd
        // i the AD one, giving three and two.
        for (int i = 0; i < 5; ++i) Inst(-1, i % 2 ? "PE_RELIC_AD" : "PE_RELIC_DEF");
        for (const char* p : {"Default", "Idle"}) {
            WorldEntity* e = context.CreateEntity();
            e->AddWorldPartyID(p);
            e->AddWorldPartyUnitEids(party);
        }
    }
    // Adds one passive effect instance, for a unit when owner is its entity id, or account-wide
    // when owner is negative. effectID has to name a row that Holder writes, because the record
    // found for it is dereferenced below.
    void Inst(int32_t owner, const char* effectID) {
        const auto* effect = holder->GetPE<GD::PassiveEffect_STAT>(effectID);
        WorldEntity* i = context.CreateEntity();
        i->AddWorldPassiveEffectInst(GameEnums::PassiveEffectParentType::RELIC, effectID, owner);
        i->AddWorldPassiveEffectData(GameEnums::PassiveEffectType::STAT, effect);
        // Only account-wide instances carry the stat index; those of a unit are tied to it by the
        // owner id.
        if (owner < 0) i->AddWorldPassiveEffectStatIndex(effect->StatType());
    }

    // The order of these members matters: queries is built from *holder, and destruction runs in
    // reverse, so helper goes before the facade it was given, and facade before context.
    std::unique_ptr<GD::GameDataSO> holder;
    Queries queries;
    WorldContext context;
    std::unique_ptr<World::WorldFacade> facade;
    std::unique_ptr<World::UnitHelperService> helper;
    std::vector<WorldEntity*> units;
};

// No relic is touched in the loop: each iteration repeats the full recompute over the same inputs,
// so iterations are comparable with each other.
void BM_RecomputeAfterRelicChange(benchmark::State& state) {
    Account a;
    for (WorldEntity* u : a.units) a.helper->CalcAndReplaceAllUIStats(*u, "Default");  // warm: components exist
    // Opened after the account is built and the warm pass is done, so that their allocations are
    // not counted.
    EcsBench::AllocationScope allocations(state);
    for (auto _ : state) {
        for (WorldEntity* u : a.units) {
            a.helper->CalcAndReplaceAllUIStats(*u, "Default");
            benchmark::DoNotOptimize(a.helper->CalcAndGetUnitPowerV3(*u, "Default"));
        }
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
    allocations.Report(kUnits);
}
BENCHMARK(BM_RecomputeAfterRelicChange)->Unit(benchmark::kMicrosecond);

void BM_LoginSpike(benchmark::State& state) {
    Account a;
    for (WorldEntity* u : a.units) a.helper->CalcAndReplaceAllUIStats(*u, "Default");
    EcsBench::AllocationScope allocations(state);
    for (auto _ : state) {
        for (WorldEntity* u : a.units) {
            a.helper->CalcAndReplaceAllUIStats(*u, "Default");
            a.helper->CalcAndReplaceAllUIStats(*u, "Idle");
        }
    }
    // A unit counts once although the loop computes two parties for it, so a per-unit figure here
    // covers two stat recomputes, where the relic case covers one recompute and one power.
    state.SetItemsProcessed(state.iterations() * kUnits);
    allocations.Report(kUnits);
}
BENCHMARK(BM_LoginSpike)->Unit(benchmark::kMicrosecond);

}  // namespace

// The unlock test sits under many badges and screens and runs many times per frame: it walks
// the game data's unlock list and tests each row against the account, and must not allocate.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "contexts/WorldEntityIndices.h"
#include "ecs/AllocationCounter.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/GameDataSO.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldUnlocks.h"

namespace {

std::unique_ptr<GameData::JsonObject::GameDataSO> Holder() {
    const std::map<std::string, std::string> tables = {
        {"Asmt", "[]"},
        {"ValuPerNumber", "[]"},
        {"StageUnlock", R"([{"area":1,"wave":1,"zoneV2":1,"unlockIDs":["a"]},{"area":1,"wave":2,"zoneV2":5,"unlockIDs":["b","field_deck_slot"]},
                            {"area":2,"wave":1,"zoneV2":10,"unlockIDs":["field_deck_slot"]},{"area":3,"wave":1,"zoneV2":40,"unlockIDs":["station_pickup_gatch"]}])"},
        {"UnitGradeUnlock", R"([{"grade":"LegendaryPlus","unlockIDs":["grade_feature"]}])"},
        {"EmbRegTotalLvUnlock", R"([{"regLv":20,"unlockIDs":["embassy_region_market_slot_1"]}])"},
        {"EmbReg1stLvUnlock", R"([{"regLv":5,"unlockIDs":["embassy_region_market_slot_2"]}])"},
        {"VipLevel", R"([{"level":1},{"level":2,"f_BattleSpeedx2":true}])"},
        {"EmbassyUnitLevelBonus", R"([{"region":"ROYAL"},{"region":"PORT"},{"region":"UNDERDOG"}])"},
    };
    GameData::FileBundle bundle;
    for (const auto& [name, rows] : tables) bundle.files.push_back({name, R"({"table":"t","rows":)" + rows + "}"});
    auto holder = GameData::BuildGameData(bundle, {});
    holder->SetupTableCache();
    holder->CustomizeTable();
    return holder;
}

// Ids open through each row kind and ids that no row opens, so that every lock test runs.
void BM_IsUnlocked(benchmark::State& state) {
    auto holder = Holder();
    WorldContext context;
    RegisterWorldEntityIndices(context);
    World::WorldPorts ports;
    ports.gameData = [&] { return static_cast<const GameData::JsonObject::IGameData*>(holder.get()); };
    World::WorldFacade facade(context, std::move(ports));
    context.SetWorldMainDungeonZone(12);
    context.SetWorldHeroShopVipLevel(2);
    World::PrepareAllEmbassyEntities(facade);
    const std::string ids[] = {"a", "field_deck_slot", "grade_feature", "embassy_region_market_slot_1",
                               "embassy_region_market_slot_2", "x2_speed_up", "station_pickup_gatch", "nothing"};
    for (const std::string& id : ids) benchmark::DoNotOptimize(World::IsUnlocked(facade, id));  // warm: records exist
    EcsBench::AllocationScope allocations(state);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(World::IsUnlocked(facade, ids[i++ & 7]));
    allocations.Report();
}
BENCHMARK(BM_IsUnlocked);

}  // namespace

BENCHMARK_MAIN();

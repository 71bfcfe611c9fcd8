// Feeds arbitrary bytes to the start check of the main battle as its start reply: the typed
// reply reader, then the check of its spawn plan against the fixture game data and the enemy
// formation. A plan the check accepts must fit the formation and give one unit info per enemy;
// nothing may crash, hang or exhaust memory.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "game/base/ZRException.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/FixturePack.h"
#include "game/base/gamedata/GameDataSO.h"
#include "game/battle/spawn/SpawnPlan.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/protocol/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const GameData::JsonObject::GameDataSO* gameData = [] {
        const auto files = GameData::PackFixtureDirectory(ZR_FIXTURES_DIR + "/gamedata");
        auto holder = GameData::LoadGameDataFiles(files.dataCli, files.dataTxt);
        holder->SetupTableCache();
        holder->CustomizeTable();
        return holder.release();
    }();
    constexpr std::size_t kPositions = 9;
    ZR::Res::FieldStartBattle reply;
    try {
        reply = ZR::Proto::FromJsonText<ZR::Res::FieldStartBattle>(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return 0;  // not a start reply
    }
    if (Battle::Spawn::WhyPlanCannotBeFought(reply.btlSpawn, gameData, kPositions)) return 0;
    // Accepted: the spawners' own checks and caches must agree.
    try {
        Battle::Spawn::CheckPlanFitsFormation(reply.btlSpawn, kPositions);
    } catch (const ZRException&) {
        __builtin_trap();
    }
    for (std::int32_t w = 1; w <= reply.btlSpawn.GetTotalWaveCount(); ++w) {
        const ZR::Res::WaveSpawn& wave = reply.btlSpawn.GetWaveSpawn(w);
        std::size_t enemies = wave.IsBossValid() ? 1 : 0;
        for (const auto& group : wave.Groups()) enemies += group.Units().size();
        if (wave.GetAllUnitInfos(true).size() != enemies) __builtin_trap();
    }
    return 0;
}

// The memory of loading game data: the fixture's files, and a zlib bomb as the game-data
// bundle (about a megabyte that inflates to a gigabyte), refused at the game data's cap.
// "inputs_mb" is what the prepared files hold, "peak_mb" the process's peak while the load ran.
#include <benchmark/benchmark.h>

#include "support/PeakMemory.h"

#include <vector>

#include <zlib.h>

#include "game/base/ZRException.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/FixturePack.h"

namespace {

// A zlib stream of `size` spaces, deflated a megabyte at a time (nothing of that size is held).
std::vector<std::uint8_t> SpacesBomb(std::size_t size) {
    const std::vector<std::uint8_t> chunk(std::size_t{1} << 20, ' ');
    z_stream z{};
    deflateInit(&z, 9);
    std::vector<std::uint8_t> out;
    std::uint8_t buffer[1 << 16];
    for (std::size_t done = 0; done < size; done += chunk.size()) {
        z.next_in = const_cast<Bytef*>(chunk.data());
        z.avail_in = static_cast<uInt>(chunk.size());
        const int flush = done + chunk.size() >= size ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = buffer;
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

void BM_GameDataFixture(benchmark::State& state) {
    const auto files = GameData::PackFixtureDirectory(ZR_FIXTURES_DIR + "/gamedata");
    BenchMemory::ResetPeak();
    state.counters["inputs_mb"] = BenchMemory::ResidentMb();
    for (auto _ : state) benchmark::DoNotOptimize(GameData::LoadGameDataFiles(files.dataCli, files.dataTxt));
    state.counters["peak_mb"] = BenchMemory::PeakMb();
}
BENCHMARK(BM_GameDataFixture)->Iterations(1);

void BM_GameDataZlibBomb(benchmark::State& state) {
    const auto files = GameData::PackFixtureDirectory(ZR_FIXTURES_DIR + "/gamedata");
    const std::vector<std::uint8_t> bomb = SpacesBomb(std::size_t{1} << 30);
    BenchMemory::ResetPeak();
    const double inputs = BenchMemory::ResidentMb();
    bool refused = false;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(GameData::LoadGameDataFiles(bomb, files.dataTxt));
        } catch (const ZRException&) {
            refused = true;
        }
    }
    state.counters["bomb_kb"] = static_cast<double>(bomb.size()) / 1024.0;
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["inputs_mb"] = inputs;
    state.counters["peak_mb"] = BenchMemory::PeakMb();
}
BENCHMARK(BM_GameDataZlibBomb)->Iterations(1);

}  // namespace

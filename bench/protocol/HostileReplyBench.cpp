// The memory of reading a finish reply: the fixture's, and one of 100,000 reward entries or
// change lists (tens of megabytes of text), which the reader refuses by its caps. "inputs_mb"
// is what the prepared text holds, "peak_mb" the process's peak while the reader ran.
#include <benchmark/benchmark.h>

#include "support/PeakMemory.h"

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/protocol/Protocol.h"

namespace {

std::string FinishFixture() {
    std::ifstream in(ZR_FIXTURES_DIR + "/replies/field_finishBattle.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The fixture with `n` copies of the first entry of `list` in place of the list.
std::string WithCopies(const char* list, std::size_t n) {
    ZR::Proto::Json reply = ZR::Proto::ParseText(FinishFixture());
    const ZR::Proto::Json entry = std::string(list) == "addValuResults" && !reply["funcRes"][list].empty()
                                      ? reply["funcRes"][list].at(0)
                                      : reply["funcRes"]["wiChanges"].at(0);
    ZR::Proto::Json copies = ZR::Proto::Json::array();
    for (std::size_t i = 0; i < n; ++i) copies.push_back(entry);
    reply["funcRes"][list] = std::move(copies);
    return reply.dump();
}

void ReadFinish(benchmark::State& state, const std::string& text) {
    BenchMemory::ResetPeak();
    const double inputs = BenchMemory::ResidentMb();
    bool refused = false;
    for (auto _ : state) {
        try {
            auto rec = ZR::Proto::ReadFuncRes<ZR::Res::FieldFinishBattle>(text);
            benchmark::DoNotOptimize(rec);
        } catch (const ZR::Proto::JsonReadError&) {
            refused = true;
        }
    }
    state.counters["text_mb"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["inputs_mb"] = inputs;
    state.counters["peak_mb"] = BenchMemory::PeakMb();
}

void BM_FinishReplyFixture(benchmark::State& state) { ReadFinish(state, FinishFixture()); }
BENCHMARK(BM_FinishReplyFixture)->Iterations(1);

void BM_FinishReply100kRewards(benchmark::State& state) { ReadFinish(state, WithCopies("addValuResults", 100000)); }
BENCHMARK(BM_FinishReply100kRewards)->Iterations(1);

void BM_FinishReply100kChangeLists(benchmark::State& state) { ReadFinish(state, WithCopies("wiChanges", 100000)); }
BENCHMARK(BM_FinishReply100kChangeLists)->Iterations(1);

}  // namespace

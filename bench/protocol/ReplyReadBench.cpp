// Reading the large login reply into its records, and writing it back; every reply is read
// anew by each caller that wants its typed result.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include <simdjson.h>

#include "game/protocol/Protocol.h"

namespace {

// From the fixtures folder, whose path is absolute: this file's own path may be relative to
// the folder it was compiled in, which is not where the benchmark runs.
std::string LoginReplyText() {
    std::ifstream in(ZR_FIXTURES_DIR + "/replies/player_login.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void BM_ReadLoginReply(benchmark::State& state) {
    const std::string text = LoginReplyText();
    for (auto _ : state) {
        auto rec = ZR::Proto::ReadFuncRes<ZR::Res::PlayerLogin>(text);
        benchmark::DoNotOptimize(rec);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadLoginReply);

// The reference: a bare simdjson parse of the same reply text.
void BM_BareSimdjsonParseLoginReply(benchmark::State& state) {
    const std::string text = LoginReplyText();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element document;
        if (parser.parse(text).get(document) != simdjson::SUCCESS) state.SkipWithError("parse");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_BareSimdjsonParseLoginReply);

void BM_ReadChangeListOnly(benchmark::State& state) {
    const std::string text = LoginReplyText();
    for (auto _ : state) {
        auto rec = ZR::Proto::ReadFuncRes<ZR::FuncResBase>(text);
        benchmark::DoNotOptimize(rec);
    }
}
BENCHMARK(BM_ReadChangeListOnly);

void BM_WriteLoginReply(benchmark::State& state) {
    const auto rec = ZR::Proto::ReadFuncRes<ZR::Res::PlayerLogin>(LoginReplyText());
    for (auto _ : state) {
        auto text = ZR::Proto::ToJsonText(rec);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteLoginReply);

}  // namespace

BENCHMARK_MAIN();

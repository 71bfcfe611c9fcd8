// Load stages of a generated game-data bundle of more than 20 MB of table JSON: inflating
// "data.cli", reading the bundle, the bare JSON parse of the same table texts, building the
// holder from them, freeing it, and the whole load (with and without freeing what it loaded). Each reports its throughput in MB/s of table JSON
// (inflate and bundle reading in MB/s of their own input). The whole load reads its tables on
// several threads: its figure is wall time; the one-thread figures are this thread's CPU time.
#include <nlohmann/json.hpp>
#include <benchmark/benchmark.h>

#include <string>

#include <simdjson.h>

#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/FixturePack.h"
#include "game/base/encoding/Zlib.h"

namespace {

using namespace GameData;

struct Corpus {
    FileBundle bundle;
    std::string bundleText;
    std::vector<std::uint8_t> dataCli;
    std::vector<std::uint8_t> dataTxt;
    std::size_t tableBytes = 0;
    std::size_t rows = 0;
};

std::string ItemRow(int i) {
    const std::string n = std::to_string(i);
    return R"({"id":"item_)" + n + R"(","category":")" + (i % 3 == 0 ? "material" : (i % 3 == 1 ? "stagedrop" : "valubox")) +
           R"(","region":"PORT","catText":"","maxCount":)" + std::to_string(i % 9999) +
           R"(,"iconName":"icon_)" + n + R"(","gradeName":"Epic","sellPriceAmt":)" + std::to_string(i * 7 % 100000) +
           R"(,"timeLimitSec":0,"fpFamilyID":"","rpRegionID":"","upUnitID":"","upCount":0,"ecCostGold":0,)"
           R"("ecEffectIDs":["pe_a","pe_b"],"gepPoint":12,"potCostAmt1":0,"potCostAmt2":0,"potSetID":"","gpCount":0,)"
           R"("sdClearCount":2,"sdType":"gold","sdMinAmount":100,"sdMin_gold":1,"sdMin_crystal":2,"sdMin_essence":3,)"
           R"("rbdCat":"","vbValus":[{"category":"CRN","CRN":{"type":"gold","amount":)" + std::to_string(i) +
           R"(},"props":[{"key":"buffSrc","val":"evt"}]},{"category":"ITM","ITM":{"itemID":"x","count":3}}],)"
           R"("selUIType":"","subsSubscrID":"","subsDayCount":0,"bmPassIndex":0,"wisemanIcon":"w"})";
}

const Corpus& GetCorpus() {
    static const Corpus corpus = [] {
        Corpus c;
        // Items spread over several tables of the same shape (the last file of a type wins, so
        // each goes under its own record type where one exists, and the rest as Item tables
        // that replace each other, as a real bundle with many tables costs the same to read).
        const char* kinds[] = {"Item", "Constant", "ValuPerNumber", "ValuBundle"};
        int i = 0;
        while (c.tableBytes < 24u * 1024 * 1024) {
            for (const char* kind : kinds) {
                std::string rows;
                for (int r = 0; r < 2000; ++r, ++i) {
                    if (!rows.empty()) rows += ',';
                    const std::string n = std::to_string(i);
                    if (std::string_view(kind) == "Item") {
                        rows += ItemRow(i);
                    } else if (std::string_view(kind) == "Constant") {
                        rows += R"({"key":"CONST_)" + n + R"(","value":")" + std::to_string(i * 0.25) + R"("})";
                    } else if (std::string_view(kind) == "ValuPerNumber") {
                        rows += R"({"id":"vpn_)" + n + R"(","tableID":"T)" + std::to_string(i % 50) + R"(","num":)" +
                                std::to_string(i % 7 + 1) + R"(,"valu":{"category":"CRN","CRN":{"type":"diamond","amount":)" +
                                n + "}}}";
                    } else {
                        rows += R"({"id":"vb_)" + n + R"(","valus":[{"category":"ITM","ITM":{"itemID":"it_)" + n +
                                R"(","count":5}},{"category":"UNT","UNT":{"unitID":"u_)" + n + R"("}}]})";
                    }
                    ++c.rows;
                }
                FileObj file{kind, R"({"table":")" + std::string(kind) + R"(","rows":[)" + rows + "]}"};
                c.tableBytes += file.jsonstr.size();
                c.bundle.files.push_back(std::move(file));
            }
        }
        c.bundleText = WriteFileBundle(c.bundle);
        c.dataCli = Q407::Util::ZlibNetUtil::Compress(
            {reinterpret_cast<const std::uint8_t*>(c.bundleText.data()), c.bundleText.size()});
        const std::string texts = R"({"Text":[{"key":"A","value":"B"}]})";
        c.dataTxt = Q407::Util::ZlibNetUtil::Compress({reinterpret_cast<const std::uint8_t*>(texts.data()), texts.size()});
        return c;
    }();
    return corpus;
}

void Report(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void BM_Inflate(benchmark::State& state) {
    const Corpus& c = GetCorpus();
    for (auto _ : state) benchmark::DoNotOptimize(Q407::Util::ZlibNetUtil::DecompressToString(c.dataCli));
    Report(state, c.bundleText.size());
    state.counters["ratio"] = static_cast<double>(c.bundleText.size()) / static_cast<double>(c.dataCli.size());
}

// Inflating as the load does (into a padded buffer), and that followed by reading the bundle in
// place (each table text unescaped over itself), in MB/s of the inflated bundle.
void BM_InflatePadded(benchmark::State& state) {
    const Corpus& c = GetCorpus();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Q407::Util::ZlibNetUtil::DecompressPadded(c.dataCli, ZR::JsonLayer::Document::kPadding));
    }
    Report(state, c.bundleText.size());
}

void BM_InflateReadInPlace(benchmark::State& state) {
    const Corpus& c = GetCorpus();
    std::vector<FileBundleView::File> files;
    for (auto _ : state) {
        auto bytes = Q407::Util::ZlibNetUtil::DecompressPadded(c.dataCli, ZR::JsonLayer::Document::kPadding);
        files.clear();
        if (!ReadFileBundleInPlace(bytes.data(), bytes.size(), files)) state.SkipWithError("bundle");
        benchmark::DoNotOptimize(files.data());
    }
    Report(state, c.bundleText.size());
}

void BM_ReadBundle(benchmark::State& state) {
    const Corpus& c = GetCorpus();
    for (auto _ : state) benchmark::DoNotOptimize(ParseFileBundle(c.bundleText));
    Report(state, c.bundleText.size());
}

// The reference: parsing the same table texts into JSON documents and nothing more.
void BM_BareJsonParse(benchmark::State& state) {
    const Corpus& c = GetCorpus();
    for (auto _ : state) {
        for (const FileObj& file : c.bundle.files) {
            Json document = Json::parse(file.jsonstr);
            benchmark::DoNotOptimize(document);
        }
    }
    Report(state, c.tableBytes);
}

// The bare figure the loads are set against: each table file parsed by simdjson into its DOM.
void ParseEachFile(simdjson::dom::parser& parser, const FileBundle& bundle, benchmark::State& state) {
    for (const FileObj& file : bundle.files) {
        simdjson::dom::element document;
        if (parser.parse(file.jsonstr).get(document) != simdjson::SUCCESS) state.SkipWithError("parse");
        benchmark::DoNotOptimize(document);
    }
}

// The bare parse with simdjson's DOM parser (one parser reused, as a loader would).
void BM_BareSimdjsonParse(benchmark::State& state) {
    const Corpus& c = GetCorpus();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        ParseEachFile(parser, c.bundle, state);
    }
    Report(state, c.tableBytes);
}

void BM_BuildHolder(benchmark::State& state) {
    const Corpus& c = GetCorpus();
    for (auto _ : state) benchmark::DoNotOptimize(BuildGameData(c.bundle, {}));
    Report(state, c.tableBytes);
    state.counters["rows"] = static_cast<double>(c.rows);
}

// Freeing a built holder, timed alone (the whole load frees one: the tables that later files
// replace; its caller frees the rest).
void BM_FreeHolder(benchmark::State& state) {
    const Corpus& c = GetCorpus();
    for (auto _ : state) {
        state.PauseTiming();
        auto gameData = BuildGameData(c.bundle, {});
        state.ResumeTiming();
        gameData.reset();
    }
    Report(state, c.tableBytes);
}

// Inflate, read the bundle, build the holder.
void BM_WholeLoad(benchmark::State& state) {
    const Corpus& c = GetCorpus();
    for (auto _ : state) benchmark::DoNotOptimize(LoadGameDataFiles(c.dataCli, c.dataTxt));
    Report(state, c.tableBytes);
}

// The same on this thread alone (the load reads its tables on up to four threads).
void BM_WholeLoadOneThread(benchmark::State& state) {
    const Corpus& c = GetCorpus();
    LoadOptions options;
    options.threads = 1;
    for (auto _ : state) benchmark::DoNotOptimize(LoadGameDataFiles(c.dataCli, c.dataTxt, options));
    Report(state, c.tableBytes);
}

// The same, the loaded holder freed outside the timing.
void BM_WholeLoadUntilLoaded(benchmark::State& state) {
    const Corpus& c = GetCorpus();
    for (auto _ : state) {
        auto gameData = LoadGameDataFiles(c.dataCli, c.dataTxt);
        benchmark::DoNotOptimize(gameData);
        state.PauseTiming();
        gameData.reset();
        state.ResumeTiming();
    }
    Report(state, c.tableBytes);
}

// The fixture game data: many small tables of every record type the game has, and a text file
// half their size (its bytes are counted with the tables': the load parses both).
struct FixtureCorpus {
    PackedFiles files;
    FileBundle bundle;
    std::string texts;  // the text file, which the load parses too
    std::size_t tableBytes = 0;
};

const FixtureCorpus& GetFixtureCorpus() {
    static const FixtureCorpus corpus = [] {
        FixtureCorpus c;
        c.files = PackFixtureDirectory(ZR_FIXTURES_DIR + "/gamedata");
        c.bundle = ParseFileBundle(Q407::Util::ZlibNetUtil::DecompressToString(c.files.dataCli));
        for (const FileObj& file : c.bundle.files) c.tableBytes += file.jsonstr.size();
        c.texts = Q407::Util::ZlibNetUtil::DecompressToString(c.files.dataTxt);
        c.tableBytes += c.texts.size();
        return c;
    }();
    return corpus;
}

void BM_FixtureBareSimdjsonParse(benchmark::State& state) {
    const FixtureCorpus& c = GetFixtureCorpus();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        ParseEachFile(parser, c.bundle, state);
        simdjson::dom::element texts;
        if (parser.parse(c.texts).get(texts) != simdjson::SUCCESS) state.SkipWithError("parse");
        benchmark::DoNotOptimize(texts);
    }
    Report(state, c.tableBytes);
    state.counters["tables"] = static_cast<double>(c.bundle.files.size());
}

// The stages of the fixture's load apart: inflating both files and reading the bundle in place;
// freeing a loaded holder.
void BM_FixtureInflateReadInPlace(benchmark::State& state) {
    const FixtureCorpus& c = GetFixtureCorpus();
    std::vector<FileBundleView::File> files;
    for (auto _ : state) {
        auto bytes = Q407::Util::ZlibNetUtil::DecompressPadded(c.files.dataCli, ZR::JsonLayer::Document::kPadding);
        files.clear();
        if (!ReadFileBundleInPlace(bytes.data(), bytes.size(), files)) state.SkipWithError("bundle");
        benchmark::DoNotOptimize(files.data());
        benchmark::DoNotOptimize(Q407::Util::ZlibNetUtil::DecompressPadded(c.files.dataTxt, ZR::JsonLayer::Document::kPadding));
    }
    Report(state, c.tableBytes);
}

void BM_FixtureFreeHolder(benchmark::State& state) {
    const FixtureCorpus& c = GetFixtureCorpus();
    LoadOptions options;
    options.threads = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto gameData = LoadGameDataFiles(c.files.dataCli, c.files.dataTxt, options);
        state.ResumeTiming();
        gameData.reset();
    }
    Report(state, c.tableBytes);
}

// Inflate, read the bundle, build the holder and free it.
void BM_FixtureWholeLoad(benchmark::State& state) {
    const FixtureCorpus& c = GetFixtureCorpus();
    for (auto _ : state) benchmark::DoNotOptimize(LoadGameDataFiles(c.files.dataCli, c.files.dataTxt));
    Report(state, c.tableBytes);
}

// The same on a set number of threads.
void FixtureWholeLoadOn(benchmark::State& state, int threads) {
    const FixtureCorpus& c = GetFixtureCorpus();
    LoadOptions options;
    options.threads = threads;
    for (auto _ : state) benchmark::DoNotOptimize(LoadGameDataFiles(c.files.dataCli, c.files.dataTxt, options));
    Report(state, c.tableBytes);
}
// On this thread alone (what the load chooses for tables this small), and on four.
void BM_FixtureWholeLoadFourThreads(benchmark::State& state) { FixtureWholeLoadOn(state, 4); }
void BM_FixtureWholeLoadOneThread(benchmark::State& state) { FixtureWholeLoadOn(state, 1); }

// What a table costs before its first row: the fixture's tables, each with its name and no
// rows, loaded on this thread (the text file is one row), beside the bare parse of the same
// texts. The figure per table is the time over the counter "tables".
struct EmptyTablesCorpus {
    std::vector<std::uint8_t> dataCli;
    std::vector<std::uint8_t> dataTxt;
    FileBundle bundle;
};

const EmptyTablesCorpus& GetEmptyTablesCorpus() {
    static const EmptyTablesCorpus corpus = [] {
        EmptyTablesCorpus c;
        for (const FileObj& file : GetFixtureCorpus().bundle.files) {
            c.bundle.files.push_back({file.name, R"({"table":")" + file.name + R"(","rows":[]})"});
        }
        const std::string bundleText = WriteFileBundle(c.bundle);
        c.dataCli = Q407::Util::ZlibNetUtil::Compress(
            {reinterpret_cast<const std::uint8_t*>(bundleText.data()), bundleText.size()});
        const std::string texts = R"({"Text":[{"key":"A","value":"B"}]})";
        c.dataTxt = Q407::Util::ZlibNetUtil::Compress({reinterpret_cast<const std::uint8_t*>(texts.data()), texts.size()});
        return c;
    }();
    return corpus;
}

void BM_FixtureEmptyTablesBareSimdjsonParse(benchmark::State& state) {
    const EmptyTablesCorpus& c = GetEmptyTablesCorpus();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        ParseEachFile(parser, c.bundle, state);
    }
    state.counters["tables"] = static_cast<double>(c.bundle.files.size());
}

void BM_FixtureEmptyTablesLoadOneThread(benchmark::State& state) {
    const EmptyTablesCorpus& c = GetEmptyTablesCorpus();
    LoadOptions options;
    options.threads = 1;
    for (auto _ : state) benchmark::DoNotOptimize(LoadGameDataFiles(c.dataCli, c.dataTxt, options));
    state.counters["tables"] = static_cast<double>(c.bundle.files.size());
}

BENCHMARK(BM_Inflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflatePadded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateReadInPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBundle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSimdjsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildHolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeHolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeLoadOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeLoadUntilLoaded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixtureBareSimdjsonParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixtureInflateReadInPlace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixtureFreeHolder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixtureWholeLoad)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FixtureWholeLoadFourThreads)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FixtureWholeLoadOneThread)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixtureEmptyTablesBareSimdjsonParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixtureEmptyTablesLoadOneThread)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The memory of loading templates: every template of the fixture "ui" package, and a package
// whose one template has 1,000,000 children (about 60 MB), which the loader refuses by its
// limits. "inputs_mb" is what the prepared package bytes hold, "peak_mb" the process's peak
// while the package was read and its templates loaded.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/meta/AssetPackage.h"
#include "support/PeakMemory.h"

namespace {

std::string FixturePackage(const std::string& name) {
    std::ifstream in(ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string HugeTemplatePackage(std::size_t children) {
    std::string text = R"({"name":"Hub","components":[{"type":"RectTransform"}],"children":[)";
    for (std::size_t i = 0; i < children; ++i)
        text += std::string(i ? "," : "") + R"({"name":"Child","components":[{"type":"RectTransform","sizeDelta":[10,10]}]})";
    text += "]}";
    return Meta::WriteAssetPackage({{"Assets/Editor/Resources/TypeB/UI/MainLobby/Hub.prefab", Meta::PackageEntryKind::ObjectTemplate, "",
                                     std::move(text)}});
}

void LoadAll(benchmark::State& state, const std::string& bytes) {
    BenchMemory::ResetPeak();
    const double inputs = BenchMemory::ResidentMb();
    std::int32_t loaded = 0;
    for (auto _ : state) {
        Meta::AssetPackage package("ui", bytes);
        loaded = package.LoadAllObjectTemplates();
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["package_mb"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    state.counters["templates_loaded"] = loaded;
    state.counters["inputs_mb"] = inputs;
    state.counters["peak_mb"] = BenchMemory::PeakMb();
}

void BM_LoadFixtureUiTemplates(benchmark::State& state) { LoadAll(state, FixturePackage("ui")); }
BENCHMARK(BM_LoadFixtureUiTemplates)->Iterations(1);

void BM_LoadMillionChildTemplate(benchmark::State& state) { LoadAll(state, HugeTemplatePackage(1000000)); }
BENCHMARK(BM_LoadMillionChildTemplate)->Iterations(1);

// Under the byte limit but past the object limit: refused while it is read.
void BM_LoadManyChildTemplateUnderTheByteLimit(benchmark::State& state) { LoadAll(state, HugeTemplatePackage(25000)); }
BENCHMARK(BM_LoadManyChildTemplateUnderTheByteLimit)->Iterations(1);

}  // namespace
